// Writes the demo codeplugs: keltra-sample-gen OUTDIR
#include <cstdio>
#include <string>

#include "Checksums.h"
#include "CodeplugFile.h"
#include "SampleCodeplugs.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: keltra-sample-gen OUTDIR\n");
    return 64;
  }
  const std::string dir = argv[1];
  const struct {
    const char* name;
    ImageBytes image;
  } samples[] = {{kSampleV6kFile, makeSampleV6k()}, {kSampleV6MFile, makeSampleV6M()}};
  for (const auto& sample : samples) {
    const std::string path = dir + "/" + sample.name;
    if (!writeCodeplugFile(path, sample.image)) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%s\n", path.c_str());
  }
  return 0;
}
