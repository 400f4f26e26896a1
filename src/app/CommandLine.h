// The file named on the command line. The arguments (after the toolkit took
// its own) are joined with spaces into one command-line text, every double
// quote is removed and surrounding blanks trimmed; what remains, if
// anything, is the path to open with the full checks.
#pragma once
#include <QString>
#include <QStringList>

QString commandLinePath(const QStringList& arguments);
