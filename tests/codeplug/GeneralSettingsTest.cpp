// The value rules of the general settings: numeric fields with arrows, the
// no-limit value, storage with the active bits, load-time repairs, the user
// tones and their coefficients, the Radio ID and the battery savers.
#include <gtest/gtest.h>

#include "GeneralSettings.h"
#include "ImageFixtures.h"

namespace {
// kRefused is what value_or yields when parseTyped refuses. kNoLimit is the value 0, which these
// fields take for no limit.
constexpr int kRefused = -1;
constexpr int kNoLimit = 0;

struct TypedCase {
  NumericField field;
  const char* text;
  int stored;   // value stored, or kRefused
};

struct ArrowCase {
  NumericField field;
  int shown;
  // The expected values after one press of each arrow from the shown value.
  int up, down;
};

// A list's position as its page's box selects it, and a pick in that box.
template <class Field>
int position(Field field, const ImageBytes& image) {
  // The list position read from the image, or -1 when the stored code has no entry. The 0
  // arguments are those every test here passes.
  return fieldValue(settingsField(field), image, 0);
}
template <class Field>
void choose(Field field, ImageBytes& image, int position) {
  // Fails the test unless chooseField reports the pick as entered.
  ASSERT_EQ(chooseField(settingsField(field), image, 0, position, 0).kind, RowEntry::Entered);
}
}  // namespace

TEST(NumericFields, TypedEntriesAreStoredOrRefused) {
  using F = NumericField;
  // Each field accepts only multiples of its step within its range. For example, AnalogTot takes
  // 10 to 600 in tens, so "15" and "605" are refused, while "0", "", "00" and the infinity sign
  // give no limit. Hang times and the preamble take 0 as a real value, but an empty entry is
  // refused there. The warnings take 1 to 10.
  const TypedCase cases[] = {
      {F::AnalogTot, "605", kRefused},      {F::AnalogTot, "600", 600},       {F::AnalogTot, "10", 10},
      {F::AnalogTot, "15", kRefused},       {F::AnalogTot, "5", kRefused},    {F::AnalogTot, "0", kNoLimit},
      {F::AnalogTot, "", kNoLimit},         {F::AnalogTot, "\xE2\x88\x9E", kNoLimit},
      {F::AnalogTot, "00", kNoLimit},       {F::AnalogTot, "999", kRefused},
      {F::AnalogTotWarning, "0", kRefused}, {F::AnalogTotWarning, "1", 1},    {F::AnalogTotWarning, "10", 10},
      {F::AnalogTotWarning, "11", kRefused}, {F::AnalogTotWarning, "", kRefused},
      {F::VoiceCallTot, "605", kRefused},   {F::VoiceCallTot, "0", kNoLimit}, {F::VoiceCallTot, "320", 320},
      {F::VoiceCallTotWarning, "10", 10},   {F::VoiceCallTotWarning, "0", kRefused},
      {F::DataTot, "610", kRefused},        {F::DataTot, "", kNoLimit},       {F::DataTot, "30", 30},
      {F::DataTotWarning, "7", 7},          {F::DataTotWarning, "12", kRefused},
      {F::CallAlertDuration, "7", kRefused}, {F::CallAlertDuration, "5", 5},  {F::CallAlertDuration, "1200", 1200},
      {F::CallAlertDuration, "1205", kRefused}, {F::CallAlertDuration, "0", kNoLimit},
      {F::GroupCallHangTime, "7250", kRefused}, {F::GroupCallHangTime, "7000", 7000},
      {F::GroupCallHangTime, "0", 0},       {F::GroupCallHangTime, "", kRefused}, {F::GroupCallHangTime, "750", kRefused},
      {F::IndividualCallHangTime, "1250", kRefused}, {F::IndividualCallHangTime, "1500", 1500},
      {F::AnalogHangTime, "10000", 10000},  {F::AnalogHangTime, "10100", kRefused}, {F::AnalogHangTime, "150", kRefused},
      {F::AnalogHangTime, "0", 0},
      {F::PreambleDuration, "5090", kRefused}, {F::PreambleDuration, "5100", 5100}, {F::PreambleDuration, "5120", kRefused},
      {F::PreambleDuration, "20", 20},      {F::PreambleDuration, "10", kRefused},
  };
  for (const TypedCase& c : cases) {
    const auto parsed = parseTyped(*numericField(c.field).field->range, c.text);
    EXPECT_EQ(parsed.value_or(kRefused), c.stored) << static_cast<int>(c.field) << " \"" << c.text << "\"";
  }
}

