#include "CMainFrame.h"

#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "AccessibleNames.h"
#include "CChildFrame.h"
#include "NavigationTree.h"
#include "OpenDocument.h"
#include "CsvFileCommands.h"
#include "TransferCommands.h"
#include "KeyboardLocks.h"
#include "MainFrameTexts.h"
#include "MessageBox.h"
#include "RecentFileList.h"
#include "ReportCommands.h"
#include "ToolbarIcons.h"

using namespace MainFrameTexts;

namespace {
constexpr int kIdleRefreshMs = 500;
constexpr int kStatusMessageMs = 5000;
// Below this size the tree and the page of a codeplug window would be cut.
constexpr QSize kMinimumWindowSize(760, 520);
// A window manager's title bar and borders around the window.
constexpr QMargins kFrameAllowance(8, 40, 8, 8);
constexpr QSize kStartWindowSize(1200, 800);


// The picture and the label an action shows on the toolbar.
void setToolbarLook(QAction* action, ToolbarPicture picture, const BiText& label) {
  action->setIcon(toolbarIcon(picture));
  action->setIconText(shownText(label));
}
}  // namespace

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent) {
  setObjectName("CMainFrame");
  m_caption = shownText(kMainTitle);
  setWindowTitle(m_caption);
  setWindowIcon(toolbarIcon(ToolbarPicture::Application));
  setAcceptDrops(true);

  m_mdi = new QMdiArea(this);
  m_mdi->setObjectName("MdiArea");
  setCentralWidget(m_mdi);
  connect(m_mdi, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
    if (sub) m_lastActive = sub;
    scheduleCommandRefresh();
  });

  m_recent = new RecentFileList(this);
  createMenus();
  createToolBar();
  createStatusBar();
  connect(m_recent, &RecentFileList::changed, this, &CMainFrame::rebuildRecentFileMenu);
  rebuildRecentFileMenu();

  // The idle refresh: command states and the keyboard lock indicators.
  m_idleTimer = new QTimer(this);
  connect(m_idleTimer, &QTimer::timeout, this, [this] {
    updateCommandStates();
    updateLockIndicators();
  });
  m_idleTimer->start(kIdleRefreshMs);

  SetMarkModifiedHook([this] { markActiveDocumentModified(); });
  nameFieldsOfEveryWindow();
  updateCommandStates();
  updateLockIndicators();
  setMinimumSize(kMinimumWindowSize);
  // Wide enough for the channel pages' RX and TX columns beside the tree,
  // but never larger than the screen's free area (less a window frame), so
  // the status bar shows on a small screen; centred there.
  QSize size = kStartWindowSize;
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen) size = size.boundedTo(screen->availableGeometry().size().shrunkBy(kFrameAllowance)).expandedTo(kMinimumWindowSize);
  resize(size);
  if (screen)
    move(screen->availableGeometry().center() - QPoint(size.width() / 2, size.height() / 2 + kFrameAllowance.top() / 2));
}

CMainFrame::~CMainFrame() {
  SetMarkModifiedHook(nullptr);
  // The windows go while this is still a whole CMainFrame: the area's last
  // signals must not reach a half-destroyed main window.
  m_idleTimer->stop();
  disconnect(m_mdi, nullptr, this, nullptr);
  for (QMdiSubWindow* sub : m_mdi->subWindowList()) {
    sub->removeEventFilter(this);
    disconnect(sub, nullptr, this, nullptr);
  }
  delete m_mdi;
  m_mdi = nullptr;
}

QAction* CMainFrame::addCommand(QMenu* menu, const char* objectName, const BiText& text, const BiText& prompt,
                                void (CMainFrame::*slot)(), const QKeySequence& key) {
  auto* action = new QAction(shownText(text), this);
  action->setObjectName(objectName);
  action->setStatusTip(shownText(prompt));
  if (!key.isEmpty()) action->setShortcut(key);
  if (slot) connect(action, &QAction::triggered, this, slot);
  if (menu) menu->addAction(action);
  else addAction(action);  // a key without a menu item
  return action;
}

