// The device information page: field texts from the image, the band word it
// stores, the hidden SCT3258 rows and Ctrl+H, and where clicks put the focus.
#include <QLabel>
#include <QLineEdit>
#include <QtTest>
#include <cstring>

#include "DeviceInfoPage.h"
#include "CodeplugImage.h"
#include "SampleCodeplugs.h"
#include "TestEnvironment.h"
#include "TitleBand.h"

// Registers Qt::KeyboardModifiers as a metatype so the data rows of ctrlHShowsTheSct3258Rows can
// carry modifier sets through QFETCH.
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

namespace {

// Writes each value, cut to its low byte, at consecutive offsets from offset; nothing checks the
// bounds, so offset plus the list length must stay inside the image.
void setBytes(ImageBytes& image, std::size_t offset, std::initializer_list<int> bytes) {
  for (int b : bytes) image[offset++] = static_cast<std::uint8_t>(b);
}

// Reads fields 0 to rows-1 in row order, so comparing against one QStringList shows which row's
// text differs.
QStringList fieldTexts(const DeviceInfoPage& page, int rows) {
  QStringList texts;
  for (int row = 0; row < rows; ++row) texts << page.field(row)->text();
  return texts;
}

}  // namespace

class InfoPageTest : public QObject {
  Q_OBJECT
 private slots:
  // Runs before every test function, so the label language and the modified flag left by one test
  // do not leak into the next.
  void init() {
    LanguageFlag = 0;
    ModifiedFlag = 0;
  }

  // setup picks the byte pattern applied below: 0 keeps the written fields, 1 fills identity and
  // firmware bytes with 0xFF and zeroes the date, 2 puts zero bytes inside texts and numbers. The
  // typical date bytes {15, 12, 31, 9, 0} are expected as "2015/12/31  9:0", with the minute
  // unpadded.
  void showsTheImageFields_data() {
    QTest::addColumn<int>("setup");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("typical") << 0
                             << QStringList{"V6K-403470", "OV-1234", "7K00012345", "123.45", "012.34",
                                            "403MHz ~ 470MHz", "2015/12/31  9:0"};
    QTest::newRow("identity bytes all 0xFF, firmware 0xFF") << 1
                                                            << QStringList{"", "", "", QString::fromLatin1("\xFF\xFF\xFF.\xFF\xFF"), "012.34",
                                                                           "403MHz ~ 425MHz", ""};
    QTest::newRow("firmware byte 0, zero byte inside numbers") << 2
                                                               << QStringList{"V6", "OV-1234", "7K0", "", "01",
                                                                              "403MHz ~ 470MHz", "2026/3/7  14:5"};
  }
  void showsTheImageFields() {
    QFETCH(int, setup);
    QFETCH(QStringList, texts);
    // The second argument selects the 470 MHz band, so setup 1 expects the "403MHz ~ 425MHz" range
    // instead.
    ImageBytes image = makeBaseImage(Model::V6k, setup != 1);
    setTextField(image, kModelNumber, kModelNumberSize, "V6K-403470");
    setTextField(image, kOvrelNumber, kOvrelNumberSize, "OV-1234");
    setTextField(image, kSerialNumber, kSerialNumberSize, "7K00012345");
    setBytes(image, kCodeplugVersion, {'0', '1', '2', '3', '4'});
    setBytes(image, kFirmwareVersion, {'1', '2', '3', '4', '5'});
    setBytes(image, kLastProgrammed, {15, 12, 31, 9, 0});
    if (setup == 1) {
      // Fills from the serial number offset up to the codeplug version offset, leaving the
      // codeplug version bytes written above untouched, so that row still expects "012.34".
      std::memset(&image[kSerialNumber], 0xFF, kCodeplugVersion - kSerialNumber);
      std::memset(&image[kFirmwareVersion], 0xFF, kVersionTextSize);
      std::memset(&image[kLastProgrammed], 0, kLastProgrammedSize);
    } else if (setup == 2) {
      image[kModelNumber + 2] = 0;
      image[kSerialNumber + 3] = 0;
      // A zero at the third codeplug version byte cuts its text to "01"; a zero at the first
      // firmware byte leaves that field empty.
      image[kCodeplugVersion + 2] = 0;
      image[kFirmwareVersion] = 0;
      setBytes(image, kLastProgrammed, {26, 3, 7, 14, 5});
    }
    // The page reads the global CodeplugImage during initialUpdate, so the image has to be in
    // place before the page is set up.
    CodeplugImage = image;
    DeviceInfoPage page;
    page.initialUpdate();
    QCOMPARE(fieldTexts(page, DeviceInfoPage::kVisibleRows), texts);
    // Checks every row up to kRowCount, including the hidden ones, not only the visible rows
    // compared above.
    for (int row = 0; row < DeviceInfoPage::kRowCount; ++row) QVERIFY(page.field(row)->isReadOnly());
  }

  void storesTheBandWordWithoutMarkingModified_data() {
    QTest::addColumn<bool>("band470");
    QTest::addColumn<int>("low");
    // low is the low byte of the band word expected after set-up; the high byte is always expected
    // to be 0.
    QTest::newRow("403-470") << true << 0xCE;
    QTest::newRow("403-425") << false << 0x9E;
  }
  void storesTheBandWordWithoutMarkingModified() {
    QFETCH(bool, band470);
    QFETCH(int, low);
    CodeplugImage = makeBaseImage(Model::V6M, band470);
    // Pre-filled with nonzero bytes so the checks prove initialUpdate overwrites both bytes of the
    // word.
    setBytes(CodeplugImage, kInfoBandWord, {0x12, 0x34});
    DeviceInfoPage page;
    page.initialUpdate();
    QCOMPARE(int(CodeplugImage[kInfoBandWord]), low);
    QCOMPARE(int(CodeplugImage[kInfoBandWord + 1]), 0);
    // Storing the band word must leave ModifiedFlag at 0.
    QCOMPARE(int(ModifiedFlag), 0);
    // Every set-up follows the band bit again.
    CodeplugImage[kModelByte] ^= kModelBitBand470;
    page.initialUpdate();
    QCOMPARE(int(CodeplugImage[kInfoBandWord]), band470 ? 0x9E : 0xCE);
  }