TEST(NumericFields, ArrowsStepAndWrap) {
  using F = NumericField;
  // The arrows wrap. For AnalogTot, no limit sits below 10: up from 600 gives no limit, then up
  // gives 10, and down from 10 gives no limit. A shown value outside the range, such as warning 0,
  // steps to 1 going up and 10 going down.
  const ArrowCase cases[] = {
      {F::AnalogTot, 600, kNoLimit, 590},   {F::AnalogTot, kNoLimit, 10, 600}, {F::AnalogTot, 10, 20, kNoLimit},
      {F::AnalogTotWarning, 10, 1, 9},      {F::AnalogTotWarning, 1, 2, 10},   {F::AnalogTotWarning, 0, 1, 10},
      {F::VoiceCallTot, 600, kNoLimit, 590}, {F::DataTot, kNoLimit, 10, 600},
      {F::VoiceCallTotWarning, 10, 1, 9},   {F::DataTotWarning, 1, 2, 10},
      {F::CallAlertDuration, 1200, kNoLimit, 1195}, {F::CallAlertDuration, kNoLimit, 5, 1200},
      {F::CallAlertDuration, 5, 10, kNoLimit},
      {F::GroupCallHangTime, 0, 500, 7000}, {F::GroupCallHangTime, 7000, 0, 6500},
      {F::IndividualCallHangTime, 4000, 4500, 3500},
      {F::AnalogHangTime, 10000, 0, 9900},  {F::AnalogHangTime, 0, 100, 10000},
      {F::PreambleDuration, 5100, 0, 5080}, {F::PreambleDuration, 0, 20, 5100},
  };
  for (const ArrowCase& c : cases) {
    const NumericRange& range = *numericField(c.field).field->range;
    EXPECT_EQ(stepUp(range, c.shown), c.up) << static_cast<int>(c.field) << " up from " << c.shown;
    EXPECT_EQ(stepDown(range, c.shown), c.down) << static_cast<int>(c.field) << " down from " << c.shown;
  }
}

TEST(NumericFields, NoLimitIsShownAsTheInfinitySign) {
  EXPECT_EQ(numericText(*numericField(NumericField::AnalogTot).field->range, 0), "\xE2\x88\x9E");
  EXPECT_EQ(numericText(*numericField(NumericField::AnalogTot).field->range, 60), "60");
  // Only a field with a no-limit value shows 0 as the infinity sign. A hang time of 0 shows "0".
  EXPECT_EQ(numericText(*numericField(NumericField::GroupCallHangTime).field->range, 0), "0");
}

TEST(NumericFields, StoreTheByteAndTheActiveBit) {
  using F = NumericField;
  struct Case {
    F field;
    int value;
    std::size_t byteOffset;
    int byte;
    std::size_t flagOffset;
    int flagBefore, flagAfter;
  } cases[] = {
      {F::AnalogTot, 0, 0x267, 0x00, 0x266, 0x83, 0x03},
      {F::AnalogTot, 600, 0x267, 60, 0x266, 0x03, 0x83},
      {F::VoiceCallTot, 0, 0x287, 0x00, 0x285, 0x7F, 0x5F},
      {F::VoiceCallTot, 10, 0x287, 0x01, 0x285, 0x00, 0x20},
      {F::DataTot, 0, 0x288, 0x00, 0x285, 0xFF, 0xBF},
      {F::DataTot, 120, 0x288, 12, 0x285, 0x13, 0x53},
      {F::CallAlertDuration, 1200, 0x28E, 240, 0x285, 0x00, 0x00},
      {F::GroupCallHangTime, 4000, 0x28C, 8, 0x285, 0x00, 0x00},
      {F::IndividualCallHangTime, 7000, 0x28D, 14, 0x285, 0x00, 0x00},
      {F::AnalogHangTime, 10000, 0x269, 100, 0x266, 0x81, 0x81},
      {F::PreambleDuration, 5100, 0x28B, 255, 0x285, 0x00, 0x00},
      {F::AnalogTotWarning, 7, 0x268, 7, 0x266, 0x00, 0x00},
      {F::VoiceCallTotWarning, 9, 0x2A4, 9, 0x285, 0x00, 0x00},
      {F::DataTotWarning, 2, 0x2A5, 2, 0x285, 0x00, 0x00},
  };
  for (const Case& c : cases) {
    ImageBytes image{};
    image[c.flagOffset] = static_cast<std::uint8_t>(c.flagBefore);
    enterSetting(*numericField(c.field).field, image, c.value);
    EXPECT_EQ(image[c.byteOffset], c.byte) << static_cast<int>(c.field);
    EXPECT_EQ(image[c.flagOffset], c.flagAfter) << static_cast<int>(c.field);
    // fieldValue reads the stored value back.
    EXPECT_EQ(fieldValue(*numericField(c.field).field, image, 0), c.value) << static_cast<int>(c.field);
  }
}

