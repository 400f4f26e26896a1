/*
 * Points the XDG config, runtime and data variables at temporary folders, writes and reads scratch
 * files, and puts the process globals and image back between test functions.
 */
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>

#include "CodeplugFile.h"
#include "CodeplugText.h"
#include "Snapshot.h"
#include "UnexpectedBoxes.h"

TestEnvironment::TestEnvironment() {
  qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
  qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
  qputenv("XDG_DATA_HOME", m_data.path().toLocal8Bit());
  // Restricts the runtime folder to its owner, the access XDG_RUNTIME_DIR is expected to have.
  QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  prepareSnapshotFolder(true);
  failOnUnexpectedMessageBoxes();
}

QString TestEnvironment::writeFile(const QString& name, const QByteArray& bytes) const {
  const QString file = path(name);
  QFile out(file);
  // A file that cannot be opened is left unwritten, but its path is still returned, so the caller
  // sees the failure only when reading it.
  if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) out.write(bytes);
  return file;
}

QString TestEnvironment::writeCodeplug(const QString& name, const ImageBytes& image) const {
  return writeFile(name, codeplugFileBytes(image));
}

QByteArray TestEnvironment::readFile(const QString& path) {
  QFile in(path);
  // A missing or unreadable file gives an empty array, which cannot be told apart from an empty
  // file.
  return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

QByteArray codeplugFileBytes(const ImageBytes& image) {
  const std::vector<std::uint8_t> bytes = serializeCodeplug(image);
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

void clearSnapshotFolder() {
  QDir folder(QString::fromStdString(snapshotFolder()));
  for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) folder.remove(name);
}

void resetProcessState(const char* instanceTag) {
  LanguageFlag = 0;
  ModifiedFlag = 0;
  TransferKind = 0;
  ReadDone = 0;
  PrintingActive = 0;
  InstanceTag = instanceTag;
  CodeplugImage.fill(0);
  clearSnapshotFolder();
}

std::string shownRow(const ImageBytes& image, const std::string& title, const std::string& label) {
  // Sections and rows are matched by exact title and label in language 0, and the first matching
  // row wins.
  for (const TextSection& section : codeplugText(image, 0))
    if (section.title == title)
      for (const TextRow& row : section.rows)
        if (row.label == label) return row.value;
  return "(no row)";
}
