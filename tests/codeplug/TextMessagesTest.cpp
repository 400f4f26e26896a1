// Text messages: add, delete with the shift, storing within the slot and the
// character set, and reading an image whose count is damaged.
#include <gtest/gtest.h>

#include "ImageFixtures.h"
#include "StoredText.h"
#include "TextMessages.h"

namespace {
std::vector<int> slotBytes(const ImageBytes& image, int slot, std::size_t count = 128) {
  const std::size_t at = 0x710 + 128 * static_cast<std::size_t>(slot);
  return std::vector<int>(image.begin() + static_cast<long>(at), image.begin() + static_cast<long>(at + count));
}
ImageBytes threeMessages() {
  ImageBytes image{};
  image[0x702] = 3;
  putBytes(image, 0x710, {'o', 'n', 'e'});
  putBytes(image, 0x790, {'t', 'w', 'o'});
  putBytes(image, 0x810, {'t', 'h', 'r', 'e', 'e'});
  return image;
}
}  // namespace

TEST(TextMessages, DeleteShiftsLaterMessages) {
  ImageBytes image = threeMessages();
  deleteTextMessage(image, 1);
  EXPECT_EQ(image[0x702], 2);
  EXPECT_EQ(textMessage(image, 0), "one");
  EXPECT_EQ(textMessage(image, 1), "three");
  EXPECT_EQ(slotBytes(image, 2), std::vector<int>(128, 0));
  deleteTextMessage(image, 1);
  EXPECT_EQ(image[0x702], 1);
  EXPECT_EQ(slotBytes(image, 1), std::vector<int>(128, 0));
  deleteTextMessage(image, 0);
  EXPECT_EQ(image[0x702], 0);
  const ImageBytes empty = image;
  deleteTextMessage(image, 0);
  EXPECT_EQ(image, empty);
}

TEST(TextMessages, AddStopsAtTen) {
  ImageBytes image{};
  for (int k = 0; k < 10; ++k) EXPECT_TRUE(addTextMessage(image));
  EXPECT_EQ(image[0x702], 10);
  EXPECT_FALSE(addTextMessage(image));
  EXPECT_EQ(image[0x702], 10);
  EXPECT_STREQ(TextMessageTexts::kAddLimit.en, "Unable to add. Maximum of 10 is allowed.  ");
}

TEST(TextMessages, StoredWithinTheSlotAndTheCharacterSet) {
  ImageBytes image = threeMessages();
  std::fill(image.begin() + 0x710, image.begin() + 0x790, 0x41);
  ASSERT_TRUE(storeTextMessage(image, 0, "Hello"));
  std::vector<int> expected(128, 0);
  for (int i = 0; i < 5; ++i) expected[static_cast<std::size_t>(i)] = "Hello"[i];
  EXPECT_EQ(slotBytes(image, 0), expected);
  EXPECT_EQ(slotBytes(image, 1, 4), (std::vector<int>{'t', 'w', 'o', 0}));

  ASSERT_TRUE(storeTextMessage(image, 1, "你好"));
  EXPECT_EQ(slotBytes(image, 1, 5), (std::vector<int>{0xC4, 0xE3, 0xBA, 0xC3, 0}));
  EXPECT_EQ(textMessage(image, 1), "你好");

  const ImageBytes before = image;
  for (const std::string& text : {std::string("smile \xF0\x9F\x99\x82"), std::string("tab\there"),
                                 std::string(127, 'x') + "你", std::string(129, 'x')})
    EXPECT_FALSE(storeTextMessage(image, 1, text)) << text;
  EXPECT_EQ(image, before);
  EXPECT_TRUE(storeTextMessage(image, 1, std::string(128, 'x')));
  EXPECT_EQ(textMessage(image, 1), std::string(128, 'x'));
  EXPECT_TRUE(storeTextMessage(image, 2, ""));
  EXPECT_EQ(slotBytes(image, 2), std::vector<int>(128, 0));
  EXPECT_EQ(image[0x702], 3);
}

TEST(TextMessages, DamagedBytesSurviveAnEdit) {
  ImageBytes image{};
  image[0x702] = 1;
  putBytes(image, 0x710, {'A', 0xC4, ' ', 0xFF, 0x80, 0xC4, 'B'});
  const std::string shown = textMessage(image, 0);
  // A, U+F7C4 (a lead byte without its trail byte), space, U+F7FF, the euro sign, a pair.
  EXPECT_EQ(shown, "A\xEF\x9F\x84 \xEF\x9F\xBF\xE2\x82\xAC\xE8\x85\x82");
  ASSERT_TRUE(storeTextMessage(image, 0, shown + "!"));
  EXPECT_EQ(slotBytes(image, 0, 9), (std::vector<int>{'A', 0xC4, ' ', 0xFF, 0x80, 0xC4, 'B', '!', 0}));
}

TEST(TextMessages, ADamagedCountShowsTenAndNoMore) {
  ImageBytes image{};
  image[0x702] = 200;
  std::fill(image.begin() + 0x710, image.end(), 'z');
  EXPECT_EQ(textMessageCount(image), 10);
  EXPECT_EQ(textMessage(image, 9), std::string(128, 'z'));
  EXPECT_FALSE(addTextMessage(image));
  deleteTextMessage(image, 9);
  EXPECT_EQ(image[0x702], 9);
  EXPECT_EQ(image[0xB8F], 'z');          // the ninth slot's last byte
  EXPECT_EQ(image[0xB90], 0);            // the tenth slot zeroed
  EXPECT_EQ(image[0xC0F], 0);
  EXPECT_EQ(image[0xC10], 'z');          // past the tenth slot: untouched
  openTextMessages(image);
  EXPECT_EQ(image[0x700], 0xFE);
  EXPECT_EQ(image[0x701], 0x05);
}

// A full list given for the messages "one", "two", "three": the messages it
// leaves out (0-based, the last first), or none when it is not the list
// with some left out.
TEST(TextMessages, TheMessagesAGivenListLeavesOut) {
  struct Case {
    std::vector<std::string> given;
    std::vector<int> leftOut;
  };
  const Case cases[] = {
      {{"one", "three"}, {1}},
      {{"two", "three"}, {0}},
      {{"three"}, {1, 0}},
      {{}, {2, 1, 0}},
      {{"one", "two", "three"}, {}},
      {{"three", "one"}, {}},   // another order: retold by position
      {{"one", "four"}, {}},
      {{"one", "two", "three", "four"}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(messagesLeftOut(threeMessages(), c.given), c.leftOut) << c.given.size();
}
