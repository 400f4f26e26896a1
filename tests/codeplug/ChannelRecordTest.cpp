// The channel record's value encodings, references, repairs and talkaround
// rules, and its rows in the codeplug text.
#include <gtest/gtest.h>

#include "ChannelTexts.h"
#include "CodeplugText.h"
#include "ImageFixtures.h"
#include "Records.h"
#include "SampleCodeplugs.h"

namespace {
// This does what putBytes does, but for the std::vector records of TalkaroundRules. The offset
// advances once per value.
void putBytesAt(std::vector<std::uint8_t>& bytes, std::size_t offset, std::initializer_list<std::uint8_t> values) {
  for (std::uint8_t b : values) bytes[offset++] = b;
}

// A V6k image (470 MHz band) with scan list 1, RX group list 3 and call 5,
// an analog mixed channel 2 and a digital channel 5.
ImageBytes textFixture() {
  ImageBytes image{};
  // The model byte selects how frequencies are read; BandwidthAndUnsetValues later sets it to 0
  // for the divider form.
  image[kModelByte] = 0xC0;
  putBytes(image, scanListOffset(0), {0, 1, 0x02});
  // A non-zero member count makes RX group list 3 present, so channel 2's "RX / Group List =
  // List3" row shows.
  image[rxGroupListOffset(2) + kRxGroupListMemberCount] = 1;
  // A non-zero kind byte makes call 5 exist, so channel 5 shows "Contact Name = Call5".
  image[callOffset(4) + kCallKind] = 0x01;
  // channelOffset is zero-based: index 1 is channel 2, read back by channelRows(image, 2, 0).
  const std::size_t a = channelOffset(1);
  putBytes(image, a, {0x2E, 0x01, 0x50, 0x84, 0x62, 0xA0, 0x28, 0x64, 0x00, 0x0D, 0x03, 0x07});
  // Squelch code 43 reads as DPL 023 and 129 as TPL2 (see SquelchCodes). These are the RX and TX
  // squelch rows expected for channel 2.
  putBytes(image, a + kChRxSquelch, {43, 129, 0x56, 0x03, 0x77, 0x05});
  putBytes(image, a + kChRxGroupList, {3, 9});
  // An RX channel code in 0..63 is shown as the number itself, here "12".
  image[a + kChRxChannelCode] = 12;
  const std::size_t d = channelOffset(4);
  putBytes(image, d, {0x2E, 0x07, 0xC8, 0xFB, 0x68, 0xC8, 0xFB, 0x68, 0x00, 0x16, 0x00, 0x00});
  // Code 5 is tone 1 + 4, which is 77.0 Hz. It only shows once the channel is mixed
  // (MixedDigitalChannelShowsItsAnalogMode); as plain digital it reads N/A.
  image[d + kChRxSquelch] = 5;
  // Group list 7 does not exist, so it shows None, and contact 5 shows Call5.
  putBytes(image, d + kChRxGroupList, {7, 5, 0x31});
  // RX code 64 reads "Auto" and TX code 1 reads "1".
  putBytes(image, d + kChRxChannelCode, {64, 1});
  return image;
}

std::string rowsText(const std::vector<TextRow>& rows) {
  std::string out;
  // Each row ends with a newline, so the expected texts below can be compared whole.
  for (const TextRow& row : rows) out += row.label + " = " + row.value + "\n";
  return out;
}
}  // namespace

TEST(ChannelRecord, TripleBitMajority) {
  // 000, 001, 010, 100 read off; two or three bits set read on.
  const bool expected[8] = {false, false, false, true, false, true, true, true};
  // The eight values cover every three-bit pattern at shift 0. The same patterns are then tried at
  // shift 4.
  for (unsigned bits = 0; bits < 8; ++bits) {
    EXPECT_EQ(readTripleBit(static_cast<std::uint8_t>(bits), 0), expected[bits]) << bits;
    // Setting bit 3 (0x08) under the shifted pattern checks that only bits 4-6 are counted at
    // shift 4.
    EXPECT_EQ(readTripleBit(static_cast<std::uint8_t>(bits << 4 | 0x08), 4), expected[bits]) << bits;
  }
  EXPECT_FALSE(readTripleBit(0x02, 0));   // power 0x02 reads "Low"
  EXPECT_TRUE(readTripleBit(0x03, 0));    // 0x03 reads "High"
  // The write sets or clears just the three bits at the shift and leaves the rest. For example,
  // 0x8F with shift 4 set becomes 0xFF, and 0xFF cleared becomes 0x8F, keeping bit 7.
  EXPECT_EQ(writeTripleBit(0xF8, 0, true), 0xFF);
  EXPECT_EQ(writeTripleBit(0x07, 0, false), 0x00);
  EXPECT_EQ(writeTripleBit(0x8F, 4, true), 0xFF);
  EXPECT_EQ(writeTripleBit(0xFF, 4, false), 0x8F);
}

