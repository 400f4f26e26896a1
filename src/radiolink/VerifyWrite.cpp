/*
 * Compares the image a write sent with the image read back, and turns the result into the text the
 * user sees. verifyDifferences collects every differing offset in the verified range.
 * verifyMismatchMessage cuts these to the first few runs and adds the first differing rows from
 * codeplugDiff, each list capped. verifyResultText picks the text by status.
 */
#include "VerifyWrite.h"

#include "CodeplugDiff.h"
#include "RadioMessages.h"

namespace {
constexpr const char* kLineBreak = "\r\n";

// The offsets of the first `ranges` runs of consecutive offsets.
std::vector<std::size_t> firstRanges(const std::vector<std::size_t>& offsets, std::size_t ranges) {
  std::vector<std::size_t> kept;
  for (std::size_t offset : offsets) {
    const bool startsRange = kept.empty() || offset != kept.back() + 1;
    if (startsRange && ranges-- == 0) break;
    kept.push_back(offset);
  }
  return kept;
}
}  // namespace

std::vector<std::size_t> verifyDifferences(const ImageBytes& sent, const ImageBytes& readBack) {
  std::vector<std::size_t> offsets;
  for (std::size_t offset = kVerifyFirstOffset; offset < kVerifyEndOffset; ++offset)
    if (sent[offset] != readBack[offset]) offsets.push_back(offset);
  return offsets;
}

std::string verifyMismatchMessage(const VerifyOutcome& outcome, int language) {
  const std::vector<std::size_t> shown = firstRanges(outcome.differences, kMismatchRangesShown);
  std::string text = VerifyTexts::kMismatch.in(language) + offsetRangesText(shown);
  // "more" is added only when firstRanges dropped some offsets.
  if (shown.size() < outcome.differences.size()) text += std::string(", ") + VerifyTexts::kMore.in(language);
  text += VerifyTexts::kMismatchEnd.in(language);

  const std::vector<std::string> rows = codeplugDiff(outcome.sent, outcome.readBack, language);
  // When no shown row differs, the message ends after the offsets.
  if (rows.empty()) return text;
  text += std::string(kLineBreak) + kLineBreak + VerifyTexts::kRowsHeading.in(language);
  for (std::size_t i = 0; i < rows.size() && i < kMismatchRowsShown; ++i) text += kLineBreak + rows[i];
  if (rows.size() > kMismatchRowsShown) text += kLineBreak + std::string(VerifyTexts::kMore.in(language));
  return text;
}

std::string verifyResultText(const VerifyOutcome& outcome, int language) {
  switch (outcome.status) {
    case VerifyStatus::NotRun: return {};
    case VerifyStatus::Verified: return VerifyTexts::kWriteVerified.in(language);
    case VerifyStatus::Mismatch: return verifyMismatchMessage(outcome, language);
    // Relies on readBackError being set whenever the status is ReadBackFailed.
    case VerifyStatus::ReadBackFailed: return outcome.readBackError->in(language);
  }
  return {};
}
