// The System Setup command: find the cables; none → the no-device message,
// else the System Configuration dialog.
#pragma once
class QWidget;

void runSystemSetup(QWidget* parent);

// Verify after write, chosen in System Configuration and remembered in the
// settings ("Settings/VerifyAfterWrite"); off until chosen.
bool verifyAfterWrite();
void setVerifyAfterWrite(bool on);
