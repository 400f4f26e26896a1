/*
 * Defines the shared OK, Cancel and Close button texts in both languages.
 */
#include "ButtonTexts.h"

namespace ButtonTexts {
const BiText kOk{"OK", "确定"};
const BiText kCancel{"Cancel", "取消"};
const BiText kClose{"Close", "关闭"};
}  // namespace ButtonTexts
