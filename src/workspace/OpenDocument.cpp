/*
 * Frames the life of the one shared CodeplugImage without holding codeplug data of its own. load()
 * and initAfterRead() each store a baseline copy with its checksums recomputed. refreshModified()
 * then compares the live image against that baseline after each edit, keeping ModifiedFlag, the
 * modified state and the snapshot in step. The snapshot's path comes from the title, so every path
 * that writes a snapshot sets the title first.
 */
#include "OpenDocument.h"

#include <QFileInfo>

#include "Checksums.h"
#include "CodeplugFile.h"
#include "MessageBox.h"
#include "Snapshot.h"

namespace {
// Shared by every document of the run. It is only ever incremented, so each call to
// nextUntitledTitle() gets a number one above the last.
int untitledCount = 0;
}

OpenDocument::OpenDocument(QObject* parent) : QObject(parent) {}

void OpenDocument::setTitle(const QString& title) {
  // The signal fires only on a real change, so setting the same title again is silent.
  if (title == m_title) return;
  m_title = title;
  emit titleChanged(m_title);
}

void OpenDocument::setPathName(const QString& path) {
  m_pathName = path;
  // Only the file name becomes the title, e.g. "dir/radio.dpg" gives "radio.dpg".
  setTitle(QFileInfo(path).fileName());
}

void OpenDocument::setModified(bool modified) {
  if (modified == m_modified) return;
  m_modified = modified;
  emit modifiedChanged(m_modified);
}

bool OpenDocument::acceptsPath(const QString& path) { return hasDpgExtension(path.toStdString()); }

bool OpenDocument::load(const QString& path, const ImageBytes& content) {
  // The flag is assigned on every call, so a success clears a true left by an earlier refused
  // path.
  LoadFailed = !acceptsPath(path);   // refused without a message
  if (LoadFailed) return false;
  CodeplugImage = content;
  // The baseline is taken before setModified(false), so a later refreshModified() compares against
  // exactly this content.
  setSavedImage(content);
  ModifiedFlag = 0;
  // A relative path is stored in its absolute form.
  setPathName(QFileInfo(path).absoluteFilePath());
  setModified(false);
  // Written after setPathName(), because the snapshot path is derived from the title that call
  // just set.
  writeSnapshot();
  return true;
}

void OpenDocument::initAfterRead() {
  // The path is emptied, and the title set directly rather than through setPathName(), as the
  // image has no file behind it.
  m_pathName.clear();
  setTitle(nextUntitledTitle());
  ReadDone = 0;
  setSavedImage(CodeplugImage);
  ModifiedFlag = 0;
  setModified(false);
  writeSnapshot();
}

void OpenDocument::setSavedImage(const ImageBytes& image) {
  m_saved = image;
  UpdateChecksums(m_saved);
}

bool OpenDocument::differsFromSaved(const ImageBytes& image) const {
  // Works on a copy, so the caller's image keeps its bytes. Both sides have fresh checksums, so
  // checksum bytes alone never count as a change.
  ImageBytes now = image;
  UpdateChecksums(now);
  return now != m_saved;
}

void OpenDocument::refreshModified() {
  const bool modified = differsFromSaved(CodeplugImage);
  ModifiedFlag = modified ? 1 : 0;
  setModified(modified);
  writeSnapshot();
}

std::string OpenDocument::snapshotPath() const { return snapshotPathForTitle(m_title.toStdString()); }

void OpenDocument::writeSnapshot() const {
  // Without a title there is no snapshot name.
  if (m_title.isEmpty()) return;
  ::writeSnapshot(snapshotPath(), CodeplugImage);
}

void OpenDocument::deleteSnapshot() const {
  if (m_title.isEmpty()) return;
  removeSnapshot(snapshotPath());
}

QString OpenDocument::nextUntitledTitle() {
  ++untitledCount;
  return fromUtf8(untitledWord(LanguageFlag)) + QString::number(untitledCount);
}
