// Imports and transfers that delete records or make a record anew with
// another kind: what other records held of it is kept where the new record
// can take it, and each deletion, each reference dropped and each field
// reset is named.
#include <gtest/gtest.h>

#include "CodeplugCsv.h"
#include "CodeplugPatch.h"
#include "ChannelEntry.h"
#include "ChannelRecord.h"
#include "CodeplugText.h"
#include "ImageFixtures.h"
#include "MemoryMap.h"
#include "RandomImages.h"
#include "SampleCodeplugs.h"

namespace {
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}
std::string showText(const ImageBytes& image) { return renderCodeplugText(codeplugText(image, 0)); }

// The random image with the talkaround rule the channel page keeps.
ImageBytes pageMade(ImageBytes image) {
  for (int channel : numbersInUse(image, RecordTable::Channels)) {
    std::uint8_t* r = channelRecordAt(image, channel);
    applyTalkaroundRule(r, modelOf(image), (r[kChKind] & 0x07) == kChKindAnalog);
  }
  return image;
}
}  // namespace

// The V6k sample: scan list 1 holds CH1 CH2(P) CH3 CH5 (channel 2 analog,
// channel 3 digital); RX group list 3 holds the group calls 1, 2 and 7, and
// channel 6 names Call7 as its contact.
TEST(RemadeRecords, AChannelMadeAnewStaysInItsScanListsAndKeepsBeingTheirPriority) {
  ImageBytes image = makeSampleV6k();
  const CsvImportResult result = importCsv(image,
                                           "Slot,Channel Type,RX / Frequency (MHz),TX / Frequency (MHz)\n"
                                           "2,Digital,440.5,445.5\n3,Analog,430.0125,430.0125\n");
  ASSERT_TRUE(result.ok()) << joined(result.errors);
  // The channel's own fields the file does not give take the new kind's defaults.
  EXPECT_EQ(joined(result.warnings),
            "[Channels / Channel 2]: Scan List = List1: takes the default \"None\": the input does not give it\n"
            "[Channels / Channel 2]: TX / Power Level = High: takes the default \"Low\": the input does not give it\n"
            "[Channels / Channel 3]: Scan List = List1: takes the default \"None\": the input does not give it\n"
            "[Channels / Channel 3]: TX / Power Level = High: takes the default \"Low\": the input does not give it\n");
  EXPECT_EQ(shownRow(image, "Channels / Channel 2", "Channel Type"), "Digital");
  EXPECT_EQ(shownRow(image, "Channels / Channel 3", "Channel Type"), "Analog");
  EXPECT_EQ(shownRow(image, "Scan Lists / List 1", "Members"), "CH1 CH2(P) CH3 CH5");
}

TEST(RemadeRecords, ACallMadeAnewKeepsTheContactsAndTheGroupListsNameWhatTheyCannotHold) {
  for (int language : {0, 1}) {
    ImageBytes image = makeSampleV6k();
    CsvImportOptions options;
    options.language = language;
    const CsvImportResult result = importCsv(image, "Slot,Call Type,Call ID\n7,Individual Call,7007\n", options);
    ASSERT_TRUE(result.ok()) << joined(result.errors);
    EXPECT_EQ(shownRow(image, "Contacts / Call 7", "Call Type"), "Individual Call");
    EXPECT_EQ(shownRow(image, "Channels / Channel 6", "TX / Contact Name"), "Call7");
    EXPECT_EQ(shownRow(image, "Rx Group Lists / List 3", "Members"), "Call 1, Call 2");
    EXPECT_EQ(joined(result.warnings),
              language == 0 ? "[Rx Group Lists / List 3]: Members = Call 7: removed\n"
                            : "[接收组列表 / 列表 3]：成员 = 呼叫 7：已移除\n");
  }
}

TEST(RemadeRecords, EveryRecordAReplaceDeletesIsNamed) {
  ImageBytes image = makeSampleV6k();
  CsvImportOptions replace;
  replace.replace = true;
  const CsvImportResult result =
      importCsv(image, "Slot,Call Type,Call ID\n2,Group Call,200\n3,Individual Call,1001\n4,Individual Call,1002\n"
                       "5,All Call,*******\n7,Group Call,300\n", replace);
  ASSERT_TRUE(result.ok()) << joined(result.errors);
  EXPECT_EQ(joined(result.warnings), "[Contacts / Call 1]: deleted: not among the records given\n"
                                     "[One Touch Access / 1]: Call = Call1: changed to \"None\"\n"
                                     "[Rx Group Lists / List 1]: Members = Call 1: removed\n"
                                     "[Rx Group Lists / List 3]: Members = Call 1: removed\n"
                                     "[Channels / Channel 3]: TX / Contact Name = Call1: changed to \"None\"\n");

  // The common layout holds analog channels only: imported with --replace,
  // its own export deletes the digital ones, and says so.
  ImageBytes channels = makeSampleV6k();
  const CsvImportResult common =
      importCsv(channels, exportCsv(makeSampleV6k(), CsvLayout::CommonChannels, 0).text, replace);
  ASSERT_TRUE(common.ok()) << joined(common.errors);
  EXPECT_EQ(joined(common.warnings), "columns with no place in this radio, ignored: TStep\n"
                                     "[Channels / Channel 3]: deleted: not among the records given\n"
                                     "[Channels / Channel 4]: deleted: not among the records given\n"
                                     "[Channels / Channel 6]: deleted: not among the records given\n"
                                     "[Scan Lists / List 1]: Members = CH3: removed\n"
                                     "[Scan Lists / List 2]: deleted: no member is left\n");
}

// A transfer onto another radio (apply --replace) gives the target every
// one-touch entry as the source has it, also an entry without a call whose
// grey type no call of the target offers.
TEST(RemadeRecords, ReplaceCarriesEveryOneTouchEntryExactly) {
  Random r{std::mt19937(20261214)};
  int pairs = 0;
  for (int k = 0; k < 240; ++k) {
    const Model model = k % 2 ? Model::V6M : Model::V6k;
    const ImageBytes source = pageMade(randomImage(r, model));
    ImageBytes target = pageMade(randomImage(r, model));
    PatchOptions options;
    options.replace = true;
    const PatchResult result = applyCodeplugPatch(target, showText(source), options);
    if (!result.ok()) continue;   // a source beyond the target's band edge
    ++pairs;
    const TextSections a = codeplugText(source, 0), b = codeplugText(target, 0);
    for (const TextSection& s : a) {
      if (s.title.rfind("One Touch Access", 0) != 0) continue;
      for (const TextSection& t : b)
        if (t.title == s.title) EXPECT_EQ(renderCodeplugText({t}), renderCodeplugText({s})) << "pair " << k;
    }
  }
  EXPECT_GT(pairs, 200);
}