void CMainFrame::createMenus() {
  m_fileMenu = menuBar()->addMenu(shownText(kMenuFile));
  auto* open = addCommand(m_fileMenu, "actionFileOpen", kOpen, kPromptOpen, &CMainFrame::onFileOpen,
                          QKeySequence("Ctrl+O"));
  setToolbarLook(open, ToolbarPicture::Open, kToolOpen);
  m_actClose = addCommand(m_fileMenu, "actionFileClose", kClose, kPromptClose, &CMainFrame::onFileClose);
  m_actSave = addCommand(m_fileMenu, "actionFileSave", kSave, kPromptSave, &CMainFrame::onFileSave,
                         QKeySequence("Ctrl+S"));
  setToolbarLook(m_actSave, ToolbarPicture::Save, kToolSave);
  m_actSaveAs = addCommand(m_fileMenu, "actionFileSaveAs", kSaveAs, kPromptSaveAs, &CMainFrame::onFileSaveAs);
  m_actCompareFile = addCommand(m_fileMenu, "actionFileCompareWithFile", kCompareWithFile, kPromptCompareWithFile,
                                &CMainFrame::onFileCompareWithFile);
  m_fileMenu->addSeparator();
  m_csvActions = {
      addCommand(m_fileMenu, "actionFileImport", kImport, kPromptImport, &CMainFrame::onFileImport),
      addCommand(m_fileMenu, "actionFileExportChannels", kExportChannels, kPromptExportChannels,
                 &CMainFrame::onFileExportChannels),
      addCommand(m_fileMenu, "actionFileExportContacts", kExportContacts, kPromptExportContacts,
                 &CMainFrame::onFileExportContacts),
      addCommand(m_fileMenu, "actionFileExportCommonChannels", kExportCommonChannels, kPromptExportCommonChannels,
                 &CMainFrame::onFileExportCommonChannels)};
  m_fileMenu->addSeparator();
  m_actPrintPreview = addCommand(m_fileMenu, "actionFilePrintPreview", kPrintPreview, kPromptPrintPreview,
                                 &CMainFrame::onFilePrintPreview);
  setToolbarLook(m_actPrintPreview, ToolbarPicture::Preview, kToolPreview);
  m_fileMenu->addSeparator();
  m_recentAnchor = m_fileMenu->addSeparator();
  auto* exit = addCommand(m_fileMenu, "actionFileExit", kExit, kPromptExit, nullptr);
  connect(exit, &QAction::triggered, this, &QWidget::close);
  m_actPrint = addCommand(nullptr, "actionFilePrint", kPromptPrint, kPromptPrint, &CMainFrame::onFilePrint,
                          QKeySequence("Ctrl+P"));

  QMenu* edit = menuBar()->addMenu(shownText(kMenuEdit));
  m_actUndo = addCommand(edit, "actionEditUndo", kUndo, kPromptUndo, &CMainFrame::onEditUndo,
                         QKeySequence("Ctrl+Z"));
  m_actRedo = addCommand(edit, "actionEditRedo", kRedo, kPromptRedo, &CMainFrame::onEditRedo,
                         QKeySequence("Ctrl+Y"));

  QMenu* device = menuBar()->addMenu(shownText(kMenuDevice));
  m_actRead = addCommand(device, "actionDeviceRead", kRead, kPromptRead, &CMainFrame::onDeviceRead,
                         QKeySequence("Ctrl+R"));
  setToolbarLook(m_actRead, ToolbarPicture::Read, kToolRead);
  m_actWrite = addCommand(device, "actionDeviceWrite", kWrite, kPromptWrite, &CMainFrame::onDeviceWrite,
                          QKeySequence("Ctrl+W"));
  setToolbarLook(m_actWrite, ToolbarPicture::Write, kToolWrite);
  m_actClone = addCommand(device, "actionDeviceClone", kClone, kPromptClone, &CMainFrame::onDeviceClone,
                          QKeySequence("Ctrl+F5"));
  setToolbarLook(m_actClone, ToolbarPicture::Clone, kToolClone);
  device->addSeparator();
  m_actCompareRadio = addCommand(device, "actionDeviceCompareWithRadio", kCompareWithRadio, kPromptCompareWithRadio,
                                 &CMainFrame::onDeviceCompareWithRadio);
  addCommand(device, "actionDeviceBackups", kBackups, kPromptBackups, &CMainFrame::onDeviceBackups);

  QMenu* view = menuBar()->addMenu(shownText(kMenuView));
  m_actToolbar = addCommand(view, "actionViewToolbar", kToolbar, kPromptToolbar, nullptr);
  m_actToolbar->setCheckable(true);
  m_actToolbar->setChecked(true);
  m_actStatusBar = addCommand(view, "actionViewStatusBar", kStatusBar, kPromptStatusBar, nullptr);
  m_actStatusBar->setCheckable(true);
  m_actStatusBar->setChecked(true);

  QMenu* tools = menuBar()->addMenu(shownText(kMenuTools));
  auto* setup = addCommand(tools, "actionToolsSystemSetup", kSystemSetup, kPromptSystemSetup,
                           &CMainFrame::onSystemSetup, QKeySequence("Ctrl+T"));
  setToolbarLook(setup, ToolbarPicture::Setup, kToolSetup);
  createBenchCommands(device, tools);

  QMenu* help = menuBar()->addMenu(shownText(kMenuHelp));
  auto* contents = addCommand(help, "actionHelpContents", kHelpContents, kPromptHelp, nullptr,
                              QKeySequence(Qt::Key_F1));
  connect(contents, &QAction::triggered, this, &CMainFrame::helpRequested);
  auto* about = addCommand(help, "actionHelpAbout", kAbout, kPromptAbout, &CMainFrame::onAbout);
  setToolbarLook(about, ToolbarPicture::About, kToolAbout);

  // Opening a menu ends an edit in progress: the value is entered before
  // any command of the menu can act on the codeplug, or show its state.
  for (QMenu* menu : {m_fileMenu, edit, device, view, tools, help}) {
    connect(menu, &QMenu::aboutToShow, this, &CMainFrame::commitBeforeCommand);
    connect(menu, &QMenu::aboutToShow, this, &CMainFrame::updateCommandStates);
  }
}

