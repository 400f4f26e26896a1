// The rules of the general settings page, without any window: the numeric
// fields as one table of ranges and steps with their storage, the load-time
// repairs, the user-defined tones with their coefficients, the Radio ID, the
// battery savers, the lists and their texts. The page, the report and
// `keltra-cli show` all use these functions.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "BiText.h"
#include "CodeplugImage.h"
#include "NumericRange.h"

// ---- Numeric fields with arrows ----

enum class NumericField {
  AnalogTot,
  AnalogTotWarning,
  VoiceCallTot,
  VoiceCallTotWarning,
  DataTot,
  DataTotWarning,
  CallAlertDuration,
  GroupCallHangTime,
  IndividualCallHangTime,
  AnalogHangTime,
  PreambleDuration,
};
constexpr int kNumericFieldCount = 11;

struct NumericFieldRule {
  NumericField id;
  BiText label;                 // the page's label
  NumericRange range;           // in shown units
  std::size_t offset;           // the stored byte: shown value / scale
  int scale;
  std::size_t activeOffset;     // byte of the "time-out active" bit, with activeMask
  unsigned activeMask;          // 0: no active bit
  int repairAbove;              // a stored byte above this is replaced on load; -1: no repair
  int repairTo;
  bool guarded;                 // leaving the field commits only after a key was typed
  bool markOnlyWhenChanged;     // MarkModified only when the stored byte changed
  int warningOf;                // for a time-out: the index of its warning timer, else -1
};

const std::array<NumericFieldRule, kNumericFieldCount>& numericFields();
const NumericFieldRule& numericField(NumericField id);

// The shown value of a field: the stored byte times the scale.
int numericValue(const ImageBytes& image, const NumericFieldRule& rule);
// Stores a value (on the field's grid) and its active bit, if any.
void storeNumeric(ImageBytes& image, const NumericFieldRule& rule, int value);

// ---- Opening the page ----

// Everything the page writes when it opens: the block length word and the
// load-time repairs of out-of-range bytes (time-outs, hang times, the call
// alert duration and the hidden data-transfer fields). Never marks modified.
void openGeneralSettings(ImageBytes& image);

// ---- User-defined tones (TPL 1..3) ----

struct TplValues {
  std::uint16_t word;   // frequency in 0.1 Hz, truncated
  std::uint16_t c1;
  std::uint16_t c2;
};
// The stored word and the two coefficients of a frequency in Hz.
TplValues tplValues(double hz);
// A typed frequency in Hz (digits with one optional point, read without the
// locale), or nothing when refused: empty, 0, below 67.0, above 255.0.
std::optional<double> parseTpl(const std::string& text);
// Stores the word and both coefficients of user tone 0..2.
void storeTpl(ImageBytes& image, int tone, double hz);
// The stored word / 10 with one decimal ("88.5").
std::string tplText(const ImageBytes& image, int tone);

// ---- Radio ID ----

// The seven BCD nibbles as text without leading zeros; all zeros give "".
// A nibble above 9 is shown as its hexadecimal digit.
std::string radioIdText(const ImageBytes& image);
// A committed text: stores the digits right-aligned and returns the text to
// show (without leading zeros), or nothing when the text is empty or reads
// as 0 (the last accepted text is then shown again).
std::optional<std::string> commitRadioId(ImageBytes& image, const std::string& text);

// ---- Password ----

// Copies up to 8 bytes to 0x207 and zeroes the rest.
void storePassword(ImageBytes& image, const std::string& bytes);

// ---- Lists ----

// Each list's entries and the position the image selects (-1: no selection).
const std::vector<BiText>& batteryTypeItems();        // 0x210 bits 4-5
const std::vector<BiText>& talkPermitToneItems();     // 0x210 bits 2-3
const std::vector<BiText>& analogSaverItems();        // Off, Normal, Enhanced
const std::vector<BiText>& digitalSaverItems();       // Off, 160 ms .. 1200 ms
const std::vector<BiText>& rxEqualizerItems();
const std::vector<BiText>& micSensitivityItems();     // "-3" .. "3"

int batteryTypePosition(const ImageBytes& image);     // -1 for codes 2 and 3
void storeBatteryType(ImageBytes& image, int position);
int talkPermitTonePosition(const ImageBytes& image);
void storeTalkPermitTone(ImageBytes& image, int position);
int analogSaverPosition(const ImageBytes& image);
void storeAnalogSaver(ImageBytes& image, int position);
int digitalSaverPosition(const ImageBytes& image);    // -1 for interval 0
void storeDigitalSaver(ImageBytes& image, int position);
int micSensitivityPosition(const ImageBytes& image);  // -1 outside -3..3
void storeMicSensitivity(ImageBytes& image, int position);
int rxEqualizerPosition(const ImageBytes& image);     // above 2 shows "Normal"
void storeRxEqualizer(ImageBytes& image, int position);

// ---- Check boxes ----

struct CheckField {
  BiText label;        // the page's label (with its trailing spaces)
  std::size_t offset;
  unsigned mask;
};
namespace Checks {
extern const CheckField kChannelAnnouncement, kVoiceAnnouncement, kQuickKeyOverride, kLowBatteryAlertTone,
    kDisabledAllTones, kIndividualCalls, kRadioEnableDisableDecode, kRadioCheckDecode, kRemoteMonitorDecode,
    kChannelFreeIndicationTone, kNoiseSuppressor;
// The standby-current option; its own dialog edits it, and changing it does
// not count as an unsaved change.
extern const CheckField kStandbyCurrentOff;
}
bool checkValue(const ImageBytes& image, const CheckField& field);
void storeCheck(ImageBytes& image, const CheckField& field, bool on);

// The text of a list position for the report and `show` ("" for none).
std::string listText(const std::vector<BiText>& items, int position, int language);
// A check box as the report shows it: "Enabled" / "Disabled".
std::string checkText(bool on, int language);
