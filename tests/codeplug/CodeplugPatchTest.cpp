// The codeplug as text read back as a patch: round trips, one codeplug's
// text entered into another, and the values the pages refuse.
#include <gtest/gtest.h>

#include "CodeplugPatch.h"
#include "CodeplugText.h"
#include "MemoryMap.h"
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
  // and the messages (the section lists them all: messages 2 and 3 go).
  for (std::size_t at = 0; at < kImageSize; ++at) {
    const bool expected = at == 0x267 || at == kAnalogSaver || (at >= callOffset(8) && at < callOffset(9)) ||
                          at == kTextMessageCount || (at >= kTextMessageTable && at < kTextMessageTable + 3 * 128);
    if (!expected) {
      EXPECT_EQ(image[at], original[at]) << std::hex << at;
    }
  }
}

struct Refusal {
  const char* patch;
  const char* error;
};

TEST(CodeplugPatch, RefusedRowsNameTheLineTheRowAndTheReason) {
  const Refusal cases[] = {
      {"[Channels / Channel 1]\nRX / Frequency (MHz) = 410.001\n",
       "line 2: RX / Frequency (MHz) = 410.001: the frequency is on neither the 6.25 kHz nor the 5 kHz grid"},
      {"[Channels / Channel 1]\nRX / Frequency (MHz) = 430\n",
       "line 2: RX / Frequency (MHz) = 430: Please enter a number between 403 and 425  "},
      {"[Contacts / Call 9]\nCall Type = Individual Call\nCall ID = 123*\n",
       "line 3: Call ID = 123*: an Individual Call ID is 1 to 7 digits, not 0"},
      {"[Analog Settings]\nAnalog TOT (sec) = 605\n",
       "line 2: Analog TOT (sec) = 605: the field takes 10 to 600 in steps of 10, or \xE2\x88\x9E"},
      {"[General Settings]\nBattery Colour = Red\n", "line 2: Battery Colour = Red: no such row in [General Settings]"},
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
  };
  for (const Refusal& c : cases) {
    ImageBytes image = makeSampleV6M();
    const PatchResult result = applyCodeplugPatch(image, c.patch);
    ASSERT_EQ(result.errors.size(), 1u) << c.patch;
    EXPECT_EQ(result.errors[0], c.error);
  }
}

TEST(CodeplugPatch, AFifteenthMemberIsRefusedWithTheListsMessage) {
  ImageBytes image = makeLargestCodeplug();   // RX group list 1 has 14 members of the group calls 101..128
  std::string members;
  for (int call = 101; call <= 115; ++call) members += (members.empty() ? "" : ", ") + ("Call " + std::to_string(call));
  const PatchResult result = applyCodeplugPatch(image, "[Rx Group Lists / List 1]\nMembers = " + members + "\n");
  ASSERT_EQ(result.errors.size(), 1u);
  EXPECT_EQ(result.errors[0], "line 2: Members = " + members + ": Unable to add. Maximum of 14 is allowed.");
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
