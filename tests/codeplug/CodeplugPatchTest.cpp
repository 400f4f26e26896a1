// The codeplug as text read back as a patch: round trips, one codeplug's
// text entered into another, and the values the pages refuse.
#include <gtest/gtest.h>

#include "ButtonSettings.h"
#include "CodeplugDiff.h"
#include "CodeplugPatch.h"
#include "PatchRules.h"
#include "ImageFixtures.h"
#include "CodeplugText.h"
#include "MemoryMap.h"
#include "Records.h"
#include "SampleCodeplugs.h"

namespace {

std::string showText(const ImageBytes& image, int language) { return renderCodeplugText(codeplugText(image, language)); }

const TextSection* findSection(const TextSections& sections, const std::string& title) {
  for (const TextSection& s : sections)
    if (s.title == title) return &s;
  return nullptr;
}

struct Sample {
  const char* name;
  ImageBytes (*make)();
};
const Sample kSamples[] = {{"V6k sample", makeSampleV6k}, {"V6M sample", makeSampleV6M}, {"largest", makeLargestCodeplug}};

}  // namespace

TEST(CodeplugPatch, ShowOfACodeplugAppliedToItselfChangesNoByte) {
  for (const Sample& sample : kSamples) {
    for (int language : {0, 1}) {
      const ImageBytes original = sample.make();
      ImageBytes image = original;
      const PatchResult result = applyCodeplugPatch(image, showText(original, language));
      EXPECT_TRUE(result.ok()) << sample.name << ": " << (result.errors.empty() ? "" : result.errors[0]);
      EXPECT_TRUE(result.warnings.empty()) << sample.name;
      EXPECT_TRUE(image == original) << sample.name << " language " << language;
    }
  }
}

// Every section the first codeplug shows reads the same in the second after
// the patch, apart from the rows no page edits (device identity, and rows of
// a channel whose kind differs).
TEST(CodeplugPatch, OneCodeplugsTextMakesAnotherReadTheSame) {
  const auto base = [] { return makeBaseImage(Model::V6k, true); };
  const std::pair<ImageBytes (*)(), ImageBytes (*)()> pairs[] = {
      {makeSampleV6k, base}, {makeLargestCodeplug, base}};
  for (const auto& [makeA, makeB] : pairs) {
    const ImageBytes a = makeA();
    ImageBytes b = makeB();
    const PatchResult result = applyCodeplugPatch(b, showText(a, 0));
    ASSERT_TRUE(result.ok()) << result.errors[0];
    const TextSections shownA = codeplugText(a, 0);
    const TextSections shownB = codeplugText(b, 0);
    for (const TextSection& section : shownA) {
      const TextSection* other = findSection(shownB, section.title);
      ASSERT_NE(other, nullptr) << section.title;
      if (section.title == "Device Information") continue;
      const std::string& first = section.rows[0].label;
      const bool kindDiffers = (first == "Channel Type" || first == "Call Type") && section.rows[0].value != other->rows[0].value;
      if (kindDiffers) continue;
      ASSERT_EQ(section.rows.size(), other->rows.size()) << section.title;
      for (std::size_t i = 0; i < section.rows.size(); ++i)
        EXPECT_EQ(section.rows[i].value, other->rows[i].value) << section.title << " / " << section.rows[i].label;
    }
  }
}

