// Values as other programs write them: cells and rows padded with spaces,
// frequencies with more decimals than a box shows, and text in another
// encoding. Each is taken by its value where that is unambiguous, and
// otherwise refused with the bytes it holds named.
#include <gtest/gtest.h>

#include "CodeplugCsv.h"
#include "CodeplugPatch.h"
#include "ImageFixtures.h"
#include "MessageLimits.h"
#include "SampleCodeplugs.h"

namespace {
std::string firstError(const std::vector<std::string>& errors) { return errors.empty() ? "(none)" : errors[0]; }
}  // namespace

TEST(GivenValues, SpacesAroundAValueAreNoPartOfItButATextMessageKeepsThem) {
  ImageBytes image = makeSampleV6k();
  const PatchResult patched = applyCodeplugPatch(image,
                                                 "[Analog Settings]\nAnalog TOT (sec) =  90 \n"
                                                 "[Channels / Channel 1]\nChannel Bandwidth (kHz) = 12.5KHz\t\n"
                                                 "RX / Frequency (MHz) =  404.5\n"
                                                 "[Channels / Channel 1]\nChannel Bandwidth (kHz) = 12.5KHz\n"
                                                 "[Text Messages]\n1 =  At the gate \n");
  ASSERT_TRUE(patched.ok()) << firstError(patched.errors);
  EXPECT_TRUE(patched.warnings.empty()) << patched.warnings[0];
  EXPECT_EQ(shownRow(image, "Analog Settings", "Analog TOT (sec)"), "90");
  EXPECT_EQ(shownRow(image, "Channels / Channel 1", "Channel Bandwidth (kHz)"), "12.5KHz");
  EXPECT_EQ(shownRow(image, "Channels / Channel 1", "RX / Frequency (MHz)"), "404.500000");
  EXPECT_EQ(shownRow(image, "Text Messages", "1"), " At the gate ");

  // Both CSV layouts: the slot, a kind, a list item and numbers.
  ImageBytes own = makeSampleV6k();
  const CsvImportResult ownResult = importCsv(own,
                                              "Slot,Channel Type,RX / Frequency (MHz),TX / Power Level\n"
                                              " 9 , Analog , 440.5 ,Low \n");
  ASSERT_TRUE(ownResult.ok()) << firstError(ownResult.errors);
  EXPECT_EQ(shownRow(own, "Channels / Channel 9", "Channel Type"), "Analog");
  EXPECT_EQ(shownRow(own, "Channels / Channel 9", "RX / Frequency (MHz)"), "440.500000");
  EXPECT_EQ(shownRow(own, "Channels / Channel 9", "TX / Power Level"), "Low");

  ImageBytes common = makeSampleV6k();
  const CsvImportResult commonResult =
      importCsv(common,
                "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,Mode,Power\n"
                " 9 ,, 440.500000 , + , 5.000000 , Tone , 100.0 ,88.5, NFM , Low \n");
  ASSERT_TRUE(commonResult.ok()) << firstError(commonResult.errors);
  EXPECT_EQ(shownRow(common, "Channels / Channel 9", "TX / Frequency (MHz)"), "445.500000");
  EXPECT_EQ(shownRow(common, "Channels / Channel 9", "TX / TPL Frequency (Hz)"), "100.0");
  EXPECT_EQ(shownRow(common, "Channels / Channel 9", "Channel Bandwidth (kHz)"), "12.5KHz");
  EXPECT_EQ(shownRow(common, "Channels / Channel 9", "TX / Power Level"), "Low");
}

