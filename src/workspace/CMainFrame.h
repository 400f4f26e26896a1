// The main window: menu bar, toolbar, status bar and the area that holds one
// maximised child window per open codeplug. It runs the File, Device, View,
// Tools and Help commands and keeps their enabled states.
#pragma once
#include <QMainWindow>
#include <QPointer>
#include <optional>

#include "BiText.h"
#include "CodeplugCsv.h"
#include "CodeplugDiff.h"
#include "CodeplugImage.h"
#include "DocumentCommands.h"

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class QToolBar;
class CChildFrame;
class CompareWindow;
class OpenDocument;
class RecentFileList;

class CMainFrame : public QMainWindow {
  Q_OBJECT
 public:
  explicit CMainFrame(QWidget* parent = nullptr);
  ~CMainFrame() override;

  // Open with checks on a path (after the file dialog, from the command
  // line, a recent file or a dropped file): the checks of DocumentCommands,
  // then the save question of the codeplug that is open (the user works on
  // one codeplug at a time), then the document load in a new window. Any
  // refusal or Cancel leaves the open codeplug as it was.
  bool openWithChecks(const QString& path, OpenVariant variant);
  // A recent file or a dropped file: the file that is open already only
  // activates its window; any other goes through openWithChecks.
  OpenDocument* openDocumentFile(const QString& path);

  // Closes the codeplug window through its save question. False when the
  // user kept it (Cancel, or a save that did not happen).
  bool closeCodeplugWindow();

  // The framework's New command after a successful read: a window on the
  // image as it stands, titled Untitled<n>.
  void newDocumentFromRead();

  OpenDocument* activeDocument() const;
  CChildFrame* activeChild() const;
  QList<OpenDocument*> documents() const;
  QMdiArea* mdiArea() const { return m_mdi; }
  RecentFileList* recentFiles() const { return m_recent; }
  QToolBar* toolBar() const { return m_toolBar; }

  // A codeplug file as a new untitled codeplug (a backup): the checks of
  // Open, the save question of the open codeplug, then a window titled
  // Untitled<n>, as after a read. False when refused or cancelled.
  bool openAsUntitled(const QString& path);
  // The compare window on the open codeplug (old) and a codeplug file
  // (new), after the checks of Open; false when refused or nothing is open.
  bool compareWithFile(const QString& path);
  // The compare window shown last, while it is open.
  CompareWindow* compareWindow() const;

  // The enable refresh of every command (run on idle ticks, after commands
  // and when the documents change). A pending device command is started
  // from here, exactly once.
  void updateCommandStates();

 signals:
  void helpRequested();

 public slots:
  void onFileOpen();
  void onFileClose();
  void onFileSave();
  void onFileSaveAs();
  void onFileImport();
  void onFileExportChannels();
  void onFileExportContacts();
  void onFileExportCommonChannels();
  void onFilePrintPreview();
  void onFilePrint();
  void onEditUndo();
  void onEditRedo();
  void onDeviceRead();
  void onDeviceWrite();
  void onDeviceClone();
  void onFileCompareWithFile();
  void onDeviceCompareWithRadio();
  void onDeviceBackups();
  void onSystemSetup();
  void onAbout();
  // Device > Program Several Radios and Tools > Check Connection
  // (MainFrameBench.cpp).
  void onDeviceProgramSeveral();
  void onToolsCheckConnection();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QAction* addCommand(QMenu* menu, const char* objectName, const BiText& text, const BiText& prompt,
                      void (CMainFrame::*slot)(), const QKeySequence& key = {});
  void createMenus();
  void createBenchCommands(QMenu* device, QMenu* tools);
  void createToolBar();
  void createStatusBar();
  void rebuildRecentFileMenu();
  void openRecentFile(const QString& path);
  void updateLockIndicators();

  // Moves the keyboard focus to the active window's tree, so that a field
  // being edited on a page is committed before a document command runs.
  void commitBeforeCommand();
  void requestTransfer(int kind);
  void scheduleCommandRefresh();
  void runTransfer(int kind);
  // Before a Write or Clone: the backup read ("Back up the radio before
  // writing") and, for a Write, the changes shown ("Show changes before
  // writing") with Write and Cancel. False when the write is not to go on;
  // `device` is then the radio read, for the write to use.
  bool prepareSend(int kind, std::string& device);
  void compareWithRadio();
  void showCompareWindow(const QString& heading, std::vector<DiffLine> lines);
  // A line of `window` opened: its page shown on the line's field, and the
  // window stepped aside so that the page is in view.
  void openCompareLine(CompareWindow* window, const QString& section, const QString& label);
  OpenDocument* showDocument(OpenDocument* doc);
  OpenDocument* loadDocument(const QString& path, const ImageBytes& verified);
  void showStatusMessage(const BiText& text);
  void exportCsvLayout(CsvLayout layout);
  // After a save, write or clone of the active codeplug: its edit history
  // takes in the fresh checksums and stamp, and the status bar shows
  // `outcome` and the empty lists the image left out.
  void afterImageSent(const QString& outcome);
  OpenDocument* documentOf(QMdiSubWindow* sub) const;
  QMdiSubWindow* currentSubWindow() const;
  void markActiveDocumentModified();

  QMdiArea* m_mdi = nullptr;
  RecentFileList* m_recent = nullptr;
  QToolBar* m_toolBar = nullptr;
  QMenu* m_fileMenu = nullptr;
  QMenu* m_recentMenu = nullptr;
  QAction* m_recentAnchor = nullptr;
  QList<QAction*> m_recentActions;
  QAction* m_actSave = nullptr;
  QAction* m_actSaveAs = nullptr;
  QList<QAction*> m_csvActions;   // Import and the Exports
  QAction* m_actClose = nullptr;
  QAction* m_actPrintPreview = nullptr;
  QAction* m_actPrint = nullptr;
  QAction* m_actUndo = nullptr;
  QAction* m_actRedo = nullptr;
  QAction* m_actRead = nullptr;
  QAction* m_actWrite = nullptr;
  QAction* m_actClone = nullptr;
  QAction* m_actCompareFile = nullptr;
  QAction* m_actCompareRadio = nullptr;
  QPointer<CompareWindow> m_compare;
  QAction* m_actToolbar = nullptr;
  QAction* m_actStatusBar = nullptr;
  QLabel* m_readyLabel = nullptr;
  QLabel* m_documentLabel = nullptr;   // the open codeplug's name, "*" while it has changes
  const QObject* m_labelledWindow = nullptr;   // the sub-window whose name it shows (compared only)
  QLabel* m_capsLabel = nullptr;
  QLabel* m_numLabel = nullptr;
  QLabel* m_scrollLabel = nullptr;
  QTimer* m_idleTimer = nullptr;
  QString m_caption;
  bool m_refreshPending = false;
  int m_runningTransfer = kTransferNone;
  QPointer<QMdiSubWindow> m_lastActive;
};
