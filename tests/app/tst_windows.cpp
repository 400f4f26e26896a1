// The program's windows as a person meets them: the help window placed over
// the main window and wholly on its screen, with space around its text; and
// the title of every window and dialog, in both languages, free of the
// menus' accelerator marks.
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QGroupBox>
#include <QScreen>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTextBrowser>
#include <QtTest>
#include <functional>
#include <memory>

#include "CDevicesDlg.h"
#include "LanguageDialog.h"
#include "CMainFrame.h"
#include "CPasswordDlg.h"
#include "CProgressBar.h"
#include "StandbyCurrentDialog.h"
#include "CSerialCommDlg.h"
#include "CpsStyle.h"
#include "Help.h"
#include "MessageBox.h"
#include "ModalAnswerer.h"
#include "TestEnvironment.h"
#include "WindowPlacement.h"

namespace {
// The primary screen's area without panels, which the help window must stay within.
QRect availableArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// The help window opened over `owner`; the window of an earlier call is
// closed first, so that this one is placed anew.
QTextBrowser* openHelpOver(QWidget* owner, int language) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "HelpWindow") w->close();
  // Deferred deletions run now so a closed help window is gone before openHelp looks, and the new
  // one is placed rather than an old one reused.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return openHelp(language, owner);
}
}  // namespace

// Builds the program's windows directly, without starting the application, setting LanguageFlag
// itself where the language matters.
class TstWindows : public QObject {
  Q_OBJECT
 private slots:
  void init() { resetProcessState("windows"); }

  void placementCentresAndKeepsOnTheScreen_data();
  void placementCentresAndKeepsOnTheScreen();
  void helpWindowOverTheMainWindow();
  void windowTitlesCarryNoAcceleratorMarks_data();
  void windowTitlesCarryNoAcceleratorMarks();
  void tallControlsLookAsTheBaseStyleDrawsThem_data();
  void tallControlsLookAsTheBaseStyleDrawsThem();
  void screenshots();
};

// Centring places the window at owner.x + (owner.width - width)/2, likewise for y: 200 +
// (1000-760)/2 = 320 and 100 + (800-640)/2 = 180. In the second row centring gives 710, 430, which
// the right edge 1280 and bottom 1024 push back to 1280-760 = 520 and 1024-640 = 384; in the
// fourth the 640-pixel height is cut to the 600 available, at top 0.
void TstWindows::placementCentresAndKeepsOnTheScreen_data() {
  QTest::addColumn<QSize>("size");
  QTest::addColumn<QRect>("owner");
  QTest::addColumn<QRect>("available");
  QTest::addColumn<QRect>("expected");
  const QRect desk(0, 30, 1280, 994);   // a screen with a panel at the top
  QTest::newRow("centred over its owner") << QSize(760, 640) << QRect(200, 100, 1000, 800) << desk
                                          << QRect(320, 180, 760, 640);
  QTest::newRow("owner at the bottom right") << QSize(760, 640) << QRect(900, 600, 380, 300) << desk
                                             << QRect(520, 384, 760, 640);
  QTest::newRow("owner partly off the top left") << QSize(760, 640) << QRect(-300, -200, 400, 300) << desk
                                                 << QRect(0, 30, 760, 640);
  QTest::newRow("screen smaller than the window") << QSize(760, 640) << QRect(0, 0, 800, 600)
                                                  << QRect(0, 0, 800, 600) << QRect(20, 0, 760, 600);
  QTest::newRow("second screen to the right") << QSize(400, 300) << QRect(1900, 100, 600, 400)
                                              << QRect(1280, 0, 1920, 1080) << QRect(2000, 150, 400, 300);
}

void TstWindows::placementCentresAndKeepsOnTheScreen() {
  QFETCH(QSize, size);
  QFETCH(QRect, owner);
  QFETCH(QRect, available);
  QFETCH(QRect, expected);
  QCOMPARE(placedOver(size, owner, available), expected);
}

