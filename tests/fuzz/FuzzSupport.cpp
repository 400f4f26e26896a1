/*
 * Loads the two demo codeplugs once and serves them to every fuzz target, turns a broken invariant
 * into a printed message and an abort, and names the first byte where two images differ. At
 * initialization it also writes the target's seeds into the folder named by KELTRA_FUZZ_SEEDS,
 * when that is set.
 */
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "CodeplugFile.h"

const std::vector<ImageBytes>& fuzzSamples() {
  // The lambda runs only on the first call; a sample that cannot be read aborts instead of leaving
  // fewer images.
  static const std::vector<ImageBytes> samples = [] {
    std::vector<ImageBytes> images;
    for (const char* name : {"keltra-v6k-demo.dpg", "keltra-v6m-demo.dpg"}) {
      ImageBytes image{};
      const std::string path = std::string(KELTRA_SAMPLES_DIR) + "/" + name;
      if (readCodeplugFileChecked(path, image) != FileStatus::Ok) fuzzFail("cannot open the sample " + path);
      images.push_back(image);
    }
    return images;
  }();
  return samples;
}

std::string_view fuzzText(const std::uint8_t* data, std::size_t size) {
  return std::string_view(reinterpret_cast<const char*>(data), size);
}

void fuzzFail(const std::string& what) {
  std::fprintf(stderr, "fuzz invariant broken: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

std::string firstDifference(const ImageBytes& before, const ImageBytes& after) {
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (before[i] == after[i]) continue;
    char text[48];
    // 48 bytes fit the longest result: "0x", up to 16 hex digits, then ": XX -> XX".
    std::snprintf(text, sizeof text, "0x%zX: %02X -> %02X", i, before[i], after[i]);
    return text;
  }
  return "no difference";
}

// libFuzzer calls this once before the first input; the replay does too.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Loading the samples here makes an unreadable sample abort before any input runs.
  fuzzSamples();
  const char* folder = std::getenv("KELTRA_FUZZ_SEEDS");
  if (folder == nullptr) return 0;
  int number = 0;
  for (const std::string& seed : fuzzSeeds()) {
    // Seeds are named seed-1, seed-2 and so on, in fuzzSeeds order; an existing file with that
    // name is truncated.
    std::ofstream out(std::string(folder) + "/seed-" + std::to_string(++number), std::ios::binary);
    out.write(seed.data(), static_cast<std::streamsize>(seed.size()));
    if (!out) fuzzFail(std::string("cannot write a seed into ") + folder);
  }
  return 0;
}

std::vector<std::string> sampleFileSeeds() {
  std::vector<std::string> seeds;
  for (const ImageBytes& image : fuzzSamples()) {
    const std::vector<std::uint8_t> file = serializeCodeplug(image);
    seeds.emplace_back(file.begin(), file.end());
  }
  return seeds;
}
