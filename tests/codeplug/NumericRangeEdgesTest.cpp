// Every numeric field with arrows at the edges of its range: the general
// settings' timers and hang times and the scan timings, each with its range,
// step and storage as the radio takes them. Typed values at and beside both
// ends, the arrows one step inside each end, at the ends and around the
// no-limit value, and the byte an end is stored as.
#include <gtest/gtest.h>

#include <string>

#include "EntryReasons.h"
#include "GeneralSettings.h"
#include "ScanSettings.h"

namespace {
constexpr int kRefused = -1;

struct RangeEdges {
  const char* name;
  const FieldDeclaration& field;      // the field's declaration in the program
  int min, max, step;                 // in shown units
  bool noLimit;                       // 0 is no limit, below the range
  std::size_t offset;                 // the stored byte ...
  int scale;                          // ... is the shown value / scale
};

template <NumericField F>
RangeEdges field(const char* name, int min, int max, int step, bool noLimit, std::size_t offset, int scale) {
  return {name, *numericField(F).field, min, max, step, noLimit, offset, scale};
}
RangeEdges timing(ScanField field, const char* name, int min, int max, int step, std::size_t offset) {
  return {name, settingsField(field), min, max, step, false, offset, step};
}

int typed(const NumericRange& range, int value) { return parseTyped(range, std::to_string(value)).value_or(kRefused); }

void checkEdges(const RangeEdges& e) {
  SCOPED_TRACE(e.name);
  const NumericRange& r = *e.field.range;
  const int belowRange = e.noLimit ? 0 : e.max;   // what lies past either end
  // Typed: both ends and the steps inside them; beside the ends refused.
  for (int value : {e.min, e.min + e.step, e.max - e.step, e.max}) EXPECT_EQ(typed(r, value), value);
  for (int value : {e.max + 1, e.max + e.step}) EXPECT_EQ(typed(r, value), kRefused) << value;
  if (e.min - 1 >= (e.noLimit ? 1 : 0)) {   // a typed 0 is no limit where there is one
    EXPECT_EQ(typed(r, e.min - 1), kRefused) << e.min - 1;
  }
  if (e.step > 1) {
    for (int value : {e.min + 1, e.max - 1}) EXPECT_EQ(typed(r, value), kRefused) << value;
  }
  // Arrows: one step inside each end reaches the end; the ends wrap.
  EXPECT_EQ(stepUp(r, e.max - e.step), e.max);
  EXPECT_EQ(stepDown(r, e.min + e.step), e.min);
  EXPECT_EQ(stepUp(r, e.min), e.min + e.step);
  EXPECT_EQ(stepDown(r, e.max), e.max - e.step);
  EXPECT_EQ(stepUp(r, e.max), e.noLimit ? 0 : e.min);
  EXPECT_EQ(stepDown(r, e.min), belowRange);
  if (e.noLimit) {
    EXPECT_EQ(stepUp(r, 0), e.min);
    EXPECT_EQ(stepDown(r, 0), e.max);
  }
  // Both ends as stored bytes.
  for (int value : {e.min, e.max}) {
    ImageBytes image{};
    EXPECT_EQ(enterSetting(e.field, image, value).kind, RowEntry::Entered) << value;
    EXPECT_EQ(image[e.offset], value / e.scale) << value;
    EXPECT_EQ(fieldValue(e.field, image, 0), value);
  }
}
}  // namespace

TEST(NumericRangeEdges, GeneralSettingsFields) {
  using F = NumericField;
  const RangeEdges fields[] = {
      field<F::AnalogTot>("TOT (sec)", 10, 600, 10, true, 0x267, 10),
      field<F::AnalogTotWarning>("Time Out Warning Timer (sec)", 1, 10, 1, false, 0x268, 1),
      field<F::VoiceCallTot>("Voice Call TOT (sec)", 10, 600, 10, true, 0x287, 10),
      field<F::VoiceCallTotWarning>("Voice Call Time Out Warning Timer (sec)", 1, 10, 1, false, 0x2A4, 1),
      field<F::DataTot>("Data TOT (sec)", 10, 600, 10, true, 0x288, 10),
      field<F::DataTotWarning>("Data Time Out Warning Timer (sec)", 1, 10, 1, false, 0x2A5, 1),
      field<F::CallAlertDuration>("Call Alert Tone Duration (sec)", 5, 1200, 5, true, 0x28E, 5),
      field<F::GroupCallHangTime>("Group Call Hang Time (ms)", 0, 7000, 500, false, 0x28C, 500),
      field<F::IndividualCallHangTime>("Individual Call Hang Time (ms)", 0, 7000, 500, false, 0x28D, 500),
      field<F::AnalogHangTime>("Analog Hang Time (ms)", 0, 10000, 100, false, 0x269, 100),
      field<F::PreambleDuration>("Extended Preamble Duration (ms)", 0, 5100, 20, false, 0x28B, 20),
  };
  for (const RangeEdges& e : fields) checkEdges(e);
}

TEST(NumericRangeEdges, ScanTimings) {
  const RangeEdges timings[] = {
      timing(ScanField::DigitalHangTime, "Digital Hang Time (ms)", 500, 10000, 500, 0x286),
      timing(ScanField::AnalogHangTime, "Analog Hang Time (ms)", 500, 10000, 500, 0x26A),
      timing(ScanField::PriorityInterval, "Priority Scan Interval Time (ms)", 750, 5000, 250, 0x212),
  };
  for (const RangeEdges& e : timings) checkEdges(e);
  // A typed 0 is refused too: the scan timings have no no-limit value.
  for (const RangeEdges& e : timings) EXPECT_EQ(typed(*e.field.range, 0), kRefused) << e.name;
}

// What a box shows and the range its refusal names: the infinity sign only
// for the no-limit value of a field that has one; a number held by such a
// field, or a 0 of a field without one, shows as the number.
TEST(NumericRangeEdges, NoLimitIsShownAndNamedOnlyWhereTheFieldHasIt) {
  using F = NumericField;
  const struct {
    const char* name;
    const NumericRange& range;
    int value;
    const char* shown;
    const char* english;
    const char* chinese;
  } cases[] = {
      {"TOT, no limit", *numericField(F::AnalogTot).field->range, 0, "\xE2\x88\x9E", "10 to 600 in steps of 10, or \xE2\x88\x9E",
       "10 到 600，步长 10，或 \xE2\x88\x9E"},
      {"TOT, 60 s", *numericField(F::AnalogTot).field->range, 60, "60", "10 to 600 in steps of 10, or \xE2\x88\x9E",
       "10 到 600，步长 10，或 \xE2\x88\x9E"},
      {"group call hang time, 0 ms", *numericField(F::GroupCallHangTime).field->range, 0, "0", "0 to 7000 in steps of 500",
       "0 到 7000，步长 500"},
      {"time-out warning, 10 s", *numericField(F::AnalogTotWarning).field->range, 10, "10", "1 to 10", "1 到 10"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(numericText(c.range, c.value), c.shown) << c.name;
    EXPECT_EQ(rangePhrase(c.range, 0), c.english) << c.name;
    EXPECT_EQ(rangePhrase(c.range, 1), c.chinese) << c.name;
  }
}
