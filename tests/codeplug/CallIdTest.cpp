// The call ID: stored nibbles, shown text, the arrows and the key rules of
// the entry box.
#include <gtest/gtest.h>

#include "CallId.h"
#include "ImageFixtures.h"
#include "SampleCodeplugs.h"

namespace {
// The call record index passed to callOffset and to every call-ID function in these tests.
constexpr int kCall = 4;

ImageBytes groupCall() {
  // The kind byte is set to group, because the kind changes how the ID is shown (see the All Call
  // at the end of StoredAndShown).
  ImageBytes image = makeBaseImage(Model::V6k, true);
  image[callOffset(kCall) + kCallKind] = kCallKindGroup;
  return image;
}

std::vector<std::uint8_t> idBytes(const ImageBytes& image) {
  // The offset is cast to long for the iterator arithmetic. kCallIdSize bytes of the ID field are
  // copied out.
  const auto at = image.begin() + static_cast<long>(callOffset(kCall) + kCallId);
  return {at, at + kCallIdSize};
}
}  // namespace

TEST(CallId, StoredAndShown) {
  struct Case {
    std::string typed;
    std::vector<std::uint8_t> stored;
    // The stored ID holds seven digit nibbles, right-aligned, and a final zero nibble. For
    // example, "12" becomes 0000012 plus 0, which is 00 00 01 20; a star is nibble A.
    std::string shown;
  } cases[] = {
      {"9999999", {0x99, 0x99, 0x99, 0x90}, "9999999"},
      {"12", {0x00, 0x00, 0x01, 0x20}, "12"},
      {"1", {0x00, 0x00, 0x00, 0x10}, "1"},
      {"123****", {0x12, 0x3A, 0xAA, 0xA0}, "123****"},
      {"0012", {0x00, 0x00, 0x01, 0x20}, "12"},
  };
  for (const Case& c : cases) {
    ImageBytes image = groupCall();
    // ASSERT stops at the first refused store, since the byte and text checks after it would be
    // meaningless.
    ASSERT_TRUE(storeCallIdText(image, kCall, c.typed)) << c.typed;
    EXPECT_EQ(idBytes(image), c.stored) << c.typed;
    EXPECT_EQ(callIdText(image, kCall), c.shown) << c.typed;
  }
  // The committed text drops leading zeros but keeps trailing stars.
  EXPECT_EQ(committedCallIdText("0012"), "12");
  EXPECT_EQ(committedCallIdText("123**"), "123**");

  // Refused commits store nothing.
  ImageBytes image = groupCall();
  // A known ID is stored first, so each refused commit can be seen to leave it unchanged.
  storeCallIdText(image, kCall, "55");
  // An empty text, all zeros and a lone star are all refused.
  for (const char* refused : {"", "0", "000", "*"}) {
    EXPECT_FALSE(storeCallIdText(image, kCall, refused)) << refused;
    EXPECT_EQ(callIdText(image, kCall), "55");
  }

  // Nibbles 0xB..0xF show as their decimal value; the All Call as stars.
  putBytes(image, callOffset(kCall) + kCallId, {0x00, 0x00, 0x1B, 0xF0});
  // Leading zero nibbles are dropped, then 1, B and F show as 1, 11 and 15, giving "11115". The
  // final nibble is not shown.
  EXPECT_EQ(callIdText(image, kCall), "11115");
  image[callOffset(kCall) + kCallKind] = kCallKindAll;
  // With the kind set to All Call, the text is seven stars whatever the ID bytes hold.
  EXPECT_EQ(callIdText(image, kCall), "*******");
}

