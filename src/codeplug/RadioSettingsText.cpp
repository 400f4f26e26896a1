// Placeholder until the pages of this topic exist: no sections yet.
#include "CodeplugText.h"

void appendRadioSettingsText(const ImageBytes&, int, TextSections&) {}
