#include "ApplyCommand.h"

#include <unistd.h>

#include <cstdio>

#include "CliSupport.h"
#include "CodeplugPatch.h"
#include "InputFile.h"

namespace {
constexpr int kExitPatchRefused = 65;
constexpr const char* kStandardInput = "-";

// The changes text, from the file or standard input. A file that cannot be
// read (missing, a directory, unreadable) or a closed standard input is an
// error naming it; only an empty file or input is an empty patch.
bool readChanges(const std::string& path, std::string& out) {
  const bool standardInput = path == kStandardInput;
  const InputProblem problem = standardInput ? readInputDescriptor(STDIN_FILENO, out) : readInputFile(path, out);
  if (problem.none()) return true;
  printError("cannot read the changes " + (standardInput ? std::string("from standard input") : path) + ": " +
             problem.reason());
  return false;
}
}  // namespace

int runApplyCommand(const CliArgs& args) {
  if (args.positional.size() != 2 || !args.output) return usageError(args, "apply needs FILE, CHANGES and -o OUT");
  ImageBytes image{};
  if (!openCodeplugChecked(args.positional[0], args.password, image)) return kExitFileError;
  std::string changes;
  if (!readChanges(args.positional[1], changes)) return kExitFileError;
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
  // The changes read from standard input count as an input too: it may be
  // redirected from the very file named as the output.
  const std::string changesFile = args.positional[1] == kStandardInput ? "/dev/stdin" : args.positional[1];
  return saveCodeplugAs(*args.output, image, {args.positional[0], changesFile}) ? kExitOk : kExitFileError;
}
