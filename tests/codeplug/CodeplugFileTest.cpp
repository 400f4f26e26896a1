// The codeplug file: size and header checks, the header written by Save, the
// safe write, and the untouched image on a failed read.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "CodeplugFile.h"
#include "ImageFixtures.h"

namespace {
// Builds a file of size bytes: the header's first 48 bytes, then 0x5A filler; with fewer than 48
// bytes only that much header is copied. fileWith(kFileHeaderV3, 8240) gives 48 header bytes and
// 8192 filler bytes.
std::vector<std::uint8_t> fileWith(const char* header, std::size_t size) {
  std::vector<std::uint8_t> data(size, 0x5A);
  std::memcpy(data.data(), header, std::min<std::size_t>(48, size));
  return data;
}
}  // namespace

TEST(CodeplugFile, SizeAndHeaderChecks) {
  std::string oneSpaceLess = kFileHeaderV3;
  // Index 47 is the header's last byte, so the size stays right while the header no longer
  // matches, which reads as BadFormat.
  oneSpaceLess[47] = 'X';
  // Two whole files back to back make 16480 bytes. A file that is too long reads as BadFormat,
  // while one too short reads as CannotOpen.
  const std::vector<std::uint8_t> twoRecords = [] {
    auto d = fileWith(kFileHeaderV3, 8240);
    auto second = fileWith(kFileHeaderV3, 8240);
    d.insert(d.end(), second.begin(), second.end());
    return d;
  }();
  struct Case {
    const char* name;
    std::vector<std::uint8_t> data;
    FileStatus expected;
  } cases[] = {
      {"VER:01.00", fileWith(kFileHeaderV1, 8240), FileStatus::Ok},
      {"VER:02.00", fileWith(kFileHeaderV2, 8240), FileStatus::Ok},
      {"VER:03.00", fileWith(kFileHeaderV3, 8240), FileStatus::Ok},
      {"100 bytes", fileWith(kFileHeaderV3, 100), FileStatus::CannotOpen},
      {"one byte short", fileWith(kFileHeaderV3, 8239), FileStatus::CannotOpen},
      {"empty", {}, FileStatus::CannotOpen},
      {"trailing space changed", fileWith(oneSpaceLess.c_str(), 8240), FileStatus::BadFormat},
      {"one extra byte", fileWith(kFileHeaderV3, 8241), FileStatus::BadFormat},
      {"two records", twoRecords, FileStatus::BadFormat},
  };
  TempDir dir;
  for (const Case& c : cases) {
    const std::string path = dir.file("x.dpg");
    writeBytes(path, c.data);
    ImageBytes image;
    // 0x77 differs from the 0x5A filler, so the check below can tell whether a failed read wrote
    // anything into the image.
    image.fill(0x77);
    const FileStatus status = readCodeplugFile(path, image);
    EXPECT_EQ(status, c.expected) << c.name;
    if (status == FileStatus::Ok) {
      // On success the image holds exactly the file's bytes after the 48-byte header.
      EXPECT_TRUE(std::equal(image.begin(), image.end(), c.data.begin() + 48)) << c.name;
    } else {
      EXPECT_TRUE(std::all_of(image.begin(), image.end(), [](std::uint8_t b) { return b == 0x77; }))
          << c.name << ": a failed read must leave the image alone";
    }
  }
  ImageBytes image{};
  EXPECT_EQ(readCodeplugFile(dir.file("missing.dpg"), image), FileStatus::CannotOpen);
}

TEST(CodeplugFile, SaveHeaderFollowsTheModelByte) {
  ImageBytes image{};
  // Every byte holds the low byte of its index, so a shifted copy fails the comparison below.
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i);
  // Model byte 0 gives the VER:01.00 header and 0x01 gives VER:03.00.
  image[kModelByte] = 0;
  auto data = serializeCodeplug(image);
  ASSERT_EQ(data.size(), 8240u);
  EXPECT_EQ(std::string(data.begin(), data.begin() + 48), kFileHeaderV1);
  EXPECT_TRUE(std::equal(image.begin(), image.end(), data.begin() + 48));
  image[kModelByte] = 0x01;
  data = serializeCodeplug(image);
  EXPECT_EQ(std::string(data.begin(), data.begin() + 48), kFileHeaderV3);
}

TEST(CodeplugFile, WriteReplacesTheFileWhole) {
  TempDir dir;
  const std::string path = dir.file("radio.dpg");
  writeBytes(path, {1, 2, 3});
  ::chmod(path.c_str(), 0640);
  ImageBytes image{};
  image[kModelByte] = 0xC0;
  image[0x1FFF] = 0xEE;
  ASSERT_TRUE(writeCodeplugFile(path, image));
  // The read-back is compared with serializeCodeplug of the same image, so the header chosen for
  // model byte 0xC0 need not be spelled out.
  EXPECT_EQ(readBytes(path), serializeCodeplug(image));
  struct stat st {};
  ::stat(path.c_str(), &st);
  // Masking with 0777 compares only the permission bits set by chmod before the write.
  EXPECT_EQ(st.st_mode & 0777, 0640u) << "the file keeps its permissions";
  // The directory holds only radio.dpg afterwards.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), {}), 1) << "no temporary file left";
}

TEST(CodeplugFile, FailedWriteLeavesNothingBehind) {
  TempDir dir;
  ImageBytes image{};
  EXPECT_FALSE(writeCodeplugFile(dir.file("no-such-folder/radio.dpg"), image));
  // A directory in the target's place cannot be replaced: the write fails and
  // what was there stays.
  const std::string target = dir.file("taken.dpg");
  // The directory stands where the file would go, and its content is checked afterwards.
  std::filesystem::create_directory(target);
  writeBytes(target + "/inside", {9});
  EXPECT_FALSE(writeCodeplugFile(target, image));
  EXPECT_EQ(readBytes(target + "/inside"), std::vector<std::uint8_t>{9});
  // The one entry left is the taken.dpg directory itself.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), {}), 1) << "temporary file removed";
}

TEST(CodeplugFile, ExtensionIsComparedExactly) {
  // Only the final path part counts, and the match is case-sensitive.
  EXPECT_TRUE(hasDpgExtension("/a/b/radio.dpg"));
  EXPECT_FALSE(hasDpgExtension("/a/b/radio.DPG"));
  EXPECT_FALSE(hasDpgExtension("/a/b.dpg/radio"));
  EXPECT_FALSE(hasDpgExtension("radio.dpg.bak"));
  EXPECT_EQ(fileNameOf("/a/b/radio.dpg"), "radio.dpg");
}
