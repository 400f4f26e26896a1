// The texts of the buttons that many dialogs share, in both languages.
#pragma once
#include "BiText.h"

namespace ButtonTexts {
extern const BiText kOk;
extern const BiText kCancel;
extern const BiText kClose;
}  // namespace ButtonTexts
