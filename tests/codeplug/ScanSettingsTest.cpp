// The scan settings page enables the priority scan interval only while one
// of the three scan lists has a priority channel.
#include <gtest/gtest.h>

#include "ImageFixtures.h"
#include "ScanSettings.h"

TEST(ScanSettings, PriorityIntervalAppliesWhenAnyListHasAPriority) {
  const struct {
    std::size_t offset;   // the priority byte set, or 0 for none
    bool applies;
  } cases[] = {{0, false}, {0x220, true}, {0x230, true}, {0x240, true}, {0x221, false}, {0x250, false}};
  for (const auto& c : cases) {
    ImageBytes image{};
    if (c.offset != 0) image[c.offset] = 16;
    EXPECT_EQ(anyScanPriority(image), c.applies) << std::hex << c.offset;
  }
}