TEST(GeneralSettingsOpen, RepairsOutOfRangeBytesAndWritesTheBlockLength) {
  struct Case {
    std::size_t offset;
    std::initializer_list<std::uint8_t> before, after;
  } cases[] = {
      {0x200, {0x00, 0x00}, {0xFE, 0x04}},
      {0x267, {0x50}, {0x06}},           {0x267, {60}, {60}},
      {0x287, {61}, {6}},                {0x288, {0xFF}, {6}},
      {0x287, {60}, {60}},               {0x288, {60}, {60}},       {0x288, {61}, {6}},
      {0x28D, {14}, {14}},               {0x29A, {0x58, 0x02}, {0x58, 0x02}},
      {0x28E, {241}, {0}},               {0x28E, {240}, {240}},
      {0x28C, {20}, {8}},                {0x28C, {14}, {14}},
      {0x28D, {15}, {8}},
      {0x296, {0x0F}, {0x02}},           {0x296, {0xFC}, {0xFC}},   {0x296, {0x0D}, {0x02}},
      {0x291, {0x59, 0x02}, {30, 0}},    {0x291, {0x58, 0x02}, {0x58, 0x02}},
      {0x29A, {0x59, 0x02}, {5, 0}},     {0x29D, {0x71, 0x17}, {0x90, 0x01}},
      {0x29D, {0x70, 0x17}, {0x70, 0x17}},
      // Fields without a repair keep any byte.
      {0x268, {0xEE}, {0xEE}},           {0x269, {0xEE}, {0xEE}},   {0x28B, {0xEE}, {0xEE}},
      {0x2A4, {0}, {0}},                 {0x250, {0x80}, {0x80}},   {0x2A7, {9}, {9}},
  };
  for (const auto& c : cases) {
    ImageBytes image{};
    putBytes(image, c.offset, c.before);
    openGeneralSettings(image);
    std::size_t at = c.offset;
    for (std::uint8_t expected : c.after) EXPECT_EQ(image[at++], expected) << std::hex << c.offset;
  }
}

TEST(UserTones, WorkedValuesOfTheCoefficients) {
  struct Case {
    const char* text;
    int word, c1, c2;
  } cases[] = {
      {"67.0", 670, 144, 1157},
      {"100.0", 1000, 214, 1948},
      {"255.0", 2550, 545, 9840},
      {"88.5", 885, 0, 0},
  };
  for (const auto& c : cases) {
    const auto hz = parseTpl(c.text);
    ASSERT_TRUE(hz.has_value()) << c.text;
    ImageBytes image{};
    storeTpl(image, 1, *hz);
    // User tone 1's word at 0x262 holds tenths of a Hz, so 67.0 becomes 670. Its two coefficients
    // are at 0x276 and 0x278.
    EXPECT_EQ(readWord(image, 0x262), c.word) << c.text;
    if (c.c1 == 0) continue;
    EXPECT_EQ(readWord(image, 0x276), c.c1) << c.text;
    EXPECT_EQ(readWord(image, 0x278), c.c2) << c.text;
    // Storing tone 1 leaves the words at 0x260 and 0x272 zero.
    EXPECT_EQ(readWord(image, 0x260), 0);
    EXPECT_EQ(readWord(image, 0x272), 0);
  }
}