TEST(CodeplugPatch, AnEnteredValueShowsAndTouchesOnlyItsBytes) {
  const ImageBytes original = makeSampleV6k();
  ImageBytes image = original;
  const PatchResult result = applyCodeplugPatch(image,
                                                "[Analog Settings]\n"
                                                "Analog TOT (sec) = 120\n"
                                                "[Contacts / Call 9]\n"
                                                "Call Type = Group Call\n"
                                                "Call ID = 123**\n"
                                                "[Text Messages]\n"
                                                "1 = On my way\n");
  ASSERT_TRUE(result.ok()) << result.errors[0];
  const std::string shown = showText(image, 0);
  EXPECT_NE(shown.find("Analog TOT (sec) = 120\n"), std::string::npos);
  EXPECT_NE(shown.find("[Contacts / Call 9]\nCall Type = Group Call\nCall ID = 123**\nCall Receive Tone = Disabled\n"),
            std::string::npos);
  EXPECT_NE(shown.find("[Text Messages]\n1 = On my way\n[Contacts"), std::string::npos);
  EXPECT_EQ(image[0x267], 0x0C);
  const std::uint8_t call9[] = {0x01, 0x00, 0x00, 0x12, 0x3A, 0xA0};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(image[callOffset(8) + i], call9[i]) << i;
  // Nothing else: the bytes that differ are the TOT, its active bit, call 9
  // and the messages (the section lists them all: messages 2 and 3 go), and
  // One Touch Access 3, which sent message 2: it becomes None, and is named.
  EXPECT_EQ(result.changes, (std::vector<std::string>{
                                "[One Touch Access / 3]: Call = Call4: changed to \"None\"",
                                "[One Touch Access / 3]: Call Type = Text Message: changed to \"Voice Call\"",
                                "[One Touch Access / 3]: Text Message = Return to base: changed to \"None\""}));
  for (std::size_t at = 0; at < kImageSize; ++at) {
    const bool expected = at == 0x267 || at == kAnalogSaver || (at >= callOffset(8) && at < callOffset(9)) ||
                          at == kTextMessageCount || (at >= kTextMessageTable && at < kTextMessageTable + 3 * 128) ||
                          at == oneTouchOffset(2) + kOneTouchCall || at == oneTouchOffset(2) + kOneTouchType;
    if (!expected) {
      EXPECT_EQ(image[at], original[at]) << std::hex << at;
    }
  }
}

// TPL Reverse Burst on a CSQ channel: the page offers it (as it opens such a
// channel), so `show` prints it and `apply` sets it: "180" sets +0x12 bit 4
// and clears +0x14 bits 4-6, "None" clears bit 4 again.
TEST(CodeplugPatch, TplReverseBurstOfACsqChannelIsARow) {
  ImageBytes image = makeSampleV6k();
  ASSERT_EQ(shownRow(image, "Channels / Channel 1", "TX / Squelch Type"), "CSQ");
  EXPECT_EQ(shownRow(image, "Channels / Channel 1", "TX / TPL Reverse Burst"), "None");
  image[channelOffset(0) + kChSquelchBurst] |= 0x70;
  PatchResult result = applyCodeplugPatch(image, "[Channels / Channel 1]\nTX / TPL Reverse Burst = 180\n");
  ASSERT_TRUE(result.ok()) << result.errors[0];
  EXPECT_EQ(image[channelOffset(0) + kChAnalogOptions] & 0x10, 0x10);
  EXPECT_EQ(image[channelOffset(0) + kChSquelchBurst] & 0x70, 0x00);
  EXPECT_EQ(shownRow(image, "Channels / Channel 1", "TX / TPL Reverse Burst"), "180");
  result = applyCodeplugPatch(image, "[Channels / Channel 1]\nTX / TPL Reverse Burst = None\n");
  ASSERT_TRUE(result.ok()) << result.errors[0];
  EXPECT_EQ(image[channelOffset(0) + kChAnalogOptions] & 0x10, 0x00);
  // Still not a row of a DPL channel, which the page does not offer it on.
  result = applyCodeplugPatch(image, "[Channels / Channel 1]\nTX / Squelch Type = DPL\n");
  ASSERT_TRUE(result.ok()) << result.errors[0];
  EXPECT_EQ(shownRow(image, "Channels / Channel 1", "TX / TPL Reverse Burst"), "N/A");
}

struct Refusal {
  const char* patch;
  const char* error;
  ImageBytes (*make)() = makeSampleV6M;
};

