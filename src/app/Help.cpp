/*
 * Looks for the user guide of a language in a fixed list of folders, in order. It then shows the
 * guide with the desktop's HTML handler, or in one shared in-program text browser. That browser is
 * kept alive across calls until the user closes it.
 */
#include "Help.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

#include "BiText.h"
#include "InstallFolders.h"
#include "WindowPlacement.h"

// Flag 1 picks help_en-cn.html; 0 and every other value pick help_en-us.html.
QString helpFileName(int language) {
  return language == 1 ? QStringLiteral("help_en-cn.html") : QStringLiteral("help_en-us.html");
}

QStringList helpFolders(const QString& programFolder) {
  const QDir appDir(programFolder);
  QStringList folders{installedDataFolder(programFolder, QStringLiteral("help"))};
  // Each is cleaned against the program folder: for /opt/k/bin, "../Help" becomes /opt/k/Help.
  for (const char* relative : {"Help", "docs/help", "../Help", "../docs/help"})
    folders << QDir::cleanPath(appDir.filePath(QString::fromLatin1(relative)));
#ifdef KELTRA_SOURCE_HELP_DIR
  folders << QStringLiteral(KELTRA_SOURCE_HELP_DIR);
#endif
  return folders;
}

QString findHelpFile(int language, const QString& programFolder) {
  for (const QString& folder : helpFolders(programFolder)) {
    const QString path = QDir(folder).filePath(helpFileName(language));
    if (QFileInfo::exists(path)) return path;
  }
  return {};
}

QString findHelpFile(int language) { return findHelpFile(language, QCoreApplication::applicationDirPath()); }

bool desktopOpensHtml() {
  const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
  if (query.isEmpty()) return false;
  QProcess process;
  process.start(query, {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/html")});
  // An answer slower than three seconds counts as no handler; the process is killed and given one
  // more second to end.
  if (!process.waitForFinished(3000)) {
    process.kill();
    process.waitForFinished(1000);
    return false;
  }
  return process.exitCode() == 0 && !process.readAllStandardOutput().trimmed().isEmpty();
}

namespace {
const BiText kHelpTitle{"CPS Help", "CPS 帮助"};
const BiText kHelpMissing{"The user guide %1 cannot be found.", "找不到用户指南 %1。"};
const QSize kHelpSize(760, 640);
constexpr int kTextMargin = 16;   // free space around the guide's text

QTextBrowser* helpWindow(QWidget* parent) {
  // The guarded pointer turns null when the window closes and deletes itself, so the next call
  // builds a fresh one; the parent is only used at that creation.
  static QPointer<QTextBrowser> window;
  if (!window) {
    window = new QTextBrowser(parent);
    window->setObjectName(QStringLiteral("HelpWindow"));
    window->setWindowFlag(Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setOpenExternalLinks(true);
    placeOver(window, kHelpSize, parent);
  }
  return window;
}
}  // namespace

QTextBrowser* openHelp(int language, QWidget* parent) {
  const QString path = findHelpFile(language);
  // The desktop is used only when the guide exists, a handler is named and the open call succeeds;
  // any failure falls through to the window.
  if (!path.isEmpty() && desktopOpensHtml() && QDesktopServices::openUrl(QUrl::fromLocalFile(path))) return nullptr;
  QTextBrowser* window = helpWindow(parent);
  window->setWindowTitle(QString::fromUtf8(kHelpTitle.in(language)));
  if (path.isEmpty()) {
    window->setPlainText(QString::fromUtf8(kHelpMissing.in(language)).arg(helpFileName(language)));
  } else {
    // Lets relative links and images inside the guide resolve from the guide's own folder.
    window->setSearchPaths({QFileInfo(path).absolutePath()});
    window->setSource(QUrl::fromLocalFile(path));
  }
  window->document()->setDocumentMargin(kTextMargin);
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}
