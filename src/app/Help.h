// Help > Content and Index: the user guide of the chosen language, opened
// with the desktop's handler. The guides keep their fixed names
// "help_en-us.html" and "help_en-cn.html" and are looked for in "Help" or
// "docs/help" beside the program, one folder up, and in the source tree.
#pragma once
#include <QString>
#include <QStringList>

QString helpFileName(int language);
QStringList helpFolders();
// The first existing guide of the language, or empty.
QString findHelpFile(int language);
// Opens it; a missing file or a failing handler is silent.
void openHelp(int language);