TEST(ChannelRecord, SquelchCodes) {
  struct Case {
    int code;
    int type, table;
    const char *typeText, *tpl, *dpl;
  } cases[] = {
      {0, kSquelchCsq, -1, "CSQ", "", ""},        {1, kSquelchTpl, 0, "TPL", "67.0", ""},
      {42, kSquelchTpl, 41, "TPL", "254.1", ""},  {43, kSquelchDpl, 0, "DPL", "", "023"},
      {127, kSquelchDpl, 84, "DPL", "", "754"},   {128, kSquelchTpl1, -1, "TPL1", "", ""},
      {129, kSquelchTpl2, -1, "TPL2", "", ""},    {130, kSquelchTpl3, -1, "TPL3", "", ""},
      {131, -1, -1, "", "", ""},                  {255, -1, -1, "", "", ""},
  };
  for (const Case& c : cases) {
    const auto code = static_cast<std::uint8_t>(c.code);
    const SquelchSelection s = squelchTypeIndex(code);
    EXPECT_EQ(s.type, c.type) << c.code;
    EXPECT_EQ(s.table, c.table) << c.code;
    EXPECT_EQ(squelchTypeText(code), c.typeText) << c.code;
    EXPECT_EQ(tplText(code), c.tpl) << c.code;
    EXPECT_EQ(dplText(code), c.dpl) << c.code;
    // Only codes with a type are mapped back, since 131 and above have no type and table to
    // rebuild them from.
    if (c.type >= 0) {
      EXPECT_EQ(squelchCodeFor(c.type, c.table), c.code) << c.code;
    }
  }
  EXPECT_EQ(squelchCodeFor(kSquelchTpl, 0), 1);
  EXPECT_EQ(squelchCodeFor(kSquelchDpl, 0), 43);
  EXPECT_EQ(squelchCodeFor(kSquelchCsq, -1), 0);
}

// Every entry of the two tables, in order: squelch code 1 + i is tone i,
// 43 + i is DPL code i.
TEST(ChannelRecord, TplAndDplTablesEntryByEntry) {
  const std::string tones =
      "67.0 69.3 71.9 74.4 77.0 79.7 82.5 85.4 88.5 91.5 94.8 97.4 100.0 103.5 107.2 110.9 114.8 118.8 123.0 127.3 "
      "131.8 136.5 141.3 146.2 151.4 156.7 162.2 167.9 173.8 179.9 186.2 192.8 203.5 206.5 210.7 218.1 225.7 229.1 "
      "233.6 241.8 250.3 254.1";
  const std::string codes =
      "023 025 026 031 032 043 047 051 054 065 071 072 073 074 114 115 116 125 131 132 134 143 152 155 156 162 165 "
      "172 174 205 223 226 243 244 245 251 261 263 265 271 306 311 315 331 343 346 351 364 365 371 411 412 413 423 "
      "431 432 445 464 465 466 503 506 516 525 532 546 565 606 612 624 627 631 632 645 654 662 664 703 712 723 731 "
      "732 734 743 754";
  struct Table {
    const std::string& texts;
    int firstCode;
    std::size_t count;
    std::string (*text)(std::uint8_t);
  } tables[] = {{tones, 1, 42, tplText}, {codes, 43, 85, dplText}};
  for (const Table& t : tables) {
    std::vector<std::string> expected;
    for (std::size_t from = 0; from < t.texts.size();) {
      // find returns npos after the last entry; min clamps it to the size. from = end + 1 then
      // ends the loop.
      const std::size_t end = std::min(t.texts.find(' ', from), t.texts.size());
      expected.push_back(t.texts.substr(from, end - from));
      from = end + 1;
    }
    // The entry count is fixed before indexing, so a wrong table text cannot read past `expected`.
    ASSERT_EQ(expected.size(), t.count);
    for (std::size_t i = 0; i < t.count; ++i)
      EXPECT_EQ(t.text(static_cast<std::uint8_t>(t.firstCode + static_cast<int>(i))), expected[i])
          << "code " << t.firstCode + static_cast<int>(i);
  }
}

