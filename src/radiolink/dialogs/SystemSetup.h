// The System Setup command: find the cables; none → the no-device message,
// else the System Configuration dialog.
#pragma once
#include <optional>

class QWidget;

void runSystemSetup(QWidget* parent);

// Verify after write, chosen in System Configuration and remembered in the
// settings ("Settings/VerifyAfterWrite"); off until chosen.
bool verifyAfterWrite();
void setVerifyAfterWrite(bool on);

// "Show changes before writing" ("Settings/ShowChangesBeforeWriting"): Write
// reads the radio first and shows what the write will change. Off until chosen.
bool showChangesBeforeWriting();
void setShowChangesBeforeWriting(bool on);

// "Back up the radio before writing" ("Settings/BackUpBeforeWriting"): Write
// and Clone keep the radio's codeplug as a backup first. Off until chosen.
bool backUpBeforeWriting();
void setBackUpBeforeWriting(bool on);

// The language every start uses without asking ("Settings/StartLanguage":
// 0 English, 1 Chinese); none while the language is asked at every start.
std::optional<int> startLanguage();
void setStartLanguage(std::optional<int> language);
