#include "CliArgs.h"

#include <QCommandLineParser>
#include <cctype>

#include "CommandTable.h"

namespace {
const QString kHelpShort = QStringLiteral("h");
const QString kHelpLong = QStringLiteral("help");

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
};

// The parser's complaint ("Missing value after '--port'.") as a fault line.
std::string faultText(const QCommandLineParser& parser) {
  const QStringList unknown = parser.unknownOptionNames();
  if (!unknown.isEmpty()) return "unknown option " + toBytes((unknown.first().size() == 1 ? "-" : "--") + unknown.first());
  std::string text = toBytes(parser.errorText());
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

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
  args.help = parser.isSet(kHelpLong);
  if (!parsed) {
    args.error = faultText(parser);
    return args;
  }
  for (const QString& argument : parser.positionalArguments()) args.positional.push_back(toBytes(argument));
  for (const CliOption& option : command.options) {
    const QString name = fromBytes(option.name);
    if (parser.isSet(name)) store(option, parser.values(name), args);
  }
  if (args.lang && *args.lang != "en" && *args.lang != "zh") args.error = "--lang takes en or zh";
  if (args.format && *args.format != "show" && *args.format != "common") args.error = "--format takes show or common";
  if (args.channelsBy && *args.channelsBy != "rx-frequency") args.error = "--channels-by takes rx-frequency";
  if (args.callsBy && *args.callsBy != "call-id") args.error = "--calls-by takes call-id";
  return args;
}