TEST(CallId, ReservedIdsBecomeOneOnOpen) {
  for (int d = 1; d <= 9; ++d) {
    ImageBytes image = groupCall();
    // d << 4 puts digit d in the first nibble and zeros in the other six, giving the IDs 1000000
    // through 9000000.
    putBytes(image, callOffset(kCall) + kCallId, {static_cast<std::uint8_t>(d << 4), 0x00, 0x00, 0x00});
    // The repair returns true only when it rewrote the ID; each reserved ID becomes 0000001.
    EXPECT_TRUE(repairReservedCallId(image, kCall)) << d;
    EXPECT_EQ(idBytes(image), (std::vector<std::uint8_t>{0x00, 0x00, 0x00, 0x10}));
  }
  ImageBytes image = groupCall();
  storeCallIdText(image, kCall, "5000001");
  EXPECT_FALSE(repairReservedCallId(image, kCall));
  EXPECT_TRUE(isReservedCallId("9000000"));
  // Only seven-digit texts of one non-zero digit and six zeros count as reserved. Six digits, or
  // all zeros, do not.
  EXPECT_FALSE(isReservedCallId("900000"));
  EXPECT_FALSE(isReservedCallId("0000000"));
}

TEST(CallId, ArrowsSkipTheReservedIds) {
  struct Case {
    long long from;
    bool up;
    int to;
  } cases[] = {{999999, true, 1000001}, {1000001, false, 999999}, {9999999, true, 1},   {1, false, 9999999},
               {8999999, true, 9000001}, {9000001, false, 8999999}, {41, true, 42},     {42, false, 41},
               {0, true, 1},             {0, false, 9999999},       {1000000, true, 1000001},
               // One step inside each end reaches the end.
               {9999998, true, 9999999}, {2, false, 1}};
  // Stepping skips every d000000 ID and wraps between 9999999 and 1. From 0 it goes up to 1 or
  // down to 9999999, and 999999 up lands on 1000001.
  for (const Case& c : cases) EXPECT_EQ(stepCallId(c.from, c.up), c.to) << c.from << (c.up ? " up" : " down");
}

TEST(CallId, KeyRules) {
  using K = CallIdKey;
  struct Case {
    std::string text;
    int selStart, selEnd;
    char key;
    bool individual;
    // The rule judges the key against the text as it would be after the key, with [selStart,
    // selEnd) as the selection or caret.
    K expected;
  } cases[] = {
      {"", 0, 0, '*', false, K::Ignore},         // first three places take no wildcard
      {"12", 2, 2, '*', false, K::Ignore},
      {"123", 3, 3, '*', false, K::Accept},
      {"123", 3, 3, '*', true, K::Ignore},       // never in an Individual Call
      {"1234", 3, 3, '*', false, K::Ignore},     // a digit would follow the star
      {"123*", 3, 3, '*', false, K::Accept},
      {"123*", 4, 4, '5', false, K::Ignore},     // no digit after a star
      {"123*", 3, 3, '5', false, K::Accept},
      {"123*", 1, 1, '\b', false, K::Warn},      // the star would move into place 3
      {"123**", 2, 2, 0x7F, false, K::Warn},
      {"1234*", 1, 1, '\b', false, K::Accept},
      {"123**", 0, 2, '5', false, K::Warn},      // typed over a selection
      {"123**", 3, 5, '\b', false, K::Accept},
      {"12", 2, 2, 'a', false, K::Ignore},
  };
  // The key is printed as an int, because backspace and delete have no visible glyph.
  for (const Case& c : cases)
    EXPECT_EQ(callIdKeyRule(c.text, c.selStart, c.selEnd, c.key, c.individual), c.expected)
        << c.text << " [" << c.selStart << "," << c.selEnd << ") key " << int(c.key);

  // Valid texts are 1 to 7 characters: digits, then stars only from the fourth place on.
  for (const char* valid : {"1", "1234567", "123****", "1234*"}) EXPECT_TRUE(isValidCallIdText(valid, false)) << valid;
  // "12345678" is refused as too long, and " 12" because the space is not a digit.
  for (const char* invalid : {"", "12345678", "12*", "123*4", "12a", " 12"})
    EXPECT_FALSE(isValidCallIdText(invalid, false)) << invalid;
  // The individual flag refuses any star, while digits alone stay valid.
  EXPECT_FALSE(isValidCallIdText("1234*", true));
  EXPECT_TRUE(isValidCallIdText("1234", true));
}
