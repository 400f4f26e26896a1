// The call, RX group list, scan list and scan settings pages driven
// offscreen: the call ID entry, the focus rules, Add, Remove and Set/Clear
// Priority and the keys and double-clicks that add and remove members, the
// scan timings, asserting the image bytes; and every page opened on random
// images.
#include <QApplication>
#include <QtTest>
#include <QClipboard>
#include <random>

#include <QCheckBox>
#include <QLineEdit>
#include <QToolButton>

#include "CallPage.h"
#include "CChildFrame.h"
#include "RxGroupListPage.h"
#include "ScanSettingsPage.h"
#include "NumericArrowBox.h"
#include "StepEdit.h"
#include "ScanListPage.h"
#include "CodeplugImage.h"
#include "CodeplugText.h"
#include "ModalAnswerer.h"
#include "SampleCodeplugs.h"
#include "TestEnvironment.h"
#include "TitleBand.h"

namespace {
QList<int> numbers(const CIconListBox* box) {
  QList<int> out;
  for (int row = 0; row < box->count(); ++row) out << box->numberAt(row);
  return out;
}

void focus(QWidget* widget) {
  widget->window()->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(widget->window()));
  widget->setFocus(Qt::MouseFocusReason);
  QTRY_VERIFY(widget->hasFocus());
}

QByteArray bytesAt(std::size_t offset, int count) {
  return QByteArray(reinterpret_cast<const char*>(&CodeplugImage[offset]), count);
}
const QString kInvalidId = "WARNING: Invalid Call ID format. ";
const QString kListFull = "Unable to add. Maximum of 14 is allowed.";

// Group calls 3, 7 and 12; RX group list 4 holds 7 and 3.
void rxGroupListFixture() {
  for (int call : {3, 7, 12}) CodeplugImage[callOffset(std::size_t(call - 1)) + kCallKind] = kCallKindGroup;
  const std::size_t list = rxGroupListOffset(3);
  std::fill_n(CodeplugImage.begin() + long(list), kRxGroupListSize, 0);
  CodeplugImage[list] = 2;
  CodeplugImage[list + 1] = 7;
  CodeplugImage[list + 2] = 3;
  CurrentRxGroupListNumber = 3;
}

// Scan list 3 empty; analog channels 6 to 15 besides the sample's.
void scanListFixture() {
  std::fill_n(CodeplugImage.begin() + long(scanListOffset(2)), 4, 0);
  for (int ch = 6; ch < 16; ++ch) CodeplugImage[channelOffset(std::size_t(ch)) + kChKind] = kChKindAnalog;
  CodeplugImage[kScanMaxChannel] = 16;
  CurrentScanListNumber = 2;
}

enum class Gesture { Enter, Delete, DoubleClick };

// What a user does to the item of record `number` in `box`: a double-click
// on it, or a click on it and a key.
void actOn(CIconListBox* box, int number, Gesture gesture) {
  const int row = box->rowOfNumber(number);
  QVERIFY2(row >= 0, qPrintable(QString("no item %1").arg(number)));
  const QPoint at = box->visualItemRect(box->item(row)).center();
  // A double-click reaches a widget as a click, then the double-click.
  QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, at);
  if (gesture == Gesture::DoubleClick) {
    QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, at);
    return;
  }
  QCOMPARE(QApplication::focusWidget(), box);
  QCOMPARE(box->selectedRow(), row);
  QTest::keyClick(QApplication::focusWidget(), gesture == Gesture::Enter ? Qt::Key_Return : Qt::Key_Delete);
}

// One member list page of a codeplug window whose edits reach its history
// as in the main window.
struct ListWindow {
  explicit ListWindow(const QMetaObject& pageClass) : frame(nullptr) {
    SetMarkModifiedHook([this] { frame.recordEdit(); });
    frame.show();
    frame.activateWindow();
    active = QTest::qWaitForWindowActive(&frame);
    frame.switchToPage(pageClass);
    page = qobject_cast<MemberListPage*>(frame.currentPage());
  }
  ~ListWindow() { SetMarkModifiedHook(nullptr); }
  CChildFrame frame;
  MemberListPage* page = nullptr;
  bool active = false;
};

