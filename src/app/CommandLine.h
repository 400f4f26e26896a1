// The command line of keltra-cps.
#pragma once
#include <QString>
#include <QStringList>

// The file named on the command line. The arguments (after the toolkit took
// its own) are joined with spaces into one command-line text, every double
// quote is removed and surrounding blanks trimmed; what remains, if
// anything, is the path to open with the full checks.
QString commandLinePath(const QStringList& arguments);

// What the arguments ask for before anything starts: -h or --help prints
// the usage, --version the version ("keltra-cps 1.30"); either is answered
// on stdout without a window, a display or the language dialog. Any other
// argument is left to the start-up (commandLinePath).
enum class StartRequest { Run, Help, Version };
StartRequest startRequest(const QStringList& arguments);
// The text --help prints.
QString startHelpText();
QString startVersionText();
