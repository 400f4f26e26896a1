// The arguments of one keltra-cli command, read with the options the command
// table gives that command.
#pragma once
#include <optional>
#include <string>
#include <vector>

struct CliCommand;

struct CliArgs {
  const CliCommand* command = nullptr;   // the command they were read for
  std::vector<std::string> positional;
  std::optional<std::string> output;     // -o
  std::optional<std::string> password;   // --password
  std::optional<std::string> port;       // --port (the first one given)
  std::vector<std::string> ports;        // every --port, in order
  std::optional<std::string> trace;      // --trace
  bool all = false;                      // --all
  bool radio = false;                    // --radio
  bool replace = false;                  // --replace
  std::optional<std::string> radioId;    // --radio-id
  bool verify = false;                   // --verify
  std::optional<std::string> radioIds;   // --radio-ids IDS.csv (clone)
  std::optional<std::string> radioIdStart; // --radio-id-start N (clone)
  std::optional<std::string> log;        // --log LOG.csv (clone)
  bool channels = false;                 // --channels
  bool contacts = false;                 // --contacts
  bool channel = false;                  // --channel (move)
  bool call = false;                     // --call
  bool rxGroupList = false;              // --rx-group-list
  bool scanList = false;                 // --scan-list
  std::optional<std::string> channelsBy; // --channels-by rx-frequency (sort)
  std::optional<std::string> callsBy;    // --calls-by call-id
  std::optional<std::string> format;     // --format show|common
  std::optional<std::string> lang;       // --lang en|zh
  bool help = false;                     // -h, --help
  std::string error;                     // the fault, when the arguments cannot be read
};

// Reads argv (the arguments after the command's name) against the options
// of `command`. These set `error`, a usage error naming the option as it
// was typed: an option the command does not take, an option without its
// value, a value given to a flag, an option that takes one value given
// twice (only --port may be given once per radio), and a value the option
// does not take (--lang en|zh, --format show|common, --channels-by
// rx-frequency, --calls-by call-id, --radio-id and --radio-id-start 1 to
// 9999999, and an empty -o, --trace, --port, --radio-ids or --log). `--` ends the options; `-` is an argument.
CliArgs parseCommandArgs(const CliCommand& command, int argc, char** argv);
