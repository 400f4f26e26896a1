// The parts of the main window a user meets before any codeplug: keys,
// toolbar labels in both languages, status-bar prompts and lock indicators.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>
#include <memory>

#include "CChildFrame.h"
#include "CMainFrame.h"
#include "KeyboardLocks.h"
#include "ModalAnswerer.h"
#include "SampleCodeplugs.h"
#include "TestEnvironment.h"

// Each slot builds its own CMainFrame, so no window state carries from one test to the next; only
// process-wide globals such as LanguageFlag and ModifiedFlag need resetting by hand.
class TstMainFrameParts : public QObject {
  Q_OBJECT

 private slots:
  // LanguageFlag is global, and a CMainFrame reads it when built; a test that sets it to 1 would
  // otherwise leave every later frame in Chinese.
  void cleanup() { LanguageFlag = 0; }

  void keys_data();
  void keys();
  void keyReachesItsCommand();
  void noShortcutIsAmbiguous();
  void toolbarLabels_data();
  void toolbarLabels();
  void promptsAndMenusFollowTheLanguage();
  void viewMenuHidesToolbarAndStatusBar();
  void keyboardLocks_data();
  void keyboardLocks();
};

// The two rows with an empty QKeySequence check that Close and Save As have no key at all, not
// just that the actions exist.
void TstMainFrameParts::keys_data() {
  QTest::addColumn<QString>("action");
  QTest::addColumn<QKeySequence>("key");
  QTest::newRow("Open") << "actionFileOpen" << QKeySequence("Ctrl+O");
  QTest::newRow("Save") << "actionFileSave" << QKeySequence("Ctrl+S");
  QTest::newRow("Print") << "actionFilePrint" << QKeySequence("Ctrl+P");
  QTest::newRow("Read") << "actionDeviceRead" << QKeySequence("Ctrl+R");
  QTest::newRow("Write") << "actionDeviceWrite" << QKeySequence("Ctrl+W");
  QTest::newRow("Clone") << "actionDeviceClone" << QKeySequence("Ctrl+F5");
  QTest::newRow("System Setup") << "actionToolsSystemSetup" << QKeySequence("Ctrl+T");
  QTest::newRow("Help") << "actionHelpContents" << QKeySequence("F1");
  QTest::newRow("Undo") << "actionEditUndo" << QKeySequence("Ctrl+Z");
  QTest::newRow("Redo") << "actionEditRedo" << QKeySequence("Ctrl+Y");
  QTest::newRow("Close") << "actionFileClose" << QKeySequence();
  QTest::newRow("Save As") << "actionFileSaveAs" << QKeySequence();
}

// Only the primary shortcut() is compared, so the frame need not be shown; whether the key
// actually fires is left to keyReachesItsCommand.
void TstMainFrameParts::keys() {
  QFETCH(QString, action);
  QFETCH(QKeySequence, key);
  CMainFrame frame;
  auto* found = frame.findChild<QAction*>(action);
  QVERIFY(found);
  QCOMPARE(found->shortcut(), key);
}

// The key is sent to a shown, active window, so this proves the shortcut fires from the frame and
// not only that it is set; without an active window the key event would not be delivered.
void TstMainFrameParts::keyReachesItsCommand() {
  CMainFrame frame;
  frame.show();
  frame.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&frame));
  ModalAnswerer answer;
  answer.fileDialog(QString());  // Ctrl+O opens the file dialog; cancelled
  QTest::keySequence(&frame, QKeySequence("Ctrl+O"));
  QVERIFY2(answer.waitDone(5000) && answer.failures().isEmpty(), qPrintable(answer.report()));
}

