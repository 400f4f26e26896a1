// Tab through every page of a codeplug window and every dialog with real
// key events: the order follows the reading order of the page (one column
// after the other) and no enabled, visible control is left out of it.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QTreeWidget>
#include <QtTest>
#include <functional>

#include "CChildFrame.h"
#include "CDevicesDlg.h"
#include "BackupsDialog.h"
#include "LanguageDialog.h"
#include "NavigationTree.h"
#include "CMainFrame.h"
#include "CPasswordDlg.h"
#include "StandbyCurrentDialog.h"
#include "CSerialCommDlg.h"
#include "ChannelEntry.h"
#include "CodeplugImage.h"
#include "CompareWindow.h"
#include "ModalAnswerer.h"
#include "PageView.h"
#include "PortDiscovery.h"
#include "ReadBackup.h"
#include "SampleCodeplugs.h"
#include "TestEnvironment.h"

namespace {

constexpr int kMostTabs = 120;   // a walk this long has lost its way

// The text of the label left of `w` in the grid that holds it, or "".
QString gridLabelOf(QWidget* w) {
  QWidget* parent = w->parentWidget();
  if (!parent) return {};
  for (QGridLayout* grid : parent->findChildren<QGridLayout*>()) {
    const int at = grid->indexOf(w);
    if (at < 0) continue;
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(at, &row, &column, &rowSpan, &columnSpan);
    if (column == 0) return {};
    QLayoutItem* left = grid->itemAtPosition(row, 0);
    auto* label = left ? qobject_cast<QLabel*>(left->widget()) : nullptr;
    return label ? label->text() : QString();
  }
  return {};
}

QString ownName(QWidget* w) {
  if (!w->objectName().isEmpty() && !w->objectName().startsWith("qt_")) return w->objectName();
  if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text().remove('&').trimmed();
  return gridLabelOf(w);
}

// How a test names a control: its object name, a button's text or the label
// beside it, of the widget or the nearest field around it (the text box
// inside a box with arrows).
QString nameOf(QWidget* w, const QWidget* top) {
  for (QWidget* at = w; at && at != top; at = at->parentWidget())
    if (const QString name = ownName(at); !name.isEmpty()) return name;
  return QString::fromLatin1(w->metaObject()->className());
}

QWidget* focusTarget(QWidget* w) {
  while (w->focusProxy()) w = w->focusProxy();
  return w;
}

// The controls inside `top` that Tab may stop at now.
QSet<QWidget*> tabStops(const QWidget* top) {
  QSet<QWidget*> stops;
  for (QWidget* w : top->findChildren<QWidget*>())
    if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) stops.insert(focusTarget(w));
  return stops;
}

struct Walk {
  QStringList names;       // the controls Tab reached inside `top`, in order
  QStringList skipped;     // enabled, visible controls it never reached
  QStringList strays;      // controls outside `top` it reached on the way
};

// Presses Tab from the focused widget until the focus comes back to it; the
// focused widget is the first name when it is inside `top`.
Walk walkTab(const QWidget* top) {
  Walk walk;
  QWidget* start = QApplication::focusWidget();
  if (!start) {
    walk.strays << "no focus";
    return walk;
  }
  QSet<QWidget*> reached{start}, stops = tabStops(top);
  if (top->isAncestorOf(start)) walk.names << nameOf(start, top);
  bool back = false;
  for (int i = 0; i < kMostTabs && !back; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* now = QApplication::focusWidget();
    back = now == start;
    if (!now || back) break;
    reached.insert(now);
    stops |= tabStops(top);
    if (top->isAncestorOf(now)) walk.names << nameOf(now, top);
    else walk.strays << nameOf(now, nullptr);
  }
  if (!back) walk.strays << "(Tab never came back to where it started)";
  for (QWidget* stop : stops)
    if (!reached.contains(stop)) walk.skipped << nameOf(stop, top);
  walk.skipped.sort();
  return walk;
}

