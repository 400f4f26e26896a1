// The main window's bench commands: File > Compare with File, Device >
// Compare with Radio and Backups, and what Write and Clone do first when
// System Configuration asks for it (a backup read, the changes shown).
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QStatusBar>
#include <QTimer>

#include "BackupsDialog.h"
#include "CChildFrame.h"
#include "CMainFrame.h"
#include "OpenDocument.h"
#include "CodeplugFile.h"
#include "CompareWindow.h"
#include "TransferCommands.h"
#include "DocumentCommands.h"
#include "FrequencyEncoding.h"
#include "MainFrameTexts.h"
#include "PageView.h"
#include "MessageBox.h"
#include "RadioSession.h"
#include "ReadBackup.h"
#include "SectionNavigation.h"
#include "SystemSetup.h"
#include "WindowPlacement.h"

namespace {
constexpr int kStatusMessageMs = 5000;
const BiText kWriteNotStarted{"The write was not started: the radio's codeplug could not be backed up first.",
                              "未开始写入: 无法先备份对讲机中的写频数据。"};

// The 48 header bytes Save writes for an image.
std::string savedHeaderOf(const ImageBytes& image) {
  const std::vector<std::uint8_t> bytes = serializeCodeplug(image);
  return std::string(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(kFileHeaderSize));
}
}  // namespace

CompareWindow* CMainFrame::compareWindow() const { return m_compare; }

void CMainFrame::showCompareWindow(const QString& heading, std::vector<DiffLine> lines) {
  if (m_compare) m_compare->close();
  auto* window = new CompareWindow(heading, std::move(lines), CompareWindow::Mode::View, this);
  window->setAttribute(Qt::WA_DeleteOnClose);
  connect(window, &CompareWindow::lineOpened, this, [this, window](const QString& section, const QString& label) {
    openCompareLine(window, section, label);
    // The main window takes the keys, on the line's field.
    activateWindow();
  });
  m_compare = window;
  window->show();
  window->activateWindow();
}

void CMainFrame::openCompareLine(CompareWindow* window, const QString& section, const QString& label) {
  CChildFrame* child = activeChild();
  QWidget* field = showSectionRow(child, section, label);
  if (child) stepAside(window, child->currentPage(), field);
}

bool CMainFrame::compareWithFile(const QString& path) {
  OpenDocument* doc = activeDocument();
  if (!doc) return false;
  commitBeforeCommand();
  const QString absolute = QFileInfo(path).absoluteFilePath();
  const std::optional<ImageBytes> other = checkCodeplugForOpen(this, absolute, OpenVariant::Copy);
  if (!other) return false;
  // The open codeplug as Save would write it: its header by the model byte.
  std::vector<DiffLine> lines = compareCodeplugs(CodeplugImage, savedHeaderOf(CodeplugImage), *other,
                                                 readCodeplugFileHeader(absolute.toStdString()), LanguageFlag.load());
  showCompareWindow(CompareWindow::differencesHeading(doc->title(), QFileInfo(absolute).fileName()), std::move(lines));
  return true;
}

void CMainFrame::onFileCompareWithFile() {
  if (!activeDocument()) return;
  commitBeforeCommand();
  QFileDialog dialog(this, MainFrameTexts::dialogTitle(MainFrameTexts::kCompareWithFile),
                     documentFolder(activeDocument()), QString::fromLatin1(MainFrameTexts::kOpenFilter));
  dialog.setObjectName("CompareFileDialog");
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
    compareWithFile(dialog.selectedFiles().constFirst());
  scheduleCommandRefresh();
}

// The read runs after the command returns, as Read's does; Read, Write,
// Clone and another compare wait until it is over.
void CMainFrame::onDeviceCompareWithRadio() {
  if (m_runningTransfer != kTransferNone || TransferKind != kTransferNone || !activeDocument()) return;
  commitBeforeCommand();
  m_runningTransfer = kTransferRead;
  scheduleCommandRefresh();
  QTimer::singleShot(0, this, &CMainFrame::compareWithRadio);
}

