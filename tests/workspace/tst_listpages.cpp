// The RX group list and scan list pages driven offscreen: the focus rules,
// Add, Remove and Set/Clear Priority, asserting the image bytes; and every
// list page opened on random images.
#include <QApplication>
#include <QtTest>
#include <random>

#include "CRxGroupListView.h"
#include "CScanListView.h"
#include "CodeplugImage.h"
#include "ModalAnswerer.h"
#include "SampleCodeplugs.h"
#include "TestEnvironment.h"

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
}  // namespace

class TstListPages : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    resetProcessState("1");
    CodeplugImage = makeSampleV6k();
  }

  void rxGroupAddKeepsTheRadiosSlotOrder() {
    // Group calls 3, 7 and 12; list 4 holds 7 and 3.
    for (int call : {3, 7, 12}) CodeplugImage[callOffset(std::size_t(call - 1)) + kCallKind] = kCallKindGroup;
    const std::size_t list = rxGroupListOffset(3);
    std::fill_n(CodeplugImage.begin() + long(list), kRxGroupListSize, 0);
    CodeplugImage[list] = 2;
    CodeplugImage[list + 1] = 7;
    CodeplugImage[list + 2] = 3;
    CurrentRxGroupListNumber = 3;
    CRxGroupListView page;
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
    CRxGroupListView page;
    page.show();
    page.initialUpdate();
    focus(page.availableBox());
    for (int i = 0; i < 13; ++i) QTest::mouseClick(page.addButton(), Qt::LeftButton);
    QCOMPARE(CodeplugImage[list], 14);
    const ImageBytes full = CodeplugImage;
    ModalAnswerer answer;
    answer.message("Unable to add. Maximum of 14 is allowed.");
    QTest::mouseClick(page.addButton(), Qt::LeftButton);
    QVERIFY2(answer.done() && answer.failures().isEmpty(), qPrintable(answer.report()));
    QVERIFY(!page.addButton()->isEnabled());
    QVERIFY(CodeplugImage == full);

    // Emptying the list unlinks it from the channels that listen to it.
    CodeplugImage[channelOffset(2) + kChRxGroupList] = 1;
    focus(page.membersBox());
    for (int i = 0; i < 14; ++i) QTest::mouseClick(page.removeButton(), Qt::LeftButton);
    QCOMPARE(CodeplugImage[list], 0);
    QCOMPARE(CodeplugImage[channelOffset(2) + kChRxGroupList], 0);
    QVERIFY(!page.removeButton()->isEnabled());
    QCOMPARE(numbers(page.availableBox()).size(), 15);
  }

  void scanListMembersAndPriority() {
    const std::size_t list = scanListOffset(2);
    std::fill_n(CodeplugImage.begin() + long(list), 4, 0);
    for (int ch = 6; ch < 16; ++ch) CodeplugImage[channelOffset(std::size_t(ch)) + kChKind] = kChKindAnalog;
    CodeplugImage[kScanMaxChannel] = 16;
    CurrentScanListNumber = 2;
    CScanListView page;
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
    QTest::mouseClick(page.removeButton(), Qt::LeftButton);
    QCOMPARE(bytesAt(list, 4), QByteArray("\x00\x00\x00\x00", 4));
    QCOMPARE(CodeplugImage[channelOffset(0) + kChScan], 0);
    QVERIFY(!page.removeButton()->isEnabled() && !page.priorityButton()->isEnabled());
    QCOMPARE(numbers(page.availableBox()).mid(numbers(page.availableBox()).size() - 2), (QList<int>{9, 8}));
  }

  // Any bytes at all: the pages open without reading outside the image
  // (the sanitizer build checks) and show only records of their tables.
  void randomImages() {
    std::mt19937 random(20261212);
    CRxGroupListView groups;
    CScanListView scans;
    for (int round = 0; round < 1000; ++round) {
      for (auto& byte : CodeplugImage) byte = static_cast<std::uint8_t>(random());
      CurrentRxGroupListNumber = int(random() % kRxGroupListCount);
      CurrentScanListNumber = int(random() % kScanListCount);
      groups.initialUpdate();
      scans.initialUpdate();
      for (const CIconListBox* box : {scans.availableBox(), scans.membersBox()})
        for (int n : numbers(box)) QVERIFY(n >= 1 && n <= 16);
      for (const CIconListBox* box : {groups.availableBox(), groups.membersBox()})
        for (int n : numbers(box)) QVERIFY(n >= 1 && n <= 128);
    }
  }
};

int main(int argc, char** argv) {
  TestEnvironment env;
  QApplication app(argc, argv);
  TstListPages test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_listpages.moc"
