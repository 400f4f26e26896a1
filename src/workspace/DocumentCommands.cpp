/*
 * Runs the file side of Open, Save, Save As and the close question against the shared
 * CodeplugImage and ModifiedFlag. The Open checks only stage a file's bytes in a local buffer and
 * hand them back, so the caller decides when the image changes. Save writes a checksummed copy and
 * lets the image take the new sums only after the write succeeded. Every successful save ends in
 * markSaved, which records the saved image, rewrites the document's snapshot and clears both
 * modified marks. The snapshot folder doubles as the in-use register that File > Open consults.
 */
#include "DocumentCommands.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>

#include "OpenDocument.h"
#include "Checksums.h"
#include "CodeplugFile.h"
#include "CPasswordDlg.h"
#include "InstallFolders.h"
#include "MainFrameTexts.h"
#include "MessageBox.h"
#include "Messages.h"
#include "RecentFileList.h"
#include "Snapshot.h"

namespace {
// Only the CommandLine variant gets its own bad-format text; Menu and Copy share the plain one.
const BiText& badFormatText(OpenVariant variant) {
  return variant == OpenVariant::CommandLine ? FileErrors::kBadFormatCommandLine : FileErrors::kBadFormat;
}

// A file counts as in use when a snapshot with its file name exists. Only the file name is
// matched, not the folder it sits in.
bool inUseByAnotherDocument(const QString& path) {
  const std::string snapshot = snapshotFolder() + fileNameOf(path.toStdString());
  return QFileInfo::exists(QString::fromStdString(snapshot));
}

// The file is written from a copy with fresh checksums; only when the write
// succeeded does the image take the new sums.
WriteResult writeWithChecksums(const QString& path) {
  // The write goes from a copy, so a failed write leaves CodeplugImage with its old checksums.
  ImageBytes out = CodeplugImage;
  UpdateChecksums(out);
  WriteResult written = writeCodeplugFile(path.toStdString(), out);
  if (written) CodeplugImage = out;
  return written;
}

// File Error #10 with the reason below it ("cannot write PATH: REASON").
void showSaveError(QWidget* parent, const WriteResult& written) {
  showMessage(parent,
              fromUtf8(FileErrors::kCannotSave.text()) + "\r\n\r\n" +
                  QString::fromStdString(written.message(LanguageFlag.load())),
              QMessageBox::Critical);
}

// The order matters: the saved image and snapshot are taken from the image as written, then both
// the global flag and the document's own flag are cleared.
void markSaved(OpenDocument& doc) {
  doc.setSavedImage(CodeplugImage);
  doc.writeSnapshot();
  ModifiedFlag = 0;
  doc.setModified(false);
}
}  // namespace

// A null document or an empty path falls back to the process's current folder.
QString documentFolder(const OpenDocument* doc) {
  if (doc && !doc->pathName().isEmpty()) return QFileInfo(doc->pathName()).absolutePath();
  return QDir::currentPath();
}

QString askOpenPath(QWidget* parent) {
  const QString folder = openStartFolder(QDir::currentPath(), QDir::homePath(),
                                         demoCodeplugFolder(QCoreApplication::applicationDirPath()));
  QFileDialog dialog(parent, fromUtf8(MainFrameTexts::kOpenDialogTitle.text()), folder,
                     QString::fromLatin1(MainFrameTexts::kOpenFilter));
  dialog.setObjectName("OpenDialog");
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setDefaultSuffix("dpg");
  // A cancelled dialog, or one accepted with no selection, gives an empty string, which callers
  // treat as no file.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

std::optional<ImageBytes> checkCodeplugForOpen(QWidget* parent, const QString& path, OpenVariant variant) {
  // Only File > Open runs the in-use test; the CommandLine and Copy variants skip it.
  if (variant == OpenVariant::Menu && inUseByAnotherDocument(path)) {
    const QString text = QFileInfo(path).fileName() + fromUtf8(kFileInUseSuffix.text());
    showMessage(parent, text, QMessageBox::Warning);
    return std::nullopt;
  }
  // Zero-filled staging buffer: nothing reaches CodeplugImage unless every check below passes.
  ImageBytes staged{};
  switch (readCodeplugFileChecked(path.toStdString(), staged)) {
    case FileStatus::Ok:
      break;
    case FileStatus::CannotOpen:
      showMessage(parent, FileErrors::kCannotOpen, QMessageBox::Critical);
      return std::nullopt;
    case FileStatus::BadFormat:
      showMessage(parent, badFormatText(variant), QMessageBox::Critical);
      return std::nullopt;
  }
  // A refused or cancelled password discards the staged bytes like any other failed check.
  if (!passwordGate(parent, staged)) return std::nullopt;
  return staged;
}

bool saveDocument(QWidget* parent, OpenDocument& doc, RecentFileList* recent) {
  // A document that was never saved has no path and goes through the Save As dialog instead.
  if (doc.pathName().isEmpty()) return saveDocumentAs(parent, doc, recent);
  if (const WriteResult written = writeWithChecksums(doc.pathName()); !written) {
    showSaveError(parent, written);
    return false;
  }
  // The working folder setting is updated only after the file was written.
  QSettings().setValue("Settings/WorkingDir", doc.pathName());
  markSaved(doc);
  return true;
}

bool saveDocumentAs(QWidget* parent, OpenDocument& doc, RecentFileList* recent) {
  // The sums go into the image itself before the dialog opens, so the image holds fresh checksums
  // even when Save As is cancelled or fails.
  UpdateChecksums(CodeplugImage);
  QFileDialog dialog(parent, fromUtf8(MainFrameTexts::kSaveAsDialogTitle.text()), documentFolder(&doc),
                     QString::fromLatin1(MainFrameTexts::kSaveFilter));
  dialog.setObjectName("SaveAsDialog");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix("dpg");
  // An existing path preselects the old name, so the dialog opens on the current file.
  if (!doc.pathName().isEmpty()) dialog.selectFile(doc.pathName());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  // The path is made absolute so the document and the recent-file list store the same full path.
  const QString path = QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath();
  if (const WriteResult written = writeCodeplugFile(path.toStdString(), CodeplugImage); !written) {
    showSaveError(parent, written);
    return false;
  }
  // The old snapshot goes only once the new file exists, so a cancelled or
  // failed Save As leaves the document's in-use mark in place.
  doc.deleteSnapshot();
  doc.setPathName(path);
  if (recent) recent->add(path);
  markSaved(doc);
  return true;
}

bool saveModifiedBeforeClose(QWidget* parent, OpenDocument& doc, RecentFileList* recent) {
  // Only a flag of exactly 1 asks the question; any other value lets the close go ahead.
  if (ModifiedFlag != 1) return true;
  QString text = fromUtf8(kSaveChangesQuestion.text());
  text.replace(QLatin1String("%s"), doc.title());
  switch (showMessage(parent, text, QMessageBox::Question,
                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)) {
    case QMessageBox::Yes:
      return saveDocument(parent, doc, recent);
    case QMessageBox::No:
      return true;
    // Cancel, or closing the box without choosing, abandons the close.
    default:
      return false;
  }
}
