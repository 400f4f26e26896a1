#include "CliArgs.h"

#include <QCommandLineParser>
#include <algorithm>
#include <cctype>
#include <map>

#include "CodeplugImage.h"
#include "CommandTable.h"
#include "GeneralSettings.h"

namespace {
const QString kHelpShort = QStringLiteral("h");
const QString kHelpLong = QStringLiteral("help");
const char* const kDash = "-";

// The parser gets each argument one byte a character (Latin-1) and gives it
// back the same way, so a file name reaches the command byte for byte
// whatever its encoding; option names are plain ASCII either way.
QString fromBytes(const std::string& bytes) { return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size())); }
std::string toBytes(const QString& text) { return text.toLatin1().toStdString(); }

// Where each option of the table lands in CliArgs.
struct OptionField {
  const char* name;
  std::optional<std::string> CliArgs::*value;
  bool CliArgs::*flag;
};
const OptionField kFields[] = {
    {"o", &CliArgs::output, nullptr},          {"password", &CliArgs::password, nullptr},
    {"trace", &CliArgs::trace, nullptr},       {"radio-id", &CliArgs::radioId, nullptr},
    {"lang", &CliArgs::lang, nullptr},         {"all", nullptr, &CliArgs::all},
    {"radio", nullptr, &CliArgs::radio},       {"replace", nullptr, &CliArgs::replace},
    {"verify", nullptr, &CliArgs::verify},     {"channels", nullptr, &CliArgs::channels},
    {"contacts", nullptr, &CliArgs::contacts}, {"format", &CliArgs::format, nullptr},
    {"channel", nullptr, &CliArgs::channel},   {"call", nullptr, &CliArgs::call},
    {"rx-group-list", nullptr, &CliArgs::rxGroupList}, {"scan-list", nullptr, &CliArgs::scanList},
    {"channels-by", &CliArgs::channelsBy, nullptr},    {"calls-by", &CliArgs::callsBy, nullptr},
    {"radio-ids", &CliArgs::radioIds, nullptr},        {"radio-id-start", &CliArgs::radioIdStart, nullptr},
    {"log", &CliArgs::log, nullptr},
};

// How each option was typed ("-o", "--lang", "-oy.txt"), by the name the
// parser knows it by, in the order given: messages name an option as the
// user wrote it. Read as the parser reads the arguments: a word after one
// or two dashes is an option's name up to any "=", an option that takes a
// value and has no "=" takes the next argument, "--" ends the options.
std::map<std::string, std::vector<std::string>> typedOptions(const CliCommand& command, const QStringList& arguments) {
  std::map<std::string, std::vector<std::string>> typed;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const std::string argument = toBytes(arguments[i]);
    if (argument == "--") break;
    if (argument.size() < 2 || argument[0] != '-') continue;
    const std::size_t equals = argument.find('=');
    const std::string spelled = argument.substr(0, equals);
    const std::string name = spelled.substr(spelled.compare(0, 2, "--") == 0 ? 2 : 1);
    typed[name].push_back(spelled);
    const auto option = std::find_if(command.options.begin(), command.options.end(),
                                     [&](const CliOption& o) { return o.name == name; });
    if (option != command.options.end() && !option->value.empty() && equals == std::string::npos) ++i;
  }
  return typed;
}

