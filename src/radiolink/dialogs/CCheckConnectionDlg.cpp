/*
 * Runs the connection doctor and shows its findings in a four-column table with a one-line
 * summary. The constructor builds the widgets and starts a first run. runChecks runs runDoctor on
 * worker_ and posts the lines back with a queued call. showFindings then runs on the dialog's
 * thread: it joins the worker, fills the table and summary, and keeps the lines in lines_ for
 * Copy. checking_ stops a second run from starting and keeps the dialog open while the worker
 * runs. The destructor joins the worker.
 */
#include "CCheckConnectionDlg.h"
#include "ButtonTexts.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "CodeplugImage.h"
#include "MessageBox.h"

// Defined here so the Read, Write and Clone error boxes can label their button the same way.
const BiText kCheckConnectionButton{"Check Connection...", "检查连接..."};

namespace {
const BiText kTitle{"Check Connection", "检查连接"};
const BiText kChecking{"Checking the cable, the port and the radio...", "正在检查电缆、端口和对讲机..."};
const BiText kAllGood{"Every check passed.", "所有检查均已通过。"};
const BiText kSomeFailed{"Some checks failed: each row says how to mend it.", "有检查未通过：每一行都说明了解决方法。"};
const BiText kSomeWarned{"The connection works, with warnings.", "连接可用，但有警告。"};
const BiText kColumnResult{"Result", "结果"};
const BiText kColumnCheck{"Check", "检查项"};
const BiText kColumnFound{"Found", "发现"};
const BiText kColumnFix{"Fix", "解决方法"};
const BiText kCheckAgain{"Check &Again", "重新检查(&A)"};
const BiText kCopy{"&Copy", "复制(&C)"};
using ButtonTexts::kClose;

const BiText& statusText(CheckStatus status) {
  static const BiText kOk{"ok", "正常"}, kWarn{"warn", "警告"}, kFail{"fail", "失败"}, kSkip{"skip", "跳过"};
  switch (status) {
    case CheckStatus::Ok: return kOk;
    case CheckStatus::Warn: return kWarn;
    case CheckStatus::Fail: return kFail;
    case CheckStatus::Skip: return kSkip;
  }
  // Reached only for a status outside the four cases.
  return kSkip;
}

// The name of each check of the doctor, as the rows show it.
QString checkName(const std::string& check) {
  static const struct {
    const char* check;
    BiText name;
  } kNames[] = {
      {"cable", {"Cable", "编程电缆"}},
      {"access", {"Access rights", "访问权限"}},
      {"modemmanager", {"ModemManager", "ModemManager"}},
      {"brltty", {"brltty", "brltty"}},
      {"in-use", {"Port in use", "端口占用"}},
      {"line", {"Line settings", "串口参数"}},
      {"radio", {"Radio", "对讲机"}},
  };
  for (const auto& entry : kNames)
    if (check == entry.check) return shownText(entry.name);
  return QString::fromStdString(check);
}
}  // namespace

CCheckConnectionDlg::CCheckConnectionDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("CCheckConnectionDlg");
  setWindowTitle(shownText(kTitle));
  auto* layout = new QVBoxLayout(this);
  summary_ = new QLabel(this);
  summary_->setObjectName("summary");
  summary_->setWordWrap(true);
  layout->addWidget(summary_);
  table_ = new QTableWidget(0, 4, this);
  table_->setObjectName("findings");
  table_->setHorizontalHeaderLabels(
      {shownText(kColumnResult), shownText(kColumnCheck), shownText(kColumnFound), shownText(kColumnFix)});
  table_->setAccessibleName(shownText(kTitle));
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setWordWrap(true);
  table_->verticalHeader()->setVisible(false);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // Result and Check fit their contents, while Found and the last column share the spare width.
  table_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  table_->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
  layout->addWidget(table_, 1);

  auto* buttons = new QDialogButtonBox(this);
  again_ = buttons->addButton(shownText(kCheckAgain), QDialogButtonBox::ActionRole);
  again_->setObjectName("checkAgain");
  QPushButton* copy = buttons->addButton(shownText(kCopy), QDialogButtonBox::ActionRole);
  copy->setObjectName("copy");
  QPushButton* close = buttons->addButton(shownText(kClose), QDialogButtonBox::RejectRole);
  close->setObjectName("close");
  connect(again_, &QPushButton::clicked, this, &CCheckConnectionDlg::runChecks);
  connect(copy, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(findingsText()); });
  connect(buttons, &QDialogButtonBox::rejected, this, &CCheckConnectionDlg::reject);
  layout->addWidget(buttons);
  resize(900, 420);
  // Called last, because it uses again_, summary_ and table_.
  runChecks();
}