TEST(ChannelRecord, ChannelCodeTextsEntriesAndArrows) {
  // 64 is Auto in both languages, and 0 to 63 show as numbers. 65 shows empty.
  EXPECT_EQ(channelCodeText(64, 0), "Auto");
  EXPECT_EQ(channelCodeText(64, 1), "自动");
  EXPECT_EQ(channelCodeText(0, 0), "0");
  EXPECT_EQ(channelCodeText(63, 1), "63");
  EXPECT_EQ(channelCodeText(65, 0), "");
  struct Entry {
    const char* text;
    int stored;   // -1: refused, the stored value is shown again
  } entries[] = {{"Auto", 64}, {"自动", 64}, {"64", 64}, {"0", 0}, {"63", 63}, {"007", 7},
                 {"65", -1},   {"", -1},     {"Aut", -1}, {"6a", -1}, {"99999", -1}};
  for (const Entry& e : entries) {
    const auto value = channelCodeFromText(e.text);
    EXPECT_EQ(value ? *value : -1, e.stored) << e.text;
  }
  struct Step {
    int from;
    bool up;
    int to;
  } steps[] = {{0, true, 1}, {63, true, 64}, {64, true, 0}, {1, false, 0}, {0, false, 64}, {64, false, 63},
               {200, true, 0}, {200, false, 63}};
  for (const Step& s : steps) EXPECT_EQ(steppedChannelCode(static_cast<std::uint8_t>(s.from), s.up), s.to) << s.from;
}

TEST(ChannelRecord, OpeningRepairsDanglingReferences) {
  ImageBytes image{};
  putBytes(image, scanListOffset(0), {0, 2});          // scan list 1 has members, list 2 none
  image[rxGroupListOffset(2) + kRxGroupListMemberCount] = 1;   // RX group list 3 present
  image[callOffset(4) + kCallKind] = 0x05;              // call 5 exists, call 6 does not
  // The last record of each table: scan list 3, RX group list 16, call 128.
  putBytes(image, scanListOffset(2), {0, 1, 0x01});
  image[rxGroupListOffset(15) + kRxGroupListMemberCount] = 1;
  image[callOffset(127) + kCallKind] = 0x01;
  // channelRecordAt takes the channel number, so r is channel 1's record inside the image. The
  // repairs check its references against the tables set up above.
  std::uint8_t* r = channelRecordAt(image, 1);

  struct Case {
    std::uint8_t scan, group, contact;
    std::uint8_t scanAfter, groupAfter, contactAfter;
    bool changed;
  } cases[] = {
      {0x1D, 3, 5, 0x1D, 3, 5, false},   // list 1 with auto scan, all references valid
      {0x1E, 3, 5, 0x18, 3, 5, true},    // list 2 without members: bits 0-2 cleared
      {0x0C, 0, 0, 0x08, 0, 0, true},    // no list but auto scan set: auto scan cleared
      {0x01, 4, 6, 0x01, 0, 0, true},    // group list 4 and call 6 do not exist
      {0x01, 17, 129, 0x01, 0, 0, true}, // numbers beyond the tables
      {0x07, 16, 128, 0x07, 16, 128, false},   // the last of each table
  };
  // Each case overwrites the three reference bytes of the same record. changed is true if any of
  // the three repairs changed something.
  for (const Case& c : cases) {
    r[kChScan] = c.scan;
    r[kChRxGroupList] = c.group;
    r[kChContact] = c.contact;
    // Each repair is its own call, so all three run even after one has already reported a change.
    bool changed = repairScanListReference(image, r);
    changed |= repairRxGroupListReference(image, r);
    changed |= repairContactReference(image, r);
    // The input byte is printed so a failing case can be identified.
    EXPECT_EQ(r[kChScan], c.scanAfter) << int(c.scan);
    EXPECT_EQ(r[kChRxGroupList], c.groupAfter) << int(c.group);
    EXPECT_EQ(r[kChContact], c.contactAfter) << int(c.contact);
    EXPECT_EQ(changed, c.changed);
  }
}