void CMainFrame::compareWithRadio() {
  TransferKind = kTransferRead;
  std::optional<ImageBytes> radio = readFromRadio(this);
  ReadDone = 0;
  TransferKind = kTransferNone;
  m_runningTransfer = kTransferNone;
  OpenDocument* doc = activeDocument();
  if (radio) {
    const std::optional<QString> backupFailure = backUpReadCodeplug(*radio);
    if (doc) {
      keepUnreadBytes(CodeplugImage, *radio);
      showCompareWindow(CompareWindow::differencesHeading(doc->title(), CompareWindow::radioName()),
                        compareCodeplugs(CodeplugImage, {}, *radio, {}, LanguageFlag.load()));
    }
    if (backupFailure) statusBar()->showMessage(*backupFailure, kStatusMessageMs);
  }
  scheduleCommandRefresh();
}

bool CMainFrame::openAsUntitled(const QString& path) {
  const std::optional<ImageBytes> verified = checkCodeplugForOpen(this, path, OpenVariant::Copy);
  if (!verified || !closeCodeplugWindow()) return false;
  CodeplugImage = *verified;
  newDocumentFromRead();
  return true;
}

void CMainFrame::onDeviceBackups() {
  commitBeforeCommand();
  BackupsDialog dialog(backupRoot(), activeDocument() != nullptr, this);
  if (dialog.exec() != QDialog::Accepted) return;
  switch (dialog.action()) {
    case BackupsDialog::Action::Open:
      openAsUntitled(dialog.chosenPath());
      break;
    case BackupsDialog::Action::Compare:
      compareWithFile(dialog.chosenPath());
      break;
    case BackupsDialog::Action::Write:
      // The backup becomes the open codeplug, and Write sends it with every
      // check and option of a Write (the radio's serial number must match).
      if (openAsUntitled(dialog.chosenPath())) requestTransfer(kTransferWrite);
      break;
    case BackupsDialog::Action::None:
      break;
  }
  scheduleCommandRefresh();
}

bool CMainFrame::prepareSend(int kind, std::string& device) {
  const bool show = kind == kTransferWrite && showChangesBeforeWriting();
  const bool backUp = backUpBeforeWriting();
  if (!show && !backUp) return true;
  // The radio as it is now; to be shown, with the checks of a read.
  TransferKind = kTransferRead;
  const std::optional<ImageBytes> radio = show ? readFromRadio(this, &device, true) : readRadioAsItIs(this, &device);
  ReadDone = 0;
  TransferKind = kind;
  if (!radio) return false;
  // A damaged codeplug was kept as a backup when it was read.
  const bool damaged = !ValidateChannelFrequencies(*radio);
  if (const std::optional<QString> failure = damaged && show ? std::nullopt : backUpReadCodeplug(*radio)) {
    if (backUp) {   // asked for: no write without it
      showMessage(this, *failure + QStringLiteral("\r\n\r\n") + shownText(kWriteNotStarted), QMessageBox::Critical);
      return false;
    }
    statusBar()->showMessage(*failure, kStatusMessageMs);
  }
  if (!show) return true;
  ImageBytes before = *radio;
  keepUnreadBytes(CodeplugImage, before);
  const OpenDocument* doc = activeDocument();
  QString heading = CompareWindow::beforeWriteHeading(doc ? doc->title() : QString());
  if (damaged)
    heading = shownText(kDamagedRows) + "\n" +
              QString::fromStdString(frequencyFaultsText(*radio, LanguageFlag.load())).replace("\r\n", "\n") +
              "\n\n" + heading;
  CompareWindow preview(heading,
                        compareCodeplugs(before, {}, CodeplugImage, {}, LanguageFlag.load()),
                        CompareWindow::Mode::BeforeWrite, this);
  connect(&preview, &CompareWindow::lineOpened, this, [this, &preview](const QString& section, const QString& label) {
    openCompareLine(&preview, section, label);
  });
  return preview.exec() == QDialog::Accepted;
}
