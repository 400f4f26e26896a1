#include "Help.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

QString helpFileName(int language) {
  return language == 1 ? QStringLiteral("help_en-cn.html") : QStringLiteral("help_en-us.html");
}

QStringList helpFolders() {
  const QDir appDir(QCoreApplication::applicationDirPath());
  QStringList folders;
  for (const char* relative : {"Help", "docs/help", "../Help", "../docs/help", "../share/keltra-cps/Help"})
    folders << QDir::cleanPath(appDir.filePath(QString::fromLatin1(relative)));
#ifdef KELTRA_SOURCE_HELP_DIR
  folders << QStringLiteral(KELTRA_SOURCE_HELP_DIR);
#endif
  return folders;
}

QString findHelpFile(int language) {
  for (const QString& folder : helpFolders()) {
    const QString path = QDir(folder).filePath(helpFileName(language));
    if (QFileInfo::exists(path)) return path;
  }
  return {};
}

void openHelp(int language) {
  const QString path = findHelpFile(language);
  if (!path.isEmpty()) QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