TEST(CodeplugPatch, RefusedRowsNameTheLineTheRowAndTheReason) {
  const Refusal cases[] = {
      // A kind that is none of the kinds, over a record or on a free slot
      // (another valid kind stays a warning: no page changes it).
      {"[Contacts / Call 1]\nCall Type = Groupx\n",
       "line 2: Call Type = Groupx: the list offers Group Call, Individual Call, All Call", makeSampleV6k},
      {"[Channels / Channel 9]\nChannel Type = Analogue\nRX / Frequency (MHz) = 404\n",
       "line 2: Channel Type = Analogue: the list offers Analog, Digital", makeSampleV6k},
      {"[Channels / Channel 1]\nRX / Frequency (MHz) = 410.001\n",
       "line 2: RX / Frequency (MHz) = 410.001: not on the 5 kHz or 6.25 kHz grid; nearest 410.000000 or 410.005000"},
      // Typing mistakes are refused, never read as far as they make sense.
      {"[Channels / Channel 1]\nRX / Frequency (MHz) = 404..5\n",
       "line 2: RX / Frequency (MHz) = 404..5: a frequency in MHz: digits and one point (404.5)"},
      {"[Channels / Channel 1]\nTX / Frequency (MHz) = 404.5.25\n",
       "line 2: TX / Frequency (MHz) = 404.5.25: a frequency in MHz: digits and one point (404.5)"},
      {"[Channels / Channel 1]\nRX / Frequency (MHz) = 404.00003\n",
       "line 2: RX / Frequency (MHz) = 404.00003: the radio cannot hold this frequency exactly; the nearest it holds: "
       "404.000000 or 404.000063",
       makeSampleV6k},
      {"[Analog Settings]\nUser Defined TPL 1 (Hz) = 67..9\n",
       "line 2: User Defined TPL 1 (Hz) = 67..9: the tone takes 67.0 to 255.0 Hz, in tenths of a hertz"},
      {"[Analog Settings]\nUser Defined TPL 2 (Hz) = 99.99\n",
       "line 2: User Defined TPL 2 (Hz) = 99.99: the field holds it as \"99.9\""},
      {"[Analog Settings]\nAnalog TOT (sec) = 6O\n",
       "line 2: Analog TOT (sec) = 6O: the field takes 10 to 600 in steps of 10, or \xE2\x88\x9E"},
      // Control bytes are echoed escaped, as show writes them.
      {"[General Settings]\nBattery\x01Type = Li-ion\n", "line 2: Battery\\x01Type = Li-ion: no such row in [General Settings]"},
      {"[Analog\x1B Settings]\n", "line 1: [Analog\\x1B Settings]: no such section"},
      // Two rows for one field must agree, also across a repeated section.
      {"[Analog Settings]\nAnalog TOT (sec) = 60\nAnalog TOT (sec) = 90\n",
       "line 3: Analog TOT (sec) = 90: line 2 gives Analog TOT (sec) = 60"},
      {"[Analog Settings]\nAnalog TOT (sec) = 60\n[Digital Settings]\nRadio ID = 5\n[Analog Settings]\nAnalog TOT (sec) = 90\n",
       "line 6: Analog TOT (sec) = 90: line 2 gives Analog TOT (sec) = 60"},
      {"[Text Messages]\n1 = Go\n2 = Stop\n1 = Come\n", "line 4: 1 = Come: line 2 gives 1 = Go"},
      // A row is the same row under its label in either language.
      {"[Analog Settings]\nAnalog TOT (sec) = 60\n模拟 TOT (sec) = 90\n",
       "line 3: 模拟 TOT (sec) = 90: line 2 gives Analog TOT (sec) = 60"},
      {"[Channels / Channel 1]\n接收 / 频率 (MHz) = 411\nRX / Frequency (MHz) = 410\n",
       "line 3: RX / Frequency (MHz) = 410: line 2 gives 接收 / 频率 (MHz) = 411"},
      {"[Channels / Channel 1]\nTX / Power Level = Low\n发射 / 功率级别 = 高\n",
       "line 3: 发射 / 功率级别 = 高: line 2 gives TX / Power Level = Low"},
      {"[Channels / Channel 1]\nRX / Frequency (MHz) = 430\n",
       "line 2: RX / Frequency (MHz) = 430: Please enter a number between 403 and 425  "},
      {"[Contacts / Call 9]\nCall Type = Individual Call\nCall ID = 123*\n",
       "line 3: Call ID = 123*: an Individual Call ID is 1 to 7 digits, not 0"},
      {"[Analog Settings]\nAnalog TOT (sec) = 605\n",
       "line 2: Analog TOT (sec) = 605: the field takes 10 to 600 in steps of 10, or \xE2\x88\x9E"},
      {"[General Settings]\nBattery Colour = Red\n", "line 2: Battery Colour = Red: no such row in [General Settings]"},
      // A field with no no-limit value names none and takes no infinity sign.
      {"[Digital Settings]\nGroup Call Hang Time (msec) = \xE2\x88\x9E\n",
       "line 2: Group Call Hang Time (msec) = \xE2\x88\x9E: the field takes 0 to 7000 in steps of 500"},
      {"[Digital Settings]\nGroup Call Hang Time (msec) = 0\nGroup Call Hang Time (msec) = \xE2\x88\x9E\n",
       "line 3: Group Call Hang Time (msec) = \xE2\x88\x9E: line 2 gives Group Call Hang Time (msec) = 0"},
      {"[Digital Settings]\nGroup Call Hang Time (msec) = 7001\n",
       "line 2: Group Call Hang Time (msec) = 7001: the field takes 0 to 7000 in steps of 500"},
      {"[Analog Settings]\nTime Out Warning Timer (sec) = 0\n",
       "line 2: Time Out Warning Timer (sec) = 0: the field takes 1 to 10"},
      {"Call ID = 5\n[General Settings]\n", "line 1: Call ID = 5: a row before any section"},
      {"[Contacts / Call 9]\nCall ID = 5\n",
       "line 1: [Contacts / Call 9]: a new call needs its Call Type row (Group Call, Individual Call or All Call)"},
      {"[Channels / Channel 9]\nRX Only = Enabled\n",
       "line 1: [Channels / Channel 9]: a new channel needs its Channel Type row (Analog or Digital)"},
      {"[Radio Settings]\n", "line 1: [Radio Settings]: no such section"},
      {"[Digital Settings]\nRadio ID\n", "line 2: Radio ID: not a \"Label = value\" row"},
      {"[Text Messages]\n1 = a\\qb\n", "line 2: 1 = a\\qb: a \"\\\" starts none of \\\\, \\n, \\xNN"},
      {"[Channels / Channel 2]\nTX / Contact Name = Call77\n",
       "line 2: TX / Contact Name = Call77: the list offers None and the calls in use"},
      // A comma as the decimal mark is named, never read as the number's end.
      {"[Channels / Channel 1]\nRX / Frequency (MHz) = 404,5\n",
       "line 2: RX / Frequency (MHz) = 404,5: use a point as the decimal mark: 404.5"},
      {"[Analog Settings]\nUser Defined TPL 1 (Hz) = 67,5\n",
       "line 2: User Defined TPL 1 (Hz) = 67,5: use a point as the decimal mark: 67.5"},
      {"[Text Messages]\n1 = Go\n2 = \xE0\xB8\x81\n", "line 3: 2 = \xE0\xB8\x81: \"\xE0\xB8\x81\" is a character the radio cannot store"},
      // A line ended by CR LF is one line, blank and comment lines counted.
      {"[Analog Settings]\r\n# a note\r\n\r\nAnalog TOT (sec) = 605\r\n",
       "line 4: Analog TOT (sec) = 605: the field takes 10 to 600 in steps of 10, or \xE2\x88\x9E"},
      {"[General Settings]\r\n\r\n[Analog Settings]\r\rAnalog TOT (sec) = 605\r\n",
       "line 5: Analog TOT (sec) = 605: the field takes 10 to 600 in steps of 10, or \xE2\x88\x9E"},
  };
  for (const Refusal& c : cases) {
    ImageBytes image = c.make();
    const PatchResult result = applyCodeplugPatch(image, c.patch);
    ASSERT_EQ(result.errors.size(), 1u) << c.patch;
    EXPECT_EQ(result.errors[0], c.error);
  }
}