// The parser's complaint ("Missing value after '--port'.") as a fault line.
std::string faultText(const QCommandLineParser& parser, const std::map<std::string, std::vector<std::string>>& typed) {
  const QStringList unknown = parser.unknownOptionNames();
  if (!unknown.isEmpty()) {
    const std::string name = toBytes(unknown.first());
    const auto spelled = typed.find(name);
    return "unknown option " + (spelled != typed.end() ? spelled->second.front() : (name.size() == 1 ? "-" : "--") + name);
  }
  std::string text = toBytes(parser.errorText());
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

// A Radio ID as the Digital Settings page takes it: 1 to 7 digits, not 0.
bool isRadioId(const std::string& text) {
  ImageBytes scratch{};
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
         commitRadioId(scratch, text).has_value();
}

// What an option's value must be, and the fault when it is not.
struct ValueRule {
  const char* name;
  bool (*accepts)(const std::string& value);
  const char* takes;   // "--lang takes en or zh" after the option as typed
};
const ValueRule kValueRules[] = {
    {"lang", [](const std::string& v) { return v == "en" || v == "zh"; }, "en or zh"},
    {"format", [](const std::string& v) { return v == "show" || v == "common"; }, "show or common"},
    {"channels-by", [](const std::string& v) { return v == "rx-frequency"; }, "rx-frequency"},
    {"calls-by", [](const std::string& v) { return v == "call-id"; }, "call-id"},
    {"radio-id", isRadioId, "a Radio ID, 1 to 9999999"},
    {"radio-id-start", isRadioId, "a Radio ID, 1 to 9999999"},
    {"radio-ids", [](const std::string& v) { return !v.empty(); }, "a file name"},
    {"log", [](const std::string& v) { return !v.empty(); }, "a file name"},
    {"o", [](const std::string& v) { return !v.empty(); }, "a file name"},
    {"trace", [](const std::string& v) { return !v.empty(); }, "a file name"},
    {"port", [](const std::string& v) { return !v.empty(); }, "a device node"},
};

void store(const CliOption& option, const QStringList& values, CliArgs& args) {
  if (option.name == "port") {
    for (const QString& value : values) args.ports.push_back(toBytes(value));
    args.port = args.ports.front();
    return;
  }
  for (const OptionField& field : kFields) {
    if (option.name != field.name) continue;
    if (field.flag != nullptr) args.*field.flag = true;
    else args.*field.value = toBytes(values.last());
  }
}
}  // namespace

CliArgs parseCommandArgs(const CliCommand& command, int argc, char** argv) {
  CliArgs args;
  args.command = &command;
  QCommandLineParser parser;
  // -o and -h are names of one letter; a word after one dash is the long
  // option of that name.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.addOption(QCommandLineOption(QStringList{kHelpShort, kHelpLong}));
  for (const CliOption& option : command.options)
    parser.addOption(QCommandLineOption(fromBytes(option.name), QString(), fromBytes(option.value)));

  QStringList arguments{QStringLiteral("keltra-cli")};
  for (int i = 0; i < argc; ++i) arguments << fromBytes(argv[i]);
  const bool parsed = parser.parse(arguments);
  const auto typed = typedOptions(command, arguments);
  args.help = parser.isSet(kHelpLong);
  if (!parsed) {
    args.error = faultText(parser, typed);
    return args;
  }
  const auto spelled = [&](const CliOption& option, std::size_t index) {
    const auto at = typed.find(option.name);
    return at != typed.end() && index < at->second.size() ? at->second[index] : option.spelled();
  };
  for (const QString& argument : parser.positionalArguments()) args.positional.push_back(toBytes(argument));
  for (const CliOption& option : command.options) {
    const QString name = fromBytes(option.name);
    if (!parser.isSet(name)) continue;
    const QStringList values = parser.values(name);
    // Only --port may be given more than once (a clone onto several radios).
    if (values.size() > 1 && option.name != "port") {
      args.error = spelled(option, 1) + " given twice";
      return args;
    }
    for (const ValueRule& rule : kValueRules) {
      if (option.name != rule.name) continue;
      for (qsizetype i = 0; i < values.size(); ++i) {
        if (rule.accepts(toBytes(values[i]))) continue;
        args.error = spelled(option, static_cast<std::size_t>(i)) + " takes " + rule.takes;
        return args;
      }
    }
    if (option.fileOnly != nullptr && values.last() == QLatin1String(kDash)) {
      args.error = spelled(option, 0) + " -: " + option.fileOnly +
                   " is written only to a named file, not to standard output (./- names a file called -)";
      return args;
    }
    store(option, values, args);
  }
  return args;
}
