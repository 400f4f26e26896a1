// Verify after write: the blocks read back, what a verify found, and the
// message of a mismatch. The read-back session itself is
// RadioSession::VerifySequence.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "CodeplugImage.h"
#include "MemoryMap.h"
#include "RadioSession.h"

// The blocks that are both written and read back: 0x0200-0x131F. A write
// goes on to 0x13FF, but a read stops at 0x131F.
constexpr unsigned kVerifyFirstBlock = kWriteFirstBlock;
constexpr unsigned kVerifyLastBlock = kReadLastLowBlock;
constexpr std::size_t kVerifyFirstOffset = kVerifyFirstBlock * kBlockSize;
constexpr std::size_t kVerifyEndOffset = (kVerifyLastBlock + 1) * kBlockSize;
// "Write verified (0x0200–0x131F)" names the range: a stuck byte past it
// (0x1320-0x13FF, written but never read) cannot be seen.
static_assert(kVerifyFirstOffset == 0x0200 && kVerifyEndOffset == 0x1320, "VerifyTexts::kWriteVerified names this range");

// How much of a mismatch the message lists.
constexpr std::size_t kMismatchRangesShown = 5;
constexpr std::size_t kMismatchRowsShown = 10;

enum class VerifyStatus {
  NotRun,           // verify was not asked for, or the write itself failed
  Verified,         // every byte read back is the byte sent
  Mismatch,         // `differences` lists where the radio holds other bytes
  ReadBackFailed,   // the read-back session failed with `readBackError`
};

struct VerifyOutcome {
  VerifyStatus status = VerifyStatus::NotRun;
  TransferResult readBackError = nullptr;
  ImageBytes sent{};       // what the write sent (a clone: with the target's radio ID)
  ImageBytes readBack{};   // `sent` with the verified blocks as the radio gave them
  std::vector<std::size_t> differences;
};

// The offsets in 0x0200-0x131F where `readBack` differs from `sent`, ascending.
std::vector<std::size_t> verifyDifferences(const ImageBytes& sent, const ImageBytes& readBack);

// "Verify Error ... at 0x0267.\r\n\r\nRows that differ ...:\r\n[Section]\r\nLabel: a -> b"
// in `language`: the first few differing offset ranges and the first rows
// of `keltra-cli show` that differ (written -> read back).
std::string verifyMismatchMessage(const VerifyOutcome& outcome, int language);

// "Write verified", the mismatch message, or the read-back's error, in
// `language` ("\r\n" line breaks as in the message boxes). Empty when the
// verify did not run.
std::string verifyResultText(const VerifyOutcome& outcome, int language);
