// Device > Backups...: every codeplug kept from a read (ReadBackup.h),
// newest first, grouped by the radio's serial number (the group of the
// newest backup first), each with its time, model and Radio ID. The dialog
// ends with what to do with the backup chosen: open it as a new untitled
// codeplug (also Enter or a double-click), compare the open codeplug with
// it, or write it back to its radio. The file itself is only ever read.
#pragma once
#include <QDialog>
#include <string>
#include <vector>

#include "ReadBackup.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// A backup as the list shows it.
struct BackupRow {
  BackupEntry entry;
  QString time;      // "2026-12-12 18:05:33"
  QString model;     // the file's model number, or why it cannot be read
  QString radioId;
};
// The rows of the backups under `root`, newest first.
std::vector<BackupRow> backupRows(const std::string& root);

class BackupsDialog : public QDialog {
  Q_OBJECT
 public:
  enum class Action { None, Open, Compare, Write };

  // `canCompare`: a codeplug is open to compare with.
  BackupsDialog(const std::string& root, bool canCompare, QWidget* parent = nullptr);

  QTreeWidget* tree() const { return m_tree; }
  QPushButton* button(Action action) const;
  // What the dialog ended with, and the backup's path.
  Action action() const { return m_action; }
  QString chosenPath() const { return m_chosen; }
  // Selects the backup with this path; false when the list has none.
  bool selectPath(const QString& path);

 private:
  void finish(Action action);
  void updateButtons();
  QString currentPath() const;

  QTreeWidget* m_tree = nullptr;
  QLabel* m_folder = nullptr;
  QPushButton* m_open = nullptr;
  QPushButton* m_compare = nullptr;
  QPushButton* m_write = nullptr;
  bool m_canCompare = false;
  Action m_action = Action::None;
  QString m_chosen;
};
