// keltra-cli: the command-line companion of keltra-cps, on the same core.
#include <string>

#include "CliSupport.h"
#include "CommandTable.h"

int main(int argc, char** argv) {
  prepareStandardStreams();
  // argv[1] is either a top-level option or a command name; --help and --version are checked
  // before the command table is searched.
  if (argc < 2) return usageError("missing command");
  const std::string first = argv[1];
  if (first == "--help" || first == "-h") {
    printProgramHelp();
    return finishStandardOutput(kExitOk);
  }
  if (first == "--version") {
    printVersion();
    return finishStandardOutput(kExitOk);
  }
  const CliCommand* command = findCliCommand(first);
  // A word of two or more characters starting with a dash is reported as an unknown option;
  // anything else, a lone "-" included, is reported as an unknown command.
  if (command == nullptr)
    return usageError((first.size() > 1 && first[0] == '-' ? "unknown option " : "unknown command ") + first);
  // Only the words after the command name are parsed, against that command's own option table.
  const CliArgs args = parseCommandArgs(*command, argc - 2, argv + 2);
  // --help is honoured before any parse error, so `read --bad --help` prints the command's help
  // and exits kExitOk.
  if (args.help) {
    printCommandHelp(*command);
    return finishStandardOutput(kExitOk);
  }
  if (!args.error.empty()) return usageError(args, args.error);
  return finishStandardOutput(command->run(args));
}
