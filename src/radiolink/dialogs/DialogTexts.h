// Fixed labels of the port dialogs, in both languages.
#pragma once
#include "BiText.h"
#include "ButtonTexts.h"

namespace DialogTexts {
using ButtonTexts::kOk;
using ButtonTexts::kCancel;
// Each is defined once in DialogTexts.cpp, while kOk and kCancel come from ButtonTexts, so the
// dialogs' OK and Cancel labels are those shared texts.
extern const BiText kConnectedDevicesTitle;
extern const BiText kComPort;
extern const BiText kSystemConfigurationTitle;
extern const BiText kSerialCommunicationSetting;
extern const BiText kSelectComPort;
extern const BiText kBaudRate;
extern const BiText kVerifyAfterWrite;
extern const BiText kShowChangesBeforeWriting;
extern const BiText kBackUpBeforeWriting;
// The language list adds these in this order, Ask at start first.
extern const BiText kStartLanguage, kAskAtStart, kEnglish, kChinese;
}  // namespace DialogTexts
