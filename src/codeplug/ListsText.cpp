// Placeholder until the pages of this topic exist: no sections yet.
#include "CodeplugText.h"

void appendListsText(const ImageBytes&, int, TextSections&) {}
