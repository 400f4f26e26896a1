/*
 * Turns the program's own folder into data-folder paths and picks where File > Open starts. Every
 * choice rests on folder existence or on comparing cleaned paths.
 */
#include "InstallFolders.h"

#include <QDir>
#include <QFileInfo>

QString installedDataFolder(const QString& programFolder, const QString& name) {
  // cleanPath folds the "..", so a program in /opt/x/bin resolves to the share folder under
  // /opt/x.
  return QDir::cleanPath(programFolder + QStringLiteral("/../share/keltra-cps/") + name);
}

QString demoCodeplugFolder(const QString& programFolder) {
  QStringList folders{installedDataFolder(programFolder, QStringLiteral("samples"))};
#ifdef KELTRA_SOURCE_SAMPLES_DIR
  folders << QStringLiteral(KELTRA_SOURCE_SAMPLES_DIR);
#endif
  // The installed folder is tried before the build-time samples folder; the first existing folder
  // wins.
  for (const QString& folder : folders)
    if (QFileInfo(folder).isDir()) return folder;
  return {};
}

QString openStartFolder(const QString& currentFolder, const QString& homeFolder, const QString& demoFolder) {
  const QString current = QDir::cleanPath(currentFolder);
  const bool startedFromMenu = current == QDir::cleanPath(homeFolder) || current == QDir::rootPath();
  // Otherwise the folder is returned as passed, uncleaned.
  return startedFromMenu && !demoFolder.isEmpty() ? demoFolder : currentFolder;
}