void CMainFrame::createToolBar() {
  m_toolBar = new QToolBar(this);
  m_toolBar->setObjectName("MainToolBar");
  m_toolBar->setIconSize(QSize(17, 17));
  m_toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  addToolBar(Qt::TopToolBarArea, m_toolBar);
  auto find = [this](const char* name) { return findChild<QAction*>(name); };
  m_toolBar->addAction(find("actionFileOpen"));
  m_toolBar->addAction(m_actSave);
  m_toolBar->addSeparator();
  m_toolBar->addAction(m_actRead);
  m_toolBar->addAction(m_actWrite);
  m_toolBar->addAction(m_actClone);
  m_toolBar->addSeparator();
  m_toolBar->addAction(find("actionToolsSystemSetup"));
  m_toolBar->addAction(m_actPrintPreview);
  m_toolBar->addSeparator();
  m_toolBar->addAction(find("actionHelpAbout"));
  connect(m_actToolbar, &QAction::toggled, m_toolBar, &QWidget::setVisible);
  connect(m_toolBar, &QToolBar::visibilityChanged, m_actToolbar, &QAction::setChecked);
}

void CMainFrame::createStatusBar() {
  QStatusBar* bar = statusBar();
  m_readyLabel = new QLabel(shownText(kReady), bar);
  bar->addWidget(m_readyLabel, 1);  // hidden while a command prompt is shown
  auto indicator = [bar](const BiText& text) {
    auto* label = new QLabel(bar);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(shownText(text)) + 12);
    label->setProperty("indicatorText", shownText(text));
    bar->addPermanentWidget(label);
    return label;
  };
  m_documentLabel = new QLabel(bar);
  m_documentLabel->setObjectName("documentLabel");
  bar->addPermanentWidget(m_documentLabel);
  m_capsLabel = indicator(kIndicatorCaps);
  m_numLabel = indicator(kIndicatorNum);
  m_scrollLabel = indicator(kIndicatorScroll);
  connect(m_actStatusBar, &QAction::toggled, bar, &QWidget::setVisible);
  // The message pane is drawn by the bar itself: its name carries each
  // message, so that a screen reader hears "Write complete" or why a value
  // was refused.
  bar->setAccessibleName(m_readyLabel->text());
  connect(bar, &QStatusBar::messageChanged, this, [bar, this](const QString& message) {
    bar->setAccessibleName(message.isEmpty() ? m_readyLabel->text() : message);
  });
}

