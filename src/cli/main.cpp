// keltra-cli: the command-line companion of keltra-cps, on the same core.
#include <cstring>
#include <string>

#include "ApplyCommand.h"
#include "CliSupport.h"
#include "DeviceCommands.h"
#include "DiffCommand.h"
#include "DoctorCommand.h"
#include "FileCommands.h"
#include "ReportCommand.h"

int main(int argc, char** argv) {
  prepareStandardStreams();
  if (argc < 2) return usageError("missing command");
  const std::string command = argv[1];
  struct Entry {
    const char* name;
    int (*run)(int, char**);
  };
  static const Entry commands[] = {
      {"info", runInfoCommand},   {"save", runSaveCommand},   {"show", runShowCommand},   {"ports", runPortsCommand},
      {"read", runReadCommand},   {"write", runWriteCommand}, {"clone", runCloneCommand},
      {"report", runReportCommand}, {"backups", runBackupsCommand}, {"doctor", runDoctorCommand},
      {"diff", runDiffCommand},
      {"apply", runApplyCommand},
  };
  for (const Entry& entry : commands)
    if (command == entry.name) return finishStandardOutput(entry.run(argc - 2, argv + 2));
  return usageError("unknown command " + command);
}
