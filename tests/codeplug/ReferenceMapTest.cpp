// The reference map: every reference of an image in one call, with its
// target and whether the target is there; the text-message references
// shifting with the messages at byte level.
//
// The V6k sample: One Touch Access 1 calls Call1, 2 Call3, 3 sends Call4
// text message 2. RX group list 1 holds calls 1, 2; list 3 calls 1, 2, 7.
// Scan list 1 holds channels 1, 2 (priority), 3, 5; list 2 channels 4, 6.
// Channels 1, 2, 3 and 5 scan list 1, 4 and 6 list 2; channel 3 receives
// list 1 and calls Call1; channel 4 receives list 3 and calls Call3;
// channel 6 calls Call7.
#include <gtest/gtest.h>

#include "ImageFixtures.h"
#include "ReferenceMap.h"
#include "SampleCodeplugs.h"
#include "TextMessages.h"

namespace {
std::vector<std::string> listed(const ImageBytes& image) {
  std::vector<std::string> lines;
  for (const ImageReference& r : everyReference(image)) {
    const ReferenceField& field = *r.place.field;
    lines.push_back(holderTitle(field.holder, r.place.holder + 1) + ": " + field.rows[0] + " = " +
                    std::to_string(r.place.number) + (r.place.mark ? "(P)" : "") + (r.targetExists ? "" : " missing") +
                    (r.holderInUse ? "" : " in a free record"));
  }
  return lines;
}
}  // namespace

TEST(ReferenceMap, EveryReferenceOfTheImageWithItsTarget) {
  ImageBytes image = makeSampleV6k();
  // Channel 2 calls the free call 9; the free channel 16 names scan list 3.
  image[0x1000 + 48 + 0x21] = 9;
  image[0x1000 + 48 * 15 + 0x09] = 3;
  const std::vector<std::string> expected{
      "Channels / Channel 1: Scan List = 1",
      "Channels / Channel 2: Scan List = 1",
      "Channels / Channel 3: Scan List = 1",
      "Channels / Channel 4: Scan List = 2",
      "Channels / Channel 5: Scan List = 1",
      "Channels / Channel 6: Scan List = 2",
      "Channels / Channel 16: Scan List = 3 missing in a free record",
      "Channels / Channel 3: RX / Group List = 1",
      "Channels / Channel 4: RX / Group List = 3",
      "Channels / Channel 2: TX / Contact Name = 9 missing",
      "Channels / Channel 3: TX / Contact Name = 1",
      "Channels / Channel 4: TX / Contact Name = 3",
      "Channels / Channel 6: TX / Contact Name = 7",
      "Rx Group Lists / List 1: Members = 2",   // in the order of the slots
      "Rx Group Lists / List 1: Members = 1",
      "Rx Group Lists / List 3: Members = 2",
      "Rx Group Lists / List 3: Members = 7",
      "Rx Group Lists / List 3: Members = 1",
      "Scan Lists / List 1: Members = 1",
      "Scan Lists / List 1: Members = 2",
      "Scan Lists / List 1: Members = 3",
      "Scan Lists / List 1: Members = 5",
      "Scan Lists / List 1: Members = 2(P)",
      "Scan Lists / List 2: Members = 4",
      "Scan Lists / List 2: Members = 6",
      "One Touch Access / 1: Call = 1",
      "One Touch Access / 2: Call = 3",
      "One Touch Access / 3: Call = 4",
      "One Touch Access / 3: Text Message = 2",
  };
  EXPECT_EQ(listed(image), expected);
}

// Bits 4-7 of an entry's second byte name a message while bits 0-3 say Text
// Message: deleting message 2 of three moves the entry on message 3 to 2,
// leaves the entry on message 2 calling no one and keeps the others.
TEST(ReferenceMap, OneTouchMessagesFollowADeletedMessage) {
  ImageBytes image = makeSampleV6k();
  ASSERT_EQ(textMessageCount(image), 3);
  putBytes(image, 0x2AA, {4, 0x22, 0xEE,    // call 4, text message 3
                                      4, 0x12, 0xEE,    // call 4, text message 2
                                      3, 0x21, 0xEE,    // call 3, call alert (bits 4-7 no message)
                                      4, 0x02, 0xEE});  // call 4, text message 1
  deleteTextMessage(image, 1);
  EXPECT_EQ(std::vector<int>(image.begin() + 0x2AA,
                             image.begin() + 0x2AA + 12),
            (std::vector<int>{4, 0x12, 0xEE, 0, 0x00, 0xEE, 3, 0x21, 0xEE, 4, 0x02, 0xEE}));
}