// A message longer than its slot is refused naming the limit, never cut;
// a Chinese character takes two of the 128. The message echoes the value's
// first 60 characters.
TEST(CodeplugPatch, AMessagePastTheSlotIsRefusedNamingTheLimit) {
  std::string chinese, chineseEcho;
  for (int i = 0; i < 65; ++i) chinese += "\xE4\xBD\xA0";   // 你
  for (int i = 0; i < 60; ++i) chineseEcho += "\xE4\xBD\xA0";
  const struct {
    std::string message;
    int language;
    std::string echo;
    std::string reason;
  } cases[] = {
      {std::string(130, 'x'), 0, std::string(60, 'x') + "…",
       "a message holds at most 128 characters (a Chinese character takes two); this one has 130"},
      {std::string(129, 'x'), 1, std::string(60, 'x') + "…", "一条短信最多 128 个字符 (一个汉字占两个)；这条有 129 个"},
      {chinese, 0, chineseEcho + "…", "a message holds at most 128 characters (a Chinese character takes two); this one has 130"},
  };
  for (const auto& c : cases) {
    const ImageBytes original = makeSampleV6k();
    ImageBytes image = original;
    PatchOptions options;
    options.language = c.language;
    const PatchResult result = applyCodeplugPatch(image, "[Text Messages]\n1 = " + c.message + "\n", options);
    ASSERT_EQ(result.errors.size(), 1u);
    const std::string place = c.language == 1 ? "第 2 行：1 = " : "line 2: 1 = ";
    const std::string separator = c.language == 1 ? "：" : ": ";
    EXPECT_EQ(result.errors[0], place + c.echo + separator + c.reason);
  }
  // 128 characters fit.
  ImageBytes image = makeSampleV6k();
  EXPECT_TRUE(applyCodeplugPatch(image, "[Text Messages]\n1 = " + std::string(128, 'y') + "\n").ok());
  EXPECT_EQ(image[kTextMessageTable + 127], 'y');
}

