/*
 * Tracks a codeplug document's title, path and modified state, and keeps a snapshot file of its
 * image named after the title. load and initAfterRead both take the current image as the saved
 * copy, clear the modified state and write a snapshot. refreshModified later compares the image
 * with that copy, with checksums recomputed on both sides, so a difference only in checksum bytes
 * never counts as a change.
 */
#include "CSarvik_CPSDoc.h"

#include <QFileInfo>

#include "Checksums.h"
#include "CodeplugFile.h"
#include "MessageBox.h"
#include "Snapshot.h"

namespace {
// Shared by every document; it only grows, so each untitled title gets a new number.
int untitledCount = 0;
}

CSarvik_CPSDoc::CSarvik_CPSDoc(QObject* parent) : QObject(parent) {}

void CSarvik_CPSDoc::setTitle(const QString& title) {
  if (title == m_title) return;
  m_title = title;
  emit titleChanged(m_title);
}

void CSarvik_CPSDoc::setPathName(const QString& path) {
  m_pathName = path;
  // The title is the file name without its folders; titleChanged fires only if it differs.
  setTitle(QFileInfo(path).fileName());
}

void CSarvik_CPSDoc::setModified(bool modified) {
  if (modified == m_modified) return;
  m_modified = modified;
  emit modifiedChanged(m_modified);
}

bool CSarvik_CPSDoc::acceptsPath(const QString& path) { return hasDpgExtension(path.toStdString()); }

bool CSarvik_CPSDoc::load(const QString& path, const ImageBytes& content) {
  LoadFailed = !acceptsPath(path);   // refused without a message
  if (LoadFailed) return false;
  CodeplugImage = content;
  setSavedImage(content);
  ModifiedFlag = 0;
  setPathName(QFileInfo(path).absoluteFilePath());
  setModified(false);
  // The snapshot comes after the title is set, since its path is derived from the title.
  writeSnapshot();
  return true;
}

void CSarvik_CPSDoc::initAfterRead() {
  // A codeplug just read from a radio has no file, so it gets a fresh untitled title for its
  // snapshot.
  m_pathName.clear();
  setTitle(nextUntitledTitle());
  ReadDone = 0;
  setSavedImage(CodeplugImage);
  ModifiedFlag = 0;
  setModified(false);
  writeSnapshot();
}

void CSarvik_CPSDoc::setSavedImage(const ImageBytes& image) {
  m_saved = image;
  UpdateChecksums(m_saved);
}

bool CSarvik_CPSDoc::differsFromSaved(const ImageBytes& image) const {
  // A copy, so the caller's image is untouched while its checksums are recomputed to match
  // m_saved's.
  ImageBytes now = image;
  UpdateChecksums(now);
  return now != m_saved;
}

void CSarvik_CPSDoc::refreshModified() {
  const bool modified = differsFromSaved(CodeplugImage);
  ModifiedFlag = modified ? 1 : 0;
  setModified(modified);
  writeSnapshot();
}

std::string CSarvik_CPSDoc::snapshotPath() const { return snapshotPathForTitle(m_title.toStdString()); }

void CSarvik_CPSDoc::writeSnapshot() const {
  if (m_title.isEmpty()) return;
  ::writeSnapshot(snapshotPath(), CodeplugImage);
}

void CSarvik_CPSDoc::deleteSnapshot() const {
  if (m_title.isEmpty()) return;
  removeSnapshot(snapshotPath());
}

QString CSarvik_CPSDoc::nextUntitledTitle() {
  ++untitledCount;
  // For example, the third untitled document gets the untitled word in the language shown,
  // followed by 3.
  return fromUtf8(untitledWord(LanguageFlag)) + QString::number(untitledCount);
}