// Every key of every action and shortcut object under the main window, with
// a codeplug window open (its tree, pages and window menu included), is
// bound once; a key bound twice does nothing but print a warning.
void TstMainFrameParts::noShortcutIsAmbiguous() {
  CMainFrame frame;
  frame.show();
  QVERIFY(QTest::qWaitForWindowExposed(&frame));
  // A sample image, with ReadDone set before newDocumentFromRead, opens a codeplug window without
  // any radio, so its tree, pages and window menu add their shortcuts to the search.
  CodeplugImage = makeSampleV6k();
  ReadDone = 1;
  frame.newDocumentFromRead();
  QVERIFY(frame.activeChild());

  QMap<QKeySequence, QStringList> owners;
  // An owner is named by object name, class and parent class, so a duplicate in the failure
  // message can be traced; a parentless object shows "nothing".
  auto name = [](const QObject* object) {
    const QObject* parent = object->parent();
    return QString("%1 (%2 in %3)")
        .arg(object->objectName(), object->metaObject()->className(),
             parent ? parent->metaObject()->className() : "nothing");
  };
  // An action can carry several shortcuts; each one is counted as a separate binding.
  for (const QAction* action : frame.findChildren<QAction*>())
    for (const QKeySequence& key : action->shortcuts()) owners[key] << name(action);
  for (const QShortcut* shortcut : frame.findChildren<QShortcut*>())
    for (const QKeySequence& key : shortcut->keys()) owners[key] << name(shortcut);
  // If findChildren found no actions, the loop below would pass with nothing to check; Ctrl+W,
  // Write's key in keys_data, must be present.
  QVERIFY(owners.contains(QKeySequence("Ctrl+W")));
  for (auto it = owners.cbegin(); it != owners.cend(); ++it)
    QVERIFY2(it.value().size() == 1, qPrintable(it.key().toString() + " is bound by " + it.value().join(", ")));

  // Clears the global ModifiedFlag so the codeplug window opened here does not reach the next
  // test.
  ModifiedFlag = 0;
}

void TstMainFrameParts::toolbarLabels_data() {
  QTest::addColumn<int>("language");
  QTest::addColumn<QStringList>("labels");  // "|" for a gap
  QTest::newRow("English") << 0
                           << QStringList{"Open", "Save", "|", "Read", "Write", "Clone", "|", "Setup", "Preview", "|",
                                          "About"};
  // Splitting on ';' keeps the spaces around each Chinese label, so iconText must match them too,
  // e.g. " 打开 "; ";|;" becomes the gap entry "|".
  QTest::newRow("Chinese") << 1
                           << QString::fromUtf8(" 打开 ; 保存 ;|; 读 ; 写 ; 克隆 ;|; 建立 ; 预览 ;|; 关于 ").split(';');
}