// The help window opens centred over the main window where the screen has
// room, and inside the screen's available area where the main window sits
// at its edge; its text keeps clear of the window's edges in both guides.
void TstWindows::helpWindowOverTheMainWindow() {
  // The main window is centred on the screen so a help window centred over it fits; an offset of
  // one pixel in total is allowed for rounding.
  if (desktopOpensHtml()) QSKIP("this desktop has a handler for HTML");
  const QRect area = availableArea();
  QMainWindow main;
  main.resize(300, 200);
  main.move(area.center() - QPoint(150, 100));
  main.show();
  QVERIFY(QTest::qWaitForWindowExposed(&main));

  QTextBrowser* help = openHelpOver(&main, 0);
  QVERIFY(help);
  QVERIFY(QTest::qWaitForWindowExposed(help));
  QVERIFY2(area.contains(help->frameGeometry()), qPrintable(QString("%1,%2 %3x%4").arg(help->x()).arg(help->y()).arg(help->width()).arg(help->height())));
  const QPoint offset = help->frameGeometry().center() - main.frameGeometry().center();
  QVERIFY2(offset.manhattanLength() <= 1, qPrintable(QString("off centre by %1,%2").arg(offset.x()).arg(offset.y())));

  // Calling openHelp directly keeps the open window and switches its guide in place; the cursor at
  // the document's start must sit at least 12 pixels from the left and top.
  for (int language : {0, 1}) {
    openHelp(language, &main);
    const QRect first = help->cursorRect(QTextCursor(help->document()));
    QVERIFY2(first.left() >= 12 && first.top() >= 12, qPrintable(QString("text starts at %1,%2").arg(first.left()).arg(first.top())));
  }

  // In the bottom-right corner, centring would run off the screen, so the placement must pull the
  // help window back inside.
  main.move(area.right() - 100, area.bottom() - 80);
  help = openHelpOver(&main, 0);
  QVERIFY(QTest::qWaitForWindowExposed(help));
  QVERIFY(area.contains(help->frameGeometry()));
  help->close();
}

// The list is compared whole, in the order titles are recorded; "CPS" appears twice, for the
// system-setup dialog and the final message box.
void TstWindows::windowTitlesCarryNoAcceleratorMarks_data() {
  QTest::addColumn<int>("language");
  QTest::addColumn<QStringList>("titles");   // in the order the windows are opened below
  QTest::newRow("English") << 0
                           << QStringList{"Keltra Digital Radio V6k/V6M CPS", "keltra-v6k-demo.dpg",
                                          "Open", "Save As", "Print Preview", "About CPS", "CPS",
                                          "CPS Help", "Keltra Digital Radio V6k/V6M", "Password",
                                          "Optimization of Standby Current", "System Configuration",
                                          "Connected Devices", "Progress Indicator", "CPS"};
  QTest::newRow("Chinese") << 1
                           << QString::fromUtf8("Keltra数字对讲机V6k/V6M用户编程软件|keltra-v6k-demo.dpg|打开|另存为|"
                                                "打印预览|关于 CPS|CPS|CPS 帮助|Keltra Digital Radio V6k/V6M|"
                                                "密码|待机电流优化|系统配置|已连接的设备|进度指示条|CPS")
                                  .split('|');
}

