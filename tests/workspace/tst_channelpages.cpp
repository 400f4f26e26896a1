// The analog and digital channel pages driven as a user would, asserting the
// record bytes they leave: frequency entry and its commit rules, squelch type
// side effects, talkaround, RX Only, channel codes, Mixed Channel, "Copy >>",
// the repairs on opening, the texts against `keltra-cli show`, and random
// images. With KELTRA_SCREENSHOT_DIR set, the pages are saved there as PNG.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <random>

#include "AnalogChannelPage.h"
#include "DigitalChannelPage.h"
#include "ChannelTexts.h"
#include "CodeplugPatch.h"
#include "MessagePlaces.h"
#include "CommitLineEdit.h"
#include "GeneralSettings.h"
#include "ModalAnswerer.h"
#include "Records.h"
#include "SampleCodeplugs.h"
#include "StepEdit.h"
#include "TestEnvironment.h"
#include "TitleBand.h"

namespace {

using Bytes = std::vector<int>;

// Channel numbers here are 1-based: rec(1) is the record that writeNewChannel(image, 0, ...) fills
// in channelImage. The pointer goes straight into CodeplugImage, the bytes the pages read and
// edit, so a test can change a field before opening a page and read back what the page stored.
std::uint8_t* rec(int number) { return channelRecordAt(CodeplugImage, number); }

// Writes the listed bytes one after another from `at` with no bound, so the caller keeps them
// inside the record.
void putBytes(std::uint8_t* at, std::initializer_list<std::uint8_t> bytes) {
  for (std::uint8_t b : bytes) *at++ = b;
}

// Copies the bytes as ints so that QCOMPARE against a Bytes literal compares int with int and a
// failure prints plain numbers rather than characters.
Bytes bytesAt(int number, std::size_t offset, std::size_t count) {
  Bytes out;
  for (std::size_t i = 0; i < count; ++i) out.push_back(rec(number)[offset + i]);
  return out;
}

// An image of `model` with channel 1 of `kind` at 403.525 MHz, scan list 1
// (channels 1, 2), RX group list 2 and call 3.
ImageBytes channelImage(Model model, NewChannel kind, bool band470 = false) {
  // Each step fills in something a page control can point at. Scan list 1 gets two members with
  // bitmap bits 0 and 1 (channels 1 and 2). List 2 (index 1) of the RX group lists holds one
  // member, 3. writeNewCall at index 2 makes call 3 a group call. digitalOpeningRepairs relies on
  // that call and that list when it picks "Call3" and "List2".
  ImageBytes image = makeBaseImage(model, band470);
  writeNewChannel(image, 0, kind);
  image[scanListOffset(0) + kScanListMemberCount] = 2;
  image[scanListOffset(0) + kScanListBitmap] = 0x03;
  image[rxGroupListOffset(1) + kRxGroupListMemberCount] = 1;
  image[rxGroupListOffset(1) + kRxGroupListMembers] = 3;
  writeNewCall(image, 2, NewCall::Group);
  return image;
}

// Looks the control up by object name. A missing name stops the whole run with qFatal rather than
// returning null, so a renamed control fails at once instead of crashing later on a null pointer.
template <typename T>
T* field(QWidget& page, const char* name) {
  T* widget = page.findChild<T*>(QString::fromLatin1(name));
  if (!widget) qFatal("no field %s", name);
  return widget;
}

// setCurrentIndex alone does not emit activated, which is the signal a user's pick emits. Emitting
// it here makes a page that listens for activated see the change as a user's choice.
void choose(QComboBox* box, int index) {
  box->setCurrentIndex(index);
  emit box->activated(index);
}

// findText returns -1 for text the box lacks, and the pick is then -1. A misspelled item therefore
// selects nothing instead of failing here.
void choose(QComboBox* box, const QString& text) { choose(box, box->findText(text)); }

// Clears the box with selectAll and a real Backspace, then types key by key, so any key filter or
// validator sees each character; "4a2-5.0" reaches the box as "425.0". With enter false the text
// stays uncommitted, so the caller can commit it with Tab, a focus change or nothing.
void typeInto(QLineEdit* edit, const QString& text, bool enter = true) {
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, text);
  if (enter) QTest::keyClick(edit, Qt::Key_Return);
}

// Members are built before the constructor body runs, so `page` already exists when
// CurrentChannelNumber is set. That value has to be in place before initialUpdate, which loads the
// channel. A page that cannot become the active window only logs a warning, because some tests
// need no focus.
template <typename Page>
struct OpenPage {
  explicit OpenPage(int channelIndex = 0) {
    CurrentChannelNumber = channelIndex;
    page.resize(900, 900);
    page.show();
    page.initialUpdate();
    page.activateWindow();
    if (!QTest::qWaitForWindowActive(&page)) qWarning("page window not active");
  }
  Page page;
};

// Row label of `keltra-cli show` → the page field that shows it.
const std::pair<const char*, const char*> kRowFields[] = {
    {"Channel Bandwidth (kHz)", "bandwidth"},   {"Scan List", "scanList"},
    {"Auto Scan", "autoScan"},                  {"RX Only", "rxOnly"},
    {"Allow Talkaround", "allowTalkaround"},    {"Squelch Level", "squelchLevel"},
    {"Companding/Expanding", "companding"},     {"RX / Frequency (MHz)", "rxFrequency"},
    {"RX / Mixed Channel", "mixedChannel"},     {"RX / Squelch Type", "rxSquelchType"},
    {"RX / DPL Code", "rxDplCode"},             {"RX / DPL Invert", "rxDplInvert"},
    {"RX / TPL Frequency (Hz)", "rxTplFrequency"}, {"RX / Unmute Rule", "unmuteRule"},
    {"RX / Group List", "groupList"},           {"RX / Channel Code", "rxChannelCode"},
    {"TX / Frequency (MHz)", "txFrequency"},    {"TX / Squelch Type", "txSquelchType"},
    {"TX / DPL Code", "txDplCode"},             {"TX / DPL Invert", "txDplInvert"},
    {"TX / TPL Frequency (Hz)", "txTplFrequency"}, {"TX / DPL Turn Off Code", "dplTurnOffCode"},
    {"TX / TPL Reverse Burst", "tplReverseBurst"}, {"TX / Power Level", "powerLevel"},
    {"TX / Busy Channel Lockout", "busyChannelLockout"}, {"TX / Roger Beep", "rogerBeep"},
    {"TX / Contact Name", "contactName"},       {"TX / Channel Code", "txChannelCode"},
    {"TX / Admit Criterial", "admitCriteria"},  {"TX / Individual Call Confirmed", "individualCallConfirmed"},
    {"TX / Data Call Confirmed", "dataCallConfirmed"},
};