// With the Chinese option every message of apply is Chinese: the places,
// the reasons of the rows and those of the text's own form.
TEST(CodeplugPatch, MessagesInChinese) {
  const struct {
    const char* patch;
    const char* message;
    bool warning = false;
  } cases[] = {
      {"[Channels / Channel 1]\nRX / Frequency (MHz) = 404,5\n", "第 2 行：RX / Frequency (MHz) = 404,5：请用点 (.) 作小数点：404.5"},
      {"[信道 / 信道 1]\n接收 / 频率 (MHz) = 410.001\n",
       "第 2 行：接收 / 频率 (MHz) = 410.001：不在 5 kHz 或 6.25 kHz 步进上；最接近的是 410.000000 或 410.005000"},
      {"[Analog Settings]\nAnalog TOT (sec) = 605\n", "第 2 行：Analog TOT (sec) = 605：此字段可取 10 到 600，步长 10，或 ∞"},
      {"[General Settings]\nChannel Announcement = On\n", "第 2 行：Channel Announcement = On：值为 启用 或 禁止"},
      {"[Channels / Channel 1]\nTX / Power Level = Medium\n", "第 2 行：TX / Power Level = Medium：列表提供 低、高"},
      {"[Contacts / Call 9]\nCall ID = 5\n", "第 1 行：[Contacts / Call 9]：新呼叫需要它的 呼叫类型 行 (组呼、单呼 或 全呼)"},
      {"[Analog Settings]\nAnalog TOT (sec) = 60\nAnalog TOT (sec) = 90\n",
       "第 3 行：Analog TOT (sec) = 90：第 2 行给出的是 Analog TOT (sec) = 60"},
      {"[Radio Settings]\n", "第 1 行：[Radio Settings]：没有这一节"},
      {"[Device Information]\nSerial Number = X\n", "第 2 行：Serial Number = X：没有页面编辑这一行；保持为 \"", true},
  };
  for (const auto& c : cases) {
    ImageBytes image = makeSampleV6M();
    PatchOptions options;
    options.language = 1;
    const PatchResult result = applyCodeplugPatch(image, c.patch, options);
    const std::vector<std::string>& messages = c.warning ? result.warnings : result.errors;
    ASSERT_EQ(messages.size(), 1u) << c.patch;
    if (c.warning) EXPECT_EQ(messages[0].rfind(c.message, 0), 0u) << messages[0];
    else EXPECT_EQ(messages[0], c.message);
  }
}

TEST(CodeplugPatch, AFifteenthMemberIsRefusedWithTheListsMessage) {
  ImageBytes image = makeLargestCodeplug();   // RX group list 1 has 14 members of the group calls 101..128
  std::string members;
  for (int call = 101; call <= 115; ++call) members += (members.empty() ? "" : ", ") + ("Call " + std::to_string(call));
  const PatchResult result = applyCodeplugPatch(image, "[Rx Group Lists / List 1]\nMembers = " + members + "\n");
  ASSERT_EQ(result.errors.size(), 1u);
  EXPECT_EQ(result.errors[0], "line 2: Members = Call 101, Call 102, Call 103, Call 104, Call 105, Call 106, …: Unable to "
                              "add. Maximum of 14 is allowed.");
}

