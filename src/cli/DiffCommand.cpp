/*
 * Compares two codeplugs, either two files or one file against what a radio reads, and prints one
 * line per difference. The exit code is 0 when there is no line and kExitDiffers when there is
 * any.
 */
#include "DiffCommand.h"

#include <cstdio>

#include "CliSupport.h"
#include "CodeplugDiff.h"
#include "CodeplugFile.h"
#include "RadioCommands.h"
#include "RadioSession.h"

int runDiffCommand(const CliArgs& args) {
  LanguageFlag = 0;
  // With --radio the second codeplug comes from the radio, so only A is positional; otherwise both
  // A and B are.
  if (args.radio ? args.positional.size() != 1 : args.positional.size() != 2)
    return usageError(args, "diff needs A B, or A --radio");
  if (!args.radio && !args.ports.empty()) return usageError(args, "--port goes with --radio");
  const int language = args.lang && *args.lang == "zh" ? 1 : 0;

  ImageBytes a{}, b{};
  if (!openCodeplugChecked(args.positional[0], args.password, a)) return kExitFileError;
  if (args.radio) {
    // Any failure code of the read, including its own usage errors, is returned as it stands.
    if (const int code = readRadioChecked(args, b); code != kExitOk) return code;
    keepUnreadBytes(a, b);
  } else if (!openCodeplugChecked(args.positional[1], args.password, b)) {
    return kExitFileError;
  }
  // The files' headers (which of the known versions each carries) are
  // compared too; the radio has none.
  const std::vector<DiffLine> lines =
      args.radio ? compareCodeplugs(a, {}, b, {}, language)
                 : compareCodeplugs(a, readCodeplugFileHeader(args.positional[0]), b,
                                    readCodeplugFileHeader(args.positional[1]), language);
  for (const DiffLine& line : lines) std::printf("%s\n", line.text.c_str());
  return lines.empty() ? kExitOk : kExitDiffers;
}
