/*
 * Builds a fresh, shown main window for each test, opens files through File > Open with the dialog
 * answered, triggers actions only when they are enabled, and tears the window down. Its child
 * windows are closed before the frame itself is destroyed.
 */
#include "MainFrameFixture.h"

#include <QAction>
#include <QMdiArea>
#include <QSettings>
#include <QtTest>

#include "CMainFrame.h"
#include "CodeplugImage.h"
#include "ModalAnswerer.h"
#include "TestEnvironment.h"

std::unique_ptr<CMainFrame> showMainFrame(const char* instanceTag) {
  resetProcessState(instanceTag);
  // Cleared before the frame is constructed, so nothing an earlier test stored is in the settings
  // when the frame is made.
  QSettings().clear();
  auto frame = std::make_unique<CMainFrame>();
  frame->show();
  if (!QTest::qWaitForWindowExposed(frame.get())) qWarning("the main window did not show");
  return frame;
}

void closeMainFrame(std::unique_ptr<CMainFrame>& frame) {
  ModifiedFlag = 0;  // no questions while the windows go
  frame->mdiArea()->closeAllSubWindows();
  frame.reset();
  LanguageFlag = 0;
}

OpenDocument* openThroughDialog(CMainFrame& frame, const QString& path) {
  ModalAnswerer answer;
  answer.fileDialog(path);
  frame.onFileOpen();
  if (!answer.failures().isEmpty() || !answer.done()) qWarning() << answer.report();
  return frame.activeDocument();
}

void triggerAction(CMainFrame& frame, const char* actionName) {
  auto* action = frame.findChild<QAction*>(actionName);
  QVERIFY2(action, actionName);
  // Refreshed first, so the enabled check sees the current state rather than the last refresh.
  frame.updateCommandStates();
  QVERIFY2(action->isEnabled(), actionName);
  action->trigger();
}
