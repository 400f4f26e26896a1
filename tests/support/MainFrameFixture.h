// The main window as the tests that drive it need it: made fresh for each
// test function (process state reset, settings cleared, shown), closed
// without the save question and the language set back afterwards.
#pragma once
#include <memory>

class CMainFrame;
class OpenDocument;
class QString;

std::unique_ptr<CMainFrame> showMainFrame(const char* instanceTag);
void closeMainFrame(std::unique_ptr<CMainFrame>& frame);

// File > Open with the file dialog answered by `path`: the active document
// afterwards (nullptr when none opened).
OpenDocument* openThroughDialog(CMainFrame& frame, const QString& path);

// Triggers the action with this object name as a user would: after the
// command states are refreshed, and only when it is enabled (the test fails
// otherwise).
void triggerAction(CMainFrame& frame, const char* actionName);