CCheckConnectionDlg::~CCheckConnectionDlg() {
  // The worker captures `this`, so it must end before the dialog's members go.
  if (worker_.joinable()) worker_.join();
}

void CCheckConnectionDlg::runChecks() {
  // A click while a run is in progress is ignored.
  if (checking_) return;
  // Assigning to a std::thread that is still joinable terminates the program, so the previous,
  // already finished worker is joined first.
  if (worker_.joinable()) worker_.join();
  checking_ = true;
  again_->setEnabled(false);
  summary_->setText(shownText(kChecking));
  table_->setRowCount(0);
  // Read once on the dialog's thread, so a whole run uses one language.
  const int language = LanguageFlag.load();
  worker_ = std::thread([this, language] {
    std::vector<CheckLine> lines = runDoctor(thisSystem(), std::nullopt, language);
    // Widgets are only touched on the dialog's thread: the lines are moved into a queued call, and
    // Qt drops that call if the dialog is already gone.
    QMetaObject::invokeMethod(this, [this, lines = std::move(lines)] { showFindings(lines); }, Qt::QueuedConnection);
  });
}

void CCheckConnectionDlg::showFindings(const std::vector<CheckLine>& lines) {
  // The worker's last act was posting this call, so the join returns at once.
  if (worker_.joinable()) worker_.join();
  checking_ = false;
  again_->setEnabled(true);
  // Kept so findingsText copies what the table shows.
  lines_ = lines;
  table_->setRowCount(static_cast<int>(lines.size()));
  for (int row = 0; row < static_cast<int>(lines.size()); ++row) {
    const CheckLine& line = lines[static_cast<std::size_t>(row)];
    const QString cells[] = {shownText(statusText(line.status)), checkName(line.check),
                             QString::fromStdString(line.found), QString::fromStdString(line.fix)};
    for (int column = 0; column < 4; ++column) {
      auto* item = new QTableWidgetItem(cells[column]);
      if (line.status == CheckStatus::Fail) item->setForeground(Qt::red);
      if (line.status == CheckStatus::Warn) item->setForeground(QColor(0xA0, 0x50, 0x00));
      table_->setItem(row, column, item);
    }
  }
  table_->resizeRowsToContents();
  const auto has = [&](CheckStatus status) {
    return std::any_of(lines.begin(), lines.end(), [status](const CheckLine& l) { return l.status == status; });
  };
  // Fail outranks Warn. One Warn row and one Fail row give kSomeFailed, and rows that are only Ok
  // or Skip give kAllGood.
  summary_->setText(shownText(has(CheckStatus::Fail) ? kSomeFailed : has(CheckStatus::Warn) ? kSomeWarned : kAllGood));
  table_->setFocus();
  // Focus and a selected first row let the keyboard move through the findings at once.
  if (table_->rowCount() > 0) table_->selectRow(0);
}

QString CCheckConnectionDlg::findingsText() const {
  QStringList text;
  for (const CheckLine& line : lines_) {
    QString row = shownText(statusText(line.status)) + QLatin1Char('\t') + checkName(line.check) +
                  QLatin1Char('\t') + QString::fromStdString(line.found);
    // The last column is added only when it has text, so a copied row has three or four
    // tab-separated fields.
    if (!line.fix.empty()) row += QLatin1Char('\t') + QString::fromStdString(line.fix);
    text << row;
  }
  // Ends with a newline; with no findings the text is a single "\n".
  return text.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// Closing waits for the checks: they end on their own within seconds.
void CCheckConnectionDlg::reject() {
  // Escape and Close do nothing while checking_ is set, so worker_ never outlives the dialog's
  // exec.
  if (!checking_) QDialog::reject();
}

void showCheckConnection(QWidget* parent) {
  // exec blocks until the dialog closes; the destructor then joins the worker.
  CCheckConnectionDlg dialog(parent);
  dialog.exec();
}
