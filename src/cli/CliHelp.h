// The help and usage texts of keltra-cli, written from the command table:
// --help and `help COMMAND` print them on stdout, usage errors on stderr.
#pragma once
#include <string>

struct CliArgs;
struct CliCommand;

// "keltra-cli VERSION" on stdout.
void printVersion();
// keltra-cli --help: every command's usage, the commands with their
// summaries, the program's options and the exit codes.
void printProgramHelp();
// keltra-cli COMMAND --help: the command's usage, summary and one line per option.
void printCommandHelp(const CliCommand& command);

// "keltra-cli: FAULT" and every command's usage on stderr; returns the usage exit code.
int usageError(const std::string& fault);
// "keltra-cli: FAULT" and the usage of the command `args` were read for.
int usageError(const CliArgs& args, const std::string& fault);

// keltra-cli help [COMMAND]
int runHelpCommand(const CliArgs& args);