QString report(const Walk& walk) {
  return QStringLiteral("reached: %1\nskipped: %2\nelsewhere: %3")
      .arg(walk.names.join(" | "), walk.skipped.join(" | "), walk.strays.join(" | "));
}

using Setup = std::function<void()>;
using Node = NavigationTree::NodeKind;

}  // namespace

class TstTabOrder : public QObject {
  Q_OBJECT
 public:
  explicit TstTabOrder(TestEnvironment& env) : m_env(env) {}

 private slots:
  void init() {
    // A control not yet in its window when its order is set is left out.
    QTest::failOnWarning(QRegularExpression("setTabOrder"));
    resetProcessState("7");
    CodeplugImage = makeSampleV6k();
  }

  void everyPageInReadingOrder_data();
  void everyPageInReadingOrder();
  void everyDialogInReadingOrder_data();
  void everyDialogInReadingOrder();

 private:
  TestEnvironment& m_env;
};

void TstTabOrder::everyPageInReadingOrder_data() {
  QTest::addColumn<int>("node");           // a fixed node, or the group of a record node
  QTest::addColumn<QString>("pageClass");  // for a record node: the first record with this page
  QTest::addColumn<Setup>("setup");
  QTest::addColumn<QStringList>("order");

  const Setup none = [] {};
  QTest::newRow("Device Information")
      << int(Node::Root) << "DeviceInfoPage" << none
      << QStringList{"Model Number",     "Ovrel Number",          "Serial Number",
                     "Firmware Version", "Codeplug Version",      "Frequency Range (MHz)",
                     "Last Programmed Date and Time"};
  QTest::newRow("General Settings")
      << int(Node::General) << "GeneralSettingsPage" << none
      << QStringList{"Codeplug Password",
                     "Battery Type",
                     "Talk Permit Tone",
                     "Mic Sensitivity Level",
                     "Channel Announcement",
                     "Voice Announcement",
                     "Quick Key Override",
                     "Low Battery Alert Tone",
                     "Disabled All Tones",
                     "Analog Battery Saver",
                     "TOT (sec)",
                     "Time Out Warning Timer (sec)",
                     "TPL 1 (Hz)",
                     "TPL 2 (Hz)",
                     "TPL 3 (Hz)",
                     "Radio ID",
                     "Individual Calls",
                     "Radio Enable/ Disable Decode",
                     "Radio Check Decode",
                     "Remote Monitor Decode",
                     "Digital Battery Saver",
                     "Voice Call TOT (sec)",
                     "Voice Call Time Out Warning Timer (sec)",
                     "Data TOT (sec)",
                     "Data Time Out Warning Timer (sec)",
                     "Channel Free Indication Tone",
                     "Call Alert Tone Duration (sec)",
                     "Group Call Hang Time (ms)",
                     "Individual Call Hang Time (ms)",
                     "Analog Hang Time (ms)",
                     "Extended Preamble Duration (ms)",
                     "Noise Suppressor",
                     "RX Equalizer"};
  QTest::newRow("Buttons") << int(Node::Buttons) << "ButtonsPage" << none
                           << QStringList{"sideButton1Short", "sideButton1Long", "sideButton2Short",
                                          "sideButton2Long", "oneTouchGrid"};
  QTest::newRow("Text Messages") << int(Node::TextMessages) << "TextMessagesPage" << none
                                 << QStringList{"Add", "Delete", "textMessageGrid"};
  QTest::newRow("Contacts") << int(Node::Contacts) << "ContactsFolderPage" << none << QStringList{"contactTable"};
  QTest::newRow("Call") << int(Node::Contacts) << "CallPage" << none << QStringList{"callId", "receiveTone"};
  QTest::newRow("Rx Group Lists") << int(Node::RxGroupLists) << "RxGroupListsFolderPage" << none << QStringList{};
  // Each box comes before the buttons that act on it (enabled while it has
  // the focus), so Tab reaches every one of them.
  QTest::newRow("Rx Group List") << int(Node::RxGroupLists) << "RxGroupListPage" << none
                                 << QStringList{"availableBox", "addButton", "membersBox", "removeButton"};
  QTest::newRow("Channels") << int(Node::Channels) << "ChannelsFolderPage" << none << QStringList{"channelTable"};

  // The top rows, the RX column, "Copy >>", the TX column; the first analog
  // channel is channel 1, the first digital one channel 3.
  QTest::newRow("Analog Channel, DPL in, TPL out, mixed")
      << int(Node::Channels) << "AnalogChannelPage" << Setup([] {
           std::uint8_t* r = &CodeplugImage[channelOffset(0)];
           chooseRxSquelchType(r, kSquelchDpl);
           chooseTxSquelchType(r, kSquelchTpl);
           r[kChMixed] = writeTripleBit(r[kChMixed], ChannelBits::kTripleBitLow, true);
         })
      << QStringList{"bandwidth",     "scanList",          "autoScan",      "rxOnly",         "allowTalkaround",
                     "squelchLevel",  "companding",        "rxFrequency",   "rxSquelchType",  "rxDplCode",
                     "rxDplInvert",   "unmuteRule",        "mixedChannel",  "groupList",      "rxChannelCode",
                     "copy",          "txFrequency",       "txSquelchType", "txTplFrequency", "tplReverseBurst",
                     "powerLevel",    "busyChannelLockout", "rogerBeep"};
  QTest::newRow("Analog Channel, TPL in, DPL out")
      << int(Node::Channels) << "AnalogChannelPage" << Setup([] {
           std::uint8_t* r = &CodeplugImage[channelOffset(0)];
           chooseRxSquelchType(r, kSquelchTpl);
           chooseTxSquelchType(r, kSquelchDpl);
         })
      << QStringList{"bandwidth",      "scanList",      "autoScan",           "rxOnly",        "allowTalkaround",
                     "squelchLevel",   "companding",    "rxFrequency",        "rxSquelchType", "rxTplFrequency",
                     "unmuteRule",     "mixedChannel",  "copy",               "txFrequency",   "txSquelchType",
                     "txDplCode",      "txDplInvert",   "dplTurnOffCode",     "powerLevel",    "busyChannelLockout",
                     "rogerBeep"};
  QTest::newRow("Digital Channel, mixed with DPL")
      << int(Node::Channels) << "DigitalChannelPage" << Setup([] {
           std::uint8_t* r = &CodeplugImage[channelOffset(2)];
           chooseDigitalMixed(r, true);
           chooseRxSquelchType(r, kSquelchDpl);
         })
      << QStringList{"scanList",      "autoScan",    "rxOnly",      "rxFrequency",   "rxChannelCode",
                     "groupList",     "mixedChannel", "rxSquelchType", "rxDplCode",   "rxDplInvert",
                     "unmuteRule",    "companding",  "copy",        "txFrequency",   "txChannelCode",
                     "contactName",   "powerLevel",  "admitCriteria", "individualCallConfirmed",
                     "dataCallConfirmed"};
  QTest::newRow("Scan") << int(Node::ScanLists) << "ScanSettingsPage" << none
                        << QStringList{"timingBox0", "timingBox1", "timingBox2", "talkback"};
  QTest::newRow("Scan List") << int(Node::ScanLists) << "ScanListPage" << none
                             << QStringList{"availableBox", "addButton", "membersBox", "removeButton",
                                            "priorityButton"};
}

