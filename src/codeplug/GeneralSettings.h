// The rules of the general settings page, without any window, beside its
// fields' declarations (RadioSettingsFields.h): how the page treats its
// numbers with arrows, the load-time repairs, the user-defined tones'
// coefficients and the password.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "BiText.h"
#include "CodeplugImage.h"
#include "NumericRange.h"
#include "RadioSettingsFields.h"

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

// How the page treats each of its numbers with arrows; the field itself
// (label, range, place) is its declaration.
struct NumericFieldRule {
  NumericField id;
  const FieldDeclaration* field;
  int repairAbove;              // a stored byte above this is replaced on load; -1: no repair
  int repairTo;
  bool guarded;                 // leaving the field commits only after a key was typed
  bool markOnlyWhenChanged;     // MarkModified only when the stored byte changed
  int warningOf;                // for a time-out: the index of its warning timer, else -1
};

const std::array<NumericFieldRule, kNumericFieldCount>& numericFields();
const NumericFieldRule& numericField(NumericField id);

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

// ---- Password ----

// Copies up to 8 bytes to 0x207 and zeroes the rest.
void storePassword(ImageBytes& image, const std::string& bytes);

// A check box as the report shows it: "Enabled" / "Disabled".
std::string checkText(bool on, int language);