  void ctrlHShowsTheSct3258Rows_data() {
    QTest::addColumn<bool>("onField");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("shows");
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    // Every modifier set is tried twice, with the key sent to the page and to field 2; only Ctrl
    // alone is expected to show the rows.
    for (bool onField : {false, true}) {
      const char* where = onField ? "field" : "page";
      QTest::addRow("Ctrl+H on %s", where) << onField << ctrl << true;
      QTest::addRow("Ctrl+Shift+H on %s", where) << onField << (ctrl | Qt::ShiftModifier) << false;
      QTest::addRow("Ctrl+Alt+H on %s", where) << onField << (ctrl | Qt::AltModifier) << false;
      QTest::addRow("H on %s", where) << onField << Qt::KeyboardModifiers() << false;
      QTest::addRow("Alt+H on %s", where) << onField << Qt::KeyboardModifiers(Qt::AltModifier) << false;
    }
  }
  void ctrlHShowsTheSct3258Rows() {
    QFETCH(bool, onField);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, shows);
    CodeplugImage = makeBaseImage(Model::V6k, true);
    setBytes(CodeplugImage, kSct3258SwVersion, {'1', '2', '3', '4', '5'});
    // A leading 0xFF in the hardware version bytes is expected to leave field 8 empty, while the
    // software bytes '12345' show as "V1.23.45".
    setBytes(CodeplugImage, kSct3258HwVersion, {0xFF, '2', '3', '4', '5'});
    DeviceInfoPage page;
    // Showing the page is needed for isVisible to report true and for the key clicks to be
    // delivered to a visible widget.
    page.resize(700, 500);
    page.show();
    page.initialUpdate();
    QVERIFY(!page.sct3258RowsShown());
    // Labels 7 and 8 are the SCT3258 rows and must start hidden after set-up.
    QVERIFY(page.label(7)->isHidden() && page.label(8)->isHidden());
    QWidget* target = onField ? static_cast<QWidget*>(page.field(2)) : static_cast<QWidget*>(&page);
    QTest::keyClick(target, Qt::Key_H, modifiers);
    QCOMPARE(page.sct3258RowsShown(), shows);
    // For refused combinations the only check is that the rows stayed hidden.
    if (!shows) return;
    QVERIFY(page.label(7)->isVisible() && page.field(8)->isVisible());
    QCOMPARE(page.field(7)->text(), QString("V1.23.45"));
    QCOMPARE(page.field(8)->text(), QString());
    // Until the page is set up again.
    page.initialUpdate();
    QVERIFY(!page.sct3258RowsShown());
  }

  void clickOutsideTheFieldsFocusesTheTitle() {
    CodeplugImage = makeBaseImage(Model::V6k, true);
    DeviceInfoPage page;
    page.resize(700, 500);
    page.show();
    page.initialUpdate();
    // Focus only moves in an active window, so the test waits for activation before clicking.
    page.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&page));
    QTest::mouseClick(page.field(1), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), page.field(1));
    // A click on a label moves the focus to the title band rather than leaving it in field 1.
    QTest::mouseClick(page.label(0), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(page.titleBand()));
    // Field 1 takes the focus again so the next check sees the focus leave a field.
    QTest::mouseClick(page.field(1), Qt::LeftButton);
    // Empty space to the right of the fields and below them.
    QWidget* content = page.widget();
    // The point lies 10 pixels in from the bottom-right corner of the content widget, past the
    // last field and the last row.
    QTest::mouseClick(content, Qt::LeftButton, {}, QPoint(content->width() - 10, content->height() - 10));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(page.titleBand()));
  }

  void labelsInBothLanguages_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("English") << 0 << "Device Information"
                             << QStringList{"Model Number", "Ovrel Number", "Serial Number", "Firmware Version",
                                            "Codeplug Version", "Frequency Range (MHz)",
                                            "Last Programmed Date and Time"};
    // The Chinese labels are written as one string split on '|', giving the same seven entries as
    // the English row.
    QTest::newRow("Chinese") << 1 << QString::fromUtf8("设备信息")
                             << QString::fromUtf8("型号|Ovrel 编号|序列号|固件版本|Codeplug 版本|频率范围 (MHz)|"
                                                  "最后编程日期和时间")
                                    .split('|');
  }
  void labelsInBothLanguages() {
    QFETCH(int, language);
    QFETCH(QString, title);
    QFETCH(QStringList, labels);
    // The language is set before initialUpdate, which builds the title and label texts from it;
    // init resets it to English.
    LanguageFlag = language;
    CodeplugImage = makeBaseImage(Model::V6k, true);
    DeviceInfoPage page;
    page.initialUpdate();
    QCOMPARE(page.titleBand()->text(), title);
    QStringList seen;
    for (int row = 0; row < DeviceInfoPage::kVisibleRows; ++row) seen << page.label(row)->text();
    QCOMPARE(seen, labels);
  }
};

KELTRA_TEST_MAIN(InfoPageTest)
#include "tst_infopage.moc"