void TstMainFrameParts::toolbarLabels() {
  QFETCH(int, language);
  QFETCH(QStringList, labels);
  LanguageFlag = language;
  CMainFrame frame;
  QStringList shown;
  // Separators become "|" so that the gaps are compared in place, between the labels.
  for (QAction* action : frame.toolBar()->actions()) shown << (action->isSeparator() ? "|" : action->iconText());
  QCOMPARE(shown, labels);
  QCOMPARE(frame.toolBar()->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
  // A null 17x17 pixmap means the action has no image at that size; separators have no icon and
  // are skipped.
  for (QAction* action : frame.toolBar()->actions())
    QVERIFY(action->isSeparator() || !action->icon().pixmap(17, 17).isNull());
}

void TstMainFrameParts::promptsAndMenusFollowTheLanguage() {
  LanguageFlag = 1;
  CMainFrame frame;
  QCOMPARE(frame.windowTitle(), QString::fromUtf8("Keltra数字对讲机V6k/V6M用户编程软件"));
  QCOMPARE(frame.findChild<QAction*>("actionDeviceRead")->statusTip(), QString::fromUtf8("从设备读codeplug"));
  QCOMPARE(frame.findChild<QAction*>("actionFilePrintPreview")->statusTip(), QString::fromUtf8("显示所有的页面"));
  QCOMPARE(frame.menuBar()->actions().first()->text(), QString::fromUtf8("文件(&F)"));
  bool ready = false;
  // Every status-bar label is scanned, since the ready prompt is not found by object name.
  for (QLabel* label : frame.statusBar()->findChildren<QLabel*>()) ready |= label->text() == QString::fromUtf8("就绪");
  QVERIFY(ready);

  LanguageFlag = 0;
  CMainFrame english;
  QCOMPARE(english.findChild<QAction*>("actionDeviceClone")->statusTip(), QString("Clone a Device"));
  QCOMPARE(english.findChild<QAction*>("actionToolsSystemSetup")->statusTip(),
           QString("Configure serial communication port"));
}

void TstMainFrameParts::viewMenuHidesToolbarAndStatusBar() {
  CMainFrame frame;
  frame.show();
  QVERIFY(QTest::qWaitForWindowExposed(&frame));
  // Both actions toggle: the first trigger hides, the second shows again; only the toolbar is
  // shown again, and its action must then read checked.
  frame.findChild<QAction*>("actionViewToolbar")->trigger();
  frame.findChild<QAction*>("actionViewStatusBar")->trigger();
  QVERIFY(!frame.toolBar()->isVisible());
  QVERIFY(!frame.statusBar()->isVisible());
  frame.findChild<QAction*>("actionViewToolbar")->trigger();
  QVERIFY(frame.toolBar()->isVisible());
  QVERIFY(frame.findChild<QAction*>("actionViewToolbar")->isChecked());
}

void TstMainFrameParts::keyboardLocks_data() {
  QTest::addColumn<QStringList>("leds");  // name=brightness
  QTest::addColumn<bool>("caps");
  QTest::addColumn<bool>("num");
  QTest::addColumn<bool>("scroll");
  // An empty LED folder leaves all three locks off.
  QTest::newRow("no keyboard") << QStringList{} << false << false << false;
  QTest::newRow("caps on") << QStringList{"input3::capslock=1", "input3::numlock=0", "input3::scrolllock=0"} << true
                           << false << false;
  // A lock counts as on when any input device has it lit: input3 is off and input7 is on, so num
  // is true.
  QTest::newRow("any keyboard lit") << QStringList{"input3::numlock=0", "input7::numlock=1"} << false << true << false;
  // Only the capslock, numlock and scrolllock names count; phy0-led and kana are ignored even when
  // lit, and any non-zero brightness such as 255 counts as on.
  QTest::newRow("other LEDs ignored") << QStringList{"phy0-led=1", "input3::kana=1", "input3::scrolllock=255"}
                                      << false << false << true;
}

void TstMainFrameParts::keyboardLocks() {
  QFETCH(QStringList, leds);
  QFETCH(bool, caps);
  QFETCH(bool, num);
  QFETCH(bool, scroll);
  // An explicit template: the default one carries the application name,
  // whose "/" would point into a folder that does not exist.
  QTemporaryDir sysfs(QDir::tempPath() + "/keltra-leds-XXXXXX");
  QVERIFY(sysfs.isValid());
  for (const QString& led : leds) {
    // parts[0] is the LED's folder name and parts[1] its brightness, written with a trailing
    // newline into the file "brightness".
    const QStringList parts = led.split('=');
    QVERIFY(QDir(sysfs.path()).mkpath(parts[0]));
    QFile brightness(sysfs.path() + "/" + parts[0] + "/brightness");
    QVERIFY(brightness.open(QIODevice::WriteOnly));
    brightness.write(parts[1].toLatin1() + "\n");
  }
  // readKeyboardLocks reads the folder it is given, so the result depends only on the LEDs written
  // above.
  const KeyboardLockState state = readKeyboardLocks(sysfs.path());
  QCOMPARE(state.caps, caps);
  QCOMPARE(state.num, num);
  QCOMPARE(state.scroll, scroll);
}

KELTRA_TEST_MAIN(TstMainFrameParts)

#include "tst_mainframe_parts.moc"
