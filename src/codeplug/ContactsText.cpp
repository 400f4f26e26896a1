// Placeholder until the pages of this topic exist: no sections yet.
#include "CodeplugText.h"

void appendContactsText(const ImageBytes&, int, TextSections&) {}
