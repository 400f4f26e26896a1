// The general settings page driven as a user would: typed entries, arrows,
// the no-limit value, greying, the commit-suppressed flag, the model rows,
// the S key and the standby dialog, each checked in the image bytes.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QToolButton>
#include <QtTest>

#include "GeneralSettingsPage.h"
#include "StandbyCurrentDialog.h"
#include "CodeplugPatch.h"
#include "CodeplugText.h"
#include "ModalAnswerer.h"
#include "NumericArrowBox.h"
#include "SampleCodeplugs.h"
#include "TestEnvironment.h"
#include "TitleBand.h"

namespace {
// The infinity sign, which a box shows in place of a number when its value is no limit.
const QString kInfinity(QChar(0x221E));

// Opens the page on a given image the way a user would meet it: shown, active and with no field
// focused.
struct Page {
  GeneralSettingsPage view;
  explicit Page(const ImageBytes& image) {
    CodeplugImage = image;
    view.resize(1000, 900);
    view.show();
    // Showing before initialUpdate means the page fills its fields while visible, as it does in
    // the program.
    view.initialUpdate();
    view.activateWindow();
    // Keyboard and focus tests need the window active, or focus changes and key clicks would not
    // reach the fields.
    QVERIFY(QTest::qWaitForWindowActive(&view));
    // Moves focus to the title band so no field starts out focused and a later focus loss is
    // caused only by the test.
    leave();
    // Cleared so each test sees only the changes it makes itself, not any marking caused by
    // opening or by the first focus move.
    ModifiedFlag = 0;
  }
  CNumericArrowBox* box(NumericField f) const { return view.numericBox(f); }
  // Focusing the title band takes focus from the field being edited, which is what makes the page
  // commit that field.
  void leave() { view.titleBand()->setFocus(Qt::MouseFocusReason); }
  // Selects the field's text, types over it and leaves the field.
  void type(QLineEdit* edit, const QString& text, bool enter = false) {
    edit->setFocus(Qt::MouseFocusReason);
    // Selecting first makes the typed keys replace the whole text instead of adding to it.
    edit->selectAll();
    // Typing an empty string sends no keys, so Backspace clears the selected text to enter an
    // empty value.
    if (text.isEmpty()) QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    if (enter) QTest::keyClick(edit, Qt::Key_Return);
    leave();
  }
  // Same as above for a numeric box, through the line edit it wraps.
  void type(NumericField f, const QString& text, bool enter = false) { type(box(f)->lineEdit(), text, enter); }
};

int byte(std::size_t offset) { return CodeplugImage[offset]; }
}  // namespace

class GeneralSettingsPageTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { resetProcessState("general"); }

  // Each byte set below is out of the range the page accepts; opening must store a repaired value
  // but leave the image unmarked.
  void openingRepairsWithoutMarkingModified() {
    ImageBytes image = makeSampleV6k();
    // With 0 here, opening writes 0xFE to 0x200 and 0x04 to 0x201.
    image[0x200] = 0;
    // 0x50 is 80 steps of ten seconds; the page stores 6 instead and shows 60.
    image[0x267] = 0x50;
    // 20 is repaired to 8, which the hang-time box shows as 4000, i.e. 500 ms per stored step.
    image[0x28C] = 20;
    image[0x296] = 0x0F;
    CodeplugImage = image;
    GeneralSettingsPage page;
    page.initialUpdate();
    QCOMPARE(byte(0x200), 0xFE);
    QCOMPARE(byte(0x201), 0x04);
    QCOMPARE(byte(0x267), 6);
    QCOMPARE(byte(0x28C), 8);
    QCOMPARE(byte(0x296), 0x02);
    QCOMPARE(page.numericBox(NumericField::AnalogTot)->lineEdit()->text(), QString("60"));
    QCOMPARE(page.numericBox(NumericField::GroupCallHangTime)->lineEdit()->text(), QString("4000"));
    QCOMPARE(int(ModifiedFlag), 0);
  }

  void totTypedEntriesAndNoLimit() {
    Page p(makeSampleV6k());
    // Kept to show that setting the time-out to no limit leaves the warning value stored.
    const int warning = byte(0x268);
    // 605 is not a multiple of the ten-second step, so it is refused and the box falls back to the
    // stored 60.
    p.type(NumericField::AnalogTot, "605");
    QCOMPARE(p.box(NumericField::AnalogTot)->lineEdit()->text(), QString("60"));
    QCOMPARE(byte(0x267), 6);
    QCOMPARE(int(ModifiedFlag), 1);   // a refused entry still counts as a commit
    // 0 is taken as no limit: the stored byte becomes 0 and the box shows the sign.
    p.type(NumericField::AnalogTot, "0");
    QCOMPARE(p.box(NumericField::AnalogTot)->lineEdit()->text(), kInfinity);
    QCOMPARE(byte(0x267), 0);
    // Bit 0x80 of 0x266 is clear while the time-out is no limit and set again once a number is
    // entered.
    QCOMPARE(byte(0x266) & 0x80, 0);
    // With no limit the warning box, its arrows and its label are all greyed.
    QVERIFY(!p.box(NumericField::AnalogTotWarning)->isEnabled());
    QVERIFY(!p.box(NumericField::AnalogTotWarning)->upButton()->isEnabled());
    QVERIFY(!p.view.numericLabel(NumericField::AnalogTotWarning)->isEnabled());
    QCOMPARE(byte(0x268), warning);
    // A digit typed over the sign replaces it.
    QLineEdit* edit = p.box(NumericField::AnalogTot)->lineEdit();
    // The caret is put after the sign without selecting it, so the test checks that typed digits
    // replace the sign rather than join it.
    edit->setFocus();
    edit->deselect();
    edit->end(false);
    QTest::keyClicks(edit, "3");
    QTest::keyClick(edit, Qt::Key_0);
    p.leave();
    // Stored in ten-second steps: 30 seconds becomes 3.
    QCOMPARE(edit->text(), QString("30"));
    QCOMPARE(byte(0x267), 3);
    QCOMPARE(byte(0x266) & 0x80, 0x80);
    QVERIFY(p.box(NumericField::AnalogTotWarning)->isEnabled());
  }

  void arrowsRunThroughNoLimit() {
    Page p(makeSampleV6k());
    CNumericArrowBox* tot = p.box(NumericField::AnalogTot);
    // 600 is the largest number the box holds, so one step up goes past it.
    p.type(NumericField::AnalogTot, "600");
    // A number gives no accessible description; only the sign gets one.
    QCOMPARE(tot->lineEdit()->accessibleDescription(), QString());
    QTest::mouseClick(tot->upButton(), Qt::LeftButton);
    QCOMPARE(tot->lineEdit()->text(), kInfinity);
    QCOMPARE(byte(0x267), 0);
    // The sign is read out as the word; a number held by the same box is
    // read out as the number alone.
    QCOMPARE(tot->lineEdit()->accessibleDescription(), QString("no limit"));
    // Down from no limit returns to the maximum, 600, stored as 60.
    QTest::mouseClick(tot->downButton(), Qt::LeftButton);
    QCOMPARE(tot->lineEdit()->text(), QString("600"));
    QCOMPARE(byte(0x267), 60);
    QCOMPARE(tot->lineEdit()->accessibleDescription(), QString());
    // Up from 600 gives no limit, and one more up wraps round to the smallest value, 10, stored as
    // 1.
    QTest::mouseClick(tot->upButton(), Qt::LeftButton);
    QTest::mouseClick(tot->upButton(), Qt::LeftButton);
    QCOMPARE(tot->lineEdit()->text(), QString("10"));
    QCOMPARE(byte(0x267), 1);
    // Call alert: 1200, up gives no limit; a typed 7 is refused.
    CNumericArrowBox* alert = p.box(NumericField::CallAlertDuration);
    // 1200 is the call alert's largest number; up from it stores 0, the no-limit value.
    p.type(NumericField::CallAlertDuration, "1200");
    QTest::mouseClick(alert->upButton(), Qt::LeftButton);
    QCOMPARE(byte(0x28E), 0);
    // 7 is refused, so the box keeps showing the sign it already held.
    p.type(NumericField::CallAlertDuration, "7");
    QCOMPARE(alert->lineEdit()->text(), kInfinity);
    // A plain field wraps: down from 0 gives 7000.
    p.type(NumericField::GroupCallHangTime, "0");
    // 0 ms is a number in a box without no limit.
    QCOMPARE(p.box(NumericField::GroupCallHangTime)->lineEdit()->text(), QString("0"));
    // Without a no-limit value, 0 is a plain number and gets no accessible description.
    QCOMPARE(p.box(NumericField::GroupCallHangTime)->lineEdit()->accessibleDescription(), QString());
    // Down from 0 wraps to 7000; at 500 ms per step the stored byte is 14.
    QTest::mouseClick(p.box(NumericField::GroupCallHangTime)->downButton(), Qt::LeftButton);
    QCOMPARE(byte(0x28C), 14);
    // An arrow click first commits the field being edited elsewhere.
    QLineEdit* data = p.box(NumericField::DataTot)->lineEdit();
    // The typed 40 is not committed yet, because focus has not left the field.
    data->setFocus();
    data->selectAll();
    QTest::keyClicks(data, "40");
    // Clicking the warning box's arrow commits the data time-out first, storing 40 seconds as 4.
    QTest::mouseClick(p.box(NumericField::DataTotWarning)->upButton(), Qt::LeftButton);
    QCOMPARE(byte(0x288), 4);
    // After the arrow click the focus is put on the title band, not on the clicked box.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(p.view.titleBand()));
  }

  // Up and Down step as the arrows do, Page Up and Page Down ten steps, and
  // the focus stays in the box; a typed value is committed first.
  void keysStepLikeTheArrows() {
    Page p(makeSampleV6k());
    CNumericArrowBox* tot = p.box(NumericField::AnalogTot);
    QLineEdit* edit = tot->lineEdit();
    // The value is committed before stepping, so the key steps start from a stored 590.
    p.type(NumericField::AnalogTot, "590");
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Up);
    QCOMPARE(edit->text(), QString("600"));
    // Same order as the arrows: 600 is the maximum, so the next step up gives no limit.
    QTest::keyClick(edit, Qt::Key_Up);   // past the maximum: no limit
    QCOMPARE(edit->text(), kInfinity);
    QCOMPARE(byte(0x267), 0);
    QTest::keyClick(edit, Qt::Key_Down);
    QCOMPARE(edit->text(), QString("600"));
    // Page Down moves ten steps of ten seconds: 600 becomes 500, stored as 50.
    QTest::keyClick(edit, Qt::Key_PageDown);
    QCOMPARE(edit->text(), QString("500"));
    QCOMPARE(byte(0x267), 50);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(edit));
    // Typed, then Up: the typed value is the one stepped from.
    edit->selectAll();
    // The text is not committed by focus loss here; the Up key commits 120 and steps from it to
    // 130.
    QTest::keyClicks(edit, "120");
    QTest::keyClick(edit, Qt::Key_Up);
    QCOMPARE(edit->text(), QString("130"));
    QCOMPARE(byte(0x267), 13);
    // Ten steps up from 130 gives 230, stored as 23.
    QTest::keyClick(edit, Qt::Key_PageUp);
    QCOMPARE(edit->text(), QString("230"));
    QCOMPARE(byte(0x267), 23);
  }

  void commitSuppressedFlagAndReads() {
    Page p(makeSampleV6k());
    // Leaving a field without typing commits nothing after opening.
    p.box(NumericField::VoiceCallTot)->lineEdit()->setFocus();
    p.leave();
    QCOMPARE(int(ModifiedFlag), 0);
    // Enter commits; leaving afterwards does not commit again.
    p.type(NumericField::VoiceCallTot, "120", true);
    QCOMPARE(byte(0x287), 12);
    QCOMPARE(int(ModifiedFlag), 1);
    QVERIFY(p.view.commitSuppressed());
    // Cleared to show that a second focus loss does not mark the image again.
    ModifiedFlag = 0;
    p.box(NumericField::VoiceCallTot)->lineEdit()->setFocus();
    p.leave();
    QCOMPARE(int(ModifiedFlag), 0);
    // While a read is pending, leaving a guarded field commits nothing.
    QLineEdit* edit = p.box(NumericField::DataTot)->lineEdit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "50");
    // A pending read makes the page skip the commit on focus loss; the typed 50 is dropped and the
    // stored 12 stays.
    TransferKind = kTransferRead;
    p.leave();
    // Restored at once so the transfer state does not leak into the rest of the test.
    TransferKind = kTransferNone;
    QCOMPARE(byte(0x288), 12);
    QCOMPARE(int(ModifiedFlag), 0);
    // Unguarded fields commit on every focus loss, and mark only a change.
    p.box(NumericField::PreambleDuration)->lineEdit()->setFocus();
    p.leave();
    QCOMPARE(int(ModifiedFlag), 0);
    // 5090 gives the byte the sample already holds, 25, so nothing changes and the image is not
    // marked.
    p.type(NumericField::PreambleDuration, "5090");
    QCOMPARE(byte(0x28B), 25);
    QCOMPARE(int(ModifiedFlag), 0);
    // 5100 stores 255; this time the byte changes, so the image is marked.
    p.type(NumericField::PreambleDuration, "5100");
    QCOMPARE(byte(0x28B), 255);
    QCOMPARE(int(ModifiedFlag), 1);
  }

  void userTonesRadioIdAndPassword() {
    Page p(makeSampleV6k());
    // The tone is stored as a 16-bit little-endian number of tenths of a hertz: 88.5 Hz gives 885.
    p.type(p.view.tplEdit(1), "88.5");
    QCOMPARE(byte(0x262) | byte(0x263) << 8, 885);
    QCOMPARE(int(ModifiedFlag), 1);
    ModifiedFlag = 0;
    // 66.9 is below the accepted range and 255.1 above it; both are refused, the box shows the
    // last stored value again and the image is not marked.
    for (const char* refused : {"66.9", "255.1"}) {
      p.type(p.view.tplEdit(1), refused);
      QCOMPARE(p.view.tplEdit(1)->text(), QString("88.5"));
      QCOMPARE(byte(0x262) | byte(0x263) << 8, 885);
    }
    QCOMPARE(int(ModifiedFlag), 0);
    // Unlike tone 2, tone 1 is checked at two places in the image, each holding its own 16-bit
    // value.
    p.type(p.view.tplEdit(0), "255.0");
    QCOMPARE(byte(0x272) | byte(0x273) << 8, 545);
    QCOMPARE(byte(0x274) | byte(0x275) << 8, 9840);

    // Leading zeros are taken and dropped from the shown text.
    p.type(p.view.radioIdEdit(), "0012");
    QCOMPARE(p.view.radioIdEdit()->text(), QString("12"));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(&CodeplugImage[0x280]), 4), QByteArray("\x00\x00\x01\x20", 4));
    // 0 and an empty entry are refused: the shown ID and the four stored bytes stay as before.
    for (const char* refused : {"0", ""}) {
      p.type(p.view.radioIdEdit(), refused);
      QCOMPARE(p.view.radioIdEdit()->text(), QString("12"));
      QCOMPARE(QByteArray(reinterpret_cast<const char*>(&CodeplugImage[0x280]), 4), QByteArray("\x00\x00\x01\x20", 4));
    }

    // The password fills eight bytes, padded with zero bytes after the typed characters; an empty
    // entry zeroes all eight.
    p.type(p.view.passwordEdit(), "abcd");
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(&CodeplugImage[0x207]), 8), QByteArray("abcd\0\0\0\0", 8));
    p.type(p.view.passwordEdit(), "");
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(&CodeplugImage[0x207]), 8), QByteArray(8, '\0'));
  }

  // Keys typed into a box and Tab to leave it store what the same value
  // gives as an `apply` row, or are refused by both.
  void typedKeysAndApplyRowGiveTheSameBytes_data() {
    // Each row names the field to type into, the keys typed, an apply row giving the same value,
    // and whether both accept it.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("patch");
    QTest::addColumn<bool>("taken");
    const QString analog = "[Analog Settings]\n", digital = "[Digital Settings]\n";
    QTest::newRow("tone") << "tpl1" << "100.5" << analog + "User Defined TPL 1 (Hz) = 100.5" << true;
    // Rows marked false must leave the image unchanged and make the patch report errors.
    QTest::newRow("tone, two points") << "tpl2" << "100.." << analog + "User Defined TPL 2 (Hz) = 100.." << false;
    QTest::newRow("tone, too low") << "tpl3" << "66.9" << analog + "User Defined TPL 3 (Hz) = 66.9" << false;
    QTest::newRow("radio id") << "radioId" << "0012345" << digital + "Radio ID = 0012345" << true;
    QTest::newRow("radio id 0") << "radioId" << "0" << digital + "Radio ID = 0" << false;
    QTest::newRow("time-out") << "tot" << "120" << analog + "Analog TOT (sec) = 120" << true;
    // 0 is the no-limit value for the time-out, so it is taken, unlike 125, which is off the
    // ten-second step.
    QTest::newRow("time-out, no limit") << "tot" << "0" << analog + "Analog TOT (sec) = 0" << true;
    QTest::newRow("time-out, off its step") << "tot" << "125" << analog + "Analog TOT (sec) = 125" << false;
    QTest::newRow("preamble") << "preamble" << "5100" << digital + "Extended Preamble Duration (msec) = 5100" << true;
  }
  void typedKeysAndApplyRowGiveTheSameBytes() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, patch);
    QFETCH(bool, taken);
    Page p(makeSampleV6k());
    const ImageBytes opened = CodeplugImage;
    // Rows not matched by any earlier name use the preamble duration box.
    QLineEdit* edit = box == "tpl1"      ? p.view.tplEdit(0)
                    : box == "tpl2"      ? p.view.tplEdit(1)
                    : box == "tpl3"      ? p.view.tplEdit(2)
                    : box == "radioId"   ? p.view.radioIdEdit()
                    : box == "tot"       ? p.box(NumericField::AnalogTot)->lineEdit()
                                         : p.box(NumericField::PreambleDuration)->lineEdit();
    // Tab focus reason and a Tab key to leave reproduce a keyboard user; the commit happens on
    // that focus loss.
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    QTest::keyClick(edit, Qt::Key_Tab);
    QVERIFY(!edit->hasFocus());

    // The same value applied to a copy of the opened image must give exactly the bytes the page
    // stored.
    ImageBytes patched = opened;
    const PatchResult applied = applyCodeplugPatch(patched, patch.toStdString() + "\n", PatchOptions{});
    QCOMPARE(applied.errors.empty(), taken);
    QVERIFY(CodeplugImage == patched);
    // Each taken row's value must differ from the sample's, otherwise a correct commit would leave
    // the image equal to the opened one.
    QCOMPARE(CodeplugImage != opened, taken);
  }

  void modelRowsAndTones() {
    ImageBytes image = makeSampleV6M();
    // Odd values in bytes that only the hidden rows use; opening must leave them as they are.
    image[0x250] = 0x7E;
    image[0x2A7] = 0x33;
    Page p(image);
    // The V6M image hides the microphone sensitivity and RX equalizer rows together with their
    // labels.
    QVERIFY(p.view.micSensitivityList()->isHidden());
    QVERIFY(p.view.micSensitivityLabel()->isHidden());
    QVERIFY(p.view.rxEqualizerList()->isHidden());
    QVERIFY(p.view.rxEqualizerLabel()->isHidden());
    QCOMPARE(byte(0x250), 0x7E);
    QCOMPARE(byte(0x2A7), 0x33);

    // V6M sample: all tones disabled; unchecking enables, checking greys again.
    QCheckBox* disabled = p.view.checkBox(settingsField(GeneralField::DisabledAllTones));
    QVERIFY(disabled->isChecked());
    QVERIFY(!p.view.checkBox(settingsField(GeneralField::LowBatteryAlertTone))->isEnabled());
    QVERIFY(!p.view.talkPermitToneList()->isEnabled());
    QVERIFY(!p.view.numericBox(NumericField::CallAlertDuration)->isEnabled());
    // Saved to show that enabling and disabling the tones greys controls but writes none of their
    // bytes.
    const int tones = byte(0x210), decode = byte(0x284), alert = byte(0x28E);
    // The click lands on the check box's indicator, 8 pixels from its left edge, so it toggles the
    // box.
    QTest::mouseClick(disabled, Qt::LeftButton, {}, QPoint(8, disabled->height() / 2));
    // Bit 0x04 of 0x217 holds the disabled-all-tones setting.
    QCOMPARE(byte(0x217) & 0x04, 0);
    QVERIFY(p.view.checkBox(settingsField(DigitalField::ChannelFreeIndicationTone))->isEnabled());
    QVERIFY(p.view.talkPermitToneLabel()->isEnabled());
    QTest::mouseClick(disabled, Qt::LeftButton, {}, QPoint(8, disabled->height() / 2));
    QCOMPARE(byte(0x217) & 0x04, 0x04);
    QVERIFY(!p.view.checkBox(settingsField(DigitalField::ChannelFreeIndicationTone))->isEnabled());
    QCOMPARE(byte(0x210), tones);
    QCOMPARE(byte(0x284), decode);
    QCOMPARE(byte(0x28E), alert);
    QCOMPARE(int(ModifiedFlag), 1);

    // Lists store on selection and keep the other bits.
    image = makeSampleV6k();
    // Bits set beforehand; the list must change only its own bits, so 0x60 survives each
    // selection.
    image[0x285] = 0x60;
    Page k(image);
    QVERIFY(k.view.rxEqualizerList()->isVisible());
    k.view.digitalSaverList()->setFocus();
    QTest::keyClick(k.view.digitalSaverList(), Qt::Key_Down);   // Off -> 160 ms
    QTest::keyClick(k.view.digitalSaverList(), Qt::Key_Down);   // 240 ms
    // Two steps down from Off gives 240 ms, stored as 0x73 with the preset bits kept.
    QCOMPARE(byte(0x285), 0x73);
    // Home returns to Off, stored as 0x63.
    QTest::keyClick(k.view.digitalSaverList(), Qt::Key_Home);
    QCOMPARE(byte(0x285), 0x63);
  }

  void sKeyOpensTheStandbyDialogFromItsPlaces_data() {
    // Each row names where focus sits when S is pressed and whether the standby dialog must open
    // from there.
    QTest::addColumn<QString>("place");
    QTest::addColumn<bool>("opens");
    QTest::newRow("title") << "title" << true;
    QTest::newRow("page") << "page" << true;
    QTest::newRow("Digital Battery Saver") << "digitalSaver" << true;
    QTest::newRow("RX Equalizer") << "rxEqualizer" << true;
    QTest::newRow("Noise Suppressor") << "noise" << true;
    QTest::newRow("after an arrow click") << "arrow" << true;
    QTest::newRow("Battery Type list") << "batteryType" << false;
    QTest::newRow("Individual Calls") << "individual" << false;
    QTest::newRow("TOT text box") << "tot" << false;
    // Text boxes and some lists keep the S key for themselves, so no dialog opens from them.
    QTest::newRow("password") << "password" << false;
  }
  void sKeyOpensTheStandbyDialogFromItsPlaces() {
    QFETCH(QString, place);
    QFETCH(bool, opens);
    Page p(makeSampleV6k());
    QWidget* target = nullptr;
    if (place == "title") target = p.view.titleBand();
    if (place == "page") target = &p.view;
    if (place == "digitalSaver") target = p.view.digitalSaverList();
    if (place == "rxEqualizer") target = p.view.rxEqualizerList();
    if (place == "noise") target = p.view.checkBox(settingsField(DigitalField::NoiseSuppressor));
    if (place == "batteryType") target = p.view.batteryTypeList();
    if (place == "individual") target = p.view.checkBox(settingsField(DigitalField::IndividualCalls));
    if (place == "tot") target = p.box(NumericField::AnalogTot)->lineEdit();
    if (place == "password") target = p.view.passwordEdit();
    // For this row focus is wherever an arrow click leaves it, which is the title band.
    if (place == "arrow") {
      QTest::mouseClick(p.box(NumericField::AnalogTotWarning)->upButton(), Qt::LeftButton);
      target = QApplication::focusWidget();
    } else {
      target->setFocus(Qt::OtherFocusReason);
    }
    QVERIFY(target);
    const int before = byte(0x213);
    ModalAnswerer answers;
    int opened = 0;
    // Only the opening rows register an answer; for the rest, any dialog that appears would be
    // reported as a failure.
    if (opens) answers.widget("StandbyCurrentDialog", [&opened](QWidget* w) { ++opened; static_cast<QDialog*>(w)->accept(); });
    QTest::keyClick(target, Qt::Key_S);
    // Without a dialog there is nothing to wait for, so a short wait gives a wrongly opened dialog
    // time to appear.
    QTest::qWait(opens ? 0 : 200);
    QVERIFY2(answers.done() && answers.failures().isEmpty(), qPrintable(answers.report()));
    QCOMPARE(opened, opens ? 1 : 0);
    // Pressing S must store nothing at 0x213.
    QCOMPARE(byte(0x213), before);
  }

  void standbyDialogLeavesTheModifiedFlagAlone() {
    for (int language : {0, 1}) {
      LanguageFlag = language;
      CodeplugImage = makeSampleV6k();
      // Bit 0x80 is clear, so the dialog opens with its box unchecked.
      CodeplugImage[0x217] = 0x0F;
      ModifiedFlag = 0;
      StandbyCurrentDialog dialog;
      dialog.show();
      QVERIFY(QTest::qWaitForWindowExposed(&dialog));
      QVERIFY(!dialog.checkBox()->isChecked());
      const QPoint kIndicator(8, dialog.checkBox()->height() / 2);
      // Each click stores bit 0x80 of 0x217 at once, without waiting for the dialog to close.
      QTest::mouseClick(dialog.checkBox(), Qt::LeftButton, {}, kIndicator);
      QCOMPARE(byte(0x217), 0x8F);
      QTest::mouseClick(dialog.checkBox(), Qt::LeftButton, {}, kIndicator);
      QCOMPARE(byte(0x217), 0x0F);
      QTest::mouseClick(dialog.checkBox(), Qt::LeftButton, {}, kIndicator);
      QTest::keyClick(&dialog, Qt::Key_Return);
      QVERIFY(!dialog.isVisible());
      QCOMPARE(byte(0x217), 0x8F);
      // Neither toggling nor closing the dialog marks the image.
      QCOMPARE(int(ModifiedFlag), 0);
      QCOMPARE(dialog.windowTitle(), language ? QString::fromUtf8("待机电流优化") : QString("Optimization of Standby Current"));
      // A new dialog reads the stored bit, so it opens checked.
      StandbyCurrentDialog again;
      QVERIFY(again.checkBox()->isChecked());
    }
  }

  // The page and `keltra-cli show` show the same texts.
  void pageTextsEqualTheShownCodeplug() {
    for (int language : {0, 1}) {
      for (const ImageBytes& image : {makeSampleV6k(), makeSampleV6M()}) {
        LanguageFlag = language;
        CodeplugImage = image;
        GeneralSettingsPage page;
        page.initialUpdate();
        QMap<QString, QString> shown;
        // Maps each shown label to its value; labels are unique enough that the last value for a
        // label is the one compared.
        for (const TextSection& s : codeplugText(image, language))
          for (const TextRow& r : s.rows) shown[QString::fromStdString(r.label)] = QString::fromStdString(r.value);
        // Picks the row by its label in the current language.
        const auto row = [&](const char* en, const char* zh) { return shown.value(QString::fromUtf8(language ? zh : en)); };
        QCOMPARE(page.batteryTypeList()->currentText(), row("Battery Type", "电池类型"));
        QCOMPARE(page.talkPermitToneList()->currentText(), row("Talk Permit Tone", "通话许可音"));
        QCOMPARE(page.analogSaverList()->currentText(), row("Analog Battery Saver", "模拟电池节能器"));
        QCOMPARE(page.digitalSaverList()->currentText(), row("Digital Battery Saver", "数字电池节能器"));
        QCOMPARE(page.radioIdEdit()->text(), row("Radio ID", "对讲机ID"));
        QCOMPARE(page.tplEdit(2)->text(), row("User Defined TPL 3 (Hz)", "用户定义的音调私线 3 (Hz)"));
        QCOMPARE(page.numericBox(NumericField::AnalogTot)->lineEdit()->text(), row("Analog TOT (sec)", "模拟 TOT (sec)"));
        QCOMPARE(page.numericBox(NumericField::DataTotWarning)->lineEdit()->text(),
                 row("Data Time Out Timer (sec)", "数据超时警告计时器 (sec)"));
        QCOMPARE(page.numericBox(NumericField::CallAlertDuration)->lineEdit()->text(),
                 row("Call Alert Tone Duration (sec)", "呼叫提示音持续时间 (sec)"));
        QCOMPARE(page.numericBox(NumericField::IndividualCallHangTime)->lineEdit()->text(),
                 row("Individaul Call Hang Time (msec)", "单呼闲置时间 (msec)"));
        // The check box holds a state, so it is compared with whether the shown value is the
        // enabled text.
        QCOMPARE(page.checkBox(settingsField(DigitalField::NoiseSuppressor))->isChecked(),
                 row("Noise Suppressor", "噪音抑制器") == QString::fromUtf8(language ? "启用" : "Enabled"));
      }
    }
  }
};

KELTRA_TEST_MAIN(GeneralSettingsPageTest)
#include "tst_generalsettingspage.moc"