TEST(CodeplugPatch, RowsNoPageEditsWarnWhenTheyDiffer) {
  ImageBytes image = makeSampleV6k();
  const ImageBytes original = image;
  const PatchResult result = applyCodeplugPatch(image, "[Device Information]\nSerial Number = 7K00099999\n");
  ASSERT_TRUE(result.ok());
  ASSERT_EQ(result.warnings.size(), 1u);
  EXPECT_EQ(result.warnings[0], "line 2: Serial Number = 7K00099999: no page edits this row; it stays \"7K00012345\"");
  EXPECT_TRUE(image == original);
}

TEST(CodeplugPatch, ANumberIsTakenInItsFieldsFormatAndEqualRepeatsAreFine) {
  ImageBytes image = makeSampleV6k();
  // A UTF-8 byte order mark and lines ended by a lone CR, as some editors
  // save them.
  const PatchResult result = applyCodeplugPatch(
      image,
      "\xEF\xBB\xBF[Channels / Channel 1]\rRX / Frequency (MHz) = 404.5\r"
      "RX / Frequency (MHz) = 404.500000\r[Analog Settings]\rAnalog TOT (sec) = 090\r[Analog Settings]\r"
      "Analog TOT (sec) = 90\r[Channels / Channel 1]\rTX / Frequency (MHz) = 404.000063\r");
  EXPECT_TRUE(result.ok()) << (result.errors.empty() ? "" : result.errors[0]);
  const std::string shown = renderCodeplugText(codeplugText(image, 0));
  for (const char* row : {"RX / Frequency (MHz) = 404.500000\n", "Analog TOT (sec) = 90\n",
                          "TX / Frequency (MHz) = 404.000063\n"})
    EXPECT_NE(shown.find(row), std::string::npos) << row;
}

// The same value under the labels and items of both languages is one row
// given twice: taken. 0 is no limit only where the field has one; a hang
// time of 0 is 0 ms.
TEST(CodeplugPatch, ARowGivenInBothLanguagesWithOneValueIsTaken) {
  ImageBytes image = makeSampleV6k();
  const PatchResult result = applyCodeplugPatch(
      image,
      "[Channels / Channel 1]\nRX / Frequency (MHz) = 404.5\n接收 / 频率 (MHz) = 404.500000\n"
      "TX / Power Level = Low\n发射 / 功率级别 = Low\n"
      "[Analog Settings]\n模拟 TOT (sec) = \xE2\x88\x9E\nAnalog TOT (sec) = 0\n"
      "[Digital Settings]\nGroup Call Hang Time (msec) = 0\nData TOT (sec) = 0\n数据TOT (sec) = \xE2\x88\x9E\n");
  EXPECT_TRUE(result.ok()) << (result.errors.empty() ? "" : result.errors[0]);
  EXPECT_TRUE(result.warnings.empty()) << result.warnings[0];
  const std::string shown = renderCodeplugText(codeplugText(image, 0));
  for (const char* row : {"RX / Frequency (MHz) = 404.500000\n", "TX / Power Level = Low\n",
                          "Analog TOT (sec) = \xE2\x88\x9E\n", "Group Call Hang Time (msec) = 0\n"})
    EXPECT_NE(shown.find(row), std::string::npos) << row;
  EXPECT_EQ(image[0x267], 0);   // no limit
  EXPECT_EQ(image[0x28C], 0);   // 0 ms
  EXPECT_EQ(image[0x288], 0);   // no limit
}

TEST(CodeplugPatch, WarningsAreTheOutcomeOfTheLastPass) {
  // Entry 4 has no call, so its Call Type cell is grey until the later Call
  // row gives it one: the second pass enters the type.
  ImageBytes image = makeSampleV6k();
  const PatchResult result =
      applyCodeplugPatch(image, "[One Touch Access / 4]\nCall Type = Call Alert\nCall = Call3\n");
  EXPECT_TRUE(result.ok());
  EXPECT_TRUE(result.warnings.empty()) << result.warnings[0];
  EXPECT_NE(renderCodeplugText(codeplugText(image, 0)).find("[One Touch Access / 4]\nCall = Call3\nCall Type = Call Alert\n"),
            std::string::npos);
}

