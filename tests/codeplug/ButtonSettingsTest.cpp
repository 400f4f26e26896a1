// Side-button lists and their cross-rules; one-touch entries and their
// open-time repairs.
#include <gtest/gtest.h>

#include <algorithm>

#include "ButtonSettings.h"
#include "ImageFixtures.h"
#include "Records.h"

namespace {
const std::vector<int> kAllNamed = {0, 1, 2, 3, 4, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28};
}  // namespace

TEST(ButtonLists, FiltersForEveryPressCombination) {
  const std::vector<int> shortAll = {0, 1, 2, 4, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 23, 24, 25, 26, 27, 28};
  const std::vector<int> shortAfterNuisance = {0, 2, 4, 8, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 23, 24, 25, 27, 28};
  // Every stored long press (any byte) gives one of the two short lists.
  for (int longPress = 0; longPress < 256; ++longPress)
    EXPECT_EQ(shortPressCodes(longPress), longPress == 10 ? shortAfterNuisance : shortAll) << longPress;
  // Every stored short press gives one of the three long lists.
  for (int shortPress = 0; shortPress < 256; ++shortPress) {
    const std::vector<int> expected = shortPress == 9 ? std::vector<int>{22, 24}
                                      : shortPress == 1 || shortPress == 26 ? std::vector<int>{24}
                                                                            : kAllNamed;
    EXPECT_EQ(longPressCodes(shortPress), expected) << shortPress;
  }
}

TEST(ButtonLists, NamesSortedAsTheListShowsThem) {
  const std::vector<int> sorted = sortedByName(longPressCodes(0), 0);
  EXPECT_EQ(sorted.front(), 0);    // "All Alert Tone On/Off"
  EXPECT_EQ(sorted[1], 1);         // "Battery Indicator"
  EXPECT_EQ(sorted.back(), 26);    // "Volume Set"
  EXPECT_STREQ(buttonFunctionName(22)->zh, "持续监听");
  EXPECT_EQ(buttonFunctionName(5), nullptr);
  EXPECT_EQ(buttonFunctionName(29), nullptr);
}

TEST(ButtonLists, ShownCodeAndCrossUpdates) {
  ImageBytes image{};
  putBytes(image, 0x213, {9, 0, 0x40, 10});
  EXPECT_EQ(buttonText(image, 0, Press::Long, 0), "");              // 0 is not offered after Monitor
  EXPECT_EQ(buttonText(image, 1, Press::Short, 0), "Unassigned");   // a code above 28
  EXPECT_EQ(image[0x215], 0x40);
  putBytes(image, 0x213, {3, 24, 9, 10});
  EXPECT_EQ(shownButtonCode(image, 0, Press::Short), -1);           // Button Lock is never a short press
  EXPECT_EQ(shownButtonCode(image, 1, Press::Short), -1);           // Monitor removed by Nuisance Channel Delete
  chooseShortPress(image, 0, 9);
  EXPECT_EQ(image[0x213], 9);
  EXPECT_EQ(image[0x214], 22);
  chooseShortPress(image, 0, 26);
  EXPECT_EQ(image[0x214], 24);
  image[0x214] = 17;
  chooseShortPress(image, 0, 2);
  EXPECT_EQ(image[0x214], 17);
  chooseLongPress(image, 1, 10);
  EXPECT_EQ(image[0x216], 10);
  EXPECT_EQ(image[0x215], 9);
  EXPECT_EQ(std::vector<int>(image.begin() + 0x213, image.begin() + 0x217), (std::vector<int>{2, 17, 9, 10}));
}

// The last code of the table keeps its name; a code past it shows
// "Unassigned" and stays in the image.
TEST(ButtonLists, CodesAtAndPastTheEndOfTheTable) {
  const struct {
    int code;
    const char* shown;
  } cases[] = {{28, "Channel Type"}, {29, "Unassigned"}, {255, "Unassigned"}, {27, "Dynamic Mode Switching"}, {7, ""}};
  for (const auto& c : cases) {
    ImageBytes image{};
    putBytes(image, 0x213, {static_cast<std::uint8_t>(c.code), 0, 0, static_cast<std::uint8_t>(c.code)});
    EXPECT_EQ(buttonText(image, 0, Press::Short, 0), c.shown) << c.code;
    EXPECT_EQ(buttonText(image, 1, Press::Long, 0), c.shown) << c.code;
    EXPECT_EQ(image[0x213], c.code);
  }
}

