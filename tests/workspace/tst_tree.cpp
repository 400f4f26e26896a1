// The navigation tree driven offscreen: keys and their exact modifiers, the
// page shown per node, add/delete/sort as the tree shows them, refusals.
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QSplitter>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "CallPage.h"
#include "AnalogChannelPage.h"
#include "DigitalChannelPage.h"
#include "CChildFrame.h"
#include "DeviceInfoPage.h"
#include "NavigationTree.h"
#include "CodeplugImage.h"
#include "ModalAnswerer.h"
#include "Records.h"
#include "SampleCodeplugs.h"
#include "TestEnvironment.h"

namespace {

using Kind = NavigationTree::NodeKind;

struct ShownMessage {
  QString text;
  QMessageBox::Icon icon;
  QString caption;
};

// Runs `action` with the shared answerer watching for message boxes; returns
// what each box showed, in order. A second box, or any other modal window,
// counts as a failure of the answerer and appears here as its report.
QList<ShownMessage> answerMessages(const std::function<void()>& action) {
  // Collects one entry per box, in the order they were shown; the answerer lives only for this
  // call, so a box opened after it returns is not watched.
  QList<ShownMessage> shown;
  ModalAnswerer answerer;
  // The handler is registered under the class name "QMessageBox". The cast below assumes only such
  // widgets reach it. It records text, icon and title, then closes the box with Ok, so the box's
  // modal run ends and control returns into `action`.
  answerer.widget("QMessageBox", [&shown](QWidget* w) {
    auto* box = static_cast<QMessageBox*>(w);
    shown.append({exactMessageText(box), box->icon(), box->windowTitle()});
    box->done(QMessageBox::Ok);
  });
  // Runs in this call. A box it opens is answered from inside the box's own event loop before
  // `action` returns.
  action();
  // Delivers events posted during the action while the answerer still exists, so a box opened from
  // a queued call is still seen and answered.
  QCoreApplication::processEvents();
  // Answerer failures are stored as one more entry with no icon and an empty caption. A test that
  // expects no boxes, or exactly one, then fails and prints the report as the entry's text.
  if (!answerer.failures().isEmpty()) shown.append({answerer.report(), QMessageBox::NoIcon, QString()});
  return shown;
}

// A V6k image with the given channel kinds in slots 1.. (0 = free slot),
// the given call kinds in slots 1.., and no lists.
ImageBytes makeImage(std::initializer_list<NewChannel> channels, std::initializer_list<NewCall> calls = {NewCall::Group}) {
  // Slot i gets the i-th kind given, so the first channel lands in slot 0 and is labelled
  // Channel01.
  ImageBytes image = makeBaseImage(Model::V6k, true);
  // Every channel slot is freed first, so only the kinds passed in are in use. Call slots are not
  // freed here, so slots past the given calls keep whatever makeBaseImage left there.
  for (int i = 0; i < static_cast<int>(kChannelCount); ++i) freeChannel(image, i);
  int index = 0;
  // index restarts at 0 for each table. With {Analog, Digital}, slot 0 is analog and slot 1
  // digital.
  for (NewChannel kind : channels) writeNewChannel(image, index++, kind);
  index = 0;
  // The default single Group call keeps one call present. The refusal test relies on this for
  // "Minimum of 1 Call".
  for (NewCall kind : calls) writeNewCall(image, index++, kind);
  return image;
}

// Direct children only, in tree order. Tests use it to see where add, delete, move and sort put
// nodes.
QStringList childLabels(const QTreeWidgetItem* group) {
  QStringList labels;
  for (int i = 0; i < group->childCount(); ++i) labels << group->child(i)->text(0);
  return labels;
}

// Exact match on column 0, first hit wins. A nullptr result makes Window::select fail its QVERIFY.
QTreeWidgetItem* childByLabel(const QTreeWidgetItem* group, const QString& label) {
  for (int i = 0; i < group->childCount(); ++i)
    if (group->child(i)->text(0) == label) return group->child(i);
  return nullptr;
}

// Everything the tree shows, for "nothing changed" checks.
QStringList treeSnapshot(const NavigationTree* tree) {
  // Pre-order: each item, then its children. A root with General Settings and Contacts > Call001
  // gives {"Keltra V6k", "General Settings", "Contacts", "Call001"} if they are in that order.
  // std::function lets the lambda call itself.
  QStringList all;
  std::function<void(const QTreeWidgetItem*)> walk = [&](const QTreeWidgetItem* item) {
    all << item->text(0);
    for (int i = 0; i < item->childCount(); ++i) walk(item->child(i));
  };
  for (int i = 0; i < tree->topLevelItemCount(); ++i) walk(tree->topLevelItem(i));
  return all;
}

// One child frame shown on a given image. The image is written and ModifiedFlag cleared before the
// frame is made. Checks of ModifiedFlag against 0 or 1 then see only what the test did afterwards.
struct Window {
  explicit Window(const ImageBytes& image) {
    CodeplugImage = image;
    ModifiedFlag = 0;
    frame = std::make_unique<CChildFrame>(nullptr);
    frame->resize(1000, 700);
    frame->show();
    tree = frame->tree();
    // The tree gets the focus, but the window is not waited on to become active. Tests send keys
    // straight to the tree widget, so they do not depend on activation.
    tree->setFocus();
  }
  // An empty label selects the group node itself. Otherwise the child with that label is selected.
  // A failing QVERIFY here returns from select only; the failure is still recorded for the test.
  void select(Kind group, const QString& label = {}) {
    QTreeWidgetItem* item = tree->node(group);
    if (!label.isEmpty()) item = childByLabel(item, label);
    QVERIFY(item);
    tree->setCurrentItem(item);
  }
  // The frame is destroyed with the Window. `tree` is a plain pointer taken from it and is not
  // deleted here.
  std::unique_ptr<CChildFrame> frame;
  NavigationTree* tree = nullptr;
};

}  // namespace