void CMainFrame::updateLockIndicators() {
  const KeyboardLockState locks = readKeyboardLocks();
  auto show = [](QLabel* label, bool on) {
    const QString text = on ? label->property("indicatorText").toString() : QString();
    if (label->text() != text) label->setText(text);
  };
  show(m_capsLabel, locks.caps);
  show(m_numLabel, locks.num);
  show(m_scrollLabel, locks.scroll);
}

void CMainFrame::rebuildRecentFileMenu() {
  for (QAction* action : m_recentActions) {
    m_fileMenu->removeAction(action);
    action->setObjectName(QString());  // may be the action being triggered: it goes later
    action->deleteLater();
  }
  m_recentActions.clear();
  const QStringList entries = m_recent->entries();
  if (entries.isEmpty()) {
    auto* placeholder = new QAction(shownText(kRecentFile), this);
    placeholder->setObjectName("actionRecentFilePlaceholder");
    placeholder->setEnabled(false);
    m_recentActions << placeholder;
  }
  for (int i = 0; i < entries.size(); ++i) {
    const QString path = entries[i];
    auto* action = new QAction(QString("&%1 %2").arg(i + 1).arg(path), this);
    action->setObjectName(QString("actionRecentFile%1").arg(i + 1));
    action->setStatusTip(shownText(kPromptRecent));
    connect(action, &QAction::triggered, this, [this, path] { openRecentFile(path); });
    m_recentActions << action;
  }
  m_fileMenu->insertActions(m_recentAnchor, m_recentActions);
}

void CMainFrame::openRecentFile(const QString& path) {
  // An entry whose file is gone leaves the list; one refused for another
  // reason (a wrong password, Cancel at the save question) stays.
  if (!openDocumentFile(path) && !QFileInfo::exists(path)) m_recent->remove(path);
}

// --- documents -------------------------------------------------------------

QMdiSubWindow* CMainFrame::currentSubWindow() const {
  if (QMdiSubWindow* sub = m_mdi->currentSubWindow()) return sub;
  if (m_lastActive && m_mdi->subWindowList().contains(m_lastActive)) return m_lastActive;
  const QList<QMdiSubWindow*> subs = m_mdi->subWindowList();
  return subs.isEmpty() ? nullptr : subs.last();
}

OpenDocument* CMainFrame::documentOf(QMdiSubWindow* sub) const {
  if (!sub) return nullptr;
  return sub->findChild<OpenDocument*>(QString(), Qt::FindDirectChildrenOnly);
}

OpenDocument* CMainFrame::activeDocument() const { return documentOf(currentSubWindow()); }

CChildFrame* CMainFrame::activeChild() const {
  QMdiSubWindow* sub = currentSubWindow();
  return sub ? dynamic_cast<CChildFrame*>(sub->widget()) : nullptr;
}

QList<OpenDocument*> CMainFrame::documents() const {
  QList<OpenDocument*> docs;
  for (QMdiSubWindow* sub : m_mdi->subWindowList())
    if (OpenDocument* doc = documentOf(sub)) docs << doc;
  return docs;
}

