/*
 * Runs the graphical program's start-up in a fixed order: settings identity, style and icon,
 * language, main window, running-copy lock and snapshot folder, instance tag, the command-line
 * file and any scheduled screenshot. The language is settled before the main window is built. Help
 * requests from the main window reach onHelp, which passes the global LanguageFlag to openHelp.
 */
#include "KeltraApplication.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <cstdio>

#include "LanguageDialog.h"
#include "CMainFrame.h"
#include "CodeplugImage.h"
#include "CommandLine.h"
#include "CpsStyle.h"
#include "Help.h"
#include "MainFrameTexts.h"
#include "Snapshot.h"
#include "SystemSetup.h"
#include "TestHooks.h"
#include "ToolbarIcons.h"

const char* const KeltraApplication::kSettingsOrganisation = "Local AppWizard-Generated Applications";

KeltraApplication::KeltraApplication(QObject* parent) : QObject(parent) {}

KeltraApplication::~KeltraApplication() = default;

void KeltraApplication::applySettingsIdentity() {
  QCoreApplication::setOrganizationName(QString::fromLatin1(kSettingsOrganisation));
  // in(0) is always used, so the application name, and with it where QSettings keeps its data,
  // stays the same whichever language runs.
  QCoreApplication::setApplicationName(QString::fromUtf8(MainFrameTexts::kMainTitle.in(0)));
}

int KeltraApplication::chooseLanguage() {
  // Precedence: an environment preset beats the stored start language, which beats asking; with a
  // screenshot requested and no preset, the stored language is skipped so the dialog appears.
  if (const std::optional<int> preset = presetLanguage()) return *preset;
  const QString shot = screenshotPath();
  if (shot.isEmpty()) {
    if (const std::optional<int> stored = startLanguage()) return *stored;
    return askLanguage();
  }
  // Screenshot of the language dialog itself; the program ends after it.
  LanguageDialog dialog(LanguageDialog::systemIsChinese());
  scheduleScreenshot(&dialog, shot);
  dialog.exec();
  // -1 makes InitInstance stop with exit code 0 instead of building the main window.
  return -1;
}

void KeltraApplication::enterChineseMode() {
  // Chinese texts of the toolkit's own dialogs (message box buttons, file
  // dialogs); our own texts follow the language flag.
  QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
  if (m_qtTranslator.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(&m_qtTranslator);
  QFont font = QApplication::font();
  // The current family stays first; the two CJK families follow as fallbacks for glyphs it lacks.
  font.setFamilies({font.family(), QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Micro Hei")});
  QApplication::setFont(font);
}

void KeltraApplication::prepareSnapshots() {
  TransferKind = kTransferNone;
  m_firstCopy = m_lock.acquire(runningCopyLockPath());
  if (!prepareSnapshotFolder(m_firstCopy))
    std::fprintf(stderr, "keltra-cps: the snapshot folder %s is not safe to use; snapshots are off.\n",
                 snapshotFolder().c_str());
  // Shared only after the folder is prepared, so the first copy holds the lock exclusively
  // throughout that clean-up.
  if (m_firstCopy) m_lock.share();
}

bool KeltraApplication::InitInstance(const QStringList& arguments) {
  applySettingsIdentity();
  installCpsStyle();
  QApplication::setWindowIcon(toolbarIcon(ToolbarPicture::Application));

  LanguageFlag = 0;
  const int language = chooseLanguage();
  if (language < 0) {  // the language dialog was only photographed
    m_exitCode = 0;
    return false;
  }
  LanguageFlag = language;
  if (language == 1) enterChineseMode();

  m_mainFrame = std::make_unique<CMainFrame>();
  connect(m_mainFrame.get(), &CMainFrame::helpRequested, this, &KeltraApplication::onHelp);
  // Installed before show() so the filter is in place for the window's first expose.
  if (quitWhenShownRequested()) quitWhenPainted(m_mainFrame.get());
  m_mainFrame->show();

  prepareSnapshots();
  const WId id = m_mainFrame->winId();
  // The decimal native window id, e.g. 0x3a00007 gives "60817415"; when the id is 0 the process id
  // is used instead.
  InstanceTag = id != 0 ? std::to_string(static_cast<unsigned long long>(id))
                        : std::to_string(static_cast<unsigned long long>(QCoreApplication::applicationPid()));

  const QString path = commandLinePath(arguments);
  // Runs only after the lock, snapshot folder and instance tag are set up.
  if (!path.isEmpty()) m_mainFrame->openWithChecks(path, OpenVariant::CommandLine);

  const QString shot = screenshotPath();
  // Scheduled last, so the picture shows the main window after the command-line file has been
  // opened.
  if (!shot.isEmpty()) scheduleScreenshot(m_mainFrame.get(), shot);
  return true;
}

void KeltraApplication::onHelp() { openHelp(LanguageFlag, m_mainFrame.get()); }