TEST(ChannelRecord, UnsetDividerRepair) {
  // Each direction gets 403.525 MHz with its own step code 3; the other
  // direction's step code stays, so its frequency does not move.
  std::uint8_t r[kChannelSize] = {};
  r[kChStepCodes] = 0x38;   // TX step code 2
  // RX step code 3 goes into bits 0-1 of the step byte, and TX step code 2 in bits 2-3 is kept:
  // 0x38 becomes 0x3B.
  EXPECT_TRUE(repairUnsetFrequency(r, Direction::Rx, Model::V6M));
  EXPECT_EQ((std::vector<int>{r[2], r[3], r[4], r[kChStepCodes]}), (std::vector<int>{0xC0, 0x01, 0x04, 0x3B}));
  EXPECT_FALSE(repairUnsetFrequency(r, Direction::Rx, Model::V6M));   // now set
  r[kChStepCodes] = 0x31;   // RX step code 1
  // Here TX step code 3 goes into bits 2-3 and RX step code 1 stays: 0x31 becomes 0x3D.
  EXPECT_TRUE(repairUnsetFrequency(r, Direction::Tx, Model::V6M));
  EXPECT_EQ((std::vector<int>{r[5], r[6], r[7], r[kChStepCodes]}), (std::vector<int>{0xF8, 0x01, 0x34, 0x3D}));
  std::uint8_t unitCount[kChannelSize] = {};
  // For the V6k an all-zero record is not repaired: the call returns false and the frequency bytes
  // stay 0.
  EXPECT_FALSE(repairUnsetFrequency(unitCount, Direction::Rx, Model::V6k));
  EXPECT_EQ(unitCount[2], 0);
}

TEST(ChannelRecord, TalkaroundRules) {
  // RX 403.525 / TX 403.525, both CSQ, channel codes Auto.
  auto base = [] {
    std::vector<std::uint8_t> r(kChannelSize, 0);
    putBytesAt(r, kChRxFrequency, {0x50, 0x84, 0x62, 0x50, 0x84, 0x62});
    // Both channel codes start at 64 (Auto) and both squelch bytes at 0 (CSQ), so the base record
    // allows neither talkaround.
    r[kChRxChannelCode] = r[kChTxChannelCode] = 64;
    return r;
  };
  struct Case {
    const char* what;
    std::size_t offset;
    std::uint8_t value;
    bool analog, digital;
  } cases[] = {
      {"all equal", kChMarker, 0x2E, false, false},
      {"TX frequency differs", kChTxFrequency, 0x51, true, true},
      {"squelch types differ", kChRxSquelch, 1, true, false},
      {"TX channel code differs", kChTxChannelCode, 1, false, true},
      {"unset channel codes alike", kChTxChannelCode, 200, false, false},
      {"RX only", kChScan, 0x10, false, false},
  };
  for (const Case& c : cases) {
    auto r = base();
    // For that case RX gets 65 and TX gets 200. Both are outside 0..64, and two unset codes count
    // as alike.
    if (c.offset == kChTxChannelCode && c.value == 200) r[kChRxChannelCode] = 65;
    r[c.offset] = c.value;
    // Analog talkaround needs a different TX frequency or squelch setting; digital needs a
    // different TX frequency or channel code. The RX Only case changes neither.
    EXPECT_EQ(analogTalkaroundAllowed(r.data(), Model::V6k), c.analog) << c.what;
    EXPECT_EQ(digitalTalkaroundAllowed(r.data(), Model::V6k), c.digital) << c.what;
  }
  // Both TPL or both DPL: the tone, the code and the invert ticks count.
  auto r = base();
  // Both sides use squelch code 5, the same TPL tone, so there is no difference. TX code 6 is
  // another tone and allows analog talkaround.
  r[kChRxSquelch] = r[kChTxSquelch] = 5;
  EXPECT_FALSE(analogTalkaroundAllowed(r.data(), Model::V6k));
  r[kChTxSquelch] = 6;
  EXPECT_TRUE(analogTalkaroundAllowed(r.data(), Model::V6k));
  // Both sides use code 50, the same DPL code. The 0x40 invert tick on one side differs and allows
  // it, while 0xC0 ticks both sides and removes the difference again.
  r[kChRxSquelch] = r[kChTxSquelch] = 50;
  EXPECT_FALSE(analogTalkaroundAllowed(r.data(), Model::V6k));
  r[kChAnalogOptions] = 0x40;
  EXPECT_TRUE(analogTalkaroundAllowed(r.data(), Model::V6k));
  r[kChAnalogOptions] = 0xC0;
  EXPECT_FALSE(analogTalkaroundAllowed(r.data(), Model::V6k));
  // For TPL2 on both sides the 0x40 invert tick does not count, so talkaround stays refused.
  r[kChRxSquelch] = r[kChTxSquelch] = 129;
  r[kChAnalogOptions] = 0x40;
  EXPECT_FALSE(analogTalkaroundAllowed(r.data(), Model::V6k));
}