// Every window and dialog of the program, opened as the menus open them or
// made directly: its title is the plain text, never "Pre&view" or "(&V)".
void TstWindows::windowTitlesCarryNoAcceleratorMarks() {
  QFETCH(int, language);
  QFETCH(QStringList, titles);
  // Set on the global flag directly, before any window is built.
  LanguageFlag = language;
  QStringList seen;
  const auto record = [&seen](QWidget* window) {
    seen << window->windowTitle();
    window->close();
  };

  CMainFrame frame;
  frame.show();
  QVERIFY(QTest::qWaitForWindowExposed(&frame));
  seen << frame.windowTitle();
  QVERIFY(frame.openDocumentFile(KELTRA_SAMPLES_DIR "/keltra-v6k-demo.dpg"));
  QMdiSubWindow* child = frame.findChild<QMdiArea*>("MdiArea")->currentSubWindow();
  QVERIFY(child);
  // Drops the "[*]" placeholder Qt uses for the modified mark, leaving only the title text.
  seen << child->windowTitle().remove("[*]");

  ModalAnswerer answer;
  for (const char* action : {"actionFileOpen", "actionFileSaveAs", "actionFilePrintPreview", "actionHelpAbout",
                             "actionToolsSystemSetup"}) {
    // Registered again for each action, so each menu command must show a dialog, which record
    // notes and closes within 15 seconds.
    answer.widget("QDialog", record);
    frame.findChild<QAction*>(action)->trigger();
    QVERIFY2(answer.waitDone(15000) && answer.failures().isEmpty(), qPrintable(QString(action) + ": " + answer.report()));
  }
  // Skipping here leaves the titles gathered so far unchecked.
  if (desktopOpensHtml()) QSKIP("this desktop has a handler for HTML");
  record(openHelp(language, &frame));

  // These dialogs are only built, never shown; their titles are read straight after construction.
  std::unique_ptr<QDialog> dialogs[] = {
      std::make_unique<LanguageDialog>(language == 1), std::make_unique<CPasswordDlg>(CodeplugImage),
      std::make_unique<StandbyCurrentDialog>(),          std::make_unique<CSerialCommDlg>(),
      std::make_unique<CDevicesDlg>(),            std::make_unique<CProgressBar>()};
  for (const auto& dialog : dialogs) seen << dialog->windowTitle();
  answer.widget("QMessageBox", record);
  showMessage(&frame, QString("x"), QMessageBox::Information);
  QVERIFY(answer.waitDone(5000));

  QCOMPARE(seen, titles);
  // Matches an ampersand, or a single Latin letter in ASCII or full-width parentheses with
  // optional spaces, such as "(&V)".
  const QRegularExpression accelerator(QString::fromUtf8("&|[(（]\\s*[A-Za-z]\\s*[)）]"));
  for (const QString& title : seen) QVERIFY2(!title.contains(accelerator), qPrintable(title));
  ModifiedFlag = 0;
}

// Each control is tried at device pixel ratios 1, 1.5 and 2; an empty part repaints the whole
// control, a non-empty one only that rectangle.
void TstWindows::tallControlsLookAsTheBaseStyleDrawsThem_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<QSize>("size");
  QTest::addColumn<qreal>("ratio");
  QTest::addColumn<QRect>("part");  // what is repainted; all of it when empty
  for (qreal ratio : {1.0, 1.5, 2.0}) {
    const QString at = QString(" at %1x").arg(ratio);
    QTest::newRow(qPrintable("vertical scroll bar" + at)) << "vertical" << QSize(17, 701) << ratio << QRect();
    QTest::newRow(qPrintable("part of a vertical scroll bar" + at))
        << "vertical" << QSize(17, 701) << ratio << QRect(3, 100, 9, 333);
    QTest::newRow(qPrintable("horizontal scroll bar" + at)) << "horizontal" << QSize(640, 17) << ratio << QRect();
    QTest::newRow(qPrintable("short scroll bar" + at)) << "vertical" << QSize(17, 63) << ratio << QRect();
    QTest::newRow(qPrintable("group box" + at)) << "group" << QSize(300, 517) << ratio << QRect();
    QTest::newRow(qPrintable("checkable group box" + at)) << "checkable" << QSize(300, 517) << ratio << QRect();
    QTest::newRow(qPrintable("part of a group box" + at))
        << "checkable" << QSize(300, 517) << ratio << QRect(0, 250, 300, 31);
  }
}