// A label of `show` ("RX / Frequency (MHz)") in a language.
std::string englishOrChinese(const char* englishLabel, int language) {
  // labels[0] and labels[language] are parallel to fields.fields, so the index of the English
  // label gives the same row in the other language. A label not in the table comes back unchanged,
  // in English.
  const FieldTable& fields = channelFields();
  for (std::size_t i = 0; i < fields.fields.size(); ++i)
    if (fields.labels[0][i] == englishLabel) return fields.labels[language][i];
  return englishLabel;
}

// What a field shows, in the words of the codeplug text.
QString shownText(QWidget* widget, int language) {
  // A check box is worded through checkText so it matches the show text. A CStepEdit is read
  // through its inner edit. Any other widget must be a QLineEdit, because the last cast is not
  // checked.
  if (auto* box = qobject_cast<QCheckBox*>(widget)) return QString::fromStdString(checkText(box->isChecked(), language));
  if (auto* box = qobject_cast<QComboBox*>(widget)) return box->currentText();
  if (auto* box = qobject_cast<CStepEdit*>(widget)) return box->edit()->text();
  return qobject_cast<QLineEdit*>(widget)->text();
}

}  // namespace

// Every page and check here works through shared globals (CodeplugImage, CurrentChannelNumber,
// LanguageFlag, ModifiedFlag, TransferKind), so the order of tests matters only through what init
// resets.
class ChannelPagesTest : public QObject {
  Q_OBJECT
 private slots:
  // Runs before each test function. Without it a Chinese data row or a test that left ModifiedFlag
  // set would change the texts and flags the next test asserts on.
  void init() {
    LanguageFlag = 0;
    ModifiedFlag = 0;
    TransferKind = kTransferNone;
  }

  // channelImage puts RX and TX on the same frequency, so talkaround starts disabled. Typing a
  // different TX commits on Enter, redraws it with six decimals, enables talkaround and marks the
  // codeplug modified.
  void talkaroundFollowsTheFrequencies() {
    CodeplugImage = channelImage(Model::V6k, NewChannel::Analog);
    OpenPage<AnalogChannelPage> open;
    auto* talkaround = field<QCheckBox>(open.page, "allowTalkaround");
    QVERIFY(!talkaround->isEnabled());
    typeInto(field<QLineEdit>(open.page, "txFrequency"), "404.000");
    QCOMPARE(bytesAt(1, kChTxFrequency, 3), (Bytes{0x00, 0xA2, 0x62}));
    QCOMPARE(field<QLineEdit>(open.page, "txFrequency")->text(), QString("404.000000"));
    QVERIFY(talkaround->isEnabled());
    QCOMPARE(ModifiedFlag.load(), 1);
    talkaround->click();
    // Talkaround lives in bit 0x08 of the scan byte. rxOnlyUnticksTalkaroundAndDisablesTransmit
    // presets the same bit as "ticked".
    QCOMPARE(rec(1)[kChScan] & 0x08, 0x08);
    // The same tones on both sides do not differ; another tone does.
    choose(field<QComboBox>(open.page, "rxSquelchType"), "TPL");
    // With both sides on TPL and the same tone, equal frequencies count as no difference. Moving
    // TX back to RX's frequency therefore disables talkaround and clears its bit.
    choose(field<QComboBox>(open.page, "txSquelchType"), "TPL");
    typeInto(field<QLineEdit>(open.page, "txFrequency"), "403.525");
    QVERIFY(!talkaround->isEnabled());
    QVERIFY(!talkaround->isChecked());
    QCOMPARE(rec(1)[kChScan] & 0x08, 0x00);
    choose(field<QComboBox>(open.page, "txTplFrequency"), 3);
    QCOMPARE(rec(1)[kChTxSquelch], 4);
    QVERIFY(talkaround->isEnabled());
  }

  void rxOnlyUnticksTalkaroundAndDisablesTransmit() {
    CodeplugImage = channelImage(Model::V6k, NewChannel::Analog);
    // Changing one TX byte is enough to make TX differ from RX, so talkaround can be ticked and
    // enabled before RX Only is tried.
    rec(1)[kChTxFrequency] = 0x51;   // TX differs from RX
    rec(1)[kChScan] = 0x08;          // Allow Talkaround ticked
    OpenPage<AnalogChannelPage> open;
    auto* talkaround = field<QCheckBox>(open.page, "allowTalkaround");
    QVERIFY(talkaround->isChecked() && talkaround->isEnabled());
    field<QCheckBox>(open.page, "rxOnly")->click();
    // RX Only sets bit 0x10 and clears the talkaround bit 0x08 in the same byte. 0x08 becomes
    // 0x10, not 0x18.
    QCOMPARE(rec(1)[kChScan], 0x10);
    QVERIFY(!talkaround->isChecked() && !talkaround->isEnabled());
    for (const char* name : {"txFrequency", "txSquelchType", "powerLevel", "rogerBeep", "busyChannelLockout"})
      QVERIFY2(!field<QWidget>(open.page, name)->isEnabled(), name);
    QVERIFY(!open.page.copyButton()->isEnabled());
    QVERIFY(!open.page.labelOf(field<QWidget>(open.page, "txFrequency"))->isEnabled());
    // Unticking RX Only clears 0x10 but does not restore talkaround. The box is enabled again
    // because the frequencies still differ, but it stays unticked.
    field<QCheckBox>(open.page, "rxOnly")->click();
    QCOMPARE(rec(1)[kChScan], 0x00);
    QVERIFY(!talkaround->isChecked() && talkaround->isEnabled());
    QVERIFY(field<QWidget>(open.page, "txFrequency")->isEnabled());
  }