struct MemberStep {
  bool inMembers;      // the item is in Members, else in Available
  Gesture gesture;
  int number;          // call or channel
  QByteArray bytes;    // the list's first bytes afterwards
};

// A call page on call 5 of the sample, of the given kind, showing `id`.
struct CallRecordWindow {
  explicit CallRecordWindow(unsigned kind, const char* id) {
    CodeplugImage[callOffset(4) + kCallKind] = static_cast<std::uint8_t>(kind);
    setCallId(CodeplugImage, 4, id);
    CurrentCallNumber = 4;
    page.show();
    page.initialUpdate();
    edit = page.idBox()->edit();
  }
  QByteArray id() const { return bytesAt(callOffset(4) + kCallId, 4); }
  CallPage page;
  QLineEdit* edit;
};

void typeAt(QLineEdit* edit, int caret, const QString& keys) {
  focus(edit);
  edit->setCursorPosition(caret);
  for (QChar c : keys) {
    if (c == '\b') QTest::keyClick(edit, Qt::Key_Backspace);
    else QTest::keyClick(edit, c.toLatin1());
  }
}
}  // namespace

class TstListPages : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    resetProcessState("1");
    CodeplugImage = makeSampleV6k();
  }

  void rxGroupAddKeepsTheRadiosSlotOrder() {
    rxGroupListFixture();
    const std::size_t list = rxGroupListOffset(3);
    RxGroupListPage page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.initialUpdate();
    QCOMPARE(page.titleText(), QString("List 4"));
    QCOMPARE(numbers(page.membersBox()), (QList<int>{3, 7}));
    QVERIFY(!page.addButton()->isEnabled() && !page.removeButton()->isEnabled());

    focus(page.membersBox());
    QCOMPARE(page.membersBox()->selectedRow(), 0);
    QVERIFY(page.removeButton()->isEnabled() && !page.addButton()->isEnabled());
    focus(page.availableBox());
    QCOMPARE(page.membersBox()->selectedRow(), -1);
    QVERIFY(page.addButton()->isEnabled() && !page.removeButton()->isEnabled());
    page.availableBox()->selectRow(page.availableBox()->rowOfNumber(12));
    QTest::mouseClick(page.addButton(), Qt::LeftButton);
    QCOMPARE(bytesAt(list, 5), QByteArray("\x03\x07\x0c\x03\x00", 5));
    QCOMPARE(numbers(page.membersBox()), (QList<int>{3, 7, 12}));
    QCOMPARE(ModifiedFlag.load(), 1);
  }

  void rxGroupFourteenMembersAndTheEmptiedList() {
    for (int call = 1; call <= 15; ++call) CodeplugImage[callOffset(std::size_t(call - 1)) + kCallKind] = kCallKindGroup;
    const std::size_t list = rxGroupListOffset(0);
    std::fill_n(CodeplugImage.begin() + long(list), kRxGroupListSize, 0);
    CodeplugImage[list] = 1;
    CodeplugImage[list + 1] = 1;
    CurrentRxGroupListNumber = 0;
    RxGroupListPage page;
    page.show();
    page.initialUpdate();
    focus(page.availableBox());
    for (int i = 0; i < 13; ++i) QTest::mouseClick(page.addButton(), Qt::LeftButton);
    QCOMPARE(CodeplugImage[list], 14);
    const ImageBytes full = CodeplugImage;
    ModalAnswerer answer;
    answer.message(kListFull);
    QTest::mouseClick(page.addButton(), Qt::LeftButton);
    QVERIFY2(answer.done() && answer.failures().isEmpty(), qPrintable(answer.report()));
    QVERIFY(!page.addButton()->isEnabled());
    QVERIFY(CodeplugImage == full);

    // Emptying the list unlinks it from the channels that listen to it,
    // and the message after it names the list and each channel.
    CodeplugImage[channelOffset(2) + kChRxGroupList] = 1;
    focus(page.membersBox());
    ModalAnswerer named;
    named.message("This also changed these references:\r\n"
                  "[Channels / Channel 3]: RX / Group List = List1: changed to \"None\"");
    for (int i = 0; i < 14; ++i) QTest::mouseClick(page.removeButton(), Qt::LeftButton);
    QVERIFY2(named.done() && named.failures().isEmpty(), qPrintable(named.report()));
    QCOMPARE(CodeplugImage[list], 0);
    QCOMPARE(CodeplugImage[channelOffset(2) + kChRxGroupList], 0);
    QVERIFY(!page.removeButton()->isEnabled());
    QCOMPARE(numbers(page.availableBox()).size(), 15);
  }

  void scanListMembersAndPriority() {
    scanListFixture();
    const std::size_t list = scanListOffset(2);
    ScanListPage page;
    page.show();
    page.initialUpdate();
    QCOMPARE(page.titleText(), QString("List 3"));
    focus(page.availableBox());
    page.availableBox()->selectRow(page.availableBox()->rowOfNumber(9));
    QTest::mouseClick(page.addButton(), Qt::LeftButton);
    QCOMPARE(bytesAt(list, 4), QByteArray("\x00\x01\x00\x01", 4));
    page.availableBox()->selectRow(page.availableBox()->rowOfNumber(8));
    QTest::mouseClick(page.addButton(), Qt::LeftButton);
    QCOMPARE(bytesAt(list, 4), QByteArray("\x00\x02\x80\x01", 4));

    focus(page.membersBox());   // selects channel 9
    QTest::mouseClick(page.priorityButton(), Qt::LeftButton);
    QCOMPARE(CodeplugImage[list], 9);
    QVERIFY(page.membersBox()->isMarked(0));
    QTest::mouseClick(page.priorityButton(), Qt::LeftButton);   // twice on the same member: none
    QCOMPARE(CodeplugImage[list], 0);
    QVERIFY(!page.membersBox()->isMarked(0));
    QTest::mouseClick(page.priorityButton(), Qt::LeftButton);
    QCOMPARE(CodeplugImage[list], 9);

    // Removing the priority member clears the priority; the last one unlinks.
    CodeplugImage[channelOffset(0) + kChScan] = 0x07;
    QTest::mouseClick(page.removeButton(), Qt::LeftButton);
    QCOMPARE(CodeplugImage[list], 0);
    ModalAnswerer named;
    named.message("This also changed these references:\r\n"
                  "[Channels / Channel 1]: Scan List = List3: changed to \"None\"\r\n"
                  "[Channels / Channel 1]: Auto Scan = Enabled: changed to \"Disabled\"");
    QTest::mouseClick(page.removeButton(), Qt::LeftButton);
    QVERIFY2(named.done() && named.failures().isEmpty(), qPrintable(named.report()));
    QCOMPARE(bytesAt(list, 4), QByteArray("\x00\x00\x00\x00", 4));
    QCOMPARE(CodeplugImage[channelOffset(0) + kChScan], 0);
    QVERIFY(!page.removeButton()->isEnabled() && !page.priorityButton()->isEnabled());
    QCOMPARE(numbers(page.availableBox()).mid(numbers(page.availableBox()).size() - 2), (QList<int>{9, 8}));
  }

  // Enter or a double-click on an Available item adds it; Enter, Delete or a
  // double-click on a member removes it, as the buttons do; each is one
  // step of Undo.
  void membersByKeysAndDoubleClicks_data() {
    QTest::addColumn<std::function<void()>>("fixture");
    QTest::addColumn<QString>("pageClass");
    QTest::addColumn<int>("listOffset");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QList<MemberStep>>("steps");
    // Count and slots: the call lands in the first free slot and one pass
    // moves a larger number ahead of a smaller one.
    QTest::newRow("Rx Group List 4")
        << std::function<void()>(rxGroupListFixture) << "RxGroupListPage" << int(rxGroupListOffset(3))
        << QByteArray("\x02\x07\x03\x00", 4)
        << QList<MemberStep>{{false, Gesture::Enter, 12, QByteArray("\x03\x07\x0c\x03", 4)},
                             {true, Gesture::Delete, 7, QByteArray("\x02\x0c\x03\x00", 4)},
                             {false, Gesture::DoubleClick, 7, QByteArray("\x03\x0c\x07\x03", 4)},
                             {true, Gesture::Enter, 12, QByteArray("\x02\x07\x03\x00", 4)},
                             {true, Gesture::DoubleClick, 3, QByteArray("\x01\x07\x00\x00", 4)}};
    // Priority, count and the membership bits of channels 1-8 and 9-16.
    QTest::newRow("Scan List 3") << std::function<void()>(scanListFixture) << "ScanListPage"
                                 << int(scanListOffset(2)) << QByteArray("\x00\x00\x00\x00", 4)
                                 << QList<MemberStep>{{false, Gesture::Enter, 9, QByteArray("\x00\x01\x00\x01", 4)},
                                                      {false, Gesture::DoubleClick, 8, QByteArray("\x00\x02\x80\x01", 4)},
                                                      {true, Gesture::Delete, 9, QByteArray("\x00\x01\x80\x00", 4)},
                                                      {true, Gesture::Enter, 8, QByteArray("\x00\x00\x00\x00", 4)}};
  }

  void membersByKeysAndDoubleClicks() {
    QFETCH(std::function<void()>, fixture);
    QFETCH(QString, pageClass);
    QFETCH(int, listOffset);
    QFETCH(QByteArray, before);
    QFETCH(QList<MemberStep>, steps);
    fixture();
    ListWindow window(pageClass == "ScanListPage" ? ScanListPage::staticMetaObject
                                                   : RxGroupListPage::staticMetaObject);
    QVERIFY(window.active && window.page);
    QCOMPARE(bytesAt(std::size_t(listOffset), 4), before);
    for (const MemberStep& step : steps) {
      actOn(step.inMembers ? window.page->membersBox() : window.page->availableBox(), step.number, step.gesture);
      QCOMPARE(bytesAt(std::size_t(listOffset), 4), step.bytes);
    }
    for (qsizetype i = steps.size() - 1; i >= 0; --i) {
      QVERIFY(window.frame.canUndo());
      window.frame.undo();
      QCOMPARE(bytesAt(std::size_t(listOffset), 4), i > 0 ? steps[i - 1].bytes : before);
    }
    QVERIFY(!window.frame.canUndo());
  }

  // Enter on an Available item of a full list is refused as "Add >>" is.
  void enterOnAFullListIsRefused() {
    for (int call = 1; call <= 15; ++call) CodeplugImage[callOffset(std::size_t(call - 1)) + kCallKind] = kCallKindGroup;
    const std::size_t list = rxGroupListOffset(0);
    const QByteArray full("\x0e\x0e\x0d\x0c\x0b\x0a\x09\x08\x07\x06\x05\x04\x03\x02\x01\x00", 16);
    std::copy(full.begin(), full.end(), CodeplugImage.begin() + long(list));
    CurrentRxGroupListNumber = 0;
    ListWindow window(RxGroupListPage::staticMetaObject);
    QVERIFY(window.active && window.page);
    QCOMPARE(numbers(window.page->availableBox()), QList<int>{15});
    ModalAnswerer answer;
    answer.message(kListFull);
    actOn(window.page->availableBox(), 15, Gesture::Enter);
    QVERIFY2(answer.done() && answer.failures().isEmpty(), qPrintable(answer.report()));
    QCOMPARE(bytesAt(list, 16), full);
    QVERIFY(!window.page->addButton()->isEnabled());
    QVERIFY(!window.frame.canUndo());
  }

  void callIdTyping() {
    {  // Stars only from the fourth place, never in an Individual Call.
      CallRecordWindow call(kCallKindGroup, "12");
      typeAt(call.edit, 2, "*");
      QCOMPARE(call.edit->text(), QString("12"));
      typeAt(call.edit, 2, "3**");
      QCOMPARE(call.edit->text(), QString("123**"));
      QTest::keyClick(call.edit, Qt::Key_Return);
      QCOMPARE(call.id(), QByteArray("\x00\x12\x3A\xA0", 4));
      QCOMPARE(ModifiedFlag.load(), 1);
      // A Backspace that would pull a star into the first three places.
      ModalAnswerer answer;
      answer.message(kInvalidId, QMessageBox::Ok);
      typeAt(call.edit, 3, "\b");
      QVERIFY2(answer.done() && answer.failures().isEmpty(), qPrintable(answer.report()));
      QCOMPARE(call.edit->text(), QString("123**"));
    }
    {
      CallRecordWindow call(kCallKindIndividual, "45");
      typeAt(call.edit, 2, "6*");
      QCOMPARE(call.edit->text(), QString("456"));
    }
  }

  void callIdCommitRules() {
    CallRecordWindow call(kCallKindGroup, "77");
    for (const char* refused : {"0", ""}) {   // reads as 0: the last ID comes back
      call.edit->setText(refused);
      typeAt(call.edit, 0, "");
      QTest::keyClick(call.edit, Qt::Key_Return);
      QCOMPARE(call.edit->text(), QString("77"));
      QCOMPARE(call.id(), QByteArray("\x00\x00\x07\x70", 4));
    }
    typeAt(call.edit, 0, "00");   // "0077" shows again as 77
    QTest::keyClick(call.edit, Qt::Key_Return);
    QCOMPARE(call.edit->text(), QString("77"));

    // A reserved number typed is replaced at once by the last ID.
    call.edit->setText("100000");
    typeAt(call.edit, 6, "0");
    QCOMPARE(call.edit->text(), QString("77"));

    // A paste that is no ID goes back to the last ID.
    QApplication::clipboard()->setText("12a4");
    focus(call.edit);
    call.edit->selectAll();
    QTest::keyClick(call.edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(call.edit->text(), QString("77"));

    // Leaving the box commits a typed ID, but not while a read is pending.
    typeAt(call.edit, 2, "8");
    TransferKind = kTransferRead;
    call.page.titleBand()->setFocus();
    QCOMPARE(call.id(), QByteArray("\x00\x00\x07\x70", 4));
    TransferKind = kTransferNone;
    typeAt(call.edit, 3, "9");
    call.page.titleBand()->setFocus();
    QCOMPARE(call.id(), QByteArray("\x00\x07\x78\x90", 4));
  }

  void callIdArrowsAndTheAllCall() {
    CallRecordWindow call(kCallKindGroup, "999999");
    QTest::mouseClick(call.page.idBox()->upButton(), Qt::LeftButton);
    QCOMPARE(call.edit->text(), QString("1000001"));
    QCOMPARE(call.id(), QByteArray("\x10\x00\x00\x10", 4));
    QTest::mouseClick(call.page.idBox()->downButton(), Qt::LeftButton);
    QCOMPARE(call.edit->text(), QString("999999"));
    // The keys step the same way, ten at a time with Page Up and Page Down.
    call.edit->setFocus();
    QTest::keyClick(call.edit, Qt::Key_Up);
    QCOMPARE(call.edit->text(), QString("1000001"));
    QTest::keyClick(call.edit, Qt::Key_PageDown);
    QCOMPARE(call.edit->text(), QString("999990"));   // 1000000 is skipped
    QCOMPARE(call.id(), QByteArray("\x09\x99\x99\x00", 4));
    // The editing keys work in a box that takes only some characters: Ctrl+A
    // selects all, and Ctrl+Z undoes the typing while there is some.
    QTest::keyClick(call.edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(call.edit, "55");
    QCOMPARE(call.edit->text(), QString("55"));
    QTest::keyClick(call.edit, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(call.edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(call.edit->text(), QString("999990"));
    QTest::keyClick(call.edit, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(call.edit->text(), QString("55"));
    QTest::keyClick(call.edit, Qt::Key_Home);
    QTest::keyClick(call.edit, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClicks(call.edit, "77");
    QCOMPARE(call.edit->text(), QString("77"));

    // A stored reserved ID opens as 1.
    CallRecordWindow reserved(kCallKindGroup, "5000000");
    QCOMPARE(reserved.edit->text(), QString("1"));
    QCOMPARE(reserved.id(), QByteArray("\x00\x00\x00\x10", 4));

    CodeplugImage[kAnnounceOptions] |= 0x04;   // every tone disabled
    CallRecordWindow all(kCallKindAll | kCallReceiveToneBit, "1");
    QCOMPARE(all.edit->text(), QString("*******"));
    QVERIFY(!all.page.idBox()->isEnabled());
    QVERIFY(all.page.receiveToneBox()->isChecked());
    QVERIFY(!all.page.receiveToneBox()->isEnabled());
  }

  void scanTimings() {
    CodeplugImage[kScanDigitalHangTime] = 4;   // 2000 ms
    for (std::size_t list = 0; list < kScanListCount; ++list) CodeplugImage[scanListOffset(list)] = 0;
    ScanSettingsPage page;
    page.show();
    page.initialUpdate();
    QVERIFY(!page.timingBox(2)->isEnabled());   // no priority channel anywhere
    QLineEdit* hang = page.timingBox(0)->lineEdit();
    auto enter = [&](QLineEdit* edit, const char* text) {
      focus(edit);
      edit->selectAll();
      QTest::keyClicks(edit, text);
      QTest::keyClick(edit, Qt::Key_Return);
    };
    enter(hang, "2750");
    QCOMPARE(hang->text(), QString("2000"));
    QCOMPARE(CodeplugImage[kScanDigitalHangTime], 4);
    enter(hang, "10000");
    QCOMPARE(CodeplugImage[kScanDigitalHangTime], 20);
    QTest::mouseClick(page.timingBox(0)->upButton(), Qt::LeftButton);
    QCOMPARE(hang->text(), QString("500"));
    QCOMPARE(CodeplugImage[kScanDigitalHangTime], 1);

    CodeplugImage[scanListOffset(1)] = 3;   // a priority channel enables the interval
    page.initialUpdate();
    QVERIFY(page.timingBox(2)->isEnabled());
    QLineEdit* interval = page.timingBox(2)->lineEdit();
    enter(interval, "750");
    QCOMPARE(CodeplugImage[kPriorityScanInterval], 3);
    enter(interval, "500");
    QCOMPARE(interval->text(), QString("750"));
    QCOMPARE(CodeplugImage[kPriorityScanInterval], 3);

    const std::uint8_t tones = CodeplugImage[kToneOptions];
    QTest::mouseClick(page.talkbackBox(), Qt::LeftButton, {}, QPoint(6, page.talkbackBox()->height() / 2));
    QCOMPARE(CodeplugImage[kToneOptions], std::uint8_t(tones ^ 0x01));
  }

  // The pages show what `keltra-cli show` prints for the same records.
  void pagesShowTheTextsOfShow() {
    for (const ImageBytes& sample : {makeSampleV6k(), makeSampleV6M()}) {
      for (int language : {0, 1}) {
        LanguageFlag = language;
        CodeplugImage = sample;
        QMap<QString, QMap<QString, QString>> rows;   // section -> label -> value
        for (const TextSection& section : codeplugText(sample, language))
          for (const TextRow& row : section.rows)
            rows[QString::fromStdString(section.title)][QString::fromStdString(row.label)] =
                QString::fromStdString(row.value);
        const QString contacts = language ? QString::fromUtf8("通讯录 / 呼叫 %1") : "Contacts / Call %1";
        const QString groupsTitle = language ? QString::fromUtf8("接收组列表 / 列表 %1") : "Rx Group Lists / List %1";
        const QString scanTitle = language ? QString::fromUtf8("扫描列表") : "Scan Lists";
        const QString idLabel = language ? QString::fromUtf8("呼叫ID") : "Call ID";
        const QString members = language ? QString::fromUtf8("成员") : "Members";

        CallPage call;
        int calls = 0;
        for (int i = 0; i < int(kCallCount); ++i) {
          if (!rows.contains(contacts.arg(i + 1))) continue;
          CurrentCallNumber = i;
          call.initialUpdate();
          QCOMPARE(call.idBox()->edit()->text(), rows[contacts.arg(i + 1)][idLabel]);
          ++calls;
        }
        QVERIFY(calls > 0);
        RxGroupListPage groups;
        int lists = 0;
        for (int i = 0; i < int(kRxGroupListCount); ++i) {
          if (!rows.contains(groupsTitle.arg(i + 1))) continue;
          CurrentRxGroupListNumber = i;
          groups.initialUpdate();
          QStringList shown;
          for (int row = 0; row < groups.membersBox()->count(); ++row) shown << groups.membersBox()->item(row)->text();
          QCOMPARE(shown.join(", "), rows[groupsTitle.arg(i + 1)][members]);
          ++lists;
        }
        QVERIFY(lists > 0);
        ScanSettingsPage scan;
        scan.initialUpdate();
        QStringList timings;
        for (int row = 0; row < 3; ++row) timings << scan.timingBox(row)->lineEdit()->text();
        const QMap<QString, QString>& settings = rows[scanTitle];
        const QStringList timingLabels =
            language ? QString::fromUtf8("数字闲置时间 (msec)|模拟闲置时间 (msec)|优先级扫描间隔时间 (msec)").split('|')
                     : QStringList{"Digital Hang Time (msec)", "Analog Hang Time (msec)",
                                   "Priority Scan Interval Time (msec)"};
        QStringList printed;
        for (const QString& label : timingLabels) printed << settings.value(label);
        QCOMPARE(timings, printed);
      }
    }
    LanguageFlag = 0;
  }

  // Any bytes at all: the pages open without reading outside the image
  // (the sanitizer build checks) and show only records of their tables.
  void randomImages() {
    std::mt19937 random(20261212);
    RxGroupListPage groups;
    ScanListPage scans;
    CallPage call;
    ScanSettingsPage scan;
    for (int round = 0; round < 1000; ++round) {
      for (auto& byte : CodeplugImage) byte = static_cast<std::uint8_t>(random());
      CurrentRxGroupListNumber = int(random() % kRxGroupListCount);
      CurrentScanListNumber = int(random() % kScanListCount);
      CurrentCallNumber = int(random() % kCallCount);
      groups.initialUpdate();
      scans.initialUpdate();
      call.initialUpdate();
      scan.initialUpdate();
      QVERIFY(call.idBox()->edit()->text().size() <= 14);
      for (const CIconListBox* box : {scans.availableBox(), scans.membersBox()})
        for (int n : numbers(box)) QVERIFY(n >= 1 && n <= 16);
      for (const CIconListBox* box : {groups.availableBox(), groups.membersBox()})
        for (int n : numbers(box)) QVERIFY(n >= 1 && n <= 128);
    }
  }
};

KELTRA_TEST_MAIN(TstListPages)

#include "tst_listpages.moc"
