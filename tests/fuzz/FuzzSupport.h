// What the fuzz targets share: the demo codeplugs they work on, a failed
// invariant as a finding, and the seed files each target can write.
//
// Every target defines LLVMFuzzerTestOneInput. Built with -DKELTRA_FUZZ=ON
// (clang) libFuzzer drives it; in the normal build ReplayMain.cpp feeds it
// each file of the kept corpus instead.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "CodeplugImage.h"

// The two demo codeplugs (V6k, V6M) as File > Open reads them.
const std::vector<ImageBytes>& fuzzSamples();

// The input as text.
std::string_view fuzzText(const std::uint8_t* data, std::size_t size);

// A broken invariant: prints `what` and aborts, which libFuzzer and the
// replay both report as a finding.
[[noreturn]] void fuzzFail(const std::string& what);
inline void fuzzCheck(bool holds, const std::string& what) {
  if (!holds) fuzzFail(what);
}
// The first offset where two images differ, as text ("0x1A2: 05 -> 07").
std::string firstDifference(const ImageBytes& before, const ImageBytes& after);

// The target's seed files, made from the demo codeplugs; written to the
// folder named by KELTRA_FUZZ_SEEDS when that is set (scripts/fuzz sets it
// and runs the target with -runs=0).
std::vector<std::string> fuzzSeeds();
// The demo codeplugs as files: the seeds of the targets that take a file.
std::vector<std::string> sampleFileSeeds();