  void txSquelchTypeSetsTheBurstDefaults() {
    CodeplugImage = channelImage(Model::V6k, NewChannel::Analog);
    rec(1)[kChAnalogOptions] = 0x24;   // 12.5 kHz, DPL turn-off code
    OpenPage<AnalogChannelPage> open;
    auto* type = field<QComboBox>(open.page, "txSquelchType");
    auto* burst = field<QComboBox>(open.page, "tplReverseBurst");
    // TPL2 stores 129 in the TX squelch byte, moves the options byte from 0x24 to 0x14 and sets
    // the burst byte to 0x70, which the page shows as 240. In every value this test sees, the
    // options byte keeps the 0x04 bit that the 12.5 kHz bandwidth set.
    choose(type, "TPL2");
    QCOMPARE(bytesAt(1, kChTxSquelch, 1), Bytes{129});
    QCOMPARE(rec(1)[kChAnalogOptions], 0x14);
    QCOMPARE(rec(1)[kChSquelchBurst], 0x70);
    QCOMPARE(burst->currentText(), QString("240"));
    QVERIFY(burst->isEnabled());
    // DPL stores 43 for the first code and puts the options byte back to 0x24, ticking DPL Turn
    // Off Code. A DPL type has no reverse burst, so that box shows None and is disabled.
    choose(type, "DPL");
    QCOMPARE(rec(1)[kChTxSquelch], 43);
    QCOMPARE(rec(1)[kChAnalogOptions], 0x24);
    QVERIFY(field<QCheckBox>(open.page, "dplTurnOffCode")->isChecked());
    QCOMPARE(burst->currentText(), QString("None"));
    QVERIFY(!burst->isEnabled());
    // Item 2 of the DPL code list stores 45, which is 43 + 2.
    choose(field<QComboBox>(open.page, "txDplCode"), 2);
    QCOMPARE(rec(1)[kChTxSquelch], 45);
    // CSQ stores 0 and leaves only the 0x04 bit in the options byte. Both the burst box and the
    // turn-off code box are disabled.
    choose(type, "CSQ");
    QCOMPARE(rec(1)[kChTxSquelch], 0);
    QCOMPARE(rec(1)[kChAnalogOptions], 0x04);
    QVERIFY(!burst->isEnabled() && !field<QWidget>(open.page, "dplTurnOffCode")->isEnabled());
    // Choosing burst 180 stores 0x00 in the burst byte, as opposed to 0x70 for 240.
    choose(type, "TPL");
    choose(burst, "180");
    QCOMPARE(rec(1)[kChTxSquelch], 1);
    QCOMPARE(rec(1)[kChAnalogOptions], 0x14);
    QCOMPARE(rec(1)[kChSquelchBurst], 0x00);
  }

  void channelCodeArrowsAndEntries() {
    CodeplugImage = channelImage(Model::V6k, NewChannel::Analog);
    rec(1)[kChMixed] = 0x07;
    rec(1)[kChRxChannelCode] = 0;
    OpenPage<AnalogChannelPage> open;
    QVERIFY(field<QGroupBox>(open.page, "mixedGroup")->isVisible());
    auto* code = field<CStepEdit>(open.page, "rxChannelCode");
    QCOMPARE(code->edit()->text(), QString("0"));
    // The code steps wrap. Down from 0 gives "Auto", stored as 64; down again gives 63. Up from 63
    // gives 64, and up again wraps to 0.
    code->downButton()->click();
    QCOMPARE(code->edit()->text(), QString("Auto"));
    QCOMPARE(rec(1)[kChRxChannelCode], 64);
    code->downButton()->click();
    QCOMPARE(rec(1)[kChRxChannelCode], 63);
    code->upButton()->click();
    code->upButton()->click();
    QCOMPARE(rec(1)[kChRxChannelCode], 0);
    // 65 is above the top value of 64, so it is refused and the box redraws the stored 0. Typing
    // 64 shows as "Auto", the same as stepping to it.
    typeInto(code->edit(), "65");
    QCOMPARE(code->edit()->text(), QString("0"));
    QCOMPARE(rec(1)[kChRxChannelCode], 0);
    typeInto(code->edit(), "64");
    QCOMPARE(code->edit()->text(), QString("Auto"));
    // The letter never reaches the box, so "x7" commits as 7.
    typeInto(code->edit(), "x7");   // letters cannot be typed
    QCOMPARE(rec(1)[kChRxChannelCode], 7);
    // Mixed Channel off hides the group and keeps its values.
    field<QCheckBox>(open.page, "mixedChannel")->click();
    // Unticking Mixed Channel zeroes only the mixed byte and hides the group. The channel codes
    // stay stored, so ticking it again shows them as they were.
    QCOMPARE(rec(1)[kChMixed], 0x00);
    QVERIFY(field<QGroupBox>(open.page, "mixedGroup")->isHidden());
    QCOMPARE(rec(1)[kChRxChannelCode], 7);
  }

  void tripleBitFlagsKeepTheOtherBits() {
    // The two starting bytes check both directions. From 0x00 a click sets the low three bits and
    // gives 0x07. From 0xFF it clears them and gives 0xF8. Either way the other five bits are left
    // as they were.
    for (const auto& [before, after] : {std::pair{0x00, 0x07}, std::pair{0xFF, 0xF8}}) {
      CodeplugImage = channelImage(Model::V6k, NewChannel::Analog);
      rec(1)[kChRogerBeep] = static_cast<std::uint8_t>(before);
      rec(1)[kChPower] = static_cast<std::uint8_t>(before);
      OpenPage<AnalogChannelPage> open;
      field<QCheckBox>(open.page, "rogerBeep")->click();
      QCOMPARE(int(rec(1)[kChRogerBeep]), after);
      // Power item 1 is chosen when the byte starts at 0x00 and item 0 when it starts at 0xFF. The
      // power choice is therefore the opposite of its starting state, so it changes the low three
      // bits too.
      choose(field<QComboBox>(open.page, "powerLevel"), before ? 0 : 1);
      QCOMPARE(int(rec(1)[kChPower]), after);
    }
  }