// The program's style paints tall scroll bars and group boxes in bands of
// rows; every pixel must come out as the base style paints it in one go.
void TstWindows::tallControlsLookAsTheBaseStyleDrawsThem() {
  QFETCH(QString, control);
  QFETCH(QSize, size);
  QFETCH(qreal, ratio);
  QFETCH(QRect, part);
  // Builds a fresh control per style with fixed range, page step and value so both images show the
  // handle in the same place; the image is size times ratio in device pixels, so 17 by 701 at 1.5
  // rounds to 26 by 1052.
  const auto render = [&](QStyle* style) {
    std::unique_ptr<QWidget> widget;
    if (control == "vertical" || control == "horizontal") {
      auto* bar = new QScrollBar(control == "vertical" ? Qt::Vertical : Qt::Horizontal);
      bar->setRange(0, 1000);
      bar->setPageStep(150);
      bar->setValue(420);
      widget.reset(bar);
    } else {
      auto* box = new QGroupBox("Rx Group List");
      box->setCheckable(control == "checkable");
      widget.reset(box);
    }
    widget->setStyle(style);
    widget->resize(size);
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    widget->render(&image, QPoint(), part.isEmpty() ? QRegion() : QRegion(part));
    return image;
  };
  std::unique_ptr<QStyle> base(QStyleFactory::create("Fusion"));
  // The program's style wraps its own Fusion instance and is compared with a plain one.
  CpsStyle program(QStyleFactory::create("Fusion"));
  const QImage expected = render(base.get());
  const QImage painted = render(&program);
  QCOMPARE(painted.size(), expected.size());
  // Pixels are compared exactly; the first mismatch fails with its place and both colours as
  // eight-digit hex ARGB.
  for (int y = 0; y < expected.height(); ++y)
    for (int x = 0; x < expected.width(); ++x)
      if (painted.pixel(x, y) != expected.pixel(x, y))
        QFAIL(qPrintable(QString("pixel (%1, %2) is %3, the base style paints %4")
                             .arg(x)
                             .arg(y)
                             .arg(painted.pixel(x, y), 8, 16, QChar('0'))
                             .arg(expected.pixel(x, y), 8, 16, QChar('0'))));
}

// Not a check: with KELTRA_SCREENSHOT_DIR set, writes the help window and
// the dialogs in both languages as PNG, for a person to look at.
void TstWindows::screenshots() {
  // Only the saves are checked; the help picture is written only when openHelpOver returns a
  // window.
  const QString dir = qEnvironmentVariable("KELTRA_SCREENSHOT_DIR");
  if (dir.isEmpty()) QSKIP("set KELTRA_SCREENSHOT_DIR to write the screenshots");
  for (int language : {0, 1}) {
    LanguageFlag = language;
    // Files are named with en or zh, such as help-zh.png and dialog-password-en.png.
    const QString suffix = language ? "zh" : "en";
    QMainWindow main;
    main.resize(600, 400);
    main.show();
    if (QTextBrowser* help = openHelpOver(&main, language)) {
      QVERIFY(QTest::qWaitForWindowExposed(help));
      QVERIFY(help->grab().save(QString("%1/help-%2.png").arg(dir, suffix)));
      help->close();
    }
    std::pair<QString, std::unique_ptr<QDialog>> dialogs[] = {
        {"password", std::make_unique<CPasswordDlg>(CodeplugImage)}, {"standby", std::make_unique<StandbyCurrentDialog>()},
        {"serial", std::make_unique<CSerialCommDlg>()},              {"devices", std::make_unique<CDevicesDlg>()},
        {"progress", std::make_unique<CProgressBar>()}};
    for (auto& [name, dialog] : dialogs) {
      dialog->show();
      QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
      QVERIFY(dialog->grab().save(QString("%1/dialog-%2-%3.png").arg(dir, name, suffix)));
      // Hidden after its grab and destroyed with the array at the end of the language's pass.
      dialog->hide();
    }
  }
}

KELTRA_TEST_MAIN(TstWindows)

#include "tst_windows.moc"
