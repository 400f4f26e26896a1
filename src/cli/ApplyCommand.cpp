#include "ApplyCommand.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "CliSupport.h"
#include "CodeplugPatch.h"

namespace {
constexpr int kExitPatchRefused = 65;

bool readChanges(const std::string& path, std::string& out) {
  if (path == "-") {
    out.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    return !std::cin.bad();
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  out = text.str();
  return !in.bad();
}
}  // namespace

int runApplyCommand(int argc, char** argv) {
  const CliArgs args = parseCliArgs(argc, argv, {"-o", "--password", "--replace", "--radio-id"});
  if (!args.error.empty()) return usageError(args.error);
  if (args.positional.size() != 2 || !args.output) return usageError("apply needs FILE, CHANGES and -o OUT");
  ImageBytes image{};
  if (!openCodeplugChecked(args.positional[0], args.password, image)) return kExitFileError;
  std::string changes;
  if (!readChanges(args.positional[1], changes)) {
    std::fprintf(stderr, "keltra-cli: cannot read the changes %s\n", args.positional[1].c_str());
    return kExitFileError;
  }
  PatchOptions options;
  options.replace = args.replace;
  options.radioId = args.radioId;
  const PatchResult result = applyCodeplugPatch(image, changes, options);
  for (const std::string& warning : result.warnings) std::fprintf(stderr, "warning: %s\n", warning.c_str());
  for (const std::string& error : result.errors) std::fprintf(stderr, "error: %s\n", error.c_str());
  if (!result.ok()) {
    std::fprintf(stderr, "keltra-cli: nothing written\n");
    return kExitPatchRefused;
  }
  return saveCodeplugAs(*args.output, image) ? kExitOk : kExitFileError;
}