TEST(UserTones, RefusedEntriesAndTheShownText) {
  // Tones between 67.0 and 255.0 are accepted; entries outside that span and non-numbers are
  // refused.
  for (const char* text : {"66.9", "255.1", "", "0", ".", "0.0", "abc", "300"})
    EXPECT_FALSE(parseTpl(text).has_value()) << text;
  ImageBytes image{};
  putBytes(image, 0x264, {0x75, 0x03});   // 885
  EXPECT_EQ(tplText(image, 2), "88.5");
  // Tone 2's word is at 0x264, and a zero word is shown as "0.0".
  EXPECT_EQ(tplText(image, 0), "0.0");
}

TEST(RadioId, StoreAndShowRules) {
  ImageBytes image{};
  putBytes(image, 0x280, {0x12, 0x34, 0x56, 0x70});
  // The Radio ID is seven decimal digits packed two per byte from the high nibble, with a zero
  // last nibble: 1234567 is stored as 12 34 56 70.
  EXPECT_EQ(radioIdText(image), "1234567");
  // Leading zeros are dropped and the shown text returned. "12" is right-aligned in the seven
  // digits, giving 00 00 01 20.
  EXPECT_EQ(commitRadioId(image, "0012").value_or("refused"), "12");
  EXPECT_EQ(std::vector<int>(image.begin() + 0x280, image.begin() + 0x284), (std::vector<int>{0x00, 0x00, 0x01, 0x20}));
  EXPECT_EQ(radioIdText(image), "12");
  for (const char* text : {"0", "", "0000000"}) {
    // A zero ID or an empty entry is refused, and the stored ID stays.
    EXPECT_FALSE(commitRadioId(image, text).has_value()) << text;
    EXPECT_EQ(radioIdText(image), "12") << text;
  }
  EXPECT_EQ(commitRadioId(image, "9999999").value_or(""), "9999999");
  EXPECT_EQ(std::vector<int>(image.begin() + 0x280, image.begin() + 0x284), (std::vector<int>{0x99, 0x99, 0x99, 0x90}));
  // Seven digits at most: an eighth is refused and stores nothing.
  EXPECT_FALSE(commitRadioId(image, "10000000").has_value());
  EXPECT_EQ(radioIdText(image), "9999999");
  EXPECT_EQ(commitRadioId(image, "1").value_or(""), "1");
  EXPECT_EQ(std::vector<int>(image.begin() + 0x280, image.begin() + 0x284), (std::vector<int>{0x00, 0x00, 0x00, 0x10}));
  putBytes(image, 0x280, {0, 0, 0, 0});
  // All four bytes zero show as an empty ID.
  EXPECT_EQ(radioIdText(image), "");
}

TEST(BatterySavers, DigitalListKeepsTheOtherBits) {
  ImageBytes image{};
  image[0x285] = 0x60;
  choose(DigitalField::BatterySaver, image, 2);   // 240 ms
  // Digital battery saver: choosing a position above 0 sets bit 4 of 0x285 and writes position + 1
  // into the low nibble, so 2 gives 0x60 | 0x13 = 0x73. Choosing Off clears only bit 4. Bits 5 and
  // 6 are kept.
  EXPECT_EQ(image[0x285], 0x73);
  EXPECT_EQ(fieldText(settingsField(DigitalField::BatterySaver), image, 0, 0), "240 ms");
  choose(DigitalField::BatterySaver, image, 0);
  EXPECT_EQ(image[0x285], 0x63);
  EXPECT_EQ(position(DigitalField::BatterySaver, image), 0);
  struct Case {
    int byte, position;
  } loads[] = {{0x1F, 14}, {0x12, 1}, {0x11, 0}, {0x10, -1}, {0x0F, 0}};
  // With bit 4 set, nibble n reads as position n - 1, and nibble 0 has no entry (-1). With bit 4
  // clear, the saver reads as Off whatever the nibble holds.
  for (const auto& c : loads) {
    image[0x285] = static_cast<std::uint8_t>(c.byte);
    EXPECT_EQ(position(DigitalField::BatterySaver, image), c.position) << c.byte;
  }
  EXPECT_EQ(settingsField(DigitalField::BatterySaver).itemCount, 15);
  EXPECT_STREQ(settingsField(DigitalField::BatterySaver).items[14].en, "1200 ms");
  EXPECT_STREQ(settingsField(DigitalField::BatterySaver).items[0].zh, "关");
}

