// Reading a file the user named: the reason when it cannot be read, the limit,
// and standard input.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "ImageFixtures.h"
#include "InputFile.h"

namespace fs = std::filesystem;

TEST(InputFile, SaysWhyAFileCannotBeRead) {
  TempDir dir;
  writeBytes(dir.file("file.txt"), {'a'});
  fs::create_directory(dir.file("folder"));
  fs::create_symlink("gone.txt", dir.file("dangling"));
  fs::create_symlink("folder", dir.file("folder-link"));
  const struct {
    std::string path;
    const char* reason;
  } cases[] = {
      {dir.file("missing.txt"), "No such file or directory"},
      {dir.file("folder"), "Is a directory"},
      {dir.file("folder-link"), "Is a directory"},
      {dir.file("dangling"), "the link points to a missing file"},
      {dir.file("file.txt/inside"), "Not a directory"},
  };
  for (const auto& c : cases) {
    std::string data = "kept";
    const InputProblem problem = readInputFile(c.path, data);
    EXPECT_FALSE(problem.none()) << c.path;
    EXPECT_EQ(problem.reason(), c.reason) << c.path;
    EXPECT_EQ(data, "kept") << c.path;
  }
  std::string data;
  EXPECT_EQ(readInputFile(dir.file("dangling"), data).reason(1), "链接指向的文件不存在");
}

TEST(InputFile, ReadsTheWholeFileOrUpToTheLimit) {
  TempDir dir;
  writeBytes(dir.file("ten"), {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'});
  writeBytes(dir.file("empty"), {});
  std::string data = "old";
  EXPECT_TRUE(readInputFile(dir.file("ten"), data).none());
  EXPECT_EQ(data, "0123456789");
  EXPECT_TRUE(readInputFile(dir.file("ten"), data, 4).none());
  EXPECT_EQ(data, "0123");
  EXPECT_TRUE(readInputFile(dir.file("empty"), data).none());
  EXPECT_EQ(data, "");
}

TEST(InputFile, StandardInputToItsEndAndAClosedOne) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ASSERT_EQ(::write(ends[1], "abc\n", 4), 4);
  ::close(ends[1]);
  std::string data;
  EXPECT_TRUE(readInputDescriptor(ends[0], data).none());
  EXPECT_EQ(data, "abc\n");
  ::close(ends[0]);
  data = "kept";
  EXPECT_EQ(readInputDescriptor(-1, data).reason(), "Bad file descriptor");
  EXPECT_EQ(data, "kept");
}

TEST(InputFile, AnUnreadableFileGivesTheSystemsReason) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
  TempDir dir;
  writeBytes(dir.file("secret"), {'s'});
  ::chmod(dir.file("secret").c_str(), 0);
  std::string data;
  EXPECT_EQ(readInputFile(dir.file("secret"), data).reason(), "Permission denied");
}
