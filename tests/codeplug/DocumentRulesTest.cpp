// Password matching, the snapshot path rule and the snapshot folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "ImageFixtures.h"
#include "Password.h"
#include "Snapshot.h"

TEST(Password, Matching) {
  struct Case {
    std::vector<std::uint8_t> stored;   // bytes at 0x207
    const char* typed;
    // needed is what hasPassword should say, and matches is what passwordMatches should say for
    // the typed text.
    bool needed, matches;
  } cases[] = {
      {{'a', 'b', 0}, "ab", true, true},
      {{'a', 'b', 0}, "AB", true, false},
      {{'a', 'b', 0}, "abc", true, false},
      {{'a', 'b', 0}, "", true, false},
      {{'1', '2', '3', '4', '5', '6', '7', '8'}, "12345678", true, true},   // no terminator: 8 bytes
      {{'1', '2', '3', '4', '5', '6', '7', '8'}, "12345679", true, false},  // the eighth character counts
      {{'1', '2', '3', '4', '5', '6', '7', '8'}, "123456789", true, false},
      // The page stores a character one byte (Latin-1); a terminal types UTF-8.
      {{0xE9, 't', 0xE9, 0}, "\u00e9t\u00e9", true, true},
      {{0xE9, 't', 0xE9, 0}, "\xe9t\xe9", true, true},   // a Latin-1 terminal's bytes
      {{0xE9, 't', 0xE9, 0}, "ete", true, false},
      {{0xE9, 't', 0xE9, 0}, "\u00c9t\u00e9", true, false},
      {{0xC3, 0xA9, 0}, "\u00c3\u00a9", true, true},      // "Ã©" typed on the page
      {{0xC3, 0xA9, 0}, "\u00e9", true, false},           // its bytes are "é" in UTF-8
      {{0xFF, 0}, "\u00ff", true, true},
      {{'a', 0}, "a\u4e2d", true, false},                 // a character the page cannot store
      {{'a', 0x80, 0}, "a\u0080", true, true},
      {{0, 'x', 'y'}, "", false, true},                                    // first byte zero: no password
  };
  for (const Case& c : cases) {
    ImageBytes image{};
    std::copy(c.stored.begin(), c.stored.end(), image.begin() + kPassword);
    // A 'Z' right after the eight-byte field shows that a password with no terminator is compared
    // over exactly eight bytes, so "12345678" matches and "123456789" does not.
    image[kPassword + 8] = 'Z';   // the byte after the field is not part of it
    EXPECT_EQ(hasPassword(image), c.needed) << c.typed;
    // Each typed character must equal one stored byte, case-sensitively. UTF-8 code points up to
    // U+00FF and raw Latin-1 bytes both match their single byte. A character above U+00FF never
    // matches, and a zero first byte means no password.
    EXPECT_EQ(passwordMatches(image, c.typed), c.matches) << c.typed;
  }
}

TEST(Snapshot, PathRule) {
  struct Case {
    const char* title;
    const char* untitled;
    const char* expected;
  } cases[] = {
      {"Untitled1", "Untitled", "/s/Untitled1123.dpg"},
      {"Untitled1.dpg", "Untitled", "/s/Untitled1.dpg"},
      {"radio.dpg", "Untitled", "/s/radio.dpg"},
      {"radio", "Untitled", "/s/radio.dpg"},
      {"radio.DPG", "Untitled", "/s/radio.DPG.dpg"},
      {"无标题2", "无标题", "/s/无标题2123.dpg"},
      {"Untitled2", "无标题", "/s/Untitled2.dpg"},   // the word of the other language is an ordinary title
  };
  // The suffix "123" goes before ".dpg" only when the title starts with the untitled word and does
  // not already end in ".dpg". The ".dpg" test is case-sensitive, so "radio.DPG" gains a second
  // extension.
  for (const Case& c : cases) EXPECT_EQ(snapshotPath("/s/", c.title, c.untitled, "123"), c.expected) << c.title;
}

// Each test points XDG_RUNTIME_DIR at a fresh temporary directory. The real runtime folder is
// never touched, and the variable is restored afterwards.
class SnapshotFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    saved_ = old ? old : "";
    // hadValue_ tells an unset variable from one set to an empty string, so TearDown can unset
    // rather than set it empty.
    hadValue_ = old != nullptr;
    ::setenv("XDG_RUNTIME_DIR", runtime_.path.c_str(), 1);
  }
  void TearDown() override {
    if (hadValue_) ::setenv("XDG_RUNTIME_DIR", saved_.c_str(), 1);
    else ::unsetenv("XDG_RUNTIME_DIR");
  }
  TempDir runtime_;
  std::string saved_;
  bool hadValue_ = false;
};

