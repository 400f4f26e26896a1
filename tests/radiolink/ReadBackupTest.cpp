// The backup store of radio reads: folder names, time names, the order of
// the listing.
#include "ReadBackup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "SampleCodeplugs.h"
#include "SimProcess.h"

// An empty serial and ".." both become "unknown". Letters, digits, '.', '-' and '_' are kept, and
// every other byte becomes '_'. The two-byte "\xC3\xA9" therefore gives "__".
TEST(ReadBackup, FolderNamesFromSerialNumbers) {
  const struct {
    const char* serial;
    const char* folder;
  } cases[] = {
      {"7K00012345", "7K00012345"}, {"", "unknown"},         {"..", "unknown"},     {"a/b", "a_b"},
      {"SN 1\t2", "SN_1_2"},        {"x.y-z_1", "x.y-z_1"}, {"\xC3\xA9", "__"},
  };
  for (const auto& c : cases) EXPECT_EQ(backupFolderName(c.serial), c.folder) << c.serial;
}

TEST(ReadBackup, TimeNamesAndNewestFirst) {
  // With TZ set to UTC, the time name does not depend on the machine's zone. The name has the form
  // year-month-day_hour-minute-second.
  setenv("TZ", "UTC", 1);
  tzset();
  EXPECT_EQ(backupTimeName(1797098733), "2026-12-12_18-05-33");

  ScratchDir dir;
  const std::string root = dir.path("backups");
  ImageBytes radio = makeSampleV6k();
  ASSERT_TRUE(writeReadBackupAt(root, radio, 1797098733).ok());
  // A second backup at the same second gets the suffix _2 instead of replacing the first.
  const BackupResult again = writeReadBackupAt(root, radio, 1797098733);
  ASSERT_TRUE(again.ok()) << again.error;
  EXPECT_EQ(again.path, root + "/7K00012345/2026-12-12_18-05-33_2.dpg");
  // The V6M sample goes into a folder of its own serial number and is 933 s older.
  ASSERT_TRUE(writeReadBackupAt(root, makeSampleV6M(), 1797097800).ok());
  ASSERT_TRUE(writeReadBackupAt(root, radio, 1797098800).ok());
  std::ofstream(root + "/7K00012345/notes.txt") << "not a backup";
  std::filesystem::copy_file(again.path, root + "/7K00012345/radio copy.dpg");   // a codeplug, but not a backup

  std::vector<std::string> names;
  // The listing covers every serial folder, newest first, and a _2 copy sorts just above the file
  // it shares a time with. Other files in a folder are not listed, not even a codeplug.
  for (const BackupEntry& entry : listBackups(root, "")) names.push_back(entry.serial + " " + entry.name);
  const std::string v6m = "7M00054321";
  EXPECT_EQ(names, (std::vector<std::string>{"7K00012345 2026-12-12_18-06-40", "7K00012345 2026-12-12_18-05-33_2",
                                             "7K00012345 2026-12-12_18-05-33", v6m + " 2026-12-12_17-50-00"}));
  EXPECT_EQ(listBackups(root, v6m).size(), 1u);
  // A backup root that does not exist gives an empty listing, not an error.
  EXPECT_TRUE(listBackups(dir.path("missing"), "").empty());
}

TEST(ReadBackup, OnlyTheProgramsOwnFileNamesAreBackups) {
  const struct {
    const char* name;
    bool backup;
  } cases[] = {
      {"2026-12-12_18-05-33.dpg", true},   {"2026-12-12_18-05-33_2.dpg", true}, {"2026-12-12_18-05-33_17.dpg", true},
      {"radio.dpg", false},                {"2026-12-12_18-05-33.DPG", false},  {"2026-12-12_18-05-33_1.dpg", false},
      {"2026-12-12_18-05-33_02.dpg", false}, {"2026-12-12_18-05-33_.dpg", false}, {"2026-12-12 18-05-33.dpg", false},
      {"2026-12-1x_18-05-33.dpg", false},  {"2026-12-12_18-05-33.dpg.txt", false}, {"x2026-12-12_18-05-33.dpg", false},
      {"2026-12-12_18-05-33 copy.dpg", false}, {"2026-12-12_18-05-33_damaged.dpg", true},
      {"2026-12-12_18-05-33_damaged_2.dpg", true}, {"2026-12-12_18-05-33_2_damaged.dpg", false},
      {"2026-12-12_18-05-33_damage.dpg", false},
  };
  // Only exact names count as backups. A suffix _N is taken only for N of 2 or more with no
  // leading zero, "_damaged" may come before the _N but not after it, and the extension must be
  // lowercase ".dpg".
  for (const auto& c : cases) EXPECT_EQ(isBackupFileName(c.name), c.backup) << c.name;
}
