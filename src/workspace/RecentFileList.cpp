/*
 * Keeps up to kMaxEntries paths, newest first, mirrored in QSettings. The constructor reads
 * File1..File4, and each add or remove rewrites the whole section and emits changed().
 */
#include "RecentFileList.h"

#include <QSettings>

namespace {
const char* const kSection = "Recent File List";
QString entryKey(int i) { return QString("%1/File%2").arg(kSection).arg(i + 1); }
}  // namespace

RecentFileList::RecentFileList(QObject* parent) : QObject(parent) {
  QSettings settings;
  for (int i = 0; i < kMaxEntries; ++i) {
    const QString path = settings.value(entryKey(i)).toString();
    // Blank or repeated stored entries are skipped, so equal File1 and File3 give one entry.
    if (!path.isEmpty() && !m_entries.contains(path)) m_entries << path;
  }
}

void RecentFileList::add(const QString& path) {
  if (path.isEmpty()) return;
  m_entries.removeAll(path);
  m_entries.prepend(path);
  while (m_entries.size() > kMaxEntries) m_entries.removeLast();
  store();
  emit changed();
}

void RecentFileList::remove(const QString& path) {
  if (m_entries.removeAll(path) == 0) return;
  store();
  emit changed();
}

void RecentFileList::store() const {
  QSettings settings;
  // The section is cleared first, so a shorter list leaves no stale higher-numbered key.
  settings.remove(kSection);
  for (int i = 0; i < m_entries.size(); ++i) settings.setValue(entryKey(i), m_entries[i]);
}