TEST(ChannelText, RowsOfBothKindsInReportOrder) {
  const ImageBytes image = textFixture();
  // Rows that do not apply to the channel's kind read "N/A"; this channel is digital, for example.
  EXPECT_EQ(rowsText(channelRows(image, 2, 0)),
            "Channel Type = Analog\n"
            "Channel Bandwidth (kHz) = 12.5KHz\n"
            "Scan List = List1\n"
            "Auto Scan = Enabled\n"
            "RX Only = Disabled\n"
            "Allow Talkaround = Enabled\n"
            "Squelch Level = Tight\n"
            "Companding/Expanding = Enabled\n"
            "RX / Frequency (MHz) = 403.525000\n"
            "RX / Mixed Channel = Enabled\n"
            "RX / Squelch Type = DPL\n"
            "RX / DPL Code = 023\n"
            "RX / DPL Invert = Enabled\n"
            "RX / TPL Frequency (Hz) = N/A\n"
            "RX / Unmute Rule = And Unmute, Or Mute\n"
            "RX / Group List = List3\n"
            "RX / Channel Code = 12\n"
            "TX / Frequency (MHz) = 410.250000\n"
            "TX / Squelch Type = TPL2\n"
            "TX / DPL Code = N/A\n"
            "TX / DPL Invert = N/A\n"
            "TX / TPL Frequency (Hz) = N/A\n"
            "TX / DPL Turn Off Code = N/A\n"
            "TX / TPL Reverse Burst = 240\n"
            "TX / Power Level = High\n"
            "TX / Busy Channel Lockout = Enabled\n"
            "TX / Roger Beep = Enabled\n"
            "TX / Contact Name = N/A\n"
            "TX / Channel Code = N/A\n"
            "TX / Admit Criterial = N/A\n"
            "TX / Individual Call Confirmed = N/A\n"
            "TX / Data Call Confirmed = N/A\n");
  // Scan list 2 has no members and RX group list 7 does not exist: both "None".
  EXPECT_EQ(rowsText(channelRows(image, 5, 0)),
            "Channel Type = Digital\n"
            "Channel Bandwidth (kHz) = N/A\n"
            "Scan List = None\n"
            "Auto Scan = Disabled\n"
            "RX Only = Enabled\n"
            "Allow Talkaround = Disabled\n"
            "Squelch Level = N/A\n"
            "Companding/Expanding = N/A\n"
            "RX / Frequency (MHz) = 430.012500\n"
            "RX / Mixed Channel = Disabled\n"
            "RX / Squelch Type = N/A\n"
            "RX / DPL Code = N/A\n"
            "RX / DPL Invert = N/A\n"
            "RX / TPL Frequency (Hz) = N/A\n"
            "RX / Unmute Rule = N/A\n"
            "RX / Group List = None\n"
            "RX / Channel Code = Auto\n"
            "TX / Frequency (MHz) = 430.012500\n"
            "TX / Squelch Type = N/A\n"
            "TX / DPL Code = N/A\n"
            "TX / DPL Invert = N/A\n"
            "TX / TPL Frequency (Hz) = N/A\n"
            "TX / DPL Turn Off Code = N/A\n"
            "TX / TPL Reverse Burst = N/A\n"
            "TX / Power Level = Low\n"
            "TX / Busy Channel Lockout = N/A\n"
            "TX / Roger Beep = N/A\n"
            "TX / Contact Name = Call5\n"
            "TX / Channel Code = 1\n"
            "TX / Admit Criterial = Polite to Carrier\n"
            "TX / Individual Call Confirmed = Enabled\n"
            "TX / Data Call Confirmed = Disabled\n");
}