OpenDocument* CMainFrame::showDocument(OpenDocument* doc) {
  auto* child = new CChildFrame(doc);
  // The image was just replaced: the windows already open show it too, so
  // their trees and pages are rebuilt from it.
  NavigationTree::rebuildAllTrees(child->tree());
  // Codeplug windows are always maximised: they offer a close button only.
  QMdiSubWindow* sub = m_mdi->addSubWindow(
      child, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->setWindowIcon(windowIcon());
  // The window's own menu keeps its entries but not their keys: its Close
  // would take Ctrl+W from Device > Write (and Ctrl+F4 means nothing here).
  if (QMenu* menu = sub->systemMenu())
    for (QAction* action : menu->actions()) action->setShortcuts({});
  doc->setParent(sub);  // the document lives as long as its window
  // The window's title and the status bar's pane name the codeplug and
  // mark it while it has changes that are not saved.
  const auto showName = [this, doc, sub] {
    sub->setWindowTitle(doc->title() + "[*]");
    sub->setWindowModified(doc->isModified());
    m_documentLabel->setText(doc->title() + (doc->isModified() ? " *" : ""));
    m_labelledWindow = sub;
  };
  showName();
  connect(doc, &OpenDocument::titleChanged, sub, showName);
  connect(doc, &OpenDocument::modifiedChanged, sub, showName);
  // A window replaced by a read goes after its successor showed its name.
  connect(sub, &QObject::destroyed, m_documentLabel, [this, sub] {
    if (m_labelledWindow != sub) return;
    m_documentLabel->clear();
    m_labelledWindow = nullptr;
  });
  connect(sub, &QObject::destroyed, this, &CMainFrame::scheduleCommandRefresh);
  sub->installEventFilter(this);
  sub->showMaximized();
  m_mdi->setActiveSubWindow(sub);
  m_lastActive = sub;
  child->focusTree();
  scheduleCommandRefresh();
  return doc;
}

OpenDocument* CMainFrame::loadDocument(const QString& path, const ImageBytes& verified) {
  auto* doc = new OpenDocument;
  if (!doc->load(path, verified)) {
    delete doc;
    return nullptr;
  }
  m_recent->add(doc->pathName());
  return showDocument(doc);
}

OpenDocument* CMainFrame::openDocumentFile(const QString& path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  for (QMdiSubWindow* sub : m_mdi->subWindowList()) {
    OpenDocument* doc = documentOf(sub);
    if (doc && doc->pathName() == absolute) {
      m_mdi->setActiveSubWindow(sub);
      return doc;
    }
  }
  return openWithChecks(absolute, OpenVariant::Menu) ? activeDocument() : nullptr;
}

bool CMainFrame::openWithChecks(const QString& path, OpenVariant variant) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  const std::optional<ImageBytes> verified = checkCodeplugForOpen(this, absolute, variant);
  if (!verified) return false;
  // The document load refuses any other extension than ".dpg" without a
  // word: then nothing is asked and the open codeplug stays.
  if (!OpenDocument::acceptsPath(absolute) || !closeCodeplugWindow()) return false;
  return loadDocument(absolute, *verified) != nullptr;
}

bool CMainFrame::closeCodeplugWindow() {
  for (QMdiSubWindow* sub : m_mdi->subWindowList())
    if (!sub->close()) return false;
  return true;
}

void CMainFrame::newDocumentFromRead() {
  auto* doc = new OpenDocument;
  doc->initAfterRead();
  showDocument(doc);
}

void CMainFrame::markActiveDocumentModified() {
  ModifiedFlag = 1;
  if (CChildFrame* child = activeChild()) child->recordEdit();
  scheduleCommandRefresh();
}

void CMainFrame::showStatusMessage(const BiText& text) { statusBar()->showMessage(shownText(text), kStatusMessageMs); }

void CMainFrame::commitBeforeCommand() {
  if (CChildFrame* child = activeChild()) child->focusTree();
}

// --- commands --------------------------------------------------------------

void CMainFrame::onFileOpen() {
  commitBeforeCommand();
  TransferKind = kTransferNone;
  ReadDone = 0;
  const QString path = askOpenPath(this);
  if (!path.isEmpty()) openDocumentFile(path);   // the file already open: its window
  scheduleCommandRefresh();
}

void CMainFrame::onFileClose() {
  if (QMdiSubWindow* sub = currentSubWindow()) sub->close();
}

// A save gives the image fresh checksums: the window's history takes them
// in, so that the next edit that changes nothing is not an undo step of its
// own (one that would only take the checksums back).
void CMainFrame::onFileSave() {
  commitBeforeCommand();
  OpenDocument* doc = activeDocument();
  if (doc && saveDocument(this, *doc, m_recent)) afterImageSent(QString());
}

void CMainFrame::onFileSaveAs() {
  commitBeforeCommand();
  OpenDocument* doc = activeDocument();
  if (doc && saveDocumentAs(this, *doc, m_recent)) afterImageSent(QString());
}

