// Writes the demo codeplugs: keltra-sample-gen OUTDIR
// With --largest, also the codeplug with every table full (for the report's
// benchmark and a look at its worst case); it is not shipped in samples/.
#include <cstdio>
#include <string>
#include <vector>

#include "Checksums.h"
#include "CodeplugFile.h"
#include "SampleCodeplugs.h"

int main(int argc, char** argv) {
  const bool largest = argc == 3 && std::string(argv[1]) == "--largest";
  if (argc != 2 && !largest) {
    std::fprintf(stderr, "usage: keltra-sample-gen [--largest] OUTDIR\n");
    return 64;
  }
  const std::string dir = argv[argc - 1];
  struct Sample {
    const char* name;
    ImageBytes image;
  };
  std::vector<Sample> samples{{kSampleV6kFile, makeSampleV6k()}, {kSampleV6MFile, makeSampleV6M()}};
  if (largest) samples.push_back({kLargestFile, makeLargestCodeplug()});
  for (const auto& sample : samples) {
    const std::string path = dir + "/" + sample.name;
    if (const WriteResult written = writeCodeplugFile(path, sample.image); !written) {
      std::fprintf(stderr, "keltra-sample-gen: %s\n", written.message().c_str());
      return 1;
    }
    std::printf("%s\n", path.c_str());
  }
  return 0;
}
