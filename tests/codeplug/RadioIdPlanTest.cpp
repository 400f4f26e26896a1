// A Radio ID file is refused at its first faulty line, whichever kind of
// fault comes first: a line refused on its own, or a serial number or Radio
// ID an earlier line gave; a file that is no CSV is refused as such.
#include "RadioIdPlan.h"

#include <gtest/gtest.h>

TEST(RadioIdPlan, TheFirstFaultyLineIsNamed) {
  const std::string header = "Serial Number,Radio ID\n";
  const struct {
    const char* what;
    std::string body;
    const char* error;
  } cases[] = {
      {"a serial twice before a bad cell", "A,1\nB,2\nA,3\nC,x\n", "line 4: serial number A is also on line 2"},
      {"a bad cell before a serial twice", "A,1\nC,x\nA,3\n", "line 3: Radio ID \"x\" is not a number"},
      {"an ID twice before a bad cell", "A,1\nB,01\n,5\n", "line 3: Radio ID 1 is also on line 2"},
      {"an ID twice after the serial of the same line", "A,1\nA,1\n", "line 3: serial number A is also on line 2"},
      {"an ID twice, the earlier line named", "A,7\nB,8\nC,9\nD,8\n", "line 5: Radio ID 8 is also on line 3"},
      {"not CSV after a serial twice", "A,1\nA,2\n\"B,3\n", "line 4, column 1: a quoted cell is not closed"},
      {"good", "A,1\n B ,0002\n", ""},
  };
  for (const auto& c : cases) {
    const RadioIdFile file = readRadioIdFile(header + c.body);
    EXPECT_EQ(file.error.en, c.error) << c.what;
    EXPECT_EQ(file.entries.empty(), !file.ok()) << c.what;
  }
  const RadioIdFile good = readRadioIdFile(header + "A,1\n B ,0002\n");
  ASSERT_EQ(good.entries.size(), 2u);
  EXPECT_EQ(good.entries[1].serial, "B");
  EXPECT_EQ(good.entries[1].radioId, "2");
  EXPECT_EQ(good.entries[1].line, 3);
}

// The plan from a file names every radio the file lacks, and still gives the
// others their IDs, so the refusal can be shown beside them.
TEST(RadioIdPlan, RadiosTheFileLacksAreEachNamed) {
  const RadioIdFile file = readRadioIdFile("Serial Number,Radio ID\nA,1\nB,2\n");
  const RadioIdAssignment plan =
      radioIdsFromFile(file, {{"/dev/p1", std::string("B")}, {"/dev/p2", std::string("X")}, {"/dev/p3", std::nullopt}});
  EXPECT_EQ(plan.error.en, "no Radio ID for serial number X (on /dev/p2)");
  ASSERT_EQ(plan.ids.size(), 3u);
  EXPECT_EQ(plan.ids[0], std::optional<std::string>("2"));
  EXPECT_EQ(plan.ids[1], std::nullopt);
  EXPECT_EQ(plan.ids[2], std::nullopt);
  ASSERT_EQ(plan.radioErrors.size(), 3u);
  EXPECT_TRUE(plan.radioErrors[0].empty() && plan.radioErrors[2].empty());
  EXPECT_EQ(plan.radioErrors[1].zh, "没有序列号 X (在 /dev/p2) 的对讲机ID");
}
