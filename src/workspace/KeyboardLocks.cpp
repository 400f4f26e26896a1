/*
 * Reads each keyboard LED folder's brightness and ORs the results per lock.
 */
#include "KeyboardLocks.h"

#include <QDir>
#include <QFile>

namespace {
bool ledLit(const QString& path) {
  QFile file(path + QStringLiteral("/brightness"));
  if (!file.open(QIODevice::ReadOnly)) return false;
  // A missing or unreadable file, or text that is not a number, reads as off.
  return file.readAll().trimmed().toInt() > 0;
}
}  // namespace

KeyboardLockState readKeyboardLocks(const QString& ledsFolder) {
  KeyboardLockState state;
  const QDir dir(ledsFolder);
  const QStringList names = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
  for (const QString& name : names) {
    const QString path = dir.filePath(name);
    // The |= keeps a lock on once any keyboard has shown its LED lit.
    if (name.endsWith(QLatin1String("::capslock"))) state.caps |= ledLit(path);
    else if (name.endsWith(QLatin1String("::numlock"))) state.num |= ledLit(path);
    else if (name.endsWith(QLatin1String("::scrolllock"))) state.scroll |= ledLit(path);
  }
  return state;
}
