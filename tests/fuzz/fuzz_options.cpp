// The option texts the programs parse: the arguments of each keltra-cli
// command (with their value rules: --lang, --format, --radio-id, -o ...),
// of keltra-radio-sim (--stick, --ignore CMD:N, --radio-id ...) and of
// keltra-cps, and the Radio ID file of `clone --radio-ids` and Program
// Several Radios. The first byte picks the program and command (or the
// file); the other bytes are the arguments, separated by NUL bytes (or the
// file's text).
//
// An accepted keltra-cli command line holds only values the rules take;
// an accepted simulator command line builds its radio; an accepted Radio ID
// file gives each of its radios its own ID, as the Digital Settings page
// stores it.
#include <QStringList>
#include <algorithm>
#include <set>

#include "CliArgs.h"
#include "CodeplugImage.h"
#include "CommandLine.h"
#include "CommandTable.h"
#include "FuzzSupport.h"
#include "PortDiscovery.h"
#include "RadioIdPlan.h"
#include "SimOptions.h"

namespace {
std::vector<std::string> splitArguments(std::string_view text) {
  std::vector<std::string> arguments;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\0', start), text.size());
    arguments.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return arguments;
}

std::vector<char*> argv(std::vector<std::string>& arguments) {
  std::vector<char*> pointers;
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  return pointers;
}

void checkAcceptedCli(const CliArgs& args) {
  if (!args.error.empty()) return;
  fuzzCheck(!args.lang || *args.lang == "en" || *args.lang == "zh", "--lang accepted as " + args.lang.value_or(""));
  fuzzCheck(!args.format || *args.format == "show" || *args.format == "common", "--format accepted as " + args.format.value_or(""));
  fuzzCheck(!args.output || !args.output->empty(), "an empty -o accepted");
  fuzzCheck(!args.radioId || (!args.radioId->empty() && args.radioId->size() <= 7 &&
                              args.radioId->find_first_not_of("0123456789") == std::string::npos),
            "--radio-id accepted as " + args.radioId.value_or(""));
  fuzzCheck(args.ports.empty() == !args.port.has_value(), "--port kept apart from the ports given");
}

void checkRadioIdFile(const std::string& text) {
  const RadioIdFile file = readRadioIdFile(text);
  if (!file.ok()) {
    fuzzCheck(file.error.en.rfind("line ", 0) == 0 && !file.error.zh.empty(),
              "a refusal that names no line, or in one language only: " + file.error.en);
    return;
  }
  std::vector<PlannedRadio> radios;
  std::set<std::string> serials, ids;
  for (const RadioIdFileEntry& entry : file.entries) {
    fuzzCheck(!entry.serial.empty() && serials.insert(entry.serial).second, "serial number empty or twice: " + entry.serial);
    fuzzCheck(normalRadioId(entry.radioId) == entry.radioId && ids.insert(entry.radioId).second,
              "Radio ID not as the page stores it, or twice: " + entry.radioId);
    radios.push_back({"/dev/ttyUSB" + std::to_string(radios.size()), entry.serial});
  }
  // Every radio of the file, in the opposite order, gets its own line's ID.
  std::reverse(radios.begin(), radios.end());
  const RadioIdAssignment plan = radioIdsFromFile(file, radios);
  fuzzCheck(plan.ok() && plan.ids.size() == radios.size(), "the file's own radios refused: " + plan.error.en);
  for (std::size_t i = 0; i < radios.size(); ++i)
    fuzzCheck(plan.ids[i] == file.entries[radios.size() - 1 - i].radioId, "a radio given another line's ID");
}

void checkAcceptedSim(const SimCommandLine& line) {
  for (const auto& [offset, value] : line.radio.stuck)
    fuzzCheck(offset < kImageSize, "--stick accepted an offset outside the memory: " + std::to_string(offset));
  SimulatedRadio radio(fuzzSamples().front(), line.radio);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::vector<CliCommand>& commands = cliCommands();
  const std::size_t pick = data[0] % (commands.size() + 4);
  if (pick == commands.size() + 3) {
    checkRadioIdFile(std::string(fuzzText(data + 1, size - 1)));
    return 0;
  }
  std::vector<std::string> arguments = splitArguments(fuzzText(data + 1, size - 1));
  std::vector<char*> pointers = argv(arguments);
  const int argc = static_cast<int>(arguments.size());
  if (pick < commands.size()) {
    checkAcceptedCli(parseCommandArgs(commands[pick], argc, pointers.data()));
  } else if (pick == commands.size()) {
    SimCommandLine line;
    std::string error;
    if (parseSimCommandLine(argc, pointers.data(), line, error)) checkAcceptedSim(line);
  } else if (pick == commands.size() + 2) {
    // No sysfs here: only the listed nodes count.
    std::vector<SSerInfo> ports;
    EnumeratePortsFrom("/nonexistent-sysfs", arguments.front().c_str(), ports);
    for (const std::string& argument : arguments) {
      portNameOf(argument);
      descriptionFromFriendlyName(argument);
      isProgrammingCableName(argument);
      deviceNameForPort(argument);
    }
  } else {
    QStringList list;
    for (const std::string& argument : arguments) list << QString::fromLocal8Bit(argument.data(), qsizetype(argument.size()));
    startRequest(list);
    commandLinePath(list);
  }
  return 0;
}

std::vector<std::string> fuzzSeeds() {
  const std::size_t commands = cliCommands().size();
  std::vector<std::string> seeds;
  const auto seed = [&](std::size_t pick, const std::vector<std::string>& arguments) {
    std::string text(1, char(pick));
    for (std::size_t i = 0; i < arguments.size(); ++i) text += (i ? std::string(1, '\0') : "") + arguments[i];
    seeds.push_back(text);
  };
  for (std::size_t i = 0; i < commands; ++i) {
    std::vector<std::string> arguments{"a.dpg"};
    for (const CliOption& option : cliCommands()[i].options) {
      arguments.push_back(option.spelled());
      if (option.value.empty()) continue;
      if (option.name == "lang") arguments.push_back("zh");
      else if (option.name == "radio-id") arguments.push_back("1234567");
      else if (option.name == "format") arguments.push_back("common");
      else arguments.push_back("x");
    }
    seed(i, arguments);
  }
  seed(commands, {"--stick", "0x267:0x09", "--radio-id", "42", "--ignore", "0x72:3", "--nak", "2", "--model", "V6M-UHF-425",
                  "--firmware", "V1.23", "--split-pause", "30", "--noise", "5", "--silent-after-block", "20", "a.dpg"});
  seed(commands + 1, {"-platform", "offscreen", "--version", "\"a b.dpg\""});
  seed(commands + 2, {"/dev/null:/dev/ttyUSB7::/dev/zero", "Silicon Labs CP210x USB to UART Bridge (ttyUSB0)", "COM5"});
  seed(commands + 3, {"\xEF\xBB\xBFserial number , RADIO ID\r\n7K00000001,0012\r\n\"7K,2\",9999999\r\n 7K3 ,1\r\n"});
  seed(commands + 3, {"Serial Number;Radio ID\n7K1;10000000\n7K1;5\n"});
  return seeds;
}