TEST(CodeplugPatch, TheRowsOnlyTheTextCarriesRoundTrip) {
  ImageBytes image = makeSampleV6k();
  const PatchResult result = applyCodeplugPatch(
      image,
      "[General Settings]\nMic Sensitivity Level = -2\nDisable Optimization of Standby Current = Enabled\n"
      "[Digital Settings]\nRX Equalizer = Treble booster\n");
  ASSERT_TRUE(result.ok()) << result.errors[0];
  EXPECT_EQ(image[0x250], 0xFE);
  EXPECT_EQ(image[0x217] & 0x80, 0x80);
  EXPECT_EQ(image[0x2A7], 2);
  ImageBytes back = makeSampleV6k();
  ASSERT_TRUE(applyCodeplugPatch(back, renderCodeplugText(codeplugText(image, 1))).ok());
  EXPECT_TRUE(back == image);
  // The V6M has no such fields: its rows read N/A and stay so.
  ImageBytes v6m = makeSampleV6M();
  const ImageBytes before = v6m;
  const PatchResult onV6M = applyCodeplugPatch(v6m, "[Digital Settings]\nRX Equalizer = Normal\n");
  ASSERT_EQ(onV6M.warnings.size(), 1u);
  EXPECT_EQ(onV6M.warnings[0], "line 2: RX Equalizer = Normal: the field does not apply here; it stays \"N/A\"");
  EXPECT_TRUE(v6m == before);
}

// Putting one radio's codeplug onto another: afterwards the two differ only
// in the identity rows (and in bytes no row shows, which stay the target's).
// Between the shipped codeplugs that is exact; where the target's list kept
// members, their slots may be in the order the page's Add leaves them.
TEST(CodeplugPatch, ReplaceGivesTheTargetTheSourcesRecordsOnItsOwnIdentity) {
  const auto otherV6M = [] {
    ImageBytes image = makeSampleV6M();   // a record freed, one retyped, one added
    freeChannel(image, 1);
    freeCall(image, 0);
    writeNewCall(image, 0, NewCall::Individual);
    writeNewCall(image, 40, NewCall::Group);
    writeNewChannel(image, 12, NewChannel::Digital);
    return image;
  };
  struct Pair {
    ImageBytes (*makeA)();
    ImageBytes (*makeB)();
    bool listSlotsAsGiven;
  };
  const Pair pairs[] = {{makeSampleV6k, makeLargestCodeplug, true},
                        {makeLargestCodeplug, makeSampleV6k, true},
                        {makeSampleV6M, otherV6M, false},
                        {otherV6M, makeSampleV6M, true}};
  for (const auto& [makeA, makeB, listSlotsAsGiven] : pairs) {
    for (int language : {0, 1}) {
      const ImageBytes a = makeA();
      ImageBytes b = makeB();
      const std::string identity = showText(b, 0).substr(0, showText(b, 0).find("[General Settings]"));
      PatchOptions replace;
      replace.replace = true;
      const PatchResult result = applyCodeplugPatch(b, showText(a, language), replace);
      ASSERT_TRUE(result.ok()) << result.errors[0];
      EXPECT_TRUE(result.warnings.empty()) << result.warnings[0];
      // What it changes beyond the rows: the records of the target that the
      // source lacks are deleted.
      for (const std::string& change : result.changes)
        EXPECT_NE(change.find(": deleted: not among the records given"), std::string::npos) << change;
      std::string rows;
      for (const std::string& line : codeplugDiff(b, a, 0)) {
        const bool slotOrder = line == "[Rx Group Lists / List 3]" || line.rfind("Members: same value", 0) == 0;
        if (line.rfind("Bytes that no row shows", 0) != 0 && (listSlotsAsGiven || !slotOrder)) rows += line + "\n";
      }
      const auto row = [](const std::string& text, const std::string& label) {
        const std::size_t at = text.find(label + " = ");
        return text.substr(at + label.size() + 3, text.find('\n', at) - at - label.size() - 3);
      };
      const std::string aText = showText(a, 0), bText = showText(b, 0);
      std::string expected;
      if (row(bText, "Serial Number") != row(aText, "Serial Number"))
        expected += "[Device Information]\nSerial Number: " + row(bText, "Serial Number") + " -> " + row(aText, "Serial Number") + "\n";
      if (row(bText, "Radio ID") != row(aText, "Radio ID"))
        expected += "[Digital Settings]\nRadio ID: " + row(bText, "Radio ID") + " -> " + row(aText, "Radio ID") + "\n";
      EXPECT_EQ(rows, expected);
      EXPECT_EQ(bText.substr(0, bText.find("[General Settings]")), identity);   // the target's identity
    }
  }
}

