// The buttons page: the four lists with their filters and cross-updates,
// the one-touch grid with its drop-down lists, and the repairs made when the
// page opens.
#include <QComboBox>
#include <QtTest>

#include "ButtonsPage.h"
#include "CGridCtrl.h"
#include "TextMessagesPage.h"
#include "CodeplugText.h"
#include "GridCells.h"
#include "ModalAnswerer.h"
#include "Records.h"
#include "SampleCodeplugs.h"
#include "TestEnvironment.h"

namespace {
QStringList items(QComboBox* list) {
  QStringList texts;
  for (int i = 0; i < list->count(); ++i) texts << list->itemText(i);
  return texts;
}
void choose(QComboBox* list, const QString& text) {
  const int index = list->findText(text);
  QVERIFY2(index >= 0, qPrintable(text));
  list->setCurrentIndex(index);
  emit list->activated(index);
}
void clickCell(CGridCtrl* grid, int row, int column) {
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(row, column)).center());
}
int byte(std::size_t offset) { return CodeplugImage[offset]; }
}  // namespace

class ButtonsPageTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { resetProcessState("buttons"); }

  void monitorForcesStickyMonitor() {
    CodeplugImage = makeSampleV6M();   // button 1: Battery Indicator / Unassigned
    ButtonsPage page;
    page.initialUpdate();
    QCOMPARE(items(page.buttonList(0, Press::Long)), QStringList{"Unassigned"});
    choose(page.buttonList(0, Press::Short), "Monitor");
    QCOMPARE(byte(0x213), 9);
    QCOMPARE(byte(0x214), 22);
    QCOMPARE(items(page.buttonList(0, Press::Long)), (QStringList{"Sticky Monitor", "Unassigned"}));
    QCOMPARE(page.buttonList(0, Press::Long)->currentText(), QString("Sticky Monitor"));
    QCOMPARE(int(ModifiedFlag), 1);
    choose(page.buttonList(0, Press::Short), "Scan");
    QCOMPARE(page.buttonList(0, Press::Long)->count(), 26);
    QCOMPARE(page.buttonList(0, Press::Long)->currentText(), QString("Sticky Monitor"));
    QCOMPARE(byte(0x214), 22);
  }

  void nuisanceDeleteNarrowsOnlyItsOwnShortPress() {
    CodeplugImage = makeSampleV6k();
    ButtonsPage page;
    page.initialUpdate();
    const QStringList button1Short = items(page.buttonList(0, Press::Short));
    choose(page.buttonList(1, Press::Long), "Nuisance Channel Delete");
    QCOMPARE(byte(0x216), 10);
    const QStringList shortList = items(page.buttonList(1, Press::Short));
    for (const char* gone : {"Battery Indicator", "Monitor", "Volume Set"}) QVERIFY(!shortList.contains(gone));
    QCOMPARE(page.buttonList(1, Press::Short)->currentText(), QString("One Touch Access 1"));
    QCOMPARE(items(page.buttonList(0, Press::Short)), button1Short);
    for (int b : {0, 1})
      for (const char* never : {"Button Lock", "Nuisance Channel Delete", "Sticky Monitor"})
        QVERIFY(!items(page.buttonList(b, Press::Short)).contains(never));
    // Alphabetical, as the list control sorts.
    QStringList sorted = items(page.buttonList(0, Press::Short));
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(items(page.buttonList(0, Press::Short)), sorted);
  }

  void storedCodesOutsideTheLists() {
    CodeplugImage = makeSampleV6k();
    CodeplugImage[0x213] = 3;      // Button Lock: never a short press
    CodeplugImage[0x215] = 0x40;   // above 28
    ButtonsPage page;
    page.initialUpdate();
    QCOMPARE(page.buttonList(0, Press::Short)->currentIndex(), -1);
    QCOMPARE(page.buttonList(1, Press::Short)->currentText(), QString("Unassigned"));
    QCOMPARE(byte(0x213), 3);
    QCOMPARE(byte(0x215), 0x40);
  }

  void openRepairsDanglingReferencesWithoutMarking() {
    ImageBytes image = makeSampleV6k();
    TableState calls = buildTableState(image, RecordTable::Calls);
    deleteRecord(image, calls, 2);                     // Call3: entry 2 refers to it
    image[0x2AB] = 0x31;                               // entry 1 claims a call alert with index 3
    image[0x2B1] = 0x72;                               // entry 3: text message index 7 of 3
    image[0x2B3] = 5;                                  // entry 4: the All Call
    CodeplugImage = image;
    ButtonsPage page;
    page.initialUpdate();
    CGridCtrl* grid = page.grid();
    QCOMPARE(byte(0x2AD), 0);
    QCOMPARE(grid->cellText(2, 2), QString("None"));
    QCOMPARE(byte(0x2B1), 0x02);
    QCOMPARE(grid->cellText(3, 4), QString("Meet at the north gate"));
    QCOMPARE(byte(0x2B3), 0);
    QCOMPARE(int(ModifiedFlag), 0);
    // No messages at all: the text message entry becomes a voice call.
    CodeplugImage = makeSampleV6k();
    CodeplugImage[0x702] = 0;
    page.initialUpdate();
    QCOMPARE(byte(0x2B1), 0x00);
    QCOMPARE(grid->cellText(3, 3), QString("Voice Call"));
    QCOMPARE(grid->cellText(3, 4), QString("None"));
    QVERIFY(!grid->cellWhite(3, 4));
  }

  void gridDropDowns() {
    CodeplugImage = makeSampleV6k();
    CodeplugImage[0x2AB] = 0x30;   // entry 1: group call Call1, voice call, index bits 3
    ButtonsPage page;
    page.resize(800, 600);
    page.show();
    page.initialUpdate();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    CGridCtrl* grid = page.grid();
    // A group call offers no Call Alert.
    clickCell(grid, 1, 3);
    QVERIFY(grid->dropDownShown());
    QCOMPARE(items(grid->dropDown()), (QStringList{"Voice Call", "Text Message"}));
    choose(grid->dropDown(), "Text Message");
    QVERIFY(!grid->dropDownShown());
    QCOMPARE(byte(0x2AB), 0x02);
    QCOMPARE(grid->cellText(1, 4), QString("Meet at the north gate"));
    QVERIFY(grid->cellWhite(1, 4));
    QCOMPARE(int(ModifiedFlag), 1);
    // The message list, then the call list.
    clickCell(grid, 1, 4);
    QCOMPARE(items(grid->dropDown()).size(), 3);
    choose(grid->dropDown(), "Call dispatch on channel 2");
    QCOMPARE(byte(0x2AB), 0x22);
    clickCell(grid, 2, 2);
    QCOMPARE(items(grid->dropDown()), (QStringList{"None", "Call1", "Call2", "Call3", "Call4", "Call7"}));
    QCOMPARE(grid->dropDown()->currentText(), QString("Call3"));
    ModalAnswerer named;
    named.message("This also changed these references:\r\n"
                  "[One Touch Access / 2]: Call Type = Call Alert: changed to \"Voice Call\"");
    choose(grid->dropDown(), "Call2");   // a group call ends the Call Alert, which is named
    QVERIFY2(named.waitDone() && named.failures().isEmpty(), qPrintable(named.report()));
    QCOMPARE(byte(0x2AD), 2);
    QCOMPARE(byte(0x2AE), 0x00);
    QCOMPARE(grid->cellText(2, 3), QString("Voice Call"));
    // No list for the type of an entry without a call, nor for headers.
    clickCell(grid, 4, 3);
    QVERIFY(!grid->dropDownShown());
    clickCell(grid, 0, 2);
    QVERIFY(!grid->dropDownShown());
    // A click on a button list hides a shown grid list.
    clickCell(grid, 1, 2);
    QVERIFY(grid->dropDownShown());
    QTest::mouseClick(page.buttonList(0, Press::Short), Qt::LeftButton);
    QVERIFY(!grid->dropDownShown());
    QTest::keyClick(page.buttonList(0, Press::Short), Qt::Key_Escape);
  }

  // A message too long for its cell shows one line cut with "…" in a row of
  // unchanged height, and its whole text as the cell's tooltip.
  void longMessageShowsOneCutLine() {
    const QString text = "Return to base before the storm, and report to the duty officer";
    CodeplugImage = makeSampleV6k();   // entry 3 sends message 2
    setTextField(CodeplugImage, 0x710 + 128, 128, text.toLatin1().constData(), 0);
    ButtonsPage page;
    page.initialUpdate();
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    CGridCtrl* grid = page.grid();
    QCOMPARE(grid->cellText(3, 4), text);
    QCOMPARE(grid->item(3, 4)->data(Qt::ToolTipRole).toString(), text);
    QCOMPARE(grid->rowHeight(3), 24);
    const QString cut = cutToColumn(*grid, 4, text);
    QVERIFY2(cut.endsWith(QChar(0x2026)) && text.startsWith(cut.chopped(1)), qPrintable(cut));
    const QImage shown = cellPicture(*grid, 3, 4);
    grid->setCellWhite(4, 4, true);
    grid->setCellText(4, 4, cut);
    QCOMPARE(cellPicture(*grid, 4, 4), shown);
  }

  // The buttons and text messages pages show what `keltra-cli show` prints.
  void pageTextsEqualTheShownCodeplug() {
    for (int language : {0, 1}) {
      for (const ImageBytes& image : {makeSampleV6k(), makeSampleV6M()}) {
        LanguageFlag = language;
        CodeplugImage = image;
        ButtonsPage buttons;
        buttons.initialUpdate();
        TextMessagesPage messages;
        messages.initialUpdate();
        QStringList fromPages, fromText;
        for (int b : {0, 1})
          for (Press press : {Press::Short, Press::Long}) fromPages << buttons.buttonList(b, press)->currentText();
        for (int row = 1; row <= 6; ++row)
          for (int column = 2; column <= 4; ++column) fromPages << buttons.grid()->cellText(row, column);
        for (int row = 1; row < messages.grid()->rowCount(); ++row)
          fromPages << messages.grid()->cellText(row, 0) << messages.grid()->cellText(row, 1);
        // After Device Information, General, Analog and Digital Settings:
        // Buttons, the six One Touch Access entries, Text Messages.
        TextSections sections;
        appendRadioSettingsText(image, language, sections);
        QCOMPARE(sections.size(), std::size_t(4 + 1 + 6 + 1));
        for (std::size_t i = 4; i < sections.size(); ++i) {
          const bool listed = i == sections.size() - 1;
          for (const TextRow& r : sections[i].rows) {
            if (listed) fromText << QString::fromStdString(r.label);
            fromText << QString::fromStdString(r.value);
          }
        }
        QCOMPARE(fromPages, fromText);
      }
    }
  }

  void chineseTexts() {
    LanguageFlag = 1;
    CodeplugImage = makeSampleV6k();
    ButtonsPage page;
    page.initialUpdate();
    QCOMPARE(page.grid()->cellText(0, 1), QString::fromUtf8("单键接入"));
    QCOMPARE(page.grid()->cellText(2, 2), QString::fromUtf8("呼叫3"));
    QCOMPARE(page.grid()->cellText(2, 3), QString::fromUtf8("呼叫提示"));
    QCOMPARE(page.buttonList(0, Press::Long)->currentText(), QString::fromUtf8("持续监听"));
  }
};

KELTRA_TEST_MAIN(ButtonsPageTest)
#include "tst_buttonspage.moc"
