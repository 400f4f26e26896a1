// Shows why a typed value was refused in the message pane of the status bar
// of the field's main window, for a few seconds: no message box, the field
// has already gone back to its stored value.
#pragma once
#include <string>

class QWidget;

constexpr int kEntryReasonMs = 5000;

void showEntryReason(const QWidget* field, const std::string& reason);
