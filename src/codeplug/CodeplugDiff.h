// The differences of two codeplugs as the rows of `keltra-cli show` that
// differ, grouped by section and record:
//   [Channels / Channel 3]
//   RX / Frequency (MHz): 403.525000 -> 404.000000
//   [Channels / Channel 7] added
// followed by one line for bytes that differ although no row shows them,
// so nothing differs silently. Checksums are left out: every save and write
// recomputes them from the rest.
#pragma once
#include <string>
#include <vector>

#include "CodeplugImage.h"

// The lines (without line ends) of what changes from `a` to `b`, in the
// given language; empty when the two are equal.
std::vector<std::string> codeplugDiff(const ImageBytes& a, const ImageBytes& b, int language);

// The offsets that differ between `a` and `b` although no row of either
// codeplug's text shows them (checksum bytes excluded), ascending.
std::vector<std::size_t> unshownDifferences(const ImageBytes& a, const ImageBytes& b);

// "0x0020, 0x1E05-0x1E07"
std::string offsetRangesText(const std::vector<std::size_t>& offsets);
