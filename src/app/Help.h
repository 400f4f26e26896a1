// Help > Content and Index: the user guide of the chosen language, opened
// with the desktop's handler for HTML, or in the program's own help window
// where the desktop has none. The guides keep their fixed names
// "help_en-us.html" and "help_en-cn.html" and are looked for in the installed
// data folder (../share/keltra-cps/help from the program's folder), in "Help"
// or "docs/help" beside the program, one folder up, and in the source tree.
#pragma once
#include <QString>
#include <QStringList>

QString helpFileName(int language);
// The folders looked in, in order, for a program in `programFolder`.
QStringList helpFolders(const QString& programFolder);
// The first existing guide of the language, or empty; without a folder, for
// this program's own folder.
QString findHelpFile(int language, const QString& programFolder);
QString findHelpFile(int language);
class QWidget;
class QTextBrowser;

// True when the desktop names a program for HTML files.
bool desktopOpensHtml();

// Opens the guide: with the desktop's handler when there is one and it
// starts, otherwise in the help window (one per run, raised again on the
// next call; it opens centred over `parent`, wholly on its screen, with
// free space around the text). Returns that window when it was used, else
// nullptr. A missing guide is said in the help window too.
QTextBrowser* openHelp(int language, QWidget* parent = nullptr);
