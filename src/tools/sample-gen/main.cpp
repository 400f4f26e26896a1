// Writes the demo codeplugs: keltra-sample-gen [--largest] OUTDIR
// With --largest, also the codeplug with every table full (for the report's
// benchmark and a look at its worst case); it is not shipped in samples/.
// OUTDIR is made when it is missing. Exit codes as keltra-cli's: 0 done,
// 2 a file or folder that cannot be written, 64 usage.
#include <getopt.h>

#include <cstdio>
#include <string>
#include <system_error>
#include <filesystem>
#include <vector>

#include "Checksums.h"
#include "CodeplugFile.h"
#include "KeltraVersion.h"
#include "SampleCodeplugs.h"

namespace {
const char* const kProgram = "keltra-sample-gen";
const char* const kUsage = "usage: keltra-sample-gen [--largest] OUTDIR\n";
const char* const kHelp =
    "Writes the demo codeplugs keltra-v6k-demo.dpg and keltra-v6m-demo.dpg into OUTDIR (made when missing).\n"
    "\n"
    "Options:\n"
    "  --largest   also write keltra-largest.dpg, every table full\n"
    "  -h, --help  print this help\n"
    "  --version   print the version\n";
constexpr int kExitOk = 0;
constexpr int kExitFileError = 2;
constexpr int kExitUsage = 64;

int usageError(const std::string& fault) {
  std::fprintf(stderr, "%s: %s\n%s", kProgram, fault.c_str(), kUsage);
  return kExitUsage;
}
}  // namespace

int main(int argc, char** argv) {
  enum { kLargest = 1, kVersion };
  const option options[] = {{"largest", no_argument, nullptr, kLargest},
                            {"help", no_argument, nullptr, 'h'},
                            {"version", no_argument, nullptr, kVersion},
                            {nullptr, 0, nullptr, 0}};
  bool largest = false;
  opterr = 0;   // the faults are told here, in the program's words
  for (int got; (got = getopt_long(argc, argv, "+h", options, nullptr)) != -1;) {
    switch (got) {
      case kLargest: largest = true; break;
      case 'h': std::printf("%s%s", kUsage, kHelp); return kExitOk;
      case kVersion: std::printf("%s %s\n", kProgram, KELTRA_VERSION); return kExitOk;
      default: return usageError(std::string("unknown option ") + argv[optind - 1]);
    }
  }
  if (argc - optind != 1) return usageError("expected one OUTDIR");
  const std::string dir = argv[optind];
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) {
    std::fprintf(stderr, "%s: cannot make the folder %s: %s\n", kProgram, dir.c_str(), error.message().c_str());
    return kExitFileError;
  }
  struct Sample {
    const char* name;
    ImageBytes image;
  };
  std::vector<Sample> samples{{kSampleV6kFile, makeSampleV6k()}, {kSampleV6MFile, makeSampleV6M()}};
  if (largest) samples.push_back({kLargestFile, makeLargestCodeplug()});
  for (const auto& sample : samples) {
    const std::string path = dir + "/" + sample.name;
    if (const WriteResult written = writeCodeplugFile(path, sample.image); !written) {
      std::fprintf(stderr, "%s: %s\n", kProgram, written.message().c_str());
      return kExitFileError;
    }
    std::printf("%s\n", path.c_str());
  }
  return kExitOk;
}