  void frequencyEntryRefusals() {
    CodeplugImage = channelImage(Model::V6k, NewChannel::Analog);
    OpenPage<AnalogChannelPage> open;
    auto* tx = field<QLineEdit>(open.page, "txFrequency");
    ModalAnswerer answerer;
    answerer.message("Please enter a number between 403 and 425  ");
    // 425.00625 lies just above this model's band, whose upper end the answered message gives as
    // 425. The box redraws the old frequency, and the bytes and ModifiedFlag stay untouched.
    typeInto(tx, "425.00625");
    QVERIFY2(answerer.waitDone(), qPrintable(answerer.report()));
    QCOMPARE(tx->text(), QString("403.525000"));
    QCOMPARE(bytesAt(1, kChTxFrequency, 3), (Bytes{0x50, 0x84, 0x62}));
    QCOMPARE(ModifiedFlag.load(), 0);
    // Only digits, the point and the comma get through, so "4a2-5.0" arrives as "425.0", which is
    // inside the band and is stored.
    typeInto(tx, "4a2-5.0");   // only digits, the point and the comma reach the box
    QCOMPARE(tx->text(), QString("425.000000"));
    QCOMPARE(bytesAt(1, kChTxFrequency, 3), (Bytes{0x80, 0xC2, 0x67}));
    // Committing an empty box keeps the last stored frequency instead of clearing it.
    typeInto(tx, "");
    QCOMPARE(tx->text(), QString("425.000000"));

    // Divider form: off the grid is refused silently; 403.005 takes step code 2.
    CodeplugImage = channelImage(Model::V6M, NewChannel::Analog);
    OpenPage<AnalogChannelPage> v6m;
    auto* rx = field<QLineEdit>(v6m.page, "rxFrequency");
    // On V6M an entry off the grid is dropped without a message box. answeredCount at the end
    // stays 1, from the out-of-band entry only.
    typeInto(rx, "403.001");
    QCOMPARE(rx->text(), QString("403.525000"));
    QCOMPARE(bytesAt(1, kChRxFrequency, 3), (Bytes{0xC0, 0x01, 0x04}));
    // The accepted 403.005 changes both the three frequency bytes and the step-code byte, which
    // becomes 0x0E.
    typeInto(rx, "403.005");
    QCOMPARE(bytesAt(1, kChRxFrequency, 3), (Bytes{0x2F, 0x02, 0x1D}));
    QCOMPARE(int(rec(1)[kChStepCodes]), 0x0E);
    QCOMPARE(answerer.answeredCount(), 1);
  }

  // A frequency the radio cannot hold exactly, or typed with a decimal
  // comma, typed with real keys and committed with Enter or Tab: the page
  // refuses it in a message box with the reason the table and `apply` give,
  // in the interface's language, and changes no byte.
  void frequencyRefusedWithApplysReason_data() {
    // commitKey holds a Qt::Key as an int and is cast back when the key is clicked. Each message
    // is the typed text, then the language's messagePartEnd separator, then the reason.
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("analog");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("commitKey");
    QTest::addColumn<QString>("message");
    QTest::newRow("below the step, Enter") << 0 << true << "rxFrequency" << "410.00003" << int(Qt::Key_Return)
        << "410.00003: the radio cannot hold this frequency exactly; the nearest it holds: 410.000000 or 410.000063";
    QTest::newRow("below the step, Tab, digital") << 0 << false << "txFrequency" << "410.00003" << int(Qt::Key_Tab)
        << "410.00003: the radio cannot hold this frequency exactly; the nearest it holds: 410.000000 or 410.000063";
    QTest::newRow("below the step, Chinese") << 1 << true << "txFrequency" << "410.00003" << int(Qt::Key_Tab)
        << QString::fromUtf8("410.00003：电台无法精确保存这个频率；最接近的可保存频率：410.000000 或 410.000063");
    QTest::newRow("decimal comma, Enter") << 0 << true << "txFrequency" << "404,5" << int(Qt::Key_Return)
        << "404,5: use a point as the decimal mark: 404.5";
    QTest::newRow("decimal comma, Chinese, digital") << 1 << false << "rxFrequency" << "404,5" << int(Qt::Key_Return)
        << QString::fromUtf8("404,5：请用点 (.) 作小数点：404.5");
  }