TEST(ChannelText, MixedDigitalChannelShowsItsAnalogMode) {
  ImageBytes image = textFixture();
  // kChMixed 0x06 makes digital channel 5 show its analog RX rows. Squelch code 5 then reads TPL
  // 77.0, while TX squelch stays N/A.
  image[channelOffset(4) + kChMixed] = 0x06;
  const std::string text = rowsText(channelRows(image, 5, 0));
  for (const char* row : {"Companding/Expanding = Disabled\n", "RX / Squelch Type = TPL\n",
                          "RX / TPL Frequency (Hz) = 77.0\n", "RX / Unmute Rule = Std Unmute, Mute\n",
                          "RX / DPL Code = N/A\n", "TX / Squelch Type = N/A\n"})
    EXPECT_NE(text.find(row), std::string::npos) << row;
}

TEST(ChannelText, SectionsInChinese) {
  const ImageBytes image = textFixture();
  TextSections sections;
  // Language 1 gives Chinese titles and labels. Only channels 2 and 5 hold data in the fixture,
  // and they are the only two sections.
  appendChannelsText(image, 1, sections);
  ASSERT_EQ(sections.size(), 2u);
  EXPECT_EQ(sections[0].title, "信道 / 信道 2");
  EXPECT_EQ(sections[1].title, "信道 / 信道 5");
  const std::string analog = rowsText(sections[0].rows);
  const std::string digital = rowsText(sections[1].rows);
  for (const char* row : {"信道类型 = 模拟\n", "信道带宽 (kHz) = 12.5KHz\n", "静噪等级 = 严格\n",
                          "接收 / 取消静音规则 = 和取消静音，或静音\n", "接收 / 组列表 = 列表3\n",
                          "发射 / 音调私线反向突发 = 240\n", "发射 / 功率级别 = 高\n", "自动扫描 = 启用\n"})
    EXPECT_NE(analog.find(row), std::string::npos) << row;
  for (const char* row : {"信道类型 = 数字\n", "扫描列表 = 无\n", "接收 / 信道码 = 自动\n",
                          "发射 / 联系人姓名 = 呼叫5\n", "发射 / 接收标准 = 载波可用\n",
                          "发射 / 单呼已确认 = 启用\n", "发射 / 数据呼叫已确认 = 禁止\n"})
    EXPECT_NE(digital.find(row), std::string::npos) << row;
}

TEST(ChannelText, BandwidthAndUnsetValues) {
  ImageBytes image = textFixture();
  std::uint8_t* r = channelRecordAt(image, 2);
  const char* bandwidths[4] = {"6.25KHz", "12.5KHz", "25KHz", ""};
  for (int code = 0; code < 4; ++code) {
    // The bandwidth code is in bits 2-3 of kChAnalogOptions. Codes 0 to 2 map to 6.25, 12.5 and 25
    // kHz, and code 3 to an empty text; the low bits give unmute rule 3.
    r[kChAnalogOptions] = static_cast<std::uint8_t>(code << 2 | 0x03);   // unmute rule 3 has no text
    const auto rows = channelRows(image, 2, 0);
    // In report order, row 1 is the bandwidth and row 14 the unmute rule.
    EXPECT_EQ(rows[1].value, bandwidths[code]);
    EXPECT_EQ(rows[14].value, "");
  }
  r[kChRxSquelch] = 200;             // no squelch type
  r[kChRxChannelCode] = 65;          // outside the channel codes
  putBytes(image, channelOffset(1) + kChRxFrequency, {0, 0, 0});
  image[kModelByte] = 0x00;          // divider form: N = 0 is unset
  const auto rows = channelRows(image, 2, 0);
  // With the divider form and three zero frequency bytes, row 8 (RX frequency) is empty.
  EXPECT_EQ(rows[8].value, "");
  // Squelch 200 has no type, so row 10 is empty and rows 11 (DPL code) and 14 (unmute rule) read
  // N/A.
  EXPECT_EQ(rows[10].value, "");
  EXPECT_EQ(rows[11].value, "N/A");
  EXPECT_EQ(rows[14].value, "N/A");
  // Channel code 65 is outside 0..64, so row 16 reads empty.
  EXPECT_EQ(rows[16].value, "");
}