void TstTabOrder::everyPageInReadingOrder() {
  QFETCH(int, node);
  QFETCH(QString, pageClass);
  QFETCH(Setup, setup);
  QFETCH(QStringList, order);
  setup();
  CChildFrame frame(nullptr);
  frame.resize(1400, 1000);
  frame.show();
  frame.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&frame));
  NavigationTree* tree = frame.tree();
  QTreeWidgetItem* item = tree->node(Node(node));
  tree->setCurrentItem(item);
  for (int i = 0; i < item->childCount() && frame.currentPage()->metaObject()->className() != pageClass; ++i)
    tree->setCurrentItem(item->child(i));
  QCOMPARE(frame.currentPage()->metaObject()->className(), pageClass);
  tree->setFocus(Qt::OtherFocusReason);
  QTRY_VERIFY(tree->hasFocus());

  const Walk walk = walkTab(frame.currentPage());
  QVERIFY2(walk.skipped.isEmpty() && walk.strays.isEmpty(), qPrintable(report(walk)));
  QCOMPARE(walk.names, order);
}

// Each dialog opened as the program opens it; the walk starts at the control
// that has the focus when it opens.
void TstTabOrder::everyDialogInReadingOrder_data() {
  QTest::addColumn<Setup>("open");
  QTest::addColumn<QStringList>("order");
  QTest::newRow("Language") << Setup([] { askLanguage(nullptr); }) << QStringList{"EnglishButton", "ChineseButton", "AlwaysStartBox"};
  QTest::newRow("Codeplug Password") << Setup([] {
    ImageBytes image = CodeplugImage;
    image[kPassword] = 'k';
    passwordGate(nullptr, image);
  }) << QStringList{"passwordBox", "OK", "Cancel"};
  QTest::newRow("Optimization of Standby Current") << Setup([] { StandbyCurrentDialog(nullptr).exec(); })
                                                   << QStringList{"Disable Optimization of Standby Current", "Close"};
  QTest::newRow("Connected Devices") << Setup([] { CDevicesDlg(nullptr).exec(); })
                                     << QStringList{"portList", "OK", "Cancel"};
  QTest::newRow("System Configuration") << Setup([] { CSerialCommDlg(nullptr).exec(); })
                                        << QStringList{"Select COM Port",    "verifyAfterWrite", "showChangesBeforeWriting",
                                                       "backUpBeforeWriting", "startLanguage",    "OK",
                                                       "Cancel"};
  QTest::newRow("Compare, before a write")
      << Setup([] {
           CompareWindow({}, compareCodeplugs(CodeplugImage, {}, makeSampleV6M(), {}, 0), CompareWindow::Mode::BeforeWrite)
               .exec();
         })
      << QStringList{"differences", "writeButton", "copyButton", "cancelButton"};
  QTest::newRow("Backups") << Setup([] {
    writeReadBackup(makeSampleV6k());
    BackupsDialog(backupRoot(), true).exec();
  }) << QStringList{"backups", "openBackup", "compareBackup", "writeBackup", "closeButton"};
  QTest::newRow("About") << Setup([] { CMainFrame().onAbout(); }) << QStringList{"OK"};
}

void TstTabOrder::everyDialogInReadingOrder() {
  QFETCH(Setup, open);
  QFETCH(QStringList, order);
  // One cable, so that the port lists have an entry.
  qputenv(kPortsEnvironment, m_env.writeFile("ttyUSB7", {}).toUtf8());
  Walk walk;
  ModalAnswerer answer;
  answer.widget("QDialog", [&walk](QWidget* dialog) {
    if (QTest::qWaitForWindowActive(dialog)) walk = walkTab(dialog);
    else walk.strays << "the dialog never became active";
    qobject_cast<QDialog*>(dialog)->reject();
  });
  open();
  qunsetenv(kPortsEnvironment);
  QVERIFY2(answer.done() && answer.failures().isEmpty(), qPrintable(answer.report()));
  QVERIFY2(walk.skipped.isEmpty() && walk.strays.isEmpty(), qPrintable(report(walk)));
  QCOMPARE(walk.names, order);
}

KELTRA_TEST_MAIN(TstTabOrder)

#include "tst_taborder.moc"
