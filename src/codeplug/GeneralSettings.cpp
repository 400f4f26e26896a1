/*
 * Holds the general settings page's rules over the image bytes. A static table maps each arrowed
 * number to its field declaration, load repair, commit behaviour and warning timer. The open step
 * writes the block length and clamps out-of-range stored values, including hidden data-transfer
 * words. Helpers compute the coefficients of a user-defined tone, parse a typed tone frequency,
 * write the password and word check boxes for the report.
 */
#include "GeneralSettings.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr int kNone = -1;
using A = AnalogField;
using D = DigitalField;

// The page's numbers: their repairs on load, whether leaving commits only
// after a key, whether an unchanged entry counts as a change, and each
// time-out's warning timer.
std::array<NumericFieldRule, kNumericFieldCount> makeNumericFields() {
  // clang-format off
  return {{
    {NumericField::AnalogTot, &settingsField(A::Tot), 60, 6, true, false, 1},
    {NumericField::AnalogTotWarning, &settingsField(A::TotWarning), kNone, 0, true, false, kNone},
    {NumericField::VoiceCallTot, &settingsField(D::VoiceCallTot), 60, 6, true, false, 3},
    {NumericField::VoiceCallTotWarning, &settingsField(D::VoiceCallTotWarning), kNone, 0, true, false, kNone},
    {NumericField::DataTot, &settingsField(D::DataTot), 60, 6, true, false, 5},
    {NumericField::DataTotWarning, &settingsField(D::DataTotWarning), kNone, 0, true, false, kNone},
    {NumericField::CallAlertDuration, &settingsField(D::CallAlertDuration), 240, 0, true, false, kNone},
    {NumericField::GroupCallHangTime, &settingsField(D::GroupCallHangTime), 14, 8, true, false, kNone},
    {NumericField::IndividualCallHangTime, &settingsField(D::IndividualCallHangTime), 14, 8, true, false, kNone},
    {NumericField::AnalogHangTime, &settingsField(D::AnalogHangTime), kNone, 0, false, true, kNone},
    {NumericField::PreambleDuration, &settingsField(D::PreambleDuration), kNone, 0, false, true, kNone},
  }};
  // clang-format on
}

// Hidden data-transfer fields: a word above `limit` is replaced by `value`.
struct WordRepair {
  std::size_t offset;
  unsigned limit;
  unsigned value;
};
constexpr WordRepair kWordRepairs[] = {
    {kMaxAckRxWait, 600, 30},
    {kAckTxDelay, 600, 5},
    {kDataModulationDelay, 6000, 400},
};
constexpr unsigned kTxWaitTimeMask = 0x07;
constexpr unsigned kTxWaitTimeLast = 4;
constexpr std::uint8_t kTxWaitTimeRepair = 2;

}  // namespace

const std::array<NumericFieldRule, kNumericFieldCount>& numericFields() {
  // The table is built once, on the first call, and later calls return the same array.
  static const std::array<NumericFieldRule, kNumericFieldCount> rules = makeNumericFields();
  return rules;
}

// Indexes the table by the enum's value, so the entries in makeNumericFields must stay in the
// enum's order.
const NumericFieldRule& numericField(NumericField id) { return numericFields()[static_cast<std::size_t>(id)]; }

void openGeneralSettings(ImageBytes& image) {
  writeWord(image, kSettingsBlockLength, kSettingsBlockLengthValue);
  for (const NumericFieldRule& rule : numericFields())
    if (rule.repairAbove >= 0 && readPlace(*rule.field, image, 0) > static_cast<unsigned>(rule.repairAbove))
      writePlace(*rule.field, image, 0, static_cast<unsigned>(rule.repairTo));
  // Only the low three bits are tested, but the whole byte is overwritten. A value of 5..7 in
  // those bits becomes 2 and clears the upper bits.
  if ((image[kTxWaitTime] & kTxWaitTimeMask) > kTxWaitTimeLast) image[kTxWaitTime] = kTxWaitTimeRepair;
  for (const WordRepair& r : kWordRepairs)
    if (readWord(image, r.offset) > r.limit) writeWord(image, r.offset, static_cast<std::uint16_t>(r.value));
}

// ---- User-defined tones ----

TplValues tplValues(double hz) {
  // Adds 0.5 and truncates, which rounds the non-negative coefficients to the nearest integer.
  const auto round = [](double x) { return static_cast<std::uint16_t>(static_cast<long>(x + 0.5)); };
  const double theta = 2.0 * hz / 1909.9;
  TplValues v;
  // Truncates to tenths of a hertz: 88.59 Hz is stored as 885.
  v.word = static_cast<std::uint16_t>(static_cast<long>(hz * 10.0));
  v.c1 = round(2048.0 * std::sqrt(1.999 * (1.0 - std::cos(theta))));
  v.c2 = round(1048576.0 - 2047.0 * 512.0 * std::cos(hz / 1909.9));
  return v;
}

std::optional<double> parseTpl(const std::string& text) {
  // The leading decimal number: digits, then a point and more digits.
  double value = 0;
  double scale = 0;   // 0 before the point, then 0.1, 0.01, ...
  bool any = false;
  for (const char c : text) {
    // Only the first point switches to decimals; a second point, like any other character, ends
    // the number, so "88.5Hz" reads 88.5.
    if (c == '.' && scale == 0) {
      scale = 0.1;
    } else if (c >= '0' && c <= '9') {
      any = true;
      if (scale == 0) {
        value = value * 10 + (c - '0');
      } else {
        value += (c - '0') * scale;
        scale /= 10;
      }
    } else {
      break;
    }
  }
  // Refuses text with no digits at all, as well as values outside 67.0..255.0.
  if (!any || value == 0 || value < 67.0 || value > 255.0) return std::nullopt;
  return value;
}

// ---- Password ----

void storePassword(ImageBytes& image, const std::string& bytes) {
  // Bytes past kPasswordSize are dropped, and a shorter password is padded with zeros to the full
  // size.
  for (std::size_t i = 0; i < kPasswordSize; ++i)
    image[kPassword + i] = i < bytes.size() ? static_cast<std::uint8_t>(bytes[i]) : 0;
}

std::string checkText(bool on, int language) {
  static const BiText kEnabled{"Enabled", "启用"}, kDisabled{"Disabled", "禁止"};
  return (on ? kEnabled : kDisabled).in(language);
}
