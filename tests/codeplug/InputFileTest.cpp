// Reading a file the user named: the reason when it cannot be read, the limit,
// and standard input.
#include <gtest/gtest.h>
#include <fcntl.h>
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
  // The target gone.txt is relative to the link's folder and is never created, so the link
  // dangles.
  fs::create_symlink("gone.txt", dir.file("dangling"));
  fs::create_symlink("folder", dir.file("folder-link"));
  // folder-link resolves to a directory, and file.txt/inside fails because a regular file stands
  // where a directory is needed.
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
  // Each failure must leave data as it was, so a caller's earlier content survives.
  for (const auto& c : cases) {
    std::string data = "kept";
    const InputProblem problem = readInputFile(c.path, data);
    EXPECT_FALSE(problem.none()) << c.path;
    EXPECT_EQ(problem.reason(), c.reason) << c.path;
    EXPECT_EQ(data, "kept") << c.path;
  }
  std::string data;
  // reason(1) gives the same reason in Chinese.
  EXPECT_EQ(readInputFile(dir.file("dangling"), data).reason(1), "链接指向的文件不存在");
}

TEST(InputFile, ReadsTheWholeFileOrItsStart) {
  TempDir dir;
  writeBytes(dir.file("ten"), {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'});
  writeBytes(dir.file("empty"), {});
  std::string data = "old";
  EXPECT_TRUE(readInputFile(dir.file("ten"), data).none());
  EXPECT_EQ(data, "0123456789");
  EXPECT_TRUE(readInputStart(dir.file("ten"), data, 4).none());
  EXPECT_EQ(data, "0123");
  // /dev/zero never ends, yet readInputStart stops after the 4 requested bytes.
  EXPECT_TRUE(readInputStart("/dev/zero", data, 4).none());
  EXPECT_EQ(data, std::string(4, '\0'));
  // An empty file replaces the earlier content with an empty string rather than keeping it.
  EXPECT_TRUE(readInputFile(dir.file("empty"), data).none());
  EXPECT_EQ(data, "");
}

// One limit for every input: a file, a device or a pipe of more is refused
// (the data kept as it was), one of exactly that many bytes is read.
TEST(InputFile, AnInputOverTheLimitIsRefusedAndOneAtItRead) {
  // 32 << 20 is 33554432 bytes, 32 MiB.
  ASSERT_EQ(kInputSizeLimit, std::size_t{32} << 20);
  TempDir dir;
  writeBytes(dir.file("over"), {'x'});
  // resize_file pads the one-byte file with zeros to exactly limit + 1 bytes.
  fs::resize_file(dir.file("over"), kInputSizeLimit + 1);
  writeBytes(dir.file("at"), {'x'});
  fs::resize_file(dir.file("at"), kInputSizeLimit);
  // /dev/zero never ends, so it is refused as too large just as the file one byte over is.
  for (const std::string& path : {dir.file("over"), std::string("/dev/zero")}) {
    std::string data = "kept";
    const InputProblem problem = readInputFile(path, data);
    EXPECT_TRUE(problem.tooLarge) << path;
    EXPECT_EQ(problem.reason(), "it is larger than 32 MiB, the limit of any input") << path;
    EXPECT_EQ(problem.reason(1), "它大于 32 MiB，即任何输入的上限") << path;
    EXPECT_EQ(data, "kept") << path;
  }
  std::string data;
  EXPECT_TRUE(readInputFile(dir.file("at"), data).none());
  EXPECT_EQ(data.size(), kInputSizeLimit);

  // A descriptor is read without a path, as standard input would be; on endless input it still
  // stops at the limit.
  const int zero = ::open("/dev/zero", O_RDONLY);
  ASSERT_GE(zero, 0);
  data = "kept";
  EXPECT_TRUE(readInputDescriptor(zero, data).tooLarge);
  EXPECT_EQ(data, "kept");
  ::close(zero);
}

TEST(InputFile, StandardInputToItsEndAndAClosedOne) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ASSERT_EQ(::write(ends[1], "abc\n", 4), 4);
  ::close(ends[1]);
  // With the write end closed, the reader sees end of file after the four bytes written.
  std::string data;
  EXPECT_TRUE(readInputDescriptor(ends[0], data).none());
  EXPECT_EQ(data, "abc\n");
  ::close(ends[0]);
  data = "kept";
  // -1 is no descriptor; the reason is the system's text for EBADF.
  EXPECT_EQ(readInputDescriptor(-1, data).reason(), "Bad file descriptor");
  EXPECT_EQ(data, "kept");
}

TEST(InputFile, AnUnreadableFileGivesTheSystemsReason) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
  TempDir dir;
  writeBytes(dir.file("secret"), {'s'});
  ::chmod(dir.file("secret").c_str(), 0);
  std::string data;
  // The reason is the system's text for EACCES.
  EXPECT_EQ(readInputFile(dir.file("secret"), data).reason(), "Permission denied");
}
