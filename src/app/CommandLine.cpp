/*
 * Turns the arguments left after the toolkit took its own into either a path to open or an early
 * Help or Version answer, and supplies the two texts printed for those answers. startRequest can
 * run before any application object exists.
 */
#include "CommandLine.h"

#include <QCommandLineParser>

#include "KeltraVersion.h"

// Example: the arguments "\"My" and "radio.dpg\"" become "My radio.dpg"; no arguments give an
// empty path.
QString commandLinePath(const QStringList& arguments) {
  QString text = arguments.join(QLatin1Char(' '));
  text.remove(QLatin1Char('"'));
  return text.trimmed();
}

// The program name is put first because the parser treats the first element as the program; its
// return value is ignored.
StartRequest startRequest(const QStringList& arguments) {
  QCommandLineParser parser;
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
  const QCommandLineOption version(QStringLiteral("version"));
  // With this mode "-version" also counts as "--version", and "-h" still matches the one-letter
  // name.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.addOption(help);
  parser.addOption(version);
  // The toolkit's options (-platform NAME) and a file name are unknown here
  // and no fault: the parse is only asked which of the two was given.
  parser.parse(QStringList{QStringLiteral("keltra-cps")} + arguments);
  if (parser.isSet(help)) return StartRequest::Help;
  if (parser.isSet(version)) return StartRequest::Version;
  return StartRequest::Run;
}

QString startHelpText() {
  return QStringLiteral(
      "usage: keltra-cps [FILE]\n"
      "Programs Keltra V6k and V6M radios; with FILE, opens that codeplug (.dpg) with the checks of File > Open.\n"
      "\n"
      "Options:\n"
      "  -h, --help  print this help and exit\n"
      "  --version   print the version and exit\n"
      "\n"
      "The toolkit's own options (-platform NAME, -style NAME, ...) are taken as well.\n"
      "KELTRA_CPS_TRACE=FILE appends what passes on the serial line to FILE.\n");
}

QString startVersionText() { return QStringLiteral("keltra-cps " KELTRA_VERSION "\n"); }