TEST(CodeplugPatch, ReplaceTakesTheRadioIdOfTheOption) {
  ImageBytes b = makeLargestCodeplug();
  PatchOptions options;
  options.replace = true;
  options.radioId = "4321";
  ASSERT_TRUE(applyCodeplugPatch(b, showText(makeSampleV6k(), 0), options).ok());
  EXPECT_NE(showText(b, 0).find("[Digital Settings]\nRadio ID = 4321\n"), std::string::npos);
  options.radioId = "12345678";
  const PatchResult refused = applyCodeplugPatch(b, "", options);
  ASSERT_EQ(refused.errors.size(), 1u);
  EXPECT_EQ(refused.errors[0], "--radio-id: Radio ID = 12345678: the Radio ID takes 1 to 9999999");
}

// However long the text, the first 100 errors are kept in the order of
// their lines and the others counted; a row given again and again is
// compared with its first line each time.
TEST(CodeplugPatch, TheFirstHundredErrorsAreKeptAndTheOthersCounted) {
  std::string text = "[Analog Settings]\nAnalog TOT (sec) = 10\nNo Such Row = 1\nNo Such Row = 2\n";
  for (int i = 0; i < 300; ++i) text += i % 2 ? "Analog TOT (sec) = 20\n" : "Analog TOT (sec) = 010\n";
  text += std::string(100000, '\n') + "nonsense\n";
  ImageBytes image = makeSampleV6k();
  const PatchResult result = applyCodeplugPatch(image, text);
  ASSERT_EQ(result.errors.size(), 100u);
  EXPECT_EQ(result.moreErrors, 53u);   // 150 repeats of 20, the nonsense line, 2 rows of no such label: 153
  EXPECT_EQ(result.errors[0], "line 3: No Such Row = 1: no such row in [Analog Settings]");
  EXPECT_EQ(result.errors[1], "line 4: No Such Row = 2: no such row in [Analog Settings]");
  EXPECT_EQ(result.errors[2], "line 6: Analog TOT (sec) = 20: line 2 gives Analog TOT (sec) = 10");
  EXPECT_EQ(result.errors[99], "line 200: Analog TOT (sec) = 20: line 2 gives Analog TOT (sec) = 10");
}

// A number given with a comma as its decimal mark is named as such in every
// field of numbers, whatever else the field would say of the value (a
// tone of the list, a code, a time in its steps).
TEST(CodeplugPatch, ADecimalCommaIsNamedInEveryFieldOfNumbers) {
  int checked = 0;
  for (const PatchSectionRule& rule : patchRules()) {
    for (const PatchRow& row : rule.rows) {
      const bool number = row.form == ValueForm::Number || row.form == ValueForm::NumberOrNoLimit ||
                          row.form == ValueForm::Frequency;
      if (!number || (row.enter == nullptr && row.field == nullptr)) continue;
      for (const auto make : {makeSampleV6k, makeLargestCodeplug}) {
        ImageBytes image = make();
        const std::string title = rule.title(rule.records > 0 ? 1 : 0, 0);
        const PatchResult result = applyCodeplugPatch(image, "[" + title + "]\n" + row.label + " = 12,5\n");
        if (!result.warnings.empty()) continue;   // the field does not apply to this record
        ASSERT_EQ(result.errors.size(), 1u) << title << " / " << row.label;
        EXPECT_EQ(result.errors[0], "line 2: " + std::string(row.label) + " = 12,5: use a point as the decimal mark: 12.5");
        ++checked;
      }
    }
  }
  EXPECT_GE(checked, 20);
}
