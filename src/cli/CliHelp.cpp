/*
 * Builds every help and usage text of keltra-cli from the command table that cliCommands returns,
 * so a command added there shows up here with no other change. usageLines and table do the layout,
 * optionLeft spells one option's left column, and sentence turns a summary into a sentence. Full
 * help goes to stdout with kExitOk; usage errors go to stderr and return kExitUsage.
 * runHelpCommand picks between program help and one command's help.
 */
#include "CliHelp.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

#include "CliArgs.h"
#include "CliSupport.h"
#include "CommandTable.h"
#include "KeltraVersion.h"

namespace {
const char* const kProgram = "keltra-cli";
// Not part of any command's option list: printCommandHelp appends it to each command, and
// optionLeft recognises it by its address.
const CliOption kHelpOption{"help", "", "print this help and exit"};
const CliOption kVersionOption{"version", "", "print the version and exit"};

// "usage: keltra-cli A" then "       keltra-cli B" for each further synopsis.
std::string usageLines(const std::vector<std::string>& synopses) {
  std::string text;
  for (const std::string& synopsis : synopses)
    text += std::string(text.empty() ? "usage: " : "       ") + kProgram + " " + synopsis + "\n";
  return text;
}

// The usage lines follow the command table's order, each command's synopses in turn, with the
// program's own options last.
std::string programUsage() {
  std::vector<std::string> synopses;
  for (const CliCommand& command : cliCommands())
    synopses.insert(synopses.end(), command.synopses.begin(), command.synopses.end());
  synopses.push_back("--help | --version");
  return usageLines(synopses);
}

// Rows of two columns, the second aligned: "  LEFT   TEXT".
std::string table(const std::vector<std::pair<std::string, std::string>>& rows) {
  std::size_t width = 0;
  for (const auto& row : rows) width = std::max(width, row.first.size());
  std::string text;
  // Pads each left column to the widest one plus two spaces: with "info" and "export", width is 6,
  // so "info" gets 6 - 4 + 2 = 4 spaces and "export" gets 2.
  for (const auto& [left, right] : rows) text += "  " + left + std::string(width - left.size() + 2, ' ') + right + "\n";
  return text;
}

std::string optionLeft(const CliOption& option) {
  std::string left = option.spelled();
  // Compares addresses, so only kHelpOption itself gets the short "-h, " form; another option of
  // the same name would not.
  if (&option == &kHelpOption) left = "-h, " + left;
  // A flag has an empty value and shows only its spelling; otherwise the value follows after one
  // space.
  return option.value.empty() ? left : left + " " + option.value;
}

std::string sentence(std::string text) {
  // Casts to unsigned char before std::toupper, because a negative char value is undefined there.
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text + ".";
}
}  // namespace

void printVersion() { std::printf("%s %s\n", kProgram, KELTRA_VERSION); }

void printProgramHelp() {
  std::vector<std::pair<std::string, std::string>> commands;
  for (const CliCommand& command : cliCommands()) commands.emplace_back(command.name, command.summary);
  std::printf("%s\nPrograms Keltra V6k and V6M radios and works on their codeplug files (.dpg).\n\nCommands:\n%s\n"
              "Options:\n%s\n"
              "`%s help COMMAND` or `%s COMMAND --help` lists the options of a command.\n\n"
              "Exit codes: 0 done (diff: equal), 1 differ (diff) or a failed check (doctor), 2 file error,\n"
              "3 radio error, 4 verify mismatch, 64 usage, 65 refused input (apply, import, move, a clone's Radio IDs).\n",
              programUsage().c_str(), table(commands).c_str(),
              table({{optionLeft(kHelpOption), kHelpOption.help}, {optionLeft(kVersionOption), kVersionOption.help}}).c_str(),
              kProgram, kProgram);
}

void printCommandHelp(const CliCommand& command) {
  std::vector<std::pair<std::string, std::string>> options;
  for (const CliOption& option : command.options) options.emplace_back(optionLeft(option), option.help);
  options.emplace_back(optionLeft(kHelpOption), kHelpOption.help);
  // The summary is stored lower-case with no stop; sentence capitalises it and adds the full stop
  // for this page.
  std::printf("%s\n%s\n\nOptions:\n%s", usageLines(command.synopses).c_str(), sentence(command.summary).c_str(),
              table(options).c_str());
}

int usageError(const std::string& fault) {
  std::fprintf(stderr, "%s: %s\n%s", kProgram, fault.c_str(), programUsage().c_str());
  return kExitUsage;
}

int usageError(const CliArgs& args, const std::string& fault) {
  // With no command behind the arguments, this falls back to the program's full usage.
  if (args.command == nullptr) return usageError(fault);
  std::fprintf(stderr, "%s: %s\n%s", kProgram, fault.c_str(), usageLines(args.command->synopses).c_str());
  return kExitUsage;
}

int runHelpCommand(const CliArgs& args) {
  // More than one COMMAND is refused with help's own usage line, not the whole program's.
  if (args.positional.size() > 1) return usageError(args, "help takes at most one COMMAND");
  if (args.positional.empty()) {
    printProgramHelp();
    return kExitOk;
  }
  const CliCommand* command = findCliCommand(args.positional[0]);
  // An unknown name is reported with the program's usage, because there is no command whose usage
  // could be shown.
  if (command == nullptr) return usageError("unknown command " + args.positional[0]);
  printCommandHelp(*command);
  return kExitOk;
}
