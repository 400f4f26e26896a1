// Rows of the codeplug as text that the scan pages refuse, and those they
// take at the edge of what they offer: Auto Scan needs a scan list, a scan
// list has one priority channel, the scan list page offers the channels up
// to the byte at 0x102 and cannot reach a member past them.
#include <gtest/gtest.h>

#include "CodeplugPatch.h"
#include "CodeplugText.h"
#include "ImageFixtures.h"
#include "MemoryMap.h"
#include "SampleCodeplugs.h"

namespace {

// The V6k sample (channels 1-6; scan list 1: CH1 CH2(P) CH3 CH5, scan list 2:
// CH4 CH6) with the scan list page offering channels 1 .. `offered`.
ImageBytes sampleOffering(int offered) {
  ImageBytes image = makeSampleV6k();
  image[kScanMaxChannel] = static_cast<std::uint8_t>(offered);
  return image;
}

struct Refusal {
  int offered;
  const char* patch;
  const char* error;
};

struct Accepted {
  int offered;
  const char* patch;
  const char* title;
  const char* label;
  const char* shown;   // the row as `show` prints it afterwards
};

}  // namespace

TEST(PatchRefusal, ScanRowsThePagesRefuse) {
  const Refusal cases[] = {
      // Auto Scan is greyed while the channel has no scan list.
      {16, "[Channels / Channel 1]\nScan List = None\nAuto Scan = Enabled\n",
       "line 3: Auto Scan = Enabled: Auto Scan needs a scan list"},
      {16, "[Channels / Channel 1]\nAuto Scan = Enabled\nScan List = None\n",
       "line 2: Auto Scan = Enabled: Auto Scan needs a scan list"},
      {16, "[Channels / Channel 1]\nScan List = List3\n",
       "line 2: Scan List = List3: the list offers None and the scan lists with members"},
      // One priority channel a list.
      {16, "[Scan Lists / List 1]\nMembers = CH1(P) CH2(P) CH3 CH5\n",
       "line 2: Members = CH1(P) CH2(P) CH3 CH5: a list has one priority channel"},
      {16, "[Scan Lists / List 2]\nMembers = CH4(P) CH6(P)\n",
       "line 2: Members = CH4(P) CH6(P): a list has one priority channel"},
      // The page offers channels 1 .. the byte at 0x102, never past 16.
      {5, "[Scan Lists / List 1]\nMembers = CH1 CH2(P) CH3 CH5 CH6\n",
       "line 2: Members = CH1 CH2(P) CH3 CH5 CH6: \"CH6\" is no channel the list offers"},
      {16, "[Scan Lists / List 1]\nMembers = CH1 CH17\n",
       "line 2: Members = CH1 CH17: \"CH17\" is no channel (\"CH3\", \"CH3(P)\" for the priority)"},
      {16, "[Scan Lists / List 1]\nMembers = CH1 CH16\n",
       "line 2: Members = CH1 CH16: \"CH16\" is no channel the list offers"},
      // A member past the offered channels is in neither box of the page.
      {5, "[Scan Lists / List 2]\nMembers = CH4\n",
       "line 2: Members = CH4: \"CH6\" cannot be removed: the list page shows channels 1 to 5"},
      {5, "[Scan Lists / List 2]\nMembers = CH4 CH6(P)\n",
       "line 2: Members = CH4 CH6(P): \"CH6\" cannot be marked as the priority: the list page shows channels 1 to 5"},
      {0, "[Scan Lists / List 2]\nMembers = \n",
       "line 2: Members = : \"CH4\" cannot be removed: the list page shows no channel"},
  };
  for (const Refusal& c : cases) {
    ImageBytes image = sampleOffering(c.offered);
    const PatchResult result = applyCodeplugPatch(image, c.patch);
    ASSERT_EQ(result.errors.size(), 1u) << c.patch;
    EXPECT_EQ(result.errors[0], c.error);
  }
}

TEST(PatchRefusal, ScanRowsTakenAtTheEdgeOfWhatThePageOffers) {
  const Accepted cases[] = {
      // The last channel offered can be added and removed.
      {5, "[Scan Lists / List 1]\nMembers = CH1 CH2(P) CH3\n", "Scan Lists / List 1", "Members", "CH1 CH2(P) CH3"},
      {4, "[Scan Lists / List 1]\nMembers = CH1 CH2(P) CH3 CH4 CH5\n", "Scan Lists / List 1", "Members",
       "CH1 CH2(P) CH3 CH4 CH5"},
      {16, "[Scan Lists / List 2]\nMembers = CH4 CH6 CH16\n[Channels / Channel 16]\nChannel Type = Analog\n", "Scan Lists / List 2", "Members", "CH4 CH6 CH16"},
      // A member past the offered channels stays, and keeps or loses the
      // priority mark (the page clears it by marking and unmarking another).
      {5, "[Scan Lists / List 2]\nMembers = CH4(P) CH6\n", "Scan Lists / List 2", "Members", "CH4(P) CH6"},
      {5, "[Scan Lists / List 2]\nMembers = CH6 CH4 CH5\n", "Scan Lists / List 2", "Members", "CH4 CH5 CH6"},
      // Auto Scan follows a scan list entered before it.
      {16, "[Channels / Channel 2]\nScan List = List2\nAuto Scan = Enabled\n", "Channels / Channel 2", "Auto Scan",
       "Enabled"},
  };
  for (const Accepted& c : cases) {
    ImageBytes image = sampleOffering(c.offered);
    const PatchResult result = applyCodeplugPatch(image, c.patch);
    EXPECT_TRUE(result.ok()) << c.patch << (result.errors.empty() ? "" : result.errors[0]);
    EXPECT_EQ(shownRow(image, c.title, c.label), c.shown) << c.patch;
  }
}

// Members past the offered channels are shown, and `show` read back changes
// no byte, whatever the page offers.
TEST(PatchRefusal, ShowWithMembersPastTheOfferedChannelsChangesNoByte) {
  for (int offered : {0, 1, 5, 15, 16, 200}) {
    ImageBytes image = sampleOffering(offered);
    image[scanListOffset(1) + kScanListPriority] = 6;   // list 2: CH4 CH6(P)
    const ImageBytes original = image;
    for (int language : {0, 1}) {
      const PatchResult result = applyCodeplugPatch(image, renderCodeplugText(codeplugText(original, language)));
      EXPECT_TRUE(result.ok()) << offered << ": " << (result.errors.empty() ? "" : result.errors[0]);
      EXPECT_TRUE(image == original) << offered << " language " << language;
    }
    EXPECT_EQ(shownRow(image, "Scan Lists / List 2", "Members"), "CH4 CH6(P)") << offered;
  }
}