TEST(BatterySavers, AnalogListLeavesTheTimeOutFlag) {
  ImageBytes image{};
  image[0x266] = 0x80;
  choose(AnalogField::BatterySaver, image, 2);
  // Analog battery saver: position 1 is bit 0 of 0x266 and position 2 is bits 0 and 1. Choosing
  // Off clears both, and bit 7 is kept.
  EXPECT_EQ(image[0x266], 0x83);
  EXPECT_EQ(position(AnalogField::BatterySaver, image), 2);
  choose(AnalogField::BatterySaver, image, 0);
  EXPECT_EQ(image[0x266], 0x80);
  image[0x266] = 0x02;   // enhanced bit without the on bit: Off
  EXPECT_EQ(position(AnalogField::BatterySaver, image), 0);
  choose(AnalogField::BatterySaver, image, 1);
  EXPECT_EQ(image[0x266], 0x01);
}

TEST(Lists, PositionsFromTheImage) {
  ImageBytes image{};
  image[0x210] = 0x2D;   // battery code 2 (no entry), talk permit 3, bit 0 of the scan page
  EXPECT_EQ(position(GeneralField::BatteryType, image), -1);
  EXPECT_EQ(position(GeneralField::TalkPermitTone, image), 3);
  // Language index 1 gives the Chinese text.
  EXPECT_EQ(fieldText(settingsField(GeneralField::TalkPermitTone), image, 0, 1), "模拟+ 数字");
  choose(GeneralField::BatteryType, image, 1);
  choose(GeneralField::TalkPermitTone, image, 0);
  // Battery type sits in bits 4 and 5 of 0x210 and talk permit in bits 2 and 3. Writing both kept
  // bit 0, so 0x2D became 0x11.
  EXPECT_EQ(image[0x210], 0x11);
  struct Case {
    int byte, position;
  } mic[] = {{0xFD, 0}, {0x00, 3}, {0x03, 6}, {0x04, -1}, {0xFC, -1}, {0x80, -1}};
  for (const auto& c : mic) {
    image[0x250] = static_cast<std::uint8_t>(c.byte);
    EXPECT_EQ(position(GeneralField::MicSensitivity, image), c.position) << c.byte;
  }
  choose(GeneralField::MicSensitivity, image, 1);
  EXPECT_EQ(image[0x250], 0xFE);
  image[0x2A7] = 7;
  EXPECT_EQ(position(DigitalField::RxEqualizer, image), 0);
  // An unknown RX equalizer code reads as position 0, and reading does not rewrite the byte.
  EXPECT_EQ(image[0x2A7], 7);
  // The last entry of each list is selected; the code after it is not.
  struct Edge {
    std::size_t offset;
    std::uint8_t byte;
    const FieldDeclaration& field;
    int expected;
  } edges[] = {{0x2A7, 2, settingsField(DigitalField::RxEqualizer), 2},
               {0x2A7, 3, settingsField(DigitalField::RxEqualizer), 0},
               {0x210, 0x10, settingsField(GeneralField::BatteryType), 1},
               {0x210, 0x20, settingsField(GeneralField::BatteryType), -1},
               {0x210, 0x0C, settingsField(GeneralField::TalkPermitTone), 3},
               {0x266, 0x03, settingsField(AnalogField::BatterySaver), 2}};
  for (const Edge& e : edges) {
    ImageBytes fresh{};
    fresh[e.offset] = e.byte;
    EXPECT_EQ(fieldValue(e.field, fresh, 0), e.expected) << std::hex << e.offset << " = " << int(e.byte);
  }
}

TEST(Password, StoredWithZeroFill) {
  ImageBytes image{};
  putBytes(image, 0x207, {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'});
  storePassword(image, "wxyz");
  // The password fills eight bytes at 0x207 and is zero-padded past its text, so the old "EFGH" is
  // cleared.
  EXPECT_EQ(std::vector<int>(image.begin() + 0x207, image.begin() + 0x20F),
            (std::vector<int>{'w', 'x', 'y', 'z', 0, 0, 0, 0}));
  storePassword(image, "");
  EXPECT_EQ(std::vector<int>(image.begin() + 0x207, image.begin() + 0x20F), (std::vector<int>(8, 0)));
  EXPECT_EQ(image[0x20F], 0);
}
