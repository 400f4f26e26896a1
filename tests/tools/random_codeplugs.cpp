// Writes random valid codeplugs of both models, for comparing the command
// line's outputs of two builds (scripts/compare-cli): the same seed gives the
// same files.
//
//   keltra-random-codeplugs COUNT SEED OUTDIR
#include <cstdio>
#include <cstdlib>
#include <string>

#include "CodeplugFile.h"
#include "RandomImages.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: keltra-random-codeplugs COUNT SEED OUTDIR\n");
    return 64;
  }
  const int count = std::atoi(argv[1]);
  Random random{std::mt19937(static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)))};
  for (int i = 0; i < count; ++i) {
    const Model model = i % 2 == 0 ? Model::V6k : Model::V6M;
    const std::string path = std::string(argv[3]) + "/random-" + std::to_string(i) + ".dpg";
    if (!writeCodeplugFile(path, randomImage(random, model))) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 2;
    }
  }
  return 0;
}