// The V6k holds 62.5 Hz steps: 446.0000625 is held exactly although its box
// shows six decimals (446.000063); more decimals than that are taken only
// when they are the value held.
TEST(GivenValues, AFrequencyWithMoreDecimalsIsTakenWhenTheRadioHoldsItExactly) {
  struct Case {
    ImageBytes (*make)();
    const char* given;
    const char* shown;   // or the error
  };
  const Case cases[] = {
      {makeSampleV6k, "446.0000625", "446.000063"},
      {makeSampleV6k, "0446.00006250000", "446.000063"},
      {makeSampleV6k, "446.000062500000000001",
       "line 2: RX / Frequency (MHz) = 446.000062500000000001: the radio cannot hold this frequency exactly; "
       "the nearest it holds: 446.000063 or 446.000125"},
      {makeSampleV6k, "446.00006251",
       "line 2: RX / Frequency (MHz) = 446.00006251: the radio cannot hold this frequency exactly; "
       "the nearest it holds: 446.000063 or 446.000125"},
      {makeSampleV6M, "420.0000625",
       "line 2: RX / Frequency (MHz) = 420.0000625: not on the 5 kHz or 6.25 kHz grid; nearest 420.000000 or "
       "420.005000"},
  };
  for (const Case& c : cases) {
    ImageBytes image = c.make();
    const std::string patch = std::string("[Channels / Channel 1]\nRX / Frequency (MHz) = ") + c.given + "\n";
    const PatchResult result = applyCodeplugPatch(image, patch);
    if (result.ok()) {
      EXPECT_EQ(shownRow(image, "Channels / Channel 1", "RX / Frequency (MHz)"), c.shown) << c.given;
      // Given again, it reads as what the radio holds: nothing to enter.
      const ImageBytes entered = image;
      EXPECT_TRUE(applyCodeplugPatch(image, patch).ok()) << c.given;
      EXPECT_TRUE(image == entered) << c.given;
    } else {
      EXPECT_EQ(firstError(result.errors), c.shown);
    }
  }
  ImageBytes viaCsv = makeSampleV6k();
  ASSERT_TRUE(importCsv(viaCsv, "Slot,Channel Type,RX / Frequency (MHz)\n1,Analog,446.0000625\n").ok());
  EXPECT_EQ(shownRow(viaCsv, "Channels / Channel 1", "RX / Frequency (MHz)"), "446.000063");
}

TEST(GivenValues, TextInAnotherEncodingIsNamedNotUtf8AndItsBytesEchoedAsHex) {
  ImageBytes image = makeSampleV6k();
  const ImageBytes before = image;
  const PatchResult patched = applyCodeplugPatch(image, "[Analog Settings]\nAnalog TOT (sec) = 6\xC4\x30\n");
  ASSERT_EQ(patched.errors.size(), 1u);
  EXPECT_EQ(patched.errors[0], "not UTF-8: the byte at offset 38 (0xC4) is no UTF-8; save the file as UTF-8");
  EXPECT_TRUE(image == before);

  // A cell of a UTF-8 file that holds a stray byte is refused, the byte
  // shown as \xNN.
  const CsvImportResult imported = importCsv(image, "Slot,Channel Type\n1,Ana\xC4log\n");
  ASSERT_EQ(imported.errors.size(), 1u);
  EXPECT_EQ(imported.errors[0], "line 2, column 2: Channel Type = Ana\\xC4log: the list offers Analog, Digital");

  EXPECT_EQ(cutEchoed("\xE4\xB8\xAD\xFF\xE4\xB8"), "\xE4\xB8\xAD\\xFF\\xE4\\xB8");
  EXPECT_EQ(cutEchoed(std::string(59, 'a') + "\xFF" + "b"), std::string(59, 'a') + "\\xFF…");
}

// A value of exactly 60 characters is echoed whole; one more is cut after
// the 60th, also when a character takes three bytes.
TEST(GivenValues, AnEchoIsCutOnlyPastSixtyCharacters) {
  std::string zh60, zh61;
  for (int i = 0; i < 60; ++i) zh60 += "\xE4\xBD\xA0";   // 你
  zh61 = zh60 + "\xE4\xBD\xA0";
  const std::pair<std::string, std::string> cases[] = {
      {std::string(59, 'a'), std::string(59, 'a')},
      {std::string(60, 'a'), std::string(60, 'a')},
      {std::string(61, 'a'), std::string(60, 'a') + "…"},
      {zh60, zh60},
      {zh61, zh60 + "…"},
  };
  for (const auto& [text, echo] : cases) EXPECT_EQ(cutEchoed(text), echo) << text.size();
  // As an import's message shows it.
  ImageBytes image = makeSampleV6k();
  const CsvImportResult imported = importCsv(image, "Location,Frequency,Mode\n1,403.5," + std::string(60, 'M') + "\n");
  ASSERT_EQ(imported.errors.size(), 1u);
  EXPECT_EQ(imported.errors[0], "line 2, column 3 (Mode): Mode = " + std::string(60, 'M') +
                                    ": this radio takes FM (25 kHz) and NFM (12.5 kHz)");
}
