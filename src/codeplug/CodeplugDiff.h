// The differences of two codeplugs as the rows of `keltra-cli show` that
// differ, grouped by section and record:
//   [Channels / Channel 3]
//   RX / Frequency (MHz): 403.525000 -> 404.000000
//   [Channels / Channel 7] added
// Rows that read the same although their bytes differ are named with the
// offsets ("Members: same value, other encoding at 0x0311-0x0312"), and one
// last line lists bytes that differ although no row shows them, so two
// codeplugs that differ in any byte never compare equal. Checksums are left out: every save and write
// recomputes them from the rest.
#pragma once
#include <string>
#include <vector>

#include "CodeplugImage.h"

// The lines (without line ends) of what changes from `a` to `b`, in the
// given language; empty when the two are equal.
std::vector<std::string> codeplugDiff(const ImageBytes& a, const ImageBytes& b, int language);

// The same lines with where each one belongs: the title of its section (as
// in `[title]`, for the section line and its rows) and, for a row, the row's
// label. The last line of unshown bytes has neither.
struct DiffLine {
  std::string text;
  std::string section;
  std::string label;
};
std::vector<DiffLine> codeplugDiffLines(const ImageBytes& a, const ImageBytes& b, int language);

// The bytes (checksums excluded) that differ between `a` and `b` without a
// differing row to show them: those that take part in a row reading the same
// on both sides (the same value in another encoding, such as two list
// members swapped between their slots), and those no row shows at all.
// A byte takes part in a row when taking it alone over from the other side
// changes the row.
struct ByteDifferences {
  struct SameValue {
    std::size_t section, row;   // where the row sits in `codeplugText(a, ...)`
    std::vector<std::size_t> offsets;
  };
  std::vector<SameValue> sameValue;
  std::vector<std::size_t> unshown;   // ascending
};
ByteDifferences classifyByteDifferences(const ImageBytes& a, const ImageBytes& b);

// The line for two files' 48-byte headers, or none when they are equal:
//   File header differs at: 0x0029 (" ... VER:02.00  " -> " ... VER:03.00  ")
std::vector<std::string> fileHeaderDiff(const std::string& a, const std::string& b, int language);

// What `keltra-cli diff` lists: the header line of two files (when both
// headers are given; a radio has none), then the lines of codeplugDiffLines.
std::vector<DiffLine> compareCodeplugs(const ImageBytes& a, const std::string& headerA, const ImageBytes& b,
                                       const std::string& headerB, int language);

// "0x0020, 0x1E05-0x1E07"
std::string offsetRangesText(const std::vector<std::size_t>& offsets);
