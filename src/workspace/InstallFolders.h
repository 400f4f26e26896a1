// Where the programs find their data. Installed, it is <prefix>/share/keltra-cps,
// found from the program's own folder <prefix>/bin, so any prefix works; while
// developing, the source tree is looked in after it.
#pragma once
#include <QString>

// "<programFolder>/../share/keltra-cps/<name>", cleaned.
QString installedDataFolder(const QString& programFolder, const QString& name);

// The folder of the demo codeplugs: the installed one, else the source tree's
// samples/; empty when neither exists.
QString demoCodeplugFolder(const QString& programFolder);

// The folder File > Open starts in: the current folder, except for a program
// started in the home folder or the root folder (as a desktop menu or a file
// manager starts it), which shows the demo codeplugs when there are any.
QString openStartFolder(const QString& currentFolder, const QString& homeFolder, const QString& demoFolder);
