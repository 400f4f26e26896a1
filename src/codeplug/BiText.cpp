#include "BiText.h"

#include "CodeplugImage.h"

const char* BiText::text() const { return in(LanguageFlag.load()); }
