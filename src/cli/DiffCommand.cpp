#include "DiffCommand.h"

#include <cstdio>

#include "CliSupport.h"
#include "CodeplugDiff.h"
#include "CodeplugFile.h"
#include "DeviceCommands.h"
#include "MemoryMap.h"
#include "RadioSession.h"

namespace {
// The radio's image holds only what a read fetches; the rest is taken from
// the file, so only bytes the radio gave can differ.
void keepUnreadBytes(const ImageBytes& file, ImageBytes& radio) {
  for (unsigned block = 0; block < kImageSize / kBlockSize; ++block) {
    if (isReadBlock(block)) continue;
    std::copy_n(file.begin() + block * kBlockSize, kBlockSize, radio.begin() + block * kBlockSize);
  }
}
}  // namespace

int runDiffCommand(const CliArgs& args) {
  LanguageFlag = 0;
  if (args.radio ? args.positional.size() != 1 : args.positional.size() != 2)
    return usageError(args, "diff needs A B, or A --radio");
  if (!args.radio && !args.ports.empty()) return usageError(args, "--port goes with --radio");
  const int language = args.lang && *args.lang == "zh" ? 1 : 0;

  ImageBytes a{}, b{};
  if (!openCodeplugChecked(args.positional[0], args.password, a)) return kExitFileError;
  if (args.radio) {
    if (const int code = readRadioChecked(args, b); code != kExitOk) return code;
    keepUnreadBytes(a, b);
  } else if (!openCodeplugChecked(args.positional[1], args.password, b)) {
    return kExitFileError;
  }
  // The files' headers (which of the known versions each carries) are
  // compared too; the radio has none.
  std::vector<std::string> lines =
      args.radio ? std::vector<std::string>{}
                 : fileHeaderDiff(readCodeplugFileHeader(args.positional[0]), readCodeplugFileHeader(args.positional[1]), language);
  for (std::string& line : codeplugDiff(a, b, language)) lines.push_back(std::move(line));
  for (const std::string& line : lines) std::printf("%s\n", line.c_str());
  return lines.empty() ? kExitOk : kExitDiffers;
}
