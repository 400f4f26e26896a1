// The message of a verify mismatch: the first differing offsets and the
// rows of `keltra-cli show` that differ, written -> read back.
#include <gtest/gtest.h>

#include "CodeplugDiff.h"
#include "MemoryMap.h"
#include "SampleCodeplugs.h"
#include "VerifyWrite.h"

namespace {
// Builds a Mismatch outcome by hand from two images, so the message can be tested without a radio.
VerifyOutcome mismatch(const ImageBytes& sent, const ImageBytes& readBack) {
  VerifyOutcome outcome;
  outcome.status = VerifyStatus::Mismatch;
  outcome.sent = sent;
  outcome.readBack = readBack;
  outcome.differences = verifyDifferences(sent, readBack);
  return outcome;
}

TEST(VerifyMismatchMessage, NamesTheOffsetAndTheRowInBothLanguages) {
  const ImageBytes sent = makeSampleV6k();
  ImageBytes readBack = sent;
  // Setting the byte to 9 turns the shown row from 60 into 90; the second argument of
  // verifyMismatchMessage picks the language, 0 for English and 1 for Chinese.
  readBack[kAnalogTot] = 9;
  const VerifyOutcome outcome = mismatch(sent, readBack);
  EXPECT_EQ(outcome.differences, std::vector<std::size_t>{0x267});
  EXPECT_EQ(verifyMismatchMessage(outcome, 0),
            "Verify Error \r\n\r\nThe radio accepted the write, but reading it back gives other bytes at 0x0267."
            "\r\n\r\nRows that differ (written -> read back):\r\n[Analog Settings]\r\nAnalog TOT (sec): 60 -> 90");
  EXPECT_EQ(verifyMismatchMessage(outcome, 1),
            "校验错误 \r\n\r\n对讲机已接受写入, 但读回的数据不同, 位置: 0x0267."
            "\r\n\r\n不同的行 (写入 -> 读回):\r\n[模拟设置]\r\n模拟 TOT (sec): 60 -> 90");
}

TEST(VerifyMismatchMessage, ChecksumsCompareTooButShowNoRow) {
  const ImageBytes sent = makeSampleV6k();
  ImageBytes readBack = sent;
  // Flipping both checksum bytes lists 0x06FF and 0x0CFF but leaves out the whole rows section.
  readBack[kChecksumA] ^= 0xFF;
  readBack[kChecksumB] ^= 0xFF;
  EXPECT_EQ(verifyMismatchMessage(mismatch(sent, readBack), 0),
            "Verify Error \r\n\r\nThe radio accepted the write, but reading it back gives other bytes at 0x06FF, 0x0CFF.");
}

TEST(VerifyMismatchMessage, OnlyBytesWrittenAndReadBackCount) {
  const ImageBytes sent = makeSampleV6k();
  ImageBytes readBack = sent;
  // Changes at 0x1FF, 0x1320, 0x13FF, 0x1400 and 0x1E00 are not counted, while 0x200 and 0x131F
  // are, so the compared bytes include 0x200 through 0x131F but not 0x1FF or 0x1320.
  for (std::size_t offset : {0x1FF, 0x1320, 0x13FF, 0x1400, 0x1E00}) readBack[offset] ^= 0xFF;
  EXPECT_TRUE(verifyDifferences(sent, readBack).empty());
  for (std::size_t offset : {0x200, 0x131F}) readBack[offset] ^= 0xFF;
  EXPECT_EQ(verifyDifferences(sent, readBack), (std::vector<std::size_t>{0x200, 0x131F}));
}

TEST(VerifyMismatchMessage, ListsTheFirstFiveRangesAndTenRows) {
  // Sixteen settings bytes read back with their low bit flipped differ in
  // more rows than are shown.
  const ImageBytes sent = makeSampleV6k();
  ImageBytes readBack = sent;
  for (std::size_t offset = 0x260; offset < 0x270; ++offset) readBack[offset] ^= 0x01;
  VerifyOutcome outcome = mismatch(sent, readBack);
  // The differences are set by hand to test the range list: 0x302 and 0x303 merge into one range,
  // 0x300 through 0x309 make five ranges, and 0x30B is cut to "...", followed by the sentence's
  // own period.
  outcome.differences = {0x300, 0x302, 0x303, 0x305, 0x307, 0x309, 0x30B};
  const std::string text = verifyMismatchMessage(outcome, 0);
  EXPECT_NE(text.find("gives other bytes at 0x0300, 0x0302-0x0303, 0x0305, 0x0307, 0x0309, ....\r\n\r\n"),
            std::string::npos)
      << text;

  // The expected rows come from codeplugDiff itself: the first ten, then a closing "...".
  const std::vector<std::string> rows = codeplugDiff(sent, readBack, 0);
  ASSERT_GT(rows.size(), 10u) << "the fixture must differ in more rows than are shown";
  std::string expectedRows = "Rows that differ (written -> read back):";
  for (std::size_t i = 0; i < 10; ++i) expectedRows += "\r\n" + rows[i];
  expectedRows += "\r\n...";
  EXPECT_EQ(text.substr(text.find("Rows that differ")), expectedRows);
}
}  // namespace
