/*
 * Lists the codeplug backups kept under a folder and lets the user pick one and say what to do
 * with it. backupRows asks listBackups for the entries, reads each file for its model number and
 * Radio ID, and turns the file name into a readable time. The dialog builds one bold header per
 * serial number, created in the order the rows arrive, with each backup under it; only backup
 * items carry a path. Enter, a double-click and the three action buttons all go through finish,
 * which stores the action and path and accepts, so the caller reads action() and chosenPath()
 * after the dialog closes.
 */
#include "BackupsDialog.h"
#include "ButtonTexts.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>
#include <map>

#include "CodeplugFile.h"
#include "DeviceInfo.h"
#include "GeneralSettings.h"
#include "MessageBox.h"

namespace {
const BiText kTitle{"Backups", "备份"};
const BiText kFolder{"Every read from a radio keeps its codeplug in %1", "每次从对讲机读取的写频数据都保存在 %1"};
const BiText kNoFolder{"No backups: neither XDG_DATA_HOME nor HOME is set.", "没有备份: 未设置 XDG_DATA_HOME 或 HOME。"};
const BiText kNone{"No backups yet.", "还没有备份。"};
const BiText kTime{"Time", "时间"};
const BiText kModel{"Model Number", "型号"};
const BiText kRadioIdHeading{"Radio ID", "对讲机ID"};
const BiText kSerial{"Serial Number %1", "序列号 %1"};
const BiText kUnreadable{"(cannot be read)", "(无法读取)"};
const BiText kOpen{"&Open as New Codeplug", "作为新写频数据打开(&O)"};
const BiText kCompare{"Com&pare with Open Codeplug", "与打开的写频数据比较(&P)"};
const BiText kWrite{"&Write to Radio", "写入对讲机(&W)"};
using ButtonTexts::kClose;
constexpr QSize kStartSize(620, 400);
// Only backup items store their path under this role; group headers leave it empty, so an empty
// path means no backup is current.
constexpr int kPathRole = Qt::UserRole;
constexpr int kColumnGap = 24;   // between a column's longest text and the next column

const BiText kDamaged{"(damaged)", "（已损坏）"};

// "2026-12-12_18-05-33" (or "..._damaged", "..._2") as "2026-12-12 18:05:33"
// (" (damaged)", " (2)").
QString timeText(const std::string& name) {
  QString text = QString::fromStdString(name);
  QString suffix;
  // The first 19 characters are the stamp; anything after an underscore at index 19 becomes the
  // suffix.
  if (text.size() > 19 && text.at(19) == QLatin1Char('_')) {
    QString rest = text.mid(19);
    text.truncate(19);
    const QString damaged = QString::fromLatin1(kDamagedMark);
    if (rest.startsWith(damaged)) {
      suffix = QLatin1Char(' ') + shownText(kDamaged);
      rest.remove(0, damaged.size());
    }
    // mid(1) skips the separator left in front of the remainder.
    if (rest.size() > 1) suffix += QStringLiteral(" (%1)").arg(rest.mid(1));
  }
  // A name of any other layout is shown unchanged, apart from any suffix.
  if (text.size() == 19 && text.at(10) == QLatin1Char('_')) {
    text[10] = QLatin1Char(' ');
    text[13] = QLatin1Char(':');
    text[16] = QLatin1Char(':');
  }
  return text + suffix;
}

// Enter on a backup opens it, as a double-click does.
class BackupTree : public QTreeWidget {
 public:
  using QTreeWidget::QTreeWidget;
  // Set by the dialog; while it is empty, Enter keeps the tree's own handling.
  std::function<void()> onEnter;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && onEnter) {
      onEnter();
      return;
    }
    QTreeWidget::keyPressEvent(event);
  }
};
}  // namespace

