/*
 * Builds the compare dialog from DiffLine values, one list row per line in the same order, so a
 * row number indexes m_lines directly. An event filter on the list turns Return and Enter into
 * openLine, which emits lineOpened with the line's section and label; lines without a section open
 * nothing. The buttons depend on the mode. With no lines, the list is hidden and the summary moves
 * up under the heading.
 */
#include "CompareWindow.h"
#include "ButtonTexts.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "MessageBox.h"

namespace {
const BiText kTitle{"Compare", "比较"};
const BiText kDifferences{"Differences from %1 to %2 (old -> new):", "从 %1 到 %2 的差别 (旧 -> 新):"};
const BiText kBeforeWrite{"The write changes the radio's codeplug so (radio -> %1):",
                          "写入将如下更改对讲机中的写频数据 (对讲机 -> %1):"};
const BiText kRadio{"the radio", "对讲机"};
const BiText kNoDifferences{"No differences.", "没有差别。"};
const BiText kCount{"%1 lines. Enter or a double-click opens a line's page.",
                    "共 %1 行。按回车键或双击打开该行所在的页面。"};
const BiText kCopy{"&Copy", "复制(&C)"};
using ButtonTexts::kClose;
const BiText kWrite{"&Write", "写入(&W)"};
using ButtonTexts::kCancel;
const BiText kListName{"Differences", "差别"};
constexpr QSize kStartSize(640, 420);
}  // namespace

CompareWindow::CompareWindow(const QString& heading, std::vector<DiffLine> lines, Mode mode, QWidget* parent)
    : QDialog(parent), m_lines(std::move(lines)) {
  setObjectName("CompareWindow");
  setWindowTitle(shownText(kTitle));
  auto* layout = new QVBoxLayout(this);
  m_heading = new QLabel(heading, this);
  m_heading->setObjectName("compareHeading");
  m_heading->setWordWrap(true);
  layout->addWidget(m_heading);

  m_list = new QListWidget(this);
  m_list->setObjectName("differences");
  m_list->setAccessibleName(shownText(kListName));
  m_list->setUniformItemSizes(true);
  QFont bold = m_list->font();
  bold.setBold(true);
  for (const DiffLine& line : m_lines) {
    auto* item = new QListWidgetItem(QString::fromStdString(line.text), m_list);
    // Only a line with a section but no label is shown bold.
    if (line.label.empty() && !line.section.empty()) item->setFont(bold);
  }
  // The first row is selected so that Enter opens a line without a click first.
  if (m_list->count() > 0) m_list->setCurrentRow(0);
  // Return and Enter on the list reach eventFilter before the list or the dialog's buttons see
  // them.
  m_list->installEventFilter(this);
  connect(m_list, &QListWidget::itemDoubleClicked, this, &CompareWindow::openLine);
  layout->addWidget(m_list, 1);

  m_summary = new QLabel(this);
  m_summary->setObjectName("compareSummary");
  m_summary->setText(m_lines.empty() ? shownText(kNoDifferences) : shownText(kCount).arg(m_lines.size()));
  // Inserted at index 1, right after the heading; the stretch keeps it at the top of the hidden
  // list's space.
  if (m_lines.empty()) {   // said plainly, right below the heading
    QFont bold = m_summary->font();
    bold.setBold(true);
    m_summary->setFont(bold);
    m_list->hide();
    layout->insertWidget(1, m_summary);
    layout->addStretch(1);
  } else {
    layout->addWidget(m_summary);
  }

  auto* buttons = new QDialogButtonBox(this);
  m_copy = buttons->addButton(shownText(kCopy), QDialogButtonBox::ActionRole);
  m_copy->setObjectName("copyButton");
  // Nothing to copy when there are no lines.
  m_copy->setEnabled(!m_lines.empty());
  connect(m_copy, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(text()); });
  if (mode == Mode::BeforeWrite) {
    // AcceptRole makes Write emit accepted, which calls accept, so exec() returns Accepted.
    m_write = buttons->addButton(shownText(kWrite), QDialogButtonBox::AcceptRole);
    m_write->setObjectName("writeButton");
    QPushButton* cancel = buttons->addButton(shownText(kCancel), QDialogButtonBox::RejectRole);
    cancel->setObjectName("cancelButton");
  } else {
    QPushButton* close = buttons->addButton(shownText(kClose), QDialogButtonBox::RejectRole);
    close->setObjectName("closeButton");
  }
  // Enter belongs to the list (it opens a line); a button takes it only
  // when it has the focus itself.
  for (QAbstractButton* button : buttons->buttons())
    if (auto* push = qobject_cast<QPushButton*>(button)) push->setAutoDefault(false);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  // With the list hidden, the start width is kept but the height is only what the contents need.
  if (m_lines.empty()) resize(kStartSize.width(), sizeHint().height());
  else resize(kStartSize);
  m_list->setFocus();
}

QString CompareWindow::text() const {
  QString all;
  // Every line ends in a line feed, the last included; no lines give an empty string.
  for (const DiffLine& line : m_lines) all += QString::fromStdString(line.text) + QLatin1Char('\n');
  return all;
}

QString CompareWindow::differencesHeading(const QString& a, const QString& b) {
  return shownText(kDifferences).arg(a, b);
}

QString CompareWindow::beforeWriteHeading(const QString& document) { return shownText(kBeforeWrite).arg(document); }

QString CompareWindow::radioName() { return shownText(kRadio); }

bool CompareWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_list && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      openLine(m_list->currentItem());
      // The key is consumed here, so it never reaches a button.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void CompareWindow::openLine(QListWidgetItem* item) {
  if (!item) return;
  const int row = m_list->row(item);
  // A row that does not index m_lines opens nothing.
  if (row < 0 || row >= static_cast<int>(m_lines.size())) return;
  const DiffLine& line = m_lines[static_cast<std::size_t>(row)];
  if (line.section.empty()) return;   // the header line or the unshown bytes: no page
  emit lineOpened(QString::fromStdString(line.section), QString::fromStdString(line.label));
}
