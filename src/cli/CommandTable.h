// The commands of keltra-cli: name, synopsis, one-line summary and the
// options each takes with their one-line help. The argument parser, --help
// and the usage errors all read this one table, so they never disagree.
#pragma once
#include <string>
#include <vector>

struct CliArgs;

struct CliOption {
  std::string name;        // "o", "password": one letter is written -o, longer --password
  std::string value;       // the value's placeholder ("OUT", "en|zh"); empty for a flag
  std::string help;        // one line
  // For an option naming a file the command writes only as a file (a
  // codeplug, a PDF, a log added to): what it writes ("a codeplug"), named
  // when "-" is given, which is refused rather than taken as standard
  // output or as a file called "-". Null where "-" is standard output or
  // input, or the option names no file.
  const char* fileOnly = nullptr;
  std::string spelled() const { return (name.size() == 1 ? "-" : "--") + name; }
};

struct CliCommand {
  std::string name;
  std::vector<std::string> synopses;   // what follows "keltra-cli " in the usage lines
  std::string summary;                 // one line
  std::vector<CliOption> options;
  int (*run)(const CliArgs& args);
};

const std::vector<CliCommand>& cliCommands();
// The command called `name`, or nullptr.
const CliCommand* findCliCommand(const std::string& name);