std::vector<BackupRow> backupRows(const std::string& root) {
  std::vector<BackupRow> rows;
  // With no backup folder there is nothing to list.
  if (root.empty()) return rows;
  for (BackupEntry& entry : listBackups(root, {})) {
    BackupRow row{std::move(entry), {}, {}, {}};
    row.time = timeText(row.entry.name);
    ImageBytes image{};
    // A file that cannot be read is still listed, with the reason in the model column and an empty
    // Radio ID.
    if (readCodeplugFile(row.entry.path, image) == FileStatus::Ok) {
      row.model = QString::fromStdString(modelNumberText(image));
      row.radioId = QString::fromStdString(radioIdText(image));
    } else {
      row.model = shownText(kUnreadable);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

BackupsDialog::BackupsDialog(const std::string& root, bool canCompare, QWidget* parent)
    : QDialog(parent), m_canCompare(canCompare) {
  setObjectName("BackupsDialog");
  setWindowTitle(shownText(kTitle));
  auto* layout = new QVBoxLayout(this);
  m_folder = new QLabel(root.empty() ? shownText(kNoFolder) : shownText(kFolder).arg(QString::fromStdString(root)), this);
  m_folder->setObjectName("backupFolder");
  m_folder->setWordWrap(true);
  m_folder->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(m_folder);

  auto* tree = new BackupTree(this);
  m_tree = tree;
  m_tree->setObjectName("backups");
  m_tree->setAccessibleName(shownText(kTitle));
  m_tree->setColumnCount(3);
  m_tree->setHeaderLabels({shownText(kTime), shownText(kModel), shownText(kRadioIdHeading)});
  m_tree->setRootIsDecorated(true);
  m_tree->setUniformRowHeights(true);
  // One group per serial number, in the order of their newest backups.
  std::map<std::string, QTreeWidgetItem*> groups;
  for (const BackupRow& row : backupRows(root)) {
    // A reference into the map, so the first row of a serial creates its group and later rows add
    // to it; child order follows the rows.
    QTreeWidgetItem*& group = groups[row.entry.serial];
    if (!group) {
      group = new QTreeWidgetItem(m_tree, {shownText(kSerial).arg(QString::fromStdString(row.entry.serial))});
      group->setFirstColumnSpanned(true);
      // Enabled but not selectable; if a header does become current, its empty path keeps the
      // buttons off.
      group->setFlags(Qt::ItemIsEnabled);
      QFont bold = m_tree->font();
      bold.setBold(true);
      group->setFont(0, bold);
    }
    auto* item = new QTreeWidgetItem(group, {row.time, row.model, row.radioId});
    item->setData(0, kPathRole, QString::fromStdString(row.entry.path));
    item->setToolTip(0, QString::fromStdString(row.entry.path));
  }
  m_tree->expandAll();
  // Done after expandAll, so the widths take in the backups' texts and not only the headers.
  for (int c = 0; c < m_tree->columnCount(); ++c) {
    m_tree->resizeColumnToContents(c);
    m_tree->setColumnWidth(c, m_tree->columnWidth(c) + kColumnGap);
  }
  // Every group has at least one child, since a group is only made for a row.
  if (m_tree->topLevelItemCount() > 0) m_tree->setCurrentItem(m_tree->topLevelItem(0)->child(0));
  layout->addWidget(m_tree, 1);
  // Shown only when a folder is known; without one, the folder label already says why nothing is
  // listed.
  if (groups.empty() && !root.empty()) {
    auto* none = new QLabel(shownText(kNone), this);
    none->setObjectName("noBackups");
    layout->addWidget(none);
  }

  auto* buttons = new QDialogButtonBox(this);
  m_open = buttons->addButton(shownText(kOpen), QDialogButtonBox::ActionRole);
  m_open->setObjectName("openBackup");
  m_compare = buttons->addButton(shownText(kCompare), QDialogButtonBox::ActionRole);
  m_compare->setObjectName("compareBackup");
  m_write = buttons->addButton(shownText(kWrite), QDialogButtonBox::ActionRole);
  m_write->setObjectName("writeBackup");
  QPushButton* close = buttons->addButton(shownText(kClose), QDialogButtonBox::RejectRole);
  close->setObjectName("closeButton");
  // With no auto-default button, Enter in the tree reaches onEnter instead of pressing a button.
  for (QAbstractButton* b : buttons->buttons())
    if (auto* push = qobject_cast<QPushButton*>(b)) push->setAutoDefault(false);
  connect(m_open, &QPushButton::clicked, this, [this] { finish(Action::Open); });
  connect(m_compare, &QPushButton::clicked, this, [this] { finish(Action::Compare); });
  connect(m_write, &QPushButton::clicked, this, [this] { finish(Action::Write); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);

  // Set through the BackupTree pointer because m_tree is a plain QTreeWidget.
  tree->onEnter = [this] { finish(Action::Open); };
  connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this] { finish(Action::Open); });
  connect(m_tree, &QTreeWidget::currentItemChanged, this, &BackupsDialog::updateButtons);
  updateButtons();
  resize(kStartSize);
  m_tree->setFocus();
}

QPushButton* BackupsDialog::button(Action action) const {
  switch (action) {
    case Action::Open: return m_open;
    case Action::Compare: return m_compare;
    case Action::Write: return m_write;
    // None has no button, so nullptr is returned.
    case Action::None: break;
  }
  return nullptr;
}

// Only backup items are compared; the first item with the path becomes current.
bool BackupsDialog::selectPath(const QString& path) {
  for (int g = 0; g < m_tree->topLevelItemCount(); ++g) {
    QTreeWidgetItem* group = m_tree->topLevelItem(g);
    for (int i = 0; i < group->childCount(); ++i) {
      if (group->child(i)->data(0, kPathRole).toString() != path) continue;
      m_tree->setCurrentItem(group->child(i));
      return true;
    }
  }
  return false;
}

QString BackupsDialog::currentPath() const {
  const QTreeWidgetItem* item = m_tree->currentItem();
  return item ? item->data(0, kPathRole).toString() : QString();
}

void BackupsDialog::updateButtons() {
  // A header or no current item gives an empty path, which disables every action.
  const bool chosen = !currentPath().isEmpty();
  m_open->setEnabled(chosen);
  m_compare->setEnabled(chosen && m_canCompare);
  m_write->setEnabled(chosen);
}

void BackupsDialog::finish(Action action) {
  const QString path = currentPath();
  // Enter and a double-click reach here whatever the buttons show, so a header or an empty list
  // does nothing, and Compare is refused without an open codeplug.
  if (path.isEmpty()) return;
  if (action == Action::Compare && !m_canCompare) return;
  m_action = action;
  m_chosen = path;
  accept();
}