// Lets Qt::KeyboardModifiers be a QTest data column for addColumn and QFETCH.
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

class TreeTest : public QObject {
  Q_OBJECT
 private slots:
  // Runs before each test function. The language flag and the current record numbers are globals,
  // so they are reset to English (0) and slot 0. Otherwise a Chinese test would leak into the next
  // one.
  void init() {
    LanguageFlag = 0;
    CurrentChannelNumber = CurrentCallNumber = CurrentRxGroupListNumber = CurrentScanListNumber = 0;
  }

  void buildsNodesInBothLanguages_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("labels");
    // Pre-order labels from treeSnapshot: two channels and two calls give Call001/Call002 and
    // Channel01/Channel02, plus the forced List01 and List1.
    QTest::newRow("English") << 0
                             << QStringList{"Keltra V6k", "General Settings", "Buttons", "Text Messages", "Contacts",
                                            "Call001", "Call002", "Rx Group Lists", "List01", "Channels",
                                            "Channel01", "Channel02", "Scan Lists", "List1"};
    QTest::newRow("Chinese") << 1
                             << QStringList{"Keltra V6k", "常规设置", "按钮", "短信", "通讯录", "呼叫001", "呼叫002",
                                            "接收组列表", "列表01", "信道", "信道01", "信道02", "扫描列表", "列表1"};
  }
  void buildsNodesInBothLanguages() {
    QFETCH(int, language);
    QFETCH(QStringList, labels);
    LanguageFlag = language;
    Window w(makeImage({NewChannel::Analog, NewChannel::Digital}, {NewCall::Group, NewCall::All}));
    QCOMPARE(treeSnapshot(w.tree), labels);
    // The forced first lists count as present; Channels and the root are open.
    QCOMPARE(w.tree->tableState(RecordTable::RxGroupLists).count, 1);
    QCOMPARE(w.tree->tableState(RecordTable::ScanLists).count, 1);
    QVERIFY(w.tree->node(Kind::Channels)->isExpanded());
    QVERIFY(w.tree->node(Kind::Root)->isExpanded());
    QVERIFY(!w.tree->node(Kind::Contacts)->isExpanded());
    // The device information page is shown first.
    QVERIFY(qobject_cast<DeviceInfoPage*>(w.frame->currentPage()));
  }

  void keysNeedExactlyTheirModifiers_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    // The table int indexes `groups` in the test. Each adding key must grow exactly that table. -1
    // marks a key the tree must ignore.
    QTest::addColumn<int>("table");   // RecordTable that grows, -1 for none
    QTest::addColumn<QString>("newLabel");
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier, alt = Qt::AltModifier;
    const int calls = int(RecordTable::Calls), groups = int(RecordTable::RxGroupLists),
              channels = int(RecordTable::Channels), scans = int(RecordTable::ScanLists);
    // The image holds one Group call, so Ctrl+F7, F8 and F9 each add a second call, appended as
    // Call002.
    QTest::newRow("Ctrl+F7") << int(Qt::Key_F7) << ctrl << calls << "Call002";
    QTest::newRow("Ctrl+F8") << int(Qt::Key_F8) << ctrl << calls << "Call002";
    QTest::newRow("Ctrl+F9") << int(Qt::Key_F9) << ctrl << calls << "Call002";
    // The forced first lists already count, so a new Rx group list is List02 and a new scan list
    // List2.
    QTest::newRow("Ctrl+G") << int(Qt::Key_G) << ctrl << groups << "List02";
    QTest::newRow("Ctrl+L") << int(Qt::Key_L) << ctrl << scans << "List2";
    // One analog channel is in use, so either channel key adds Channel02.
    QTest::newRow("Shift+F5") << int(Qt::Key_F5) << shift << channels << "Channel02";
    QTest::newRow("Shift+F6") << int(Qt::Key_F6) << shift << channels << "Channel02";
    // From here on, each row is an adding key with missing or extra modifiers. Each must leave
    // image, tree and flag untouched. Ctrl+F6 pairs a channel key with a call modifier.
    QTest::newRow("F7") << int(Qt::Key_F7) << Qt::KeyboardModifiers() << -1 << "";
    QTest::newRow("Ctrl+Shift+F7") << int(Qt::Key_F7) << (ctrl | shift) << -1 << "";
    QTest::newRow("Ctrl+Alt+F9") << int(Qt::Key_F9) << (ctrl | alt) << -1 << "";
    QTest::newRow("Ctrl+Shift+G") << int(Qt::Key_G) << (ctrl | shift) << -1 << "";
    QTest::newRow("Alt+L") << int(Qt::Key_L) << alt << -1 << "";
    QTest::newRow("F5") << int(Qt::Key_F5) << Qt::KeyboardModifiers() << -1 << "";
    QTest::newRow("Ctrl+Shift+F5") << int(Qt::Key_F5) << (ctrl | shift) << -1 << "";
    QTest::newRow("Alt+Shift+F6") << int(Qt::Key_F6) << (alt | shift) << -1 << "";
    QTest::newRow("Ctrl+F6") << int(Qt::Key_F6) << ctrl << -1 << "";
  }
  void keysNeedExactlyTheirModifiers() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, table);
    QFETCH(QString, newLabel);
    // One analog channel and the default Group call, so each adding key has room and no refusal
    // box appears.
    Window w(makeImage({NewChannel::Analog}));
    // The keys act whatever node is selected.
    w.select(Kind::Buttons);
    const ImageBytes before = CodeplugImage;
    const QStringList treeBefore = treeSnapshot(w.tree);
    // Any box, refusal or otherwise, fails the row.
    const auto shown = answerMessages([&] { QTest::keyClick(w.tree, Qt::Key(key), modifiers); });
    QVERIFY(shown.isEmpty());
    // Refused keys are checked three ways: image bytes, every tree label and the modified flag.
    if (table < 0) {
      QVERIFY(CodeplugImage == before);
      QCOMPARE(treeSnapshot(w.tree), treeBefore);
      QCOMPARE(int(ModifiedFlag), 0);
      return;
    }
    // Indexed by int(RecordTable), so the order must match the enum values: Calls under Contacts,
    // then RxGroupLists, Channels and ScanLists.
    const Kind groups[] = {Kind::Contacts, Kind::RxGroupLists, Kind::Channels, Kind::ScanLists};
    // The new node is checked at the end of its group, because adds append until a sort.
    QCOMPARE(childLabels(w.tree->node(groups[table])).last(), newLabel);
    QCOMPARE(int(ModifiedFlag), 1);
    // The selection stays where it was.
    QCOMPARE(w.tree->currentItem(), w.tree->node(Kind::Buttons));
  }

  // Each row names one byte of the new record and a mask. Only the masked bits are compared with
  // the value expected for that kind.
  void addKeysWriteTheirKind_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("value");
    // Slot 0 already holds the default Group call, so the new call goes to slot 1.
    QTest::newRow("group call") << int(Qt::Key_F7) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                << int(callOffset(1)) << 0x1D << 0x01;
    QTest::newRow("individual call") << int(Qt::Key_F8) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                     << int(callOffset(1)) << 0x1D << 0x05;
    QTest::newRow("all call") << int(Qt::Key_F9) << Qt::KeyboardModifiers(Qt::ControlModifier)
                              << int(callOffset(1)) << 0x1D << 0x09;
    // Channel kinds are read from the low three bits: 1 after an analog add, 7 after a digital
    // add, matching channelKindOf elsewhere.
    QTest::newRow("analog channel") << int(Qt::Key_F5) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                    << int(channelOffset(1) + kChKind) << 0x07 << 1;
    QTest::newRow("digital channel") << int(Qt::Key_F6) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                     << int(channelOffset(1) + kChKind) << 0x07 << 7;
  }
  void addKeysWriteTheirKind() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, offset);
    QFETCH(int, mask);
    QFETCH(int, value);
    // Same image for every row, so both call and channel adds land in slot 1.
    Window w(makeImage({NewChannel::Analog}));
    QTest::keyClick(w.tree, Qt::Key(key), modifiers);
    QCOMPARE(CodeplugImage[offset] & mask, value);
  }

  void deleteKeyOnlyPlainOnARecordNode_data() {
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("label");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("deletes");
    // Plain Delete is the only key that deletes. Ctrl or Shift with it must do nothing.
    const Qt::KeyboardModifiers none;
    QTest::newRow("Del on Channel02") << int(Kind::Channels) << "Channel02" << none << true;
    QTest::newRow("Del on Call002") << int(Kind::Contacts) << "Call002" << none << true;
    QTest::newRow("Ctrl+Del on Channel02") << int(Kind::Channels) << "Channel02"
                                           << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
    QTest::newRow("Shift+Del on Channel02") << int(Kind::Channels) << "Channel02"
                                            << Qt::KeyboardModifiers(Qt::ShiftModifier) << false;
    // The label is empty, so select picks the fixed node itself. addRow names each row by the
    // node's enum value.
    for (Kind fixed : {Kind::Root, Kind::General, Kind::Buttons, Kind::TextMessages, Kind::Contacts,
                       Kind::RxGroupLists, Kind::Channels, Kind::ScanLists})
      QTest::addRow("Del on fixed node %d", int(fixed)) << int(fixed) << QString() << none << false;
  }
  void deleteKeyOnlyPlainOnARecordNode() {
    QFETCH(int, group);
    QFETCH(QString, label);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, deletes);
    // Two of each, so deleting one still leaves the minimum of one and no refusal box is shown.
    Window w(makeImage({NewChannel::Analog, NewChannel::Digital}, {NewCall::Group, NewCall::Individual}));
    w.select(Kind(group), label);
    const ImageBytes before = CodeplugImage;
    const QStringList treeBefore = treeSnapshot(w.tree);
    const auto shown = answerMessages([&] { QTest::keyClick(w.tree, Qt::Key_Delete, modifiers); });
    QVERIFY(shown.isEmpty());
    if (!deletes) {
      QVERIFY(CodeplugImage == before);
      QCOMPARE(treeSnapshot(w.tree), treeBefore);
      QCOMPARE(int(ModifiedFlag), 0);
      return;
    }
    // Labels are 1-based and slots 0-based: deleting Channel02 or Call002 must free slot 1.
    QVERIFY(!childByLabel(w.tree->node(Kind(group)), label));
    QCOMPARE(int(ModifiedFlag), 1);
    // Only the Channels and Contacts rows reach here, as the only ones with deletes true.
    const RecordTable table = Kind(group) == Kind::Channels ? RecordTable::Channels : RecordTable::Calls;
    QVERIFY(!recordInUse(CodeplugImage, table, 1));
  }

  void selectionShowsPageAndRecord_data() {
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("pageClass");
    QTest::addColumn<QString>("title");
    // Titles drop the zero padding of the tree label and add a space: "Call002" is shown as "Call
    // 2".
    QTest::newRow("root") << int(Kind::Root) << "" << "DeviceInfoPage" << "Device Information";
    QTest::newRow("general") << int(Kind::General) << "" << "GeneralSettingsPage" << "General Settings";
    QTest::newRow("buttons") << int(Kind::Buttons) << "" << "ButtonsPage" << "Buttons";
    QTest::newRow("messages") << int(Kind::TextMessages) << "" << "TextMessagesPage" << "Text Messages";
    QTest::newRow("contacts") << int(Kind::Contacts) << "" << "ContactsFolderPage" << "Contacts";
    QTest::newRow("call") << int(Kind::Contacts) << "Call002" << "CallPage" << "Call 2";
    QTest::newRow("rx groups") << int(Kind::RxGroupLists) << "" << "RxGroupListsFolderPage" << "Rx Group Lists";
    QTest::newRow("forced List01") << int(Kind::RxGroupLists) << "List01" << "RxGroupListPage" << "List 1";
    QTest::newRow("channels") << int(Kind::Channels) << "" << "ChannelsFolderPage" << "Channels";
    QTest::newRow("analog channel") << int(Kind::Channels) << "Channel01" << "AnalogChannelPage" << "Channel 1";
    QTest::newRow("digital channel") << int(Kind::Channels) << "Channel02" << "DigitalChannelPage" << "Channel 2";
    QTest::newRow("scan settings") << int(Kind::ScanLists) << "" << "ScanSettingsPage" << "Scan";
    QTest::newRow("forced List1") << int(Kind::ScanLists) << "List1" << "ScanListPage" << "List 1";
  }
  void selectionShowsPageAndRecord() {
    QFETCH(int, group);
    QFETCH(QString, label);
    QFETCH(QString, pageClass);
    QFETCH(QString, title);
    Window w(makeImage({NewChannel::Analog, NewChannel::Digital}, {NewCall::Group, NewCall::Individual}));
    // Start from a page of another class so the switch is seen.
    w.select(Kind::Buttons);
    // Buttons is the starting page, so its own row starts from General. That way each row switches
    // from another page class.
    if (pageClass == "ButtonsPage") w.select(Kind::General);
    w.select(Kind(group), label);
    // The page shown after the switch must be the one expected, be visible and carry the record's
    // title.
    CPageView* page = w.frame->currentPage();
    QCOMPARE(QString(page->metaObject()->className()), pageClass);
    QVERIFY(page->isVisible());
    QCOMPARE(page->titleText(), title);
    // Only one page is visible at a time.
    int visible = 0;
    // Counts visible pages over all of the frame's pages. Exactly one must be shown after the
    // switch.
    for (CPageView* p : w.frame->pages()) visible += p->isVisible();
    QCOMPARE(visible, 1);
  }

  void channelPageFollowsTheRecordKind() {
    // Kinds are analog, digital, analog. CurrentChannelNumber is the 0-based slot: Channel02 is 1,
    // Channel03 is 2.
    Window w(makeImage({NewChannel::Analog, NewChannel::Digital, NewChannel::Analog}));
    w.select(Kind::Channels, "Channel02");
    QVERIFY(qobject_cast<DigitalChannelPage*>(w.frame->currentPage()));
    QCOMPARE(CurrentChannelNumber, 1);
    w.select(Kind::Channels, "Channel03");
    QVERIFY(qobject_cast<AnalogChannelPage*>(w.frame->currentPage()));
    QCOMPARE(CurrentChannelNumber, 2);
    // A slot whose kind is neither analog nor digital keeps the page shown.
    CodeplugImage[channelOffset(1) + kChKind] = 0x02;
    // The last page shown was Channel03's AnalogChannelPage, so that class must still be current.
    w.select(Kind::Channels, "Channel02");
    QVERIFY(qobject_cast<AnalogChannelPage*>(w.frame->currentPage()));
  }

  void selectionInChineseReadsTheNumberBack() {
    LanguageFlag = 1;
    Window w(makeImage({NewChannel::Analog, NewChannel::Digital}, {NewCall::Group, NewCall::Individual, NewCall::All}));
    // The Chinese label is read back to slot 2 (record 3). The title "呼叫3" has no space while the
    // channel title "信道 2" has one, and both are compared exactly.
    w.select(Kind::Contacts, QString::fromUtf8("呼叫003"));
    QVERIFY(qobject_cast<CallPage*>(w.frame->currentPage()));
    QCOMPARE(CurrentCallNumber, 2);
    QCOMPARE(w.frame->currentPage()->titleText(), QString::fromUtf8("呼叫3"));
    w.select(Kind::Channels, QString::fromUtf8("信道02"));
    QVERIFY(qobject_cast<DigitalChannelPage*>(w.frame->currentPage()));
    QCOMPARE(w.frame->currentPage()->titleText(), QString::fromUtf8("信道 2"));
  }

  void newNodeStandsAtTheEndUntilSort() {
    // Three analog channels, so deleting the middle one frees slot 1 and still leaves more than
    // the minimum.
    Window w(makeImage({NewChannel::Analog, NewChannel::Analog, NewChannel::Analog}));
    w.select(Kind::Channels, "Channel02");
    QTest::keyClick(w.tree, Qt::Key_Delete);
    QCOMPARE(childLabels(w.tree->node(Kind::Channels)), (QStringList{"Channel01", "Channel03"}));
    w.select(Kind::Channels, "Channel03");
    // The digital add reuses freed slot 1, yet its node Channel02 is appended after Channel03. The
    // selection stays on Channel03.
    QTest::keyClick(w.tree, Qt::Key_F6, Qt::ShiftModifier);
    QCOMPARE(childLabels(w.tree->node(Kind::Channels)), (QStringList{"Channel01", "Channel03", "Channel02"}));
    QCOMPARE(channelKindOf(CodeplugImage, 1), 7u);
    QCOMPARE(w.tree->currentItem()->text(0), QString("Channel03"));
    // Sort from the group's pop-up menu: number order, image untouched.
    const ImageBytes before = CodeplugImage;
    // Cleared so the check below shows that sorting alone leaves the flag unset.
    ModifiedFlag = 0;
    // The caller owns the returned menu, so it is held in a unique_ptr.
    std::unique_ptr<QMenu> menu(w.tree->createContextMenu(w.tree->node(Kind::Channels)));
    QVERIFY(menu);
    // The group menu lists Add, Sort, then a second sort. Index 1 is the plain Sort, as
    // popupMenusPerNode also expects.
    QAction* sort = menu->actions().at(1);
    QCOMPARE(sort->text(), QString("Sort"));
    // Sort reorders the nodes by record number only: no image bytes move and the flag stays 0.
    sort->trigger();
    QCOMPARE(childLabels(w.tree->node(Kind::Channels)), (QStringList{"Channel01", "Channel02", "Channel03"}));
    QVERIFY(CodeplugImage == before);
    QCOMPARE(int(ModifiedFlag), 0);
  }

  void refusalsShowTheirExactText_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("channels");   // channels in use
    QTest::addColumn<bool>("withAllCall");
    QTest::addColumn<int>("select");      // node selected before the key (group)
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("message");
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier, none;
    // Sixteen channels in use and any node selected: the add is refused. Messages are compared
    // byte for byte, trailing space included.
    QTest::newRow("17th channel") << 0 << 16 << false << int(Kind::General) << "" << int(Qt::Key_F5) << shift
                                  << "Unable to add. Maximum of 16 is allowed. ";
    QTest::newRow("17th channel, Chinese") << 1 << 16 << false << int(Kind::General) << "" << int(Qt::Key_F6)
                                           << shift << QString::fromUtf8("无法添加. 至多允许16个. ");
    // Refused because the image already has an All Call and its flag is set.
    QTest::newRow("second All Call") << 0 << 1 << true << int(Kind::General) << "" << int(Qt::Key_F9) << ctrl
                                     << "Unable to add. Maximum of 1 All Call is allowed. ";
    // Deletes of the last channel, the last call, the forced List01 and the last scan list are
    // each refused with the minimum-count message.
    QTest::newRow("only channel") << 0 << 1 << false << int(Kind::Channels) << "Channel01" << int(Qt::Key_Delete)
                                  << none << "Unable to delete. Minimum of 1 channel is required. ";
    QTest::newRow("only call") << 0 << 1 << false << int(Kind::Contacts) << "Call001" << int(Qt::Key_Delete) << none
                               << "Unable to delete. Minimum of 1 Call is required. ";
    QTest::newRow("forced List01") << 0 << 1 << false << int(Kind::RxGroupLists) << "List01" << int(Qt::Key_Delete)
                                   << none << "Unable to delete. Minimum of 1 List is required. ";
    QTest::newRow("only scan list, Chinese") << 1 << 1 << false << int(Kind::ScanLists) << QString::fromUtf8("列表1")
                                             << int(Qt::Key_Delete) << none
                                             << QString::fromUtf8("无法删除. 至少需要1个列表. ");
  }
  void refusalsShowTheirExactText() {
    QFETCH(int, language);
    QFETCH(int, channels);
    QFETCH(bool, withAllCall);
    QFETCH(int, select);
    QFETCH(QString, label);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, message);
    // Set before the Window is made, so the tree and its messages use this language.
    LanguageFlag = language;
    // No channels yet; the call table gets one call, either an All Call or a Group call.
    ImageBytes image = makeImage({}, withAllCall ? std::initializer_list<NewCall>{NewCall::All}
                                                 : std::initializer_list<NewCall>{NewCall::Group});
    // Channels fill slots 0 to n-1, so 16 fills every slot the message allows.
    for (int i = 0; i < channels; ++i) writeNewChannel(image, i, NewChannel::Analog);
    // The flag byte is set in the image separately from writing the All Call record.
    if (withAllCall) image[kAllCallFlag] = 1;
    Window w(image);
    w.select(Kind(select), label);
    const ImageBytes before = CodeplugImage;
    const QStringList treeBefore = treeSnapshot(w.tree);
    const auto shown = answerMessages([&] { QTest::keyClick(w.tree, Qt::Key(key), modifiers); });
    // Exactly one box, with Information icon and caption "CPS". The image, tree and flag must stay
    // as they were.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, message);
    QCOMPARE(shown[0].icon, QMessageBox::Information);
    QCOMPARE(shown[0].caption, QString("CPS"));
    QVERIFY(CodeplugImage == before);
    QCOMPARE(treeSnapshot(w.tree), treeBefore);
    QCOMPARE(int(ModifiedFlag), 0);
  }

  // Delete of a call other records name: the message after it names each
  // reference the delete cleared, in the language of the flag.
  void deleteNamesTheReferencesItClears_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("named");
    // Report lines are joined with "\r\n" and compared exactly, quotes and spacing included.
    QTest::newRow("English") << 0
                             << "This also changed these references:\r\n"
                                "[Rx Group Lists / List 3]: Members = Call 7: removed\r\n"
                                "[Channels / Channel 6]: TX / Contact Name = Call7: changed to \"None\"";
    QTest::newRow("Chinese") << 1
                             << "这一操作同时改变了以下引用：\r\n"
                                "[接收组列表 / 列表 3]：成员 = 呼叫 7：已移除\r\n"
                                "[信道 / 信道 6]：发射 / 联系人姓名 = 呼叫7：改为 \"无\"";
  }
  void deleteNamesTheReferencesItClears() {
    QFETCH(int, language);
    QFETCH(QString, named);
    LanguageFlag = language;
    // The sample V6k image, where call 7 is named by an Rx group list and by a channel's contact.
    Window w(makeSampleV6k());
    // recordLabel takes the 1-based record number, so the check below looks at slot 6.
    w.select(Kind::Contacts, QString::fromStdString(recordLabel(RecordTable::Calls, 7, language)));
    const auto shown = answerMessages([&] { QTest::keyClick(w.tree, Qt::Key_Delete); });
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, named);
    QCOMPARE(shown[0].icon, QMessageBox::Information);
    QVERIFY(!recordInUse(CodeplugImage, RecordTable::Calls, 6));
    // A record no other names (the All Call) goes without a word.
    w.select(Kind::Contacts, QString::fromStdString(recordLabel(RecordTable::Calls, 5, language)));
    QVERIFY(answerMessages([&] { QTest::keyClick(w.tree, Qt::Key_Delete); }).isEmpty());
    QVERIFY(!recordInUse(CodeplugImage, RecordTable::Calls, 4));
    w.select(Kind::Channels, QString::fromStdString(recordLabel(RecordTable::Channels, 5, language)));
    const auto channel = answerMessages([&] { QTest::keyClick(w.tree, Qt::Key_Delete); });
    QCOMPARE(channel.size(), 1);
    // Only the ending is checked, since the message starts with the report heading before this
    // line.
    QVERIFY2(channel[0].text.endsWith(language == 0 ? "[Scan Lists / List 1]: Members = CH5: removed"
                                                    : "[扫描列表 / 列表 1]：成员 = CH5：已移除"),
             qPrintable(channel[0].text));
  }

  void allCallCanBeAddedAgainAfterItsDelete() {
    Window w(makeImage({NewChannel::Analog}, {NewCall::Group, NewCall::All}));
    // Set in the global image after the Window copied it. Deleting the All Call must clear this
    // byte.
    CodeplugImage[kAllCallFlag] = 1;
    w.select(Kind::Contacts, "Call002");
    QVERIFY(answerMessages([&] { QTest::keyClick(w.tree, Qt::Key_Delete); }).isEmpty());
    QCOMPARE(int(CodeplugImage[kAllCallFlag]), 0);
    // With the flag cleared, Ctrl+F9 is accepted: the call takes freed slot 1 as Call002 and sets
    // the flag again.
    QVERIFY(answerMessages([&] { QTest::keyClick(w.tree, Qt::Key_F9, Qt::ControlModifier); }).isEmpty());
    QCOMPARE(childLabels(w.tree->node(Kind::Contacts)), (QStringList{"Call001", "Call002"}));
    QCOMPARE(int(CodeplugImage[kAllCallFlag]), 1);
  }

  void popupMenusPerNode_data() {
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("label");
    // For a sub-menu, the text is joined as "Add:" plus its items separated by commas. Record
    // nodes get Move Up, Move Down, Delete; fixed nodes get nothing.
    QTest::addColumn<QStringList>("items");   // top level; "Add:" lists the sub-menu
    QTest::newRow("contacts") << int(Kind::Contacts) << ""
                              << QStringList{"Add:Group Call,Individual Call,All Call", "Sort", "Sort by Call ID"};
    QTest::newRow("rx groups") << int(Kind::RxGroupLists) << "" << QStringList{"Add:RX Group List", "Sort"};
    QTest::newRow("channels") << int(Kind::Channels) << ""
                              << QStringList{"Add:Analog Channel,Digital Channel", "Sort", "Sort by RX Frequency"};
    QTest::newRow("scan lists") << int(Kind::ScanLists) << "" << QStringList{"Add:Scan List", "Sort"};
    QTest::newRow("channel") << int(Kind::Channels) << "Channel01" << QStringList{"Move Up", "Move Down", "Delete"};
    QTest::newRow("call") << int(Kind::Contacts) << "Call001" << QStringList{"Move Up", "Move Down", "Delete"};
    QTest::newRow("general") << int(Kind::General) << "" << QStringList{};
    QTest::newRow("root") << int(Kind::Root) << "" << QStringList{};
  }
  void popupMenusPerNode() {
    QFETCH(int, group);
    QFETCH(QString, label);
    QFETCH(QStringList, items);
    Window w(makeImage({NewChannel::Analog}));
    QTreeWidgetItem* item = w.tree->node(Kind(group));
    if (!label.isEmpty()) item = childByLabel(item, label);
    // createContextMenu may return no menu. `seen` then stays empty and matches the rows with no
    // items.
    std::unique_ptr<QMenu> menu(w.tree->createContextMenu(item));
    QStringList seen;
    if (menu) {
      for (QAction* action : menu->actions()) {
        QString text = action->text();
        if (QMenu* sub = action->menu()) {
          QStringList subItems;
          for (QAction* subAction : sub->actions()) subItems << subAction->text();
          text += ":" + subItems.join(',');
        }
        seen << text;
      }
    }
    QCOMPARE(seen, items);
  }

  void popupCommandsRun() {
    Window w(makeImage({NewChannel::Analog}));
    std::unique_ptr<QMenu> groupMenu(w.tree->createContextMenu(w.tree->node(Kind::Channels)));
    // The first group action is the Add sub-menu. Its second entry adds a digital channel into
    // slot 1.
    groupMenu->actions().first()->menu()->actions().at(1)->trigger();   // Add > Digital Channel
    QCOMPARE(childLabels(w.tree->node(Kind::Channels)), (QStringList{"Channel01", "Channel02"}));
    QCOMPARE(channelKindOf(CodeplugImage, 1), 7u);
    w.select(Kind::Channels, "Channel01");
    std::unique_ptr<QMenu> recordMenu(w.tree->createContextMenu(w.tree->currentItem()));
    // The last record action is Delete. With two channels the delete is allowed and frees slot 0.
    recordMenu->actions().last()->trigger();   // Delete
    QCOMPARE(childLabels(w.tree->node(Kind::Channels)), QStringList{"Channel02"});
    QVERIFY(!channelInUse(CodeplugImage, 0));
  }

  // Alt+Down on a channel node moves the record a slot down, its page and
  // the selection with it; Alt+Up at the top moves nothing.
  void altArrowsMoveTheRecord() {
    Window w(makeImage({NewChannel::Analog, NewChannel::Digital}));
    w.select(Kind::Channels, "Channel01");
    // Channel01 is already at the top, so Alt+Up must leave slot 0 analog (kind 1).
    QTest::keyClick(w.tree, Qt::Key_Up, Qt::AltModifier);
    QCOMPARE(channelKindOf(CodeplugImage, 0), 1u);
    // Alt+Down swaps slots 0 and 1. The selection follows to Channel02, which now shows the analog
    // record. Labels stay in number order.
    QTest::keyClick(w.tree, Qt::Key_Down, Qt::AltModifier);
    QCOMPARE(channelKindOf(CodeplugImage, 0), 7u);
    QCOMPARE(channelKindOf(CodeplugImage, 1), 1u);
    QCOMPARE(w.tree->currentItem()->text(0), QString("Channel02"));
    QVERIFY(qobject_cast<AnalogChannelPage*>(w.frame->currentPage()));
    QCOMPARE(CurrentChannelNumber, 1);
    QCOMPARE(childLabels(w.tree->node(Kind::Channels)), (QStringList{"Channel01", "Channel02"}));
  }

  // Lists added by key but never given members do not survive buildTree. The forced first lists
  // stay.
  void addedListWithoutMembersIsGoneAfterABuild() {
    Window w(makeImage({NewChannel::Analog}));
    QTest::keyClick(w.tree, Qt::Key_L, Qt::ControlModifier);
    QTest::keyClick(w.tree, Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(childLabels(w.tree->node(Kind::ScanLists)), (QStringList{"List1", "List2"}));
    QCOMPARE(childLabels(w.tree->node(Kind::RxGroupLists)), (QStringList{"List01", "List02"}));
    w.tree->buildTree();
    QCOMPARE(childLabels(w.tree->node(Kind::ScanLists)), QStringList{"List1"});
    QCOMPARE(childLabels(w.tree->node(Kind::RxGroupLists)), QStringList{"List01"});
  }

  void rightClickSelectsTheNodeFirst() {
    Window w(makeImage({NewChannel::Analog, NewChannel::Digital}));
    w.select(Kind::General);
    QTreeWidgetItem* target = childByLabel(w.tree->node(Kind::Channels), "Channel02");
    // The target's rect is in viewport coordinates, which is also where the event is sent.
    const QPoint pos = w.tree->visualItemRect(target).center();
    QStringList popupItems;
    // The menu runs modally inside sendEvent, so this timer, set before the send, reads the open
    // popup and closes it. Otherwise sendEvent would not return. With no popup, `popupItems` stays
    // empty and the check fails.
    QTimer::singleShot(50, [&] {
      if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        for (QAction* a : menu->actions()) popupItems << a->text();
        menu->close();
      }
    });
    // The position is local to the viewport, and the global one is mapped from it.
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, w.tree->viewport()->mapToGlobal(pos));
    QApplication::sendEvent(w.tree->viewport(), &event);
    QCOMPARE(w.tree->currentItem(), target);
    QVERIFY(qobject_cast<DigitalChannelPage*>(w.frame->currentPage()));
    QCOMPARE(popupItems, (QStringList{"Move Up", "Move Down", "Delete"}));
  }

  void otherWindowsFollowRecordChanges() {
    // Two windows on the one image (a second read opens a second window).
    Window a(makeImage({NewChannel::Analog}));
    // Same bytes as `a`. Building `b` rewrites the global image and clears ModifiedFlag again.
    Window b(CodeplugImage);
    b.select(Kind::Channels, "Channel01");
    // The selection and this expansion in `b` must survive the tree change made from `a`.
    b.tree->node(Kind::Contacts)->setExpanded(true);
    QTest::keyClick(a.tree, Qt::Key_F6, Qt::ShiftModifier);
    QCOMPARE(childLabels(b.tree->node(Kind::Channels)), (QStringList{"Channel01", "Channel02"}));
    QCOMPARE(b.tree->currentItem()->text(0), QString("Channel01"));
    QVERIFY(b.tree->node(Kind::Contacts)->isExpanded());
    QVERIFY(!b.tree->node(Kind::ScanLists)->isExpanded());
    // The other window does not hand out the slot again.
    QTest::keyClick(b.tree, Qt::Key_F5, Qt::ShiftModifier);
    QCOMPARE(channelKindOf(CodeplugImage, 1), 7u);
    QCOMPARE(channelKindOf(CodeplugImage, 2), 1u);
    QCOMPARE(childLabels(a.tree->node(Kind::Channels)), (QStringList{"Channel01", "Channel02", "Channel03"}));
    // A delete in one window removes the node in the other, whose page
    // then shows the root's page.
    b.select(Kind::Channels, "Channel02");
    a.select(Kind::Channels, "Channel02");
    QTest::keyClick(a.tree, Qt::Key_Delete);
    QCOMPARE(childLabels(b.tree->node(Kind::Channels)), (QStringList{"Channel01", "Channel03"}));
    QVERIFY(qobject_cast<DeviceInfoPage*>(b.frame->currentPage()));
  }

  void focusTreeTakesTheFocusFromAPage() {
    Window w(makeImage({NewChannel::Analog}));
    // QApplication::focusWidget follows the active window only, so the frame must be active before
    // focus is compared.
    w.frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.frame.get()));
    // The device information page is shown first, so its first line edit is visible and can take
    // the focus.
    QLineEdit* field = w.frame->page<DeviceInfoPage>()->field(0);
    field->setFocus();
    QCOMPARE(QApplication::focusWidget(), field);
    w.frame->focusTree();
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.tree));
  }

  // The quarter width must hold whether the frame gets its size before or after it is shown.
  void treeTakesAQuarterOfTheWidth_data() {
    QTest::addColumn<bool>("resizedWhileHidden");
    QTest::newRow("resized after show") << false;
    QTest::newRow("resized before show") << true;
  }
  void treeTakesAQuarterOfTheWidth() {
    QFETCH(bool, resizedWhileHidden);
    CodeplugImage = makeImage({NewChannel::Analog});
    CChildFrame frame(nullptr);
    if (resizedWhileHidden) frame.resize(1200, 600);
    frame.show();
    if (!resizedWhileHidden) frame.resize(1200, 600);
    QCoreApplication::processEvents();
    // A quarter of 1200 is 300, once pending events have laid out the splitter.
    QCOMPARE(frame.tree()->width(), 300);
    // Once the user has dragged the bar, a resize keeps the tree's width.
    QSplitterHandle* handle = frame.splitter()->handle(1);
    const QPoint grip = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    QTest::mouseMove(handle, grip + QPoint(100, 0));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, grip + QPoint(100, 0));
    QCOMPARE(frame.tree()->width(), 400);
    frame.resize(1600, 600);
    QCoreApplication::processEvents();
    QCOMPARE(frame.tree()->width(), 400);
  }
};

// The moc include after this line is needed because TreeTest, a Q_OBJECT class, is declared in
// this .cpp.
KELTRA_TEST_MAIN(TreeTest)
#include "tst_tree.moc"