// The imported image replaces the codeplug as one edit: the trees show the
// records added and deleted, the shown page is set up from the new image,
// and one Undo takes the whole import back.
void CMainFrame::onFileImport() {
  OpenDocument* doc = activeDocument();
  if (!doc) return;
  commitBeforeCommand();
  if (const std::optional<CsvFileOutcome> imported = importCsvFile(this, *doc, CodeplugImage)) {
    CodeplugImage = imported->image;
    NavigationTree::rebuildAllTrees();
    MarkModified();
    statusBar()->showMessage(imported->done, kStatusMessageMs);
    showCsvWarnings(this, *imported);
  }
  scheduleCommandRefresh();
}

void CMainFrame::exportCsvLayout(CsvLayout layout) {
  OpenDocument* doc = activeDocument();
  if (!doc) return;
  commitBeforeCommand();
  if (const std::optional<CsvFileOutcome> exported = exportCsvFile(this, layout, *doc, CodeplugImage)) {
    statusBar()->showMessage(exported->done, kStatusMessageMs);
    showCsvWarnings(this, *exported);
  }
  scheduleCommandRefresh();
}

void CMainFrame::onFileExportChannels() { exportCsvLayout(CsvLayout::Channels); }
void CMainFrame::onFileExportContacts() { exportCsvLayout(CsvLayout::Contacts); }
void CMainFrame::onFileExportCommonChannels() { exportCsvLayout(CsvLayout::CommonChannels); }

void CMainFrame::afterImageSent(const QString& outcome) {
  QString shown = outcome;
  if (CChildFrame* child = activeChild()) {
    child->takeInImageChange();
    const QString leftOut = child->tree()->leftOutListsText();
    if (!leftOut.isEmpty()) shown = shown.isEmpty() ? leftOut : shown + QStringLiteral("  ") + leftOut;
  }
  if (!shown.isEmpty()) statusBar()->showMessage(shown, kStatusMessageMs);
}

void CMainFrame::onFilePrintPreview() {
  CChildFrame* child = activeChild();
  if (!child || PrintingActive != 0) return;
  commitBeforeCommand();
  openPrintPreview(this, CodeplugImage, child->document()->title(), child->document()->pathName(),
                   [this] { scheduleCommandRefresh(); });
  updateCommandStates();
}

void CMainFrame::onFilePrint() {
  CChildFrame* child = activeChild();
  if (!child) return;
  commitBeforeCommand();
  printWithDialog(this, CodeplugImage, child->document()->title(), child->document()->pathName());
  scheduleCommandRefresh();
}

void CMainFrame::onEditUndo() {
  if (CChildFrame* child = activeChild()) child->undo();
  scheduleCommandRefresh();
}

void CMainFrame::onEditRedo() {
  if (CChildFrame* child = activeChild()) child->redo();
  scheduleCommandRefresh();
}

void CMainFrame::onDeviceRead() { requestTransfer(kTransferRead); }
void CMainFrame::onDeviceWrite() { requestTransfer(kTransferWrite); }
void CMainFrame::onDeviceClone() { requestTransfer(kTransferClone); }

void CMainFrame::onSystemSetup() { systemSetup(this); }

