/*
 * Runs the connection checks once and prints each result line. The exit code is kExitDoctorFound
 * when any check has status Fail, even if others passed, else kExitOk.
 */
#include "DoctorCommand.h"

#include <algorithm>
#include <cstdio>

#include "CliSupport.h"
#include "CodeplugImage.h"
#include "ConnectionDoctor.h"

int runDoctorCommand(const CliArgs& args) {
  LanguageFlag = 0;
  // Accepts no positional argument and at most one --port.
  if (!args.positional.empty() || args.ports.size() > 1) return usageError(args, "doctor takes at most one --port DEV");
  const std::vector<CheckLine> lines = runDoctor(thisSystem(), args.port);
  for (const CheckLine& line : lines) {
    std::printf("%s\n", formatCheckLine(line).c_str());
    std::fflush(stdout);
  }
  const bool failed =
      std::any_of(lines.begin(), lines.end(), [](const CheckLine& line) { return line.status == CheckStatus::Fail; });
  return failed ? kExitDoctorFound : kExitOk;
}