TEST(OneTouch, RepairsOnOpen) {
  struct Case {
    const char* name;
    int call, type;       // entry 1 before
    int messages;
    int callAfter, typeAfter;
  } cases[] = {
      {"valid group call", 1, 0x00, 3, 1, 0x00},
      {"deleted call", 5, 0x00, 3, 0, 0x00},
      {"All Call", 4, 0x01, 3, 0, 0x01},
      {"call number beyond the table", 200, 0x00, 3, 0, 0x00},
      {"message index beyond the count", 2, 0x72, 3, 2, 0x02},
      {"message index in range", 2, 0x22, 3, 2, 0x22},
      // The message index against the count: the last message (index 2 of
      // 3, above) kept, the index equal to the count and the one past it
      // repaired.
      {"index equal to the count", 2, 0x32, 3, 2, 0x02},
      {"index one past the count", 2, 0x42, 3, 2, 0x02},
      {"index of the tenth message", 2, 0x92, 10, 2, 0x92},
      {"index equal to ten messages", 2, 0xA2, 10, 2, 0x02},
      {"index 10 with a damaged count", 2, 0xA2, 200, 2, 0x02},
      {"index 0 of one message", 2, 0x02, 1, 2, 0x02},
      {"index 1 of one message", 2, 0x12, 1, 2, 0x02},
      // The call number against the table of 128 calls.
      {"the last call of the table", 128, 0x00, 3, 128, 0x00},
      {"one past the table", 129, 0x00, 3, 0, 0x00},
      {"text message without messages", 2, 0x72, 0, 2, 0x00},
      {"no call, text message index kept", 0, 0x72, 3, 0, 0x72},
      {"no call, no messages", 0, 0x52, 0, 0, 0x00},
      {"call alert with index bits", 3, 0x71, 0, 3, 0x71},
  };
  for (const auto& c : cases) {
    ImageBytes image{};
    TableState calls = buildTableState(image, RecordTable::Calls);
    addCall(image, calls, NewCall::Group);        // Call1
    addCall(image, calls, NewCall::Group);        // Call2
    addCall(image, calls, NewCall::Individual);   // Call3
    addCall(image, calls, NewCall::All);          // Call4
    addCall(image, calls, NewCall::Individual, 127);   // Call128
    image[0x702] = static_cast<std::uint8_t>(c.messages);
    putBytes(image, 0x2AA, {static_cast<std::uint8_t>(c.call), static_cast<std::uint8_t>(c.type), 0xEE});
    repairOneTouchEntries(image);
    EXPECT_EQ(image[0x2AA], c.callAfter) << c.name;
    EXPECT_EQ(image[0x2AB], c.typeAfter) << c.name;
    EXPECT_EQ(image[0x2AC], 0xEE) << c.name;
  }
}

TEST(OneTouch, OfferedTypesAndChoices) {
  ImageBytes image{};
  TableState calls = buildTableState(image, RecordTable::Calls);
  addCall(image, calls, NewCall::Group);        // Call1
  addCall(image, calls, NewCall::Individual);   // Call2
  image[0x702] = 2;
  putBytes(image, 0x710, {'H', 'i'});
  putBytes(image, 0x790, {'B', 'y', 'e'});
  putBytes(image, 0x2AA, {1, 0x30, 0, 2, 0x31});
  EXPECT_EQ(offeredCallTypes(image, 0), (std::vector<int>{0, 2}));
  EXPECT_EQ(offeredCallTypes(image, 1), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(offeredCallTypes(image, 2).empty());
  image[0x702] = 0;
  EXPECT_EQ(offeredCallTypes(image, 0), (std::vector<int>{0}));
  image[0x702] = 2;
  // Text Message starts at the first message.
  chooseOneTouchType(image, 0, 2);
  EXPECT_EQ(image[0x2AB], 0x02);
  EXPECT_EQ(oneTouchMessageText(image, 0, 0), "Hi");
  chooseOneTouchMessage(image, 0, 1);
  EXPECT_EQ(image[0x2AB], 0x12);
  EXPECT_EQ(oneTouchMessageText(image, 0, 1), "Bye");
  chooseOneTouchType(image, 0, 0);
  EXPECT_EQ(image[0x2AB], 0x10);
  EXPECT_EQ(oneTouchMessageText(image, 0, 0), "None");
  // A group call ends a Call Alert.
  chooseOneTouchCall(image, 1, 1);
  EXPECT_EQ(image[0x2AD], 1);
  EXPECT_EQ(image[0x2AE], 0x30);
  EXPECT_EQ(oneTouchCallText(image, 1, 0), "Call1");
  EXPECT_EQ(oneTouchCallText(image, 1, 1), "呼叫1");
  EXPECT_EQ(oneTouchTypeText(image, 1, 1), "语音呼叫");
  chooseOneTouchCall(image, 1, 0);
  EXPECT_EQ(oneTouchCallText(image, 1, 0), "None");
  EXPECT_FALSE(oneTouchTypeApplies(image, 1));
  EXPECT_EQ(selectableCalls(image), (std::vector<int>{1, 2}));
}