void CMainFrame::onAbout() {
  QDialog box(this);
  box.setObjectName("AboutDialog");
  box.setWindowTitle(shownText(kAboutTitle));
  auto* layout = new QVBoxLayout(&box);
  auto* picture = new QLabel(&box);
  picture->setPixmap(toolbarIcon(ToolbarPicture::Application).pixmap(64, 64));
  picture->setAlignment(Qt::AlignCenter);
  layout->addWidget(picture);
  for (const BiText* line : {&kAboutProduct, &kAboutSubtitle, &kAboutVersion, &kAboutReleaseDate, &kAboutCopyright}) {
    auto* label = new QLabel(shownText(*line), &box);
    label->setAlignment(Qt::AlignCenter);
    if (line == &kAboutProduct) {
      QFont bold = label->font();
      bold.setBold(true);
      label->setFont(bold);
    }
    layout->addWidget(label);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
  connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
  layout->addWidget(buttons);
  box.exec();
}

// --- deferred device operations -------------------------------------------

void CMainFrame::requestTransfer(int kind) {
  if (m_runningTransfer != kTransferNone) return;
  commitBeforeCommand();
  TransferKind = kind;
  scheduleCommandRefresh();
}

void CMainFrame::scheduleCommandRefresh() {
  if (m_refreshPending) return;
  m_refreshPending = true;
  QTimer::singleShot(0, this, [this] {
    m_refreshPending = false;
    updateCommandStates();
  });
}

void CMainFrame::updateCommandStates() {
  const bool hasDocument = activeDocument() != nullptr;
  const int pending = TransferKind;
  m_actClose->setEnabled(hasDocument);
  m_actSave->setEnabled(hasDocument);
  m_actSaveAs->setEnabled(hasDocument);
  for (QAction* action : m_csvActions) action->setEnabled(hasDocument);
  m_actPrintPreview->setEnabled(hasDocument && PrintingActive == 0);
  m_actPrint->setEnabled(hasDocument);
  const CChildFrame* child = activeChild();
  m_actUndo->setEnabled(child && child->canUndo());
  m_actRedo->setEnabled(child && child->canRedo());
  auto busy = [this, pending](int kind) { return m_runningTransfer == kind || pending == kind; };
  m_actRead->setEnabled(!busy(kTransferRead));
  m_actWrite->setEnabled(hasDocument && !busy(kTransferWrite));
  m_actClone->setEnabled(hasDocument && !busy(kTransferClone));
  m_actCompareFile->setEnabled(hasDocument);
  m_actCompareRadio->setEnabled(hasDocument && m_runningTransfer == kTransferNone && pending == kTransferNone);
  if (m_runningTransfer == kTransferNone && pending >= kTransferRead && pending <= kTransferClone)
    runTransfer(pending);
}

void CMainFrame::runTransfer(int kind) {
  if (kind != kTransferRead && !activeDocument()) {  // nothing to write
    TransferKind = kTransferNone;
    return;
  }
  m_runningTransfer = kind;
  if (kind == kTransferRead) {
    // One codeplug at a time: the one that is open goes, through its save
    // question, before the codeplug read replaces it; Cancel there drops
    // what was read and changes nothing.
    const std::optional<ImageBytes> read = readFromRadio(this);
    const std::optional<QString> backupFailure = read ? backUpReadCodeplug(*read) : std::nullopt;
    if (read && closeCodeplugWindow()) {
      CodeplugImage = *read;
      newDocumentFromRead();
      showStatusMessage(kReadComplete);
    }
    if (backupFailure) statusBar()->showMessage(*backupFailure, kStatusMessageMs);
    ReadDone = 0;
  } else if (std::string device; prepareSend(kind, device)) {
    if (const SendResult sent = writeToRadio(this, device); sent != SendResult::Failed)
      afterImageSent(shownText(statusAfterSend(kind, sent)));
  }
  TransferKind = kTransferNone;
  m_runningTransfer = kTransferNone;
  scheduleCommandRefresh();
}

// --- window events ---------------------------------------------------------

void CMainFrame::closeEvent(QCloseEvent* event) {
  for (QMdiSubWindow* sub : m_mdi->subWindowList()) {
    if (!sub->close()) {
      event->ignore();
      return;
    }
  }
  event->accept();
}

// The caption is the application title alone: the area puts the name of a
// maximised child into it, which is taken out again here.
void CMainFrame::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::WindowTitleChange && windowTitle() != m_caption) setWindowTitle(m_caption);
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  event->acceptProposedAction();
  // One codeplug at a time: the first local file of the drop is opened.
  for (const QUrl& url : urls) {
    if (url.isLocalFile()) {
      openDocumentFile(url.toLocalFile());
      break;
    }
  }
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Close) {
    auto* sub = qobject_cast<QMdiSubWindow*>(watched);
    if (OpenDocument* doc = documentOf(sub)) {
      // A value still being typed is entered first, so the question knows of it.
      if (auto* child = qobject_cast<CChildFrame*>(sub->widget())) child->focusTree();
      if (!saveModifiedBeforeClose(this, *doc, m_recent)) {
        event->ignore();
        return true;
      }
      doc->deleteSnapshot();
    }
    scheduleCommandRefresh();
  }
  return QMainWindow::eventFilter(watched, event);
}