  // The page type depends on the row, so both pages are built and one is shown by hand; OpenPage
  // fixes its type at compile time. The window must be active for the Tab commit to move the
  // focus.
  void frequencyRefusedWithApplysReason() {
    QFETCH(int, language);
    QFETCH(bool, analog);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(int, commitKey);
    QFETCH(QString, message);
    LanguageFlag = language;
    CodeplugImage = channelImage(Model::V6k, analog ? NewChannel::Analog : NewChannel::Digital);
    AnalogChannelPage analogPage;
    DigitalChannelPage digitalPage;
    ChannelPage& page = analog ? static_cast<ChannelPage&>(analogPage) : digitalPage;
    CurrentChannelNumber = 0;
    page.resize(900, 900);
    page.show();
    page.initialUpdate();
    page.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&page));
    const ImageBytes before = CodeplugImage;
    auto* edit = field<QLineEdit>(page, qPrintable(box));
    const QString shown = edit->text();

    ModalAnswerer answerer;
    answerer.message(message);
    // The text is typed without Enter so the row's own key does the commit. Tab exercises the
    // commit on focus loss, and Return the commit on Enter.
    typeInto(edit, typed, false);
    QTest::keyClick(edit, Qt::Key(commitKey));
    QVERIFY2(answerer.waitDone(), qPrintable(answerer.report()));
    QCOMPARE(edit->text(), shown);
    QVERIFY(CodeplugImage == before);
    QCOMPARE(ModifiedFlag.load(), 0);

    // `apply` refuses the same value of the same field with the same reason.
    ImageBytes applied = before;
    // applyCodeplugPatch is fed the same section and row that `keltra-cli apply` would read,
    // written in the same language, so the label and the section title must be translated too.
    PatchOptions options;
    options.language = language;
    const std::string label = fieldLabel(channelField(box == "rxFrequency" ? ChannelField::RxFrequency : ChannelField::TxFrequency), language);
    const PatchResult result = applyCodeplugPatch(
        applied, "[" + channelSectionTitle(1, language) + "]\n" + label + " = " + typed.toStdString() + "\n", options);
    QCOMPARE(result.errors.size(), std::size_t(1));
    // The reason is cut from the message after the typed text and the separator. The cut uses the
    // UTF-8 byte length, because std::string offsets count bytes and the Chinese separator is more
    // than one byte.
    const std::string reason = message.toStdString().substr(typed.toUtf8().size() + std::string(messagePartEnd(language)).size());
    QVERIFY2(result.errors[0].size() > reason.size() &&
                 result.errors[0].compare(result.errors[0].size() - reason.size(), reason.size(), reason) == 0,
             result.errors[0].c_str());
  }

  // Random picks and entries through the pages' controls on the demo and
  // fullest codeplugs, in both languages: each gives the bytes `apply` gives
  // for the same value in the same field, and a frequency the page refuses
  // `apply` refuses with the same reason.
  void pagesEnterAsApplyDoes() {
    // A fixed seed makes each round, and so any failing round, the same on every run.
    std::mt19937 random(35);
    const auto below = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const ImageBytes images[] = {makeSampleV6k(), makeSampleV6M(), makeLargestCodeplug()};
    // Both pages are built once and reloaded with initialUpdate each round. This also tests that
    // reopening a page on another channel leaves nothing of the previous one behind.
    AnalogChannelPage analogPage;
    DigitalChannelPage digitalPage;
    int compared = 0, refusals = 0;
    for (int round = 0; round < 600; ++round) {
      const ImageBytes& image = images[below(3)];
      const int language = below(2);
      LanguageFlag = language;
      std::vector<int> used;
      // Only channels in use are picked. `used` must not be empty, which holds for the three
      // images here.
      for (int i = 0; i < static_cast<int>(kChannelCount); ++i)
        if (channelInUse(image, i)) used.push_back(i);
      const int index = used[static_cast<std::size_t>(below(static_cast<int>(used.size())))];
      CodeplugImage = image;
      CurrentChannelNumber = index;
      // channelIsAnalog takes the 1-based channel number, while channelInUse and
      // CurrentChannelNumber take the 0-based index.
      const bool analog = channelIsAnalog(image, index + 1);
      ChannelPage& page = analog ? static_cast<ChannelPage&>(analogPage) : digitalPage;
      page.initialUpdate();
      // Taken after initialUpdate, so a refusal is checked against the bytes as opened, including
      // anything the opening wrote.
      const ImageBytes opened = CodeplugImage;
      // Every field in turn, so that each is entered many times.
      const auto& [label, name] = kRowFields[static_cast<std::size_t>(round) % std::size(kRowFields)];
      // The round number cycles through kRowFields, so over 600 rounds each field is tried many
      // times. A field missing from this page, hidden or disabled skips the round.
      QWidget* control = page.findChild<QWidget*>(QString::fromLatin1(name));
      if (control == nullptr || !control->isVisibleTo(&page) || !control->isEnabled()) continue;

      std::string value;
      ModalAnswerer answerer;
      QString message;
      // A click always flips the box, so the value sent to apply is the new state in the same
      // words show prints.
      if (auto* box = qobject_cast<QCheckBox*>(control)) {
        box->click();
        value = checkText(box->isChecked(), language);
      } else if (auto* list = qobject_cast<QComboBox*>(control)) {
        const int item = below(list->count());
        // Picking the item already shown would change nothing on the page, so the round is
        // skipped.
        if (item == list->currentIndex()) continue;
        choose(list, item);
        // The bandwidth box shows the number alone, while the row text carries "KHz".
        // pagesShowTheCodeplugTexts adds the same suffix.
        value = list->itemText(item).toStdString() + (std::string(name) == "bandwidth" ? "KHz" : "");
      } else if (auto* code = qobject_cast<CStepEdit*>(control)) {
        // Codes 0–63 only, so "Auto" (64) is never typed in this loop.
        value = std::to_string(below(64));
        if (QString::fromStdString(value) == code->edit()->text()) continue;
        typeInto(code->edit(), QString::fromStdString(value));
      } else {
        auto* edit = qobject_cast<QLineEdit*>(control);
        // The whole part runs from 400 to 429, both inside and outside the bands. The fractions
        // include steps a radio may not hold exactly (".00003", ".001") and a decimal comma
        // (",5"), so refusals occur.
        const char* const fractions[] = {"", ".5", ".0125", ".00625", ".00003", ".001", ",5"};
        value = std::to_string(400 + below(30)) + fractions[below(static_cast<int>(std::size(fractions)))];
        if (QString::fromStdString(value) == edit->text()) continue;
        answerer.anyMessage(QMessageBox::Ok, &message);
        typeInto(edit, QString::fromStdString(value));
      }

      ImageBytes applied = image;
      PatchOptions options;
      options.language = language;
      // The row is built in the round's language, as a user of that language would write it for
      // apply.
      const std::string row = englishOrChinese(label, language) + " = " + value;
      const PatchResult result =
          applyCodeplugPatch(applied, "[" + channelSectionTitle(index + 1, language) + "]\n" + row + "\n", options);
      // The failure context is always in English so that a failing round reads the same in either
      // language.
      const std::string context = channelSectionTitle(index + 1, 0) + ": " + row;
      // When apply accepts the value, the page must have raised no box and left exactly the bytes
      // apply wrote.
      if (result.errors.empty()) {
        QVERIFY2(answerer.answeredCount() == 0, qPrintable(QString::fromStdString(context) + " " + message));
        QVERIFY2(CodeplugImage == applied, context.c_str());
        ++compared;
      } else {
        // Only a frequency box refuses with a message box; its text is the
        // reason after the text typed, or the band alone.
        QVERIFY2(answerer.waitDone(), qPrintable(QString::fromStdString(context) + " " + answerer.report()));
        // The reason is the part of apply's error after the row text and the separator.
        const std::string reason = result.errors[0].substr(result.errors[0].find(row) + row.size() +
                                                           std::string(messagePartEnd(language)).size());
        const std::string shown = message.toStdString();
        // The box shows either that reason alone (for example, when only the band is named) or the
        // typed text, the separator and the reason.
        QVERIFY2(shown == reason || shown == value + messagePartEnd(language) + reason,
                 (context + ": " + shown + " | " + reason).c_str());
        QVERIFY2(CodeplugImage == opened, context.c_str());
        ++refusals;
      }
    }
    // Lower bounds for this seed, so that neither the accepting path nor the refusing path can go
    // untested without failing.
    QVERIFY(compared >= 100);
    QVERIFY(refusals >= 5);
  }

  // While a read is pending, moving the focus away must not commit. With no transfer pending it
  // does commit.
  void focusLossCommitsUnlessAReadIsPending() {
    CodeplugImage = channelImage(Model::V6k, NewChannel::Analog);
    OpenPage<AnalogChannelPage> open;
    auto* tx = field<QLineEdit>(open.page, "txFrequency");
    // Only the read-pending state is tried here, set straight in TransferKind.
    TransferKind = kTransferRead;
    typeInto(tx, "404", false);
    field<QLineEdit>(open.page, "rxFrequency")->setFocus();
    QCOMPARE(bytesAt(1, kChTxFrequency, 3), (Bytes{0x50, 0x84, 0x62}));
    QCOMPARE(ModifiedFlag.load(), 0);
    TransferKind = kTransferNone;
    typeInto(tx, "404", false);
    // A click on empty page space moves the focus to the title: the entry commits.
    QWidget* content = open.page.widget();
    // The click lands near the bottom-right corner, on empty page space. The focus moves to the
    // title band, and that focus loss commits 404.
    QTest::mouseClick(content, Qt::LeftButton, {}, QPoint(content->width() - 5, content->height() - 5));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(open.page.titleBand()));
    QCOMPARE(bytesAt(1, kChTxFrequency, 3), (Bytes{0x00, 0xA2, 0x62}));
    // After Enter, losing the focus does not commit again.
    typeInto(tx, "405");
    // ModifiedFlag is cleared after the Enter commit, so a second commit when the focus leaves
    // would show up as 1.
    ModifiedFlag = 0;
    field<QLineEdit>(open.page, "rxFrequency")->setFocus();
    QCOMPARE(ModifiedFlag.load(), 0);
  }

  // Scan byte 0x08 ticks talkaround, RX squelch 44 is DPL 025, and options 0x44 inverts RX DPL at
  // 12.5 kHz, as the comments on these lines note.
  void copyTakesFrequencyAndSquelch() {
    CodeplugImage = channelImage(Model::V6M, NewChannel::Analog);
    std::uint8_t* r = rec(1);
    r[kChScan] = 0x08;
    r[kChRxSquelch] = 44;             // DPL 025
    r[kChAnalogOptions] = 0x44;       // RX DPL inverted, 12.5 kHz
    OpenPage<AnalogChannelPage> open;
    // A new RX makes the sides differ, so talkaround is enabled before Copy.
    typeInto(field<QLineEdit>(open.page, "rxFrequency"), "410.25");
    QVERIFY(field<QCheckBox>(open.page, "allowTalkaround")->isEnabled());
    // Copy sets TX to RX's frequency and step code (0x0F), to RX's squelch 44 with code "025", and
    // to RX's inversion. Options 0x44 become 0xE4, which adds TX invert and DPL turn-off code.
    open.page.copyButton()->click();
    QCOMPARE(bytesAt(1, kChTxFrequency, 3), (Bytes{0x00, 0x02, 0x68}));
    QCOMPARE(int(r[kChStepCodes]), 0x0F);
    QCOMPARE(field<QLineEdit>(open.page, "txFrequency")->text(), QString("410.250000"));
    QCOMPARE(int(r[kChTxSquelch]), 44);
    QCOMPARE(int(r[kChAnalogOptions]), 0xE4);   // TX invert, DPL turn-off code
    QCOMPARE(field<QComboBox>(open.page, "txDplCode")->currentText(), QString("025"));
    QVERIFY(field<QCheckBox>(open.page, "txDplInvert")->isChecked());
    // Once Copy makes both sides equal, talkaround is disabled, and its ticked bit 0x08 is cleared
    // to 0x00 rather than kept.
    QVERIFY(!field<QCheckBox>(open.page, "allowTalkaround")->isEnabled());
    QCOMPARE(int(r[kChScan]), 0x00);
  }

  // Opening fixes what the page cannot show. None of it counts as a user edit, so ModifiedFlag
  // stays 0.
  void analogOpeningRepairsWithoutMarkingModified() {
    CodeplugImage = channelImage(Model::V6M, NewChannel::Analog);
    std::uint8_t* r = rec(1);
    r[kChScan] = 0x0E;                // scan list 2 (no members), auto scan, talkaround
    r[kChRxGroupList] = 5;            // no such list
    r[kChStepCodes] = 0x00;
    // RX and TX are zeroed together with every byte up to the step codes.
    std::fill(r + kChRxFrequency, r + kChStepCodes, 0);   // both unset
    OpenPage<AnalogChannelPage> open;
    // Scan list 2 has no members, so it shows None, auto scan is cleared and disabled, and the
    // talkaround bit is kept. 0x0E becomes 0x08.
    QCOMPARE(field<QComboBox>(open.page, "scanList")->currentText(), QString("None"));
    QVERIFY(!field<QCheckBox>(open.page, "autoScan")->isEnabled());
    // The RX group list 5 does not exist and is reset to 0.
    QCOMPARE(int(r[kChScan]), 0x08);
    QCOMPARE(int(r[kChRxGroupList]), 0);
    QCOMPARE(bytesAt(1, kChRxFrequency, 7), (Bytes{0xC0, 0x01, 0x04, 0xF8, 0x01, 0x34, 0x0F}));
    QCOMPARE(field<QLineEdit>(open.page, "rxFrequency")->text(), QString("403.525000"));
    // Both unset frequencies are filled, RX at 403.525. 0xC0 0x01 0x04 is the same RX store
    // frequencyEntryRefusals sees for a fresh V6M channel.
    QCOMPARE(ModifiedFlag.load(), 0);
    // RX unset beside a TX stored with step code 2: RX gets its own step code
    // 3 and TX keeps 403.005 MHz.
    std::fill(r + kChRxFrequency, r + kChTxFrequency, 0);
    // TX is written with step code 2 alone. Reopening the same page must fill RX with its own step
    // code 3 (0x08 becomes 0x0B) and leave TX at 403.005.
    putBytes(r + kChTxFrequency, {0x75, 0x02, 0x59});
    r[kChStepCodes] = 0x08;
    // Calling initialUpdate again reloads the same page object from the changed bytes, without
    // building a new one.
    open.page.initialUpdate();
    QCOMPARE(int(r[kChStepCodes]), 0x0B);
    QCOMPARE(field<QLineEdit>(open.page, "rxFrequency")->text(), QString("403.525000"));
    QCOMPARE(field<QLineEdit>(open.page, "txFrequency")->text(), QString("403.005000"));
  }

  void digitalOpeningRepairs() {
    CodeplugImage = channelImage(Model::V6M, NewChannel::Digital);
    std::uint8_t* r = rec(1);
    r[kChScan] = 0x07;                // scan list 3 absent, auto scan
    r[kChRxGroupList] = 7;            // absent
    r[kChContact] = 6;                // free call slot
    r[kChStepCodes] = 0x0C;           // TX stored with step code 3
    std::fill(r + kChRxFrequency, r + kChTxFrequency, 0);
    OpenPage<DigitalChannelPage> open;
    // Call slot 6 is free and list 7 is absent, so both boxes show None. The scan byte, the group
    // list byte and the byte after it are all stored as 0.
    QCOMPARE(field<QComboBox>(open.page, "contactName")->currentText(), QString("None"));
    QCOMPARE(field<QComboBox>(open.page, "groupList")->currentText(), QString("None"));
    QCOMPARE(bytesAt(1, kChScan, 1), Bytes{0});
    QCOMPARE(bytesAt(1, kChRxGroupList, 2), (Bytes{0, 0}));
    QCOMPARE(bytesAt(1, kChRxFrequency, 3), (Bytes{0xC0, 0x01, 0x04}));
    // RX is filled at 403.525 with step code 3 beside TX's stored code 3, so the step codes go
    // from 0x0C to 0x0F.
    QCOMPARE(int(r[kChStepCodes]), 0x0F);
    QCOMPARE(ModifiedFlag.load(), 0);
    // channelImage writes only call 3, so the list holds None and that call.
    QCOMPARE(field<QComboBox>(open.page, "contactName")->count(), 2);   // "None", "Call3"
    choose(field<QComboBox>(open.page, "contactName"), "Call3");
    choose(field<QComboBox>(open.page, "groupList"), "List2");
    // The group list byte is followed by the contact byte. List2 stores 2 and Call3 stores 3.
    QCOMPARE(bytesAt(1, kChRxGroupList, 2), (Bytes{2, 3}));
  }

  // On a digital channel the mixed group starts hidden. The 0x07 in the analog-flags byte is what
  // ticking Mixed Channel rewrites.
  void digitalMixedChannelAndFields() {
    CodeplugImage = channelImage(Model::V6k, NewChannel::Digital);
    std::uint8_t* r = rec(1);
    r[kChAnalogFlags] = 0x07;
    OpenPage<DigitalChannelPage> open;
    auto* group = field<QGroupBox>(open.page, "mixedGroup");
    QVERIFY(group->isHidden());
    // Ticking Mixed Channel leaves 0x04 of the analog flags and sets the mixed byte to 0x07. The
    // group's analog fields then become live.
    field<QCheckBox>(open.page, "mixedChannel")->click();
    QCOMPARE(int(r[kChAnalogFlags]), 0x04);
    QCOMPARE(int(r[kChMixed]), 0x07);
    QVERIFY(group->isVisible());
    QVERIFY(!field<QCheckBox>(open.page, "companding")->isChecked());
    auto* type = field<QComboBox>(open.page, "rxSquelchType");
    // The same squelch store as on the analog page: DPL starts at 43 and code 754 stores 127.
    // Unmute Rule is enabled only while RX uses a squelch, so CSQ (0) disables it.
    choose(type, "DPL");
    QCOMPARE(int(r[kChRxSquelch]), 43);
    QVERIFY(field<QWidget>(open.page, "unmuteRule")->isEnabled());
    choose(field<QComboBox>(open.page, "rxDplCode"), "754");
    QCOMPARE(int(r[kChRxSquelch]), 127);
    choose(type, "CSQ");
    QCOMPARE(int(r[kChRxSquelch]), 0);
    QVERIFY(!field<QWidget>(open.page, "unmuteRule")->isEnabled());
    choose(field<QComboBox>(open.page, "admitCriteria"), "Polite to Carrier");
    // Admit criteria and Data Call Confirmed share one byte. The 0x02 bit is added without
    // touching the 0x30.
    QCOMPARE(int(r[kChDigitalOptions]), 0x30);
    field<QCheckBox>(open.page, "dataCallConfirmed")->click();
    QCOMPARE(int(r[kChDigitalOptions]), 0x32);
    // Unticking clears only the mixed byte. The analog flags keep 0x04.
    field<QCheckBox>(open.page, "mixedChannel")->click();
    QCOMPARE(int(r[kChMixed]), 0x00);
    QCOMPARE(int(r[kChAnalogFlags]), 0x04);
  }

  // Digital talkaround follows the channel codes the way analog talkaround follows frequencies and
  // tones.
  void digitalTalkaroundFollowsTheChannelCodes() {
    CodeplugImage = channelImage(Model::V6k, NewChannel::Digital);
    std::uint8_t* r = rec(1);
    r[kChTxChannelCode] = 63;
    r[kChScan] = 0x08;
    OpenPage<DigitalChannelPage> open;
    auto* talkaround = field<QCheckBox>(open.page, "allowTalkaround");
    // A TX code of 63 differs from RX's, so talkaround is enabled and ticked as stored.
    QVERIFY(talkaround->isEnabled() && talkaround->isChecked());
    // Stepping TX up to 64 ("Auto") disables talkaround, unticks it and clears the 0x08 bit.
    field<CStepEdit>(open.page, "txChannelCode")->upButton()->click();
    QCOMPARE(int(r[kChTxChannelCode]), 64);
    QVERIFY(!talkaround->isEnabled() && !talkaround->isChecked());
    QCOMPARE(int(r[kChScan]), 0x00);
    // An RX code of 5 differs from TX's again, so talkaround comes back enabled, but unticked.
    typeInto(field<CStepEdit>(open.page, "rxChannelCode")->edit(), "5");
    QVERIFY(talkaround->isEnabled());
    talkaround->click();
    // Copy sets TX to 5. Equal codes then disable talkaround and clear the bit ticked just before.
    open.page.copyButton()->click();
    QCOMPARE(int(r[kChTxChannelCode]), 5);
    QCOMPARE(field<CStepEdit>(open.page, "txChannelCode")->edit()->text(), QString("5"));
    QVERIFY(!talkaround->isEnabled() && !talkaround->isChecked());
    QCOMPARE(int(r[kChScan]), 0x00);
  }

  // The pages show what `keltra-cli show` prints for the same records.
  void pagesShowTheCodeplugTexts() {
    // Each channel gets fresh pages and is compared row by row with channelRows, which is what
    // `keltra-cli show` prints.
    for (int language : {0, 1}) {
      LanguageFlag = language;
      for (const ImageBytes& image : {makeSampleV6k(), makeSampleV6M()}) {
        for (int index = 0; index < static_cast<int>(kChannelCount); ++index) {
          CodeplugImage = image;
          if (!channelInUse(image, index)) continue;
          CurrentChannelNumber = index;
          // This test picks the page with channelKindOf on the 0-based index, while
          // pagesEnterAsApplyDoes uses channelIsAnalog on the 1-based number.
          const bool analog = channelKindOf(image, index) == kChKindAnalog;
          AnalogChannelPage analogPage;
          DigitalChannelPage digitalPage;
          ChannelPage& page = analog ? static_cast<ChannelPage&>(analogPage) : digitalPage;
          page.initialUpdate();
          // Rows are matched by English label at the same index. kRowFields holds English labels
          // only, and the translated rows are assumed to keep the same order.
          const auto englishRows = channelRows(image, index + 1, 0);
          const auto rows = channelRows(image, index + 1, language);
          int compared = 0;
          for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::string& value = rows[i].value;
            // Row 0 and rows that do not apply to the channel are not compared.
            if (value == kNotApplicable || i == 0) continue;
            for (const auto& [label, name] : kRowFields) {
              if (englishRows[i].label != label) continue;
              QString shown = shownText(field<QWidget>(page, name), language);
              if (std::string(name) == "bandwidth") shown += "KHz";
              QCOMPARE(shown, QString::fromStdString(value));
              ++compared;
            }
          }
          // At least 14 fields must match per channel, so a change in labels or names that skips
          // most rows fails instead of passing on nothing.
          QVERIFY(compared >= 14);
        }
      }
    }
  }

  // Any bytes at all: the pages open without a crash and change nothing
  // outside the record they show.
  void randomImagesOpenSafely() {
    // A fixed seed, so that a crashing image can be reproduced.
    std::mt19937 random(20260307);
    std::uniform_int_distribution<int> byte(0, 255);
    AnalogChannelPage analog;
    DigitalChannelPage digital;
    for (int round = 0; round < 1000; ++round) {
      for (auto& b : CodeplugImage) b = static_cast<std::uint8_t>(byte(random));
      // The values run from -2 to 17 and include numbers outside the channel range. The page and
      // channelNumberOf must map them to some record without writing outside it.
      CurrentChannelNumber = byte(random) % 20 - 2;   // a few outside 0..15 too
      LanguageFlag = round % 2;
      const ImageBytes before = CodeplugImage;
      // An odd round pairs the analog page with Chinese, and an even one pairs the digital page
      // with English.
      ChannelPage& page = round % 2 ? static_cast<ChannelPage&>(analog) : digital;
      page.initialUpdate();
      // The record actually loaded is found through channelNumberOf. Only that record's
      // kChannelSize bytes may differ afterwards.
      const std::size_t start = channelOffset(static_cast<std::size_t>(channelNumberOf(CurrentChannelNumber) - 1));
      for (std::size_t i = 0; i < kImageSize; ++i)
        if (i < start || i >= start + kChannelSize) QVERIFY2(CodeplugImage[i] == before[i], qPrintable(QString::number(i)));
    }
    // Checked once after all rounds. Opening never marks the codeplug modified, even when it
    // repairs random bytes.
    QCOMPARE(ModifiedFlag.load(), 0);
  }

  // Not a check: writes PNGs for a person to look at.
  void screenshots() {
    // Not a check: the test is skipped unless the variable names a folder.
    const QByteArray dir = qgetenv("KELTRA_SCREENSHOT_DIR");
    if (dir.isEmpty()) QSKIP("set KELTRA_SCREENSHOT_DIR to write the screenshots");
    struct Shot {
      const char* name;
      bool v6k;
      int index;
    } shots[] = {{"analog", true, 1}, {"analog-mixed", true, 0}, {"digital", true, 2}, {"digital-mixed", true, 5}};
    for (int language : {0, 1}) {
      LanguageFlag = language;
      for (const Shot& s : shots) {
        CodeplugImage = makeSampleV6k();
        // Only the "analog-mixed" shot changes record 1, which is index 0, to show a mixed channel
        // with a group list and both squelches set.
        if (std::string(s.name) == "analog-mixed") {
          rec(1)[kChMixed] = 0x07;
          rec(1)[kChRxGroupList] = 3;
          rec(1)[kChRxSquelch] = 50;
          rec(1)[kChTxSquelch] = 129;
        }
        CurrentChannelNumber = s.index;
        const bool analog = channelKindOf(CodeplugImage, s.index) == kChKindAnalog;
        // The page kind is known only at run time, so each shot builds its page on the heap.
        std::unique_ptr<ChannelPage> page;
        if (analog) page = std::make_unique<AnalogChannelPage>();
        else page = std::make_unique<DigitalChannelPage>();
        page->resize(900, 760);
        page->show();
        page->initialUpdate();
        // Lets the shown page lay out before grab, so the PNG holds the finished page.
        QCoreApplication::processEvents();
        const QString file = QString("%1/channel-%2-%3.png").arg(QString(dir), s.name, language ? "zh" : "en");
        QVERIFY(page->grab().save(file));
      }
    }
  }
};

// The moc include below is needed because the Q_OBJECT class is declared in this .cpp file.
KELTRA_TEST_MAIN(ChannelPagesTest)
#include "tst_channelpages.moc"
