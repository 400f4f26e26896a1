// The application object: the start-up sequence (settings identity,
// language, main window, running-copy test and snapshot folder, instance
// tag, command-line open) and the Help command.
#pragma once
#include <QObject>
#include <QStringList>
#include <QTranslator>
#include <memory>

#include "RunningCopyLock.h"

class CMainFrame;

class KeltraApplication : public QObject {
  Q_OBJECT
 public:
  // The persisted settings live under this organisation and the English
  // main title as the application name.
  static const char* const kSettingsOrganisation;

  explicit KeltraApplication(QObject* parent = nullptr);
  ~KeltraApplication() override;

  // Runs the start-up sequence with the command-line arguments (without the
  // program name). Returns false when the program is to end at once; then
  // exitCode() tells with which code.
  bool InitInstance(const QStringList& arguments);
  int exitCode() const { return m_exitCode; }

  CMainFrame* mainFrame() const { return m_mainFrame.get(); }
  bool firstRunningCopy() const { return m_firstCopy; }

  // Sets the organisation and application names that QSettings uses.
  static void applySettingsIdentity();
  // The language: the preset of the environment, else the start language
  // stored in the settings, else the language dialog; returns the flag.
  int chooseLanguage();

 public slots:
  void onHelp();

 private:
  void enterChineseMode();
  void prepareSnapshots();

  std::unique_ptr<CMainFrame> m_mainFrame;
  RunningCopyLock m_lock;
  QTranslator m_qtTranslator;
  bool m_firstCopy = false;
  int m_exitCode = 0;
};
