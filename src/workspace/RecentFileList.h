// The recent-file list of the File menu: four entries, newest first, kept in
// the persisted settings under "Recent File List" / "File1".."File4".
#pragma once
#include <QObject>
#include <QStringList>

class RecentFileList : public QObject {
  Q_OBJECT
 public:
  static constexpr int kMaxEntries = 4;
  explicit RecentFileList(QObject* parent = nullptr);

  QStringList entries() const { return m_entries; }
  void add(const QString& path);      // to the top; an existing entry moves up
  void remove(const QString& path);

 signals:
  void changed();

 private:
  void store() const;
  QStringList m_entries;
};