TEST_F(SnapshotFolder, FirstCopyEmptiesItLaterCopiesKeepIt) {
  // The folder path is built from XDG_RUNTIME_DIR, and its trailing slash lets file names be
  // appended directly.
  EXPECT_EQ(snapshotFolder(), runtime_.path + "/keltra-cps/dpg/");
  // Passing true creates the folder or empties it, with mode 0700. Passing false keeps whatever it
  // holds.
  ASSERT_TRUE(prepareSnapshotFolder(true));
  struct stat st {};
  ASSERT_EQ(::stat(snapshotFolder().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  writeBytes(snapshotFolder() + "radio.dpg", {1});
  ASSERT_TRUE(prepareSnapshotFolder(false));
  EXPECT_TRUE(std::filesystem::exists(snapshotFolder() + "radio.dpg")) << "a second copy keeps the snapshots";

  std::filesystem::create_directory(snapshotFolder() + "sub");
  writeBytes(snapshotFolder() + "sub/x.dpg", {2});
  ASSERT_TRUE(prepareSnapshotFolder(true));
  // Emptying also removes subfolders and their files.
  EXPECT_TRUE(std::filesystem::is_empty(snapshotFolder()));
}

TEST_F(SnapshotFolder, CleanUpNeverFollowsALinkOutOfTheFolder) {
  TempDir outside;
  writeBytes(outside.file("precious.dpg"), {7});
  ASSERT_TRUE(prepareSnapshotFolder(true));
  // A link inside the folder is removed as a link; the files behind it stay.
  std::filesystem::create_directory_symlink(outside.path, snapshotFolder() + "link");
  ASSERT_TRUE(prepareSnapshotFolder(true));
  EXPECT_TRUE(std::filesystem::exists(outside.file("precious.dpg")));
  EXPECT_FALSE(std::filesystem::exists(snapshotFolder() + "link"));

  // The folder itself replaced by a link: the link goes, its target stays.
  std::filesystem::remove_all(snapshotFolder());
  // Here the dpg folder itself is a link. Preparing removes the link and makes a real folder in
  // its place.
  std::filesystem::create_directory_symlink(outside.path, runtime_.path + "/keltra-cps/dpg");
  ASSERT_TRUE(prepareSnapshotFolder(true));
  EXPECT_TRUE(std::filesystem::exists(outside.file("precious.dpg")));
  EXPECT_FALSE(std::filesystem::is_symlink(runtime_.path + "/keltra-cps/dpg"));
}

TEST_F(SnapshotFolder, RefusesAFolderOthersCouldHaveMade) {
  ::mkdir((runtime_.path + "/keltra-cps").c_str(), 0777);
  ::chmod((runtime_.path + "/keltra-cps").c_str(), 0777);
  // An existing base folder with mode 0777 is accepted and tightened to 0700.
  ASSERT_TRUE(prepareSnapshotFolder(true));   // our own folder: tightened to 0700
  struct stat st {};
  ::stat((runtime_.path + "/keltra-cps").c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  std::filesystem::remove_all(runtime_.path + "/keltra-cps");
  std::filesystem::create_directory_symlink("/", runtime_.path + "/keltra-cps");
  // A link standing in for the base folder makes preparation fail instead of being followed.
  EXPECT_FALSE(prepareSnapshotFolder(true)) << "a link in place of the base folder is not used";
}

TEST_F(SnapshotFolder, WriteAndRemove) {
  ASSERT_TRUE(prepareSnapshotFolder(true));
  ImageBytes image{};
  const std::string path = snapshotPathForTitle("radio.dpg");
  EXPECT_TRUE(writeSnapshot(path, image));
  // A snapshot is the image written as 8240 bytes.
  EXPECT_EQ(readBytes(path).size(), 8240u);
  removeSnapshot(path);
  EXPECT_FALSE(std::filesystem::exists(path));
  // Writing into a folder that does not exist returns false instead of creating it.
  EXPECT_FALSE(writeSnapshot(snapshotFolder() + "missing/x.dpg", image));
}
