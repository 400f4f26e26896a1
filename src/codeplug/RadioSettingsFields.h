// The radio-wide settings, each field declared once (FieldDeclaration.h):
// the General, Analog and Digital Settings sections of `show` (one page,
// General Settings) and the scan settings (the Scan page). `show` rows, the
// `apply` rows and the pages' controls are taken from these tables; their
// one record, 0, is the image itself.
#pragma once
#include <optional>
#include <string>

#include "FieldDeclaration.h"

// The fields of each table, in `show` order.
enum class GeneralField {
  BatteryType,
  ChannelAnnouncement,
  VoiceAnnouncement,
  QuickKeyOverride,
  LowBatteryAlertTone,
  DisabledAllTones,
  TalkPermitTone,
  MicSensitivity,      // the V6k's only
  StandbyCurrentOff,   // its own dialog edits it
};
enum class AnalogField { BatterySaver, Tot, TotWarning, Tpl1, Tpl2, Tpl3 };
enum class DigitalField {
  RadioId,
  IndividualCalls,
  RadioEnableDisableDecode,
  RadioCheckDecode,
  RemoteMonitorDecode,
  BatterySaver,
  VoiceCallTot,
  VoiceCallTotWarning,
  DataTot,
  DataTotWarning,
  ChannelFreeIndicationTone,
  CallAlertDuration,
  GroupCallHangTime,
  IndividualCallHangTime,
  AnalogHangTime,
  PreambleDuration,
  NoiseSuppressor,
  RxEqualizer,   // the V6k's only
};
enum class ScanField { Talkback, DigitalHangTime, AnalogHangTime, PriorityInterval };

const FieldTable& generalSettingsFields();
const FieldTable& analogSettingsFields();
const FieldTable& digitalSettingsFields();
const FieldTable& scanSettingsFields();

const FieldDeclaration& settingsField(GeneralField field);
const FieldDeclaration& settingsField(AnalogField field);
const FieldDeclaration& settingsField(DigitalField field);
const FieldDeclaration& settingsField(ScanField field);
// User-defined tone 0..2 (TPL 1..3).
const FieldDeclaration& userToneField(int tone);

// A check box (0/1) or a number (in shown units, 0 for no limit) entered
// through the field's rule, as a page's control gives it. fieldValue reads
// them back so.
RowEntry enterSetting(const FieldDeclaration& field, ImageBytes& image, int value);

// ---- Codings other programs share ----

// The Radio ID: its seven BCD digits as text without leading zeros (all
// zeros give "", a nibble above 9 shows as its hexadecimal digit).
std::string radioIdText(const ImageBytes& image);
// A text of digits stored right-aligned; the text shown after (without
// leading zeros), or nothing when it is empty or reads as 0 (nothing is
// stored). Takes the leading digits of the text, at most seven.
std::optional<std::string> commitRadioId(ImageBytes& image, const std::string& text);
// User tone 0..2: its word and both coefficients for a frequency in Hz.
void storeTpl(ImageBytes& image, int tone, double hz);
// The stored word / 10 with one decimal ("88.5").
std::string tplText(const ImageBytes& image, int tone);
