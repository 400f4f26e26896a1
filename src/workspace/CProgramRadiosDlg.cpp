/*
 * Lets the user program every connected radio with one codeplug in a single run. refresh lists the
 * ports, and a worker thread asks each radio who it is before identified fills the table;
 * showPlanPreview then shows, without writing anything, the Radio ID each radio would get and
 * whether it is cloned or written. start and retryFailed build a FleetRequest from the dialog's
 * inputs and run programFleet on a worker thread, whose progress and hook calls are queued back to
 * the GUI thread to update rows and the overall bar. finished takes the radios back, shows the
 * summary and appends the log. While busy_ is set the inputs, tick boxes and closing are held, and
 * each worker is joined before the next one starts.
 */
#include "CProgramRadiosDlg.h"

#include "ButtonTexts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

#include "AccessibleNames.h"
#include "CProgressBar.h"
#include "CodeplugFile.h"
#include "DocumentCommands.h"
#include "FleetLog.h"
#include "FleetRequest.h"
#include "MessageBox.h"
#include "PortDiscovery.h"
#include "RadioMessages.h"
#include "SafeOutput.h"
#include "SystemSetup.h"

namespace {
// The dialog's texts.
const BiText kTitle{"Program Several Radios", "批量编程对讲机"};
// An ampersand marks the letter of the keyboard shortcut; nameFromLabelText and remove('&') strip
// it where a text becomes an accessible name.
const BiText kRadiosBox{"Co&nnected radios", "已连接的对讲机(&N)"};
// The headers are taken in column order, so their order must follow the column numbers used by
// showRows and setCell.
const BiText kColumns[] = {{"Port", "端口"},         {"Model", "型号"},           {"Serial Number", "序列号"},
                           {"Radio ID", "对讲机ID"}, {"New Radio ID", "新对讲机ID"}, {"Programmed by", "编程方式"},
                           {"Progress", "进度"},     {"Result", "结果"}};
const BiText kByClone{"Clone", "克隆"};
const BiText kByWrite{"Write (the codeplug's own radio)", "写入（写频数据所属的对讲机）"};
const BiText kLeftOut{"Left out", "不编程"};
const BiText kRefresh{"Find Radios &Again", "重新查找对讲机(&A)"};
const BiText kCodeplugBox{"Codeplug", "写频数据"};
const BiText kOpenCodeplug{"The &open codeplug: %1", "打开的写频数据(&O)：%1"};
const BiText kNoOpenCodeplug{"The &open codeplug (none is open)", "打开的写频数据(&O) (没有打开的)"};
const BiText kCodeplugFile{"A codeplug f&ile:", "写频文件(&I)："};
const BiText kBrowse{"Browse...", "浏览..."};
const BiText kPlanBox{"Radio IDs", "对讲机ID"};
const BiText kKeepOwn{"Each radio &keeps its own Radio ID (as Clone does)", "每台对讲机保留自己的对讲机ID (与克隆相同)(&K)"};
const BiText kCountUp{"Radio IDs &counting up from:", "对讲机ID 从此数开始递增(&C)："};
const BiText kFromFile{"Radio IDs from a &Radio ID file (Serial Number,Radio ID):",
                       "对讲机ID 取自对讲机ID 文件 (Serial Number,Radio ID)(&R)："};
const BiText kOptionsBox{"Options", "选项"};
const BiText kVerify{"&Verify after write", "写入后校验(&V)"};
const BiText kLog{"Write a programming &log to:", "将编程日志写入(&L)："};
const BiText kStart{"&Start", "开始(&S)"};
const BiText kRetry{"Re&try Failed", "重试失败的(&T)"};
using ButtonTexts::kClose;
const BiText kKeepsOwn{"(its own)", "(保留)"};
const BiText kAsking{"Asking the radios who they are...", "正在查询对讲机..."};
const BiText kFound{"%1 radio(s) found.", "找到 %1 台对讲机。"};
const BiText kNoRadios{"No programming cable found.", "没有找到编程电缆。"};
const BiText kProgramming{"Programming %1 radio(s)...", "正在编程 %1 台对讲机..."};
const BiText kSummary{"%1 of %2 radio(s) programmed; %3 failed.", "%2 台对讲机中 %1 台编程成功；%3 台失败。"};
const BiText kProgrammed{"Programmed", "编程完成"};
const BiText kFinishedCount{"%1 of %2 radio(s) finished", "%2 台对讲机中 %1 台已完成"};
const BiText kSameSerialRefused{"Radios report the same serial number; no radio was written.\r\n\r\n%1",
                                "有对讲机报告相同的序列号；没有写入任何对讲机。\r\n\r\n%1"};
const BiText kIdFileProblem{"%1: %2", "%1：%2"};
const BiText kNoCodeplug{"Choose the codeplug to program: the open one or a file.",
                         "请选择要编程的写频数据：打开的或文件。"};
const BiText kBadStart{"The first Radio ID must be 1 to 9999999.", "起始对讲机ID 必须为 1 到 9999999。"};
const BiText kNoIdFile{"Choose the Radio ID file.", "请选择对讲机ID 文件。"};
const BiText kIdFileUnreadable{"Cannot read the Radio ID file %1:\r\n%2", "无法读取对讲机ID 文件 %1：\r\n%2"};
const BiText kIdFileRefused{"The Radio ID file %1 is refused; no radio was written.\r\n\r\n%2",
                            "对讲机ID 文件 %1 被拒绝；没有写入任何对讲机。\r\n\r\n%2"};
const BiText kPlanRefused{"The Radio IDs do not fit the radios; no radio was written.\r\n\r\n%1",
                          "对讲机ID 与对讲机不符；没有写入任何对讲机。\r\n\r\n%1"};
const BiText kNoLogFile{"Choose the file of the programming log.", "请选择编程日志文件。"};
const BiText kLogNotWritten{"The programming log was not written:\r\n%1", "编程日志没有写入：\r\n%1"};
const char* const kCodeplugFilter = "Codeplug File(*.dpg)";
// The double semicolon separates two filters, so the user can also pick a file of any name.
const char* const kCsvFilter = "CSV (*.csv);;* (*)";

// Fills the %1 of a text shown in the current language.
QString shownArg(const BiText& text, const QString& value) { return shownText(text).arg(value); }
QString fromStd(const std::string& text) { return QString::fromStdString(text); }

// What the Result column says of a radio after a run.
QString resultText(const FleetRadio& radio) {
  // An error wins over a verify result, which wins over the plain Programmed; a radio that never
  // ran gets an empty cell.
  const int language = LanguageFlag.load();
  if (radio.error) return fromStd(fleetResultText(radio, language));
  if (radio.verify.status != VerifyStatus::NotRun) return fromStd(fleetVerifyText(radio, language));
  return radio.programmed ? shownText(kProgrammed) : QString();
}

// A radio counts as failed when it has an error, or when it was programmed but succeeded() says
// no.
bool failed(const FleetRadio& radio) { return radio.error || (radio.programmed && !radio.succeeded()); }

// The rows the list shows at most without scrolling when the dialog opens.
constexpr int kRowsShownAtOpen = 8;

// The item must already exist; setCell relies on showRows having created every cell of the row.
void setCell(QTableWidget* list, int row, int column, const QString& text, bool fault) {
  QTableWidgetItem* item = list->item(row, column);
  item->setText(text);
  item->setToolTip(text);   // a long text is cut in the column
  // A fault is shown in red; otherwise the palette's text colour replaces any earlier red.
  item->setForeground(fault ? QBrush(Qt::red) : list->palette().text());
}
}  // namespace

// A radio's progress from the worker thread, shown in its row.
class CProgramRadiosDlg::RowProgress final : public TransferProgress {
 public:
  RowProgress(CProgramRadiosDlg* dialog, int row) : dialog_(dialog), row_(row) {}
  // The operation name is not shown; only captions and percents reach the row.
  void SetOperation(const BiText&) override {}
  // Called from the worker thread, so the text is copied into a lambda queued onto the dialog's
  // thread instead of touching the table here.
  void SetCaption(const std::string& text) override {
    QMetaObject::invokeMethod(dialog_, [d = dialog_, r = row_, t = fromStd(text)] {
      if (QTableWidgetItem* item = d->list_->item(r, ColumnResult)) item->setText(t);
    }, Qt::QueuedConnection);
  }
  void SetPosition(int percent) override {
    QMetaObject::invokeMethod(dialog_, [d = dialog_, r = row_, percent] {
      const auto index = static_cast<std::size_t>(r);
      // Drops a percent for a row that no longer exists or whose radio already finished, so a late
      // update cannot move a finished row's bar or its share of the overall bar.
      if (index >= d->done_.size() || d->done_[index]) return;
      if (auto* bar = qobject_cast<QProgressBar*>(d->list_->cellWidget(r, ColumnProgress))) bar->setValue(percent);
      d->percents_[index] = percent;
      d->updateOverall();
    }, Qt::QueuedConnection);
  }

 private:
  CProgramRadiosDlg* dialog_;
  int row_;
};

// Builds the table, the three option boxes, the overall bar and the buttons, then calls refresh at
// once, so opening the dialog starts asking the radios.
CProgramRadiosDlg::CProgramRadiosDlg(QWidget* parent, const std::optional<ImageBytes>& openCodeplug,
                                     const QString& openTitle)
    : QDialog(parent), openCodeplug_(openCodeplug) {
  setObjectName("CProgramRadiosDlg");
  setWindowTitle(shownText(kTitle));
  auto* layout = new QVBoxLayout(this);

  auto* radiosBox = new QGroupBox(shownText(kRadiosBox), this);
  auto* radiosLayout = new QVBoxLayout(radiosBox);
  // ColumnResult is the last column, so the table gets one column per header.
  list_ = new QTableWidget(0, ColumnResult + 1, radiosBox);
  list_->setObjectName("radioList");
  QStringList headers;
  for (const BiText& column : kColumns) headers << shownText(column);
  list_->setHorizontalHeaderLabels(headers);
  list_->setAccessibleName(nameFromLabelText(shownText(kRadiosBox)));
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->verticalHeader()->setVisible(false);
  list_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // Every column fits its contents except Result, which takes the remaining width for long
  // messages.
  list_->horizontalHeader()->setSectionResizeMode(ColumnResult, QHeaderView::Stretch);
  list_->setMinimumHeight(150);
  list_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  radiosLayout->addWidget(list_, 1);
  refresh_ = new QPushButton(shownText(kRefresh), radiosBox);
  refresh_->setObjectName("refreshButton");
  auto* refreshRow = new QHBoxLayout;
  refreshRow->addWidget(refresh_);
  refreshRow->addStretch(1);
  radiosLayout->addLayout(refreshRow);
  layout->addWidget(radiosBox, 1);

  // useOpen_ must exist before buildCodeplugBox, which reparents it into its box; without an open
  // codeplug it says none is open.
  useOpen_ = new QRadioButton(openCodeplug_ ? shownArg(kOpenCodeplug, openTitle) : shownText(kNoOpenCodeplug));
  // Ticking a port's box includes or leaves out that radio; the change is ignored while busy, for
  // other columns, or when the state did not really change.
  connect(list_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    const auto row = static_cast<std::size_t>(item->row());
    if (item->column() != ColumnPort || row >= radios_.size() || busy_) return;
    const bool included = item->checkState() == Qt::Checked;
    if (radios_[row].included == included) return;
    radios_[row].included = included;
    showPlanPreview();
    // Refreshes Start and Retry for the new selection while keeping the status text as it is.
    setBusy(false, status_->text());
  });
  layout->addWidget(buildCodeplugBox());
  layout->addWidget(buildPlanBox());
  layout->addWidget(buildOptionsBox());

  overall_ = new QProgressBar(this);
  overall_->setObjectName("overallProgress");
  overall_->setRange(0, 100);
  overall_->setValue(0);
  layout->addWidget(overall_);
  status_ = new QLabel(this);
  status_->setObjectName("status");
  status_->setWordWrap(true);
  layout->addWidget(status_);

  auto* buttons = new QDialogButtonBox(this);
  start_ = buttons->addButton(shownText(kStart), QDialogButtonBox::ActionRole);
  start_->setObjectName("startButton");
  retry_ = buttons->addButton(shownText(kRetry), QDialogButtonBox::ActionRole);
  retry_->setObjectName("retryButton");
  retry_->setEnabled(false);
  // Close has RejectRole, so it reaches reject through the rejected signal, which refuses while a
  // run is busy.
  close_ = buttons->addButton(shownText(kClose), QDialogButtonBox::RejectRole);
  close_->setObjectName("closeButton");
  layout->addWidget(buttons);

  connect(refresh_, &QPushButton::clicked, this, &CProgramRadiosDlg::refresh);
  connect(start_, &QPushButton::clicked, this, &CProgramRadiosDlg::start);
  connect(retry_, &QPushButton::clicked, this, &CProgramRadiosDlg::retryFailed);
  connect(buttons, &QDialogButtonBox::rejected, this, &CProgramRadiosDlg::reject);
  resize(900, 640);
  refresh();
}

// A std::thread still joinable when destroyed ends the program, and the worker uses this, so the
// destructor waits for it.
CProgramRadiosDlg::~CProgramRadiosDlg() { joinWorker(); }

QWidget* CProgramRadiosDlg::buildCodeplugBox() {
  auto* box = new QGroupBox(shownText(kCodeplugBox), this);
  auto* grid = new QGridLayout(box);
  useOpen_->setParent(box);
  useOpen_->setObjectName("useOpenCodeplug");
  // The open-codeplug choice is disabled when none was passed in; the file choice is then checked
  // instead.
  useOpen_->setEnabled(openCodeplug_.has_value());
  useFile_ = new QRadioButton(shownText(kCodeplugFile), box);
  useFile_->setObjectName("useCodeplugFile");
  codeplugFile_ = new QLineEdit(box);
  codeplugFile_->setObjectName("codeplugFile");
  codeplugFile_->setAccessibleName(useFile_->text().remove(QLatin1Char('&')));
  auto* browse = new QPushButton(shownText(kBrowse), box);
  browse->setObjectName("browseCodeplug");
  grid->addWidget(useOpen_, 0, 0, 1, 3);
  grid->addWidget(useFile_, 1, 0);
  grid->addWidget(codeplugFile_, 1, 1);
  grid->addWidget(browse, 1, 2);
  grid->setColumnStretch(1, 1);
  (openCodeplug_ ? useOpen_ : useFile_)->setChecked(true);
  connect(browse, &QPushButton::clicked, this, [this] {
    // Only a chosen file selects the file choice; a cancelled browse leaves the choice as it was.
    if (!browseFor(codeplugFile_, false, kCodeplugFilter).isEmpty()) useFile_->setChecked(true);
  });
  connect(codeplugFile_, &QLineEdit::textEdited, this, [this] { useFile_->setChecked(true); });
  connect(codeplugFile_, &QLineEdit::editingFinished, this, &CProgramRadiosDlg::showPlanPreview);
  // Only useOpen_'s toggled is watched: the two buttons are exclusive, so switching to the file
  // also toggles useOpen_ off and redraws the preview.
  connect(useOpen_, &QRadioButton::toggled, this, &CProgramRadiosDlg::showPlanPreview);
  return box;
}

QWidget* CProgramRadiosDlg::buildPlanBox() {
  auto* box = new QGroupBox(shownText(kPlanBox), this);
  auto* grid = new QGridLayout(box);
  plan_ = new QButtonGroup(box);
  auto* keep = new QRadioButton(shownText(kKeepOwn), box);
  keep->setObjectName("planKeepOwn");
  auto* countUp = new QRadioButton(shownText(kCountUp), box);
  countUp->setObjectName("planCountUp");
  auto* fromFile = new QRadioButton(shownText(kFromFile), box);
  fromFile->setObjectName("planFromFile");
  // The button IDs are the RadioIdPlanKind values, so givenPlan can cast checkedId back to the
  // kind.
  plan_->addButton(keep, static_cast<int>(RadioIdPlanKind::KeepOwn));
  plan_->addButton(countUp, static_cast<int>(RadioIdPlanKind::CountUp));
  plan_->addButton(fromFile, static_cast<int>(RadioIdPlanKind::FromFile));
  // Keep-own is checked at build time and the group is exclusive, so one of the three kinds is
  // always checked.
  keep->setChecked(true);
  radioIdStart_ = new QLineEdit(box);
  radioIdStart_->setObjectName("radioIdStart");
  // A Radio ID has at most seven digits, matching the 1 to 9999999 range of kBadStart.
  radioIdStart_->setMaxLength(7);
  radioIdStart_->setAccessibleName(countUp->text().remove(QLatin1Char('&')));
  radioIdFile_ = new QLineEdit(box);
  radioIdFile_->setObjectName("radioIdFile");
  radioIdFile_->setAccessibleName(fromFile->text().remove(QLatin1Char('&')));
  auto* browse = new QPushButton(shownText(kBrowse), box);
  browse->setObjectName("browseRadioIdFile");
  grid->addWidget(keep, 0, 0, 1, 3);
  grid->addWidget(countUp, 1, 0);
  grid->addWidget(radioIdStart_, 1, 1);
  grid->addWidget(fromFile, 2, 0);
  grid->addWidget(radioIdFile_, 2, 1);
  grid->addWidget(browse, 2, 2);
  grid->setColumnStretch(1, 1);
  connect(browse, &QPushButton::clicked, this, [this, fromFile] {
    if (!browseFor(radioIdFile_, false, kCsvFilter).isEmpty()) fromFile->setChecked(true);
  });
  connect(radioIdStart_, &QLineEdit::textEdited, this, [countUp] { countUp->setChecked(true); });
  connect(radioIdFile_, &QLineEdit::textEdited, this, [fromFile] { fromFile->setChecked(true); });
  // idToggled fires for the button turned off and the one turned on; only the latter redraws, so
  // each switch previews once.
  connect(plan_, &QButtonGroup::idToggled, this, [this](int, bool on) {
    if (on) showPlanPreview();
  });
  // The start number is previewed as each key changes it; the file path is read only when editing
  // ends or a file is browsed.
  connect(radioIdStart_, &QLineEdit::textChanged, this, &CProgramRadiosDlg::showPlanPreview);
  connect(radioIdFile_, &QLineEdit::editingFinished, this, &CProgramRadiosDlg::showPlanPreview);
  return box;
}

QWidget* CProgramRadiosDlg::buildOptionsBox() {
  auto* box = new QGroupBox(shownText(kOptionsBox), this);
  auto* grid = new QGridLayout(box);
  verify_ = new QCheckBox(shownText(kVerify), box);
  verify_->setObjectName("verifyAfterWrite");
  // Starts from what verifyAfterWrite() returns.
  verify_->setChecked(verifyAfterWrite());
  writeLog_ = new QCheckBox(shownText(kLog), box);
  writeLog_->setObjectName("writeLog");
  logFile_ = new QLineEdit(box);
  logFile_->setObjectName("logFile");
  logFile_->setAccessibleName(writeLog_->text().remove(QLatin1Char('&')));
  auto* browse = new QPushButton(shownText(kBrowse), box);
  browse->setObjectName("browseLog");
  grid->addWidget(verify_, 0, 0, 1, 3);
  grid->addWidget(writeLog_, 1, 0);
  grid->addWidget(logFile_, 1, 1);
  grid->addWidget(browse, 1, 2);
  grid->setColumnStretch(1, 1);
  connect(browse, &QPushButton::clicked, this, [this] {
    if (!browseFor(logFile_, true, kCsvFilter).isEmpty()) writeLog_->setChecked(true);
  });
  connect(logFile_, &QLineEdit::textEdited, this, [this] { writeLog_->setChecked(true); });
  return box;
}

QString CProgramRadiosDlg::browseFor(QLineEdit* edit, bool save, const char* filter) {
  // Opens in the folder of the path already in the box.
  QFileDialog dialog(this, QString(), QFileInfo(edit->text()).absolutePath(), QString::fromLatin1(filter));
  dialog.setObjectName("FleetFileDialog");
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // An empty string means nothing was chosen; callers then leave their choice buttons alone.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  // The box always gets the absolute path of the chosen file.
  edit->setText(QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath());
  showPlanPreview();
  return edit->text();
}

// --- the radio list --------------------------------------------------------

void CProgramRadiosDlg::refresh() {
  // Refused while busy, so the list cannot change under a running pass.
  if (busy_) return;
  std::vector<SSerInfo> ports;
  EnumeratePorts(ports);
  std::vector<std::string> devices;
  for (const SSerInfo& info : ports) devices.push_back(info.devicePath);
  // The rows are shown before the radios answer, so the ports appear at once.
  radios_ = fleetOnDevices(devices);
  showRows();
  if (radios_.empty()) {
    status_->setText(shownText(kNoRadios));
    start_->setEnabled(false);
    return;
  }
  setBusy(true, shownText(kAsking));
  joinWorker();
  // The worker gets its own copy of the radios and hands the answered copy back through a queued
  // call, so radios_ is only changed on the GUI thread.
  worker_ = std::thread([this, radios = radios_]() mutable {
    identifyFleet(radios, {});
    QMetaObject::invokeMethod(this, [this, radios = std::move(radios)] { identified(radios); }, Qt::QueuedConnection);
  });
}

// Runs on the GUI thread as the worker's last queued step, so the join only waits for the thread
// to return.
void CProgramRadiosDlg::identified(std::vector<FleetRadio> radios) {
  joinWorker();
  radios_ = std::move(radios);
  showRows();
  setBusy(false, shownArg(kFound, QString::number(radios_.size())));
  showPlanPreview();
}

void CProgramRadiosDlg::showRows() {
  // Blocks itemChanged so setting the check states here does not count as the user ticking them.
  const QSignalBlocker quiet(list_);   // the tick boxes are set, not ticked
  list_->setRowCount(static_cast<int>(radios_.size()));
  // A new list resets the run bookkeeping to one idle entry per radio.
  running_.assign(radios_.size(), false);
  done_.assign(radios_.size(), false);
  percents_.assign(radios_.size(), 0);
  for (int row = 0; row < list_->rowCount(); ++row) {
    const FleetRadio& radio = radios_[static_cast<std::size_t>(row)];
    // A radio with no identity shows the fields of a default-made RadioIdentity.
    const RadioIdentity identity = radio.identity.value_or(RadioIdentity{});
    const QString cells[] = {fromStd(radio.device), fromStd(identity.model), fromStd(identity.serial),
                             fromStd(identity.radioId)};
    // cells is indexed by column number, so this relies on ColumnPort through ColumnRadioId being
    // numbered in the same order as cells.
    for (int column = ColumnPort; column <= ColumnRadioId; ++column)
      list_->setItem(row, column, new QTableWidgetItem(cells[column]));
    QTableWidgetItem* port = list_->item(row, ColumnPort);
    port->setFlags(port->flags() | Qt::ItemIsUserCheckable);
    port->setCheckState(radio.included ? Qt::Checked : Qt::Unchecked);
    // Fresh items for the other text columns clear the texts of the previous list.
    for (int column : {ColumnNewRadioId, ColumnTransfer, ColumnResult}) list_->setItem(row, column, new QTableWidgetItem);
    // A row that already has a bar keeps it and only has its value reset.
    auto* bar = qobject_cast<QProgressBar*>(list_->cellWidget(row, ColumnProgress));
    if (!bar) {
      bar = new QProgressBar(list_);
      bar->setRange(0, 100);
      bar->setObjectName(QStringLiteral("progress%1").arg(row));
      list_->setCellWidget(row, ColumnProgress, bar);
    }
    bar->setValue(radio.programmed ? 100 : 0);
    showResult(row, radio);
  }
  updateOverall();
  fitListToRows();
}

// The Result column of a radio: what its last run (or the question who it
// is) ended with.
void CProgramRadiosDlg::showResult(int row, const FleetRadio& radio) {
  const int language = LanguageFlag.load();
  const QString text = radio.error && !radio.identity ? fromStd(fleetResultText(radio, language)) : resultText(radio);
  setCell(list_, row, ColumnResult, text, failed(radio));
}

// The list is tall enough for every radio (up to kRowsShownAtOpen) when the
// dialog opens; it takes what the dialog grows by.
void CProgramRadiosDlg::fitListToRows() {
  // With 3 radios the list is made tall enough for 3 rows; with 20 it is made tall enough for 8
  // and scrolls. The larger of this and the present minimum is kept, so the height never shrinks.
  const int rows = std::min(list_->rowCount(), kRowsShownAtOpen);
  const int wanted = list_->horizontalHeader()->sizeHint().height() + 2 * list_->frameWidth() +
                     rows * list_->verticalHeader()->defaultSectionSize() +
                     list_->horizontalScrollBar()->sizeHint().height();
  list_->setMinimumHeight(std::max(wanted, list_->minimumHeight()));
}

std::optional<ImageBytes> CProgramRadiosDlg::previewCodeplug() const {
  // The open codeplug may be absent; a missing or unreadable file gives no codeplug, and the
  // preview then calls every identified radio Clone.
  if (useOpen_->isChecked()) return openCodeplug_;
  ImageBytes image{};
  const QString path = codeplugFile_->text().trimmed();
  // Unlike chosenCodeplug, the preview reads the file without showing any message.
  if (path.isEmpty() || readCodeplugFile(path.toStdString(), image) != FileStatus::Ok) return std::nullopt;
  return image;
}

// The plan as Start would make it: the New Radio ID column shows each
// radio's ID, or what keeps the plan from fitting it (a faulty or unreadable
// Radio ID file with its line and reason, a radio the file lacks, a start
// number out of range); Programmed by says Clone, or Write for the
// codeplug's own radio; the Result column of radios with one serial number
// says so. A radio that was programmed shows the ID it took.
void CProgramRadiosDlg::showPlanPreview() {
  // Skipped while busy so the rows a run is updating are not overwritten.
  if (busy_) return;
  const int language = LanguageFlag.load();
  const QSignalBlocker quiet(list_);
  // The plan is tried on a copy, so radioIdToGive is filled only in the preview and radios_ keeps
  // no planned IDs.
  std::vector<FleetRadio> preview = radios_;
  const RadioIdPlanGiven given = givenPlan();
  const RadioIdPlanReading reading = readRadioIdPlan(given);
  const RadioIdChoice& choice = reading.choice;
  const bool complete = reading.ok();
  QString planProblem;   // a fault of the plan as a whole
  switch (reading.fault) {
    case RadioIdPlanFault::BadStart:
      planProblem = shownText(kBadStart);
      break;
    case RadioIdPlanFault::FileUnreadable:
      planProblem = shownText(kIdFileProblem).arg(fromStd(given.filePath), fromStd(reading.problem.reason(language)));
      break;
    case RadioIdPlanFault::FileRefused:
      planProblem = shownText(kIdFileProblem).arg(QFileInfo(fromStd(given.filePath)).fileName(),
                                                  fromStd(choice.file.error.in(language)));
      break;
    // NoStart, NoFile and None fall here and leave planProblem empty.
    default:   // a plan not given yet says nothing
      break;
  }
  std::vector<BiString> perRadio;
  BiString refused;
  // The plan is only tried when the reading is complete, so a plan-wide fault above is not joined
  // by per-radio faults.
  if (complete) refused = planFleetRadioIds(preview, choice, &perRadio);
  // A refusal becomes a plan-wide fault only when no radio has its own reason; when some do, each
  // row shows its own instead.
  if (planProblem.isEmpty() && !refused.empty() && perRadio.end() == std::find_if(perRadio.begin(), perRadio.end(),
                                                                                   [](const BiString& b) { return !b.empty(); }))
    planProblem = fromStd(refused.in(language));

  const std::optional<ImageBytes> codeplug = previewCodeplug();
  std::vector<bool> shared(radios_.size(), false);
  // Marks every radio whose serial number another radio also reports.
  for (const std::vector<std::size_t>& group : radiosSharingSerials(radios_))
    for (std::size_t i : group) shared[i] = true;
  const QString sameSerial = fromStd(sameSerialText(radios_).in(language));

  for (int row = 0; row < list_->rowCount() && row < static_cast<int>(preview.size()); ++row) {
    const auto i = static_cast<std::size_t>(row);
    const FleetRadio& radio = radios_[i];
    QString id;
    bool fault = false;
    // The first matching case wins: a left-out radio shows nothing, a programmed one the ID it
    // took, then a plan-wide fault, this radio's own fault, (its own) for KeepOwn, and last the
    // planned ID.
    if (!radio.included) {
    } else if (radio.programmed) {
      id = fromStd(radio.radioIdAfter);
    } else if (!planProblem.isEmpty()) {
      id = planProblem;
      fault = true;
    } else if (i < perRadio.size() && !perRadio[i].empty()) {
      id = fromStd(perRadio[i].in(language));
      fault = true;
    } else if (choice.kind == RadioIdPlanKind::KeepOwn) {
      id = shownText(kKeepsOwn);
    } else if (complete && preview[i].radioIdToGive) {
      id = fromStd(*preview[i].radioIdToGive);
    }
    setCell(list_, row, ColumnNewRadioId, id, fault);

    QString by;
    if (!radio.included) by = shownText(kLeftOut);
    else if (radio.identity) by = shownText(codeplug && isCodeplugsOwnRadio(radio, *codeplug) ? kByWrite : kByClone);
    setCell(list_, row, ColumnTransfer, by, false);

    // A shared serial is shown as a fault only before the radio has run or failed; after that its
    // own result shows.
    if (shared[i] && !radio.programmed && !radio.error) setCell(list_, row, ColumnResult, sameSerial, true);
    else showResult(row, radio);
  }
}

// Applies busy_ to every control: Refresh, Start, Close, Retry, the tick boxes and each group box
// except the radio list's, which stays usable so the table can still be read and scrolled.
void CProgramRadiosDlg::setBusy(bool busy, const QString& status) {
  busy_ = busy;
  status_->setText(status);
  for (QWidget* widget : std::initializer_list<QWidget*>{refresh_, start_, close_})
    widget->setEnabled(!busy && (widget != start_ || !radios_.empty()));
  const bool anyIncluded = std::any_of(radios_.begin(), radios_.end(), [](const FleetRadio& r) { return r.included; });
  // Start needs at least one included radio; Retry needs an included radio that failed.
  start_->setEnabled(!busy && anyIncluded);
  retry_->setEnabled(!busy && std::any_of(radios_.begin(), radios_.end(),
                                          [](const FleetRadio& r) { return r.included && failed(r); }));
  {
    const QSignalBlocker quiet(list_);
    for (int row = 0; row < list_->rowCount(); ++row)
      if (QTableWidgetItem* port = list_->item(row, ColumnPort))
        port->setFlags(busy ? port->flags() & ~Qt::ItemIsUserCheckable : port->flags() | Qt::ItemIsUserCheckable);
  }
  for (QGroupBox* box : findChildren<QGroupBox*>())
    if (box != list_->parentWidget()) box->setEnabled(!busy);
  // Start becomes the default button, so Enter starts again once idle.
  if (!busy) start_->setDefault(true);
}

// The overall bar counts the radios of the present run that have finished,
// a running radio by its own share.
void CProgramRadiosDlg::updateOverall() {
  // Three radios run, one done and two at 40 and 70 percent: sum is 100 + 40 + 70 = 210, the bar
  // shows 210 / 3 = 70 and reads 1 of 3 radio(s) finished.
  int total = 0, finished = 0, sum = 0;
  for (std::size_t i = 0; i < running_.size(); ++i) {
    if (!running_[i]) continue;
    ++total;
    finished += done_[i] ? 1 : 0;
    sum += done_[i] ? 100 : percents_[i];
  }
  // With no run, the bar falls back to a plain percent.
  if (total == 0) {
    overall_->setValue(0);
    overall_->setFormat(QStringLiteral("%p%"));
    return;
  }
  overall_->setValue(sum / total);
  overall_->setFormat(shownText(kFinishedCount).arg(finished).arg(total));
}

// --- the inputs of Start ---------------------------------------------------

std::optional<ImageBytes> CProgramRadiosDlg::chosenCodeplug() {
  if (useOpen_->isChecked() && openCodeplug_) return openCodeplug_;
  // Neither a usable open codeplug nor a file path is given, so the user is told to pick one.
  if (!useFile_->isChecked() || codeplugFile_->text().trimmed().isEmpty()) {
    showMessage(this, kNoCodeplug, QMessageBox::Warning);
    return std::nullopt;
  }
  // The trimmed path is checked as Open would check it from the command line; an empty result ends
  // Start.
  return checkCodeplugForOpen(this, codeplugFile_->text().trimmed(), OpenVariant::CommandLine);
}

RadioIdPlanGiven CProgramRadiosDlg::givenPlan() const {
  RadioIdPlanGiven plan;
  plan.kind = static_cast<RadioIdPlanKind>(plan_->checkedId());
  plan.start = radioIdStart_->text().trimmed().toStdString();
  plan.filePath = radioIdFile_->text().trimmed().toStdString();
  return plan;
}

// Turns the reading's fault into a message and puts the focus on the field to fix; only None lets
// Start go on. NoStart, which the preview leaves silent, is reported here.
bool CProgramRadiosDlg::acceptPlan(const RadioIdPlanReading& reading) {
  const int language = LanguageFlag.load();
  const QString path = radioIdFile_->text().trimmed();
  switch (reading.fault) {
    case RadioIdPlanFault::None:
      return true;
    case RadioIdPlanFault::NoStart:
    case RadioIdPlanFault::BadStart:
      showMessage(this, kBadStart, QMessageBox::Warning);
      radioIdStart_->setFocus();
      return false;
    case RadioIdPlanFault::NoFile:
      showMessage(this, kNoIdFile, QMessageBox::Warning);
      radioIdFile_->setFocus();
      return false;
    case RadioIdPlanFault::FileUnreadable:
      showMessage(this, shownText(kIdFileUnreadable).arg(path, fromStd(reading.problem.reason(language))),
                  QMessageBox::Critical);
      return false;
    case RadioIdPlanFault::FileRefused:
      showMessage(this, shownText(kIdFileRefused).arg(path, fromStd(reading.choice.file.error.in(language))),
                  QMessageBox::Critical);
      return false;
  }
  // A fault value the switch does not name also stops Start.
  return false;
}

// Without the log option nothing is checked; with it, the path must be given and checkFleetLog
// must accept it before any radio is written, so a bad log path stops the run up front.
bool CProgramRadiosDlg::acceptLog(FleetRequest& request) {
  if (!writeLog_->isChecked()) return true;
  const QString path = logFile_->text().trimmed();
  if (path.isEmpty()) {
    showMessage(this, kNoLogFile, QMessageBox::Warning);
    logFile_->setFocus();
    return false;
  }
  request.logPath = path.toStdString();
  const WriteResult checked = checkFleetLog(request.logPath, request.inputs());
  if (checked) return true;
  showMessage(this, shownText(kLogNotWritten).arg(fromStd(checked.message(LanguageFlag.load()))), QMessageBox::Critical);
  return false;
}

// Gathers and checks the inputs in order, codeplug, plan, then log, stopping at the first that
// fails.
std::optional<FleetRequest> CProgramRadiosDlg::chosenRequest() {
  FleetRequest request;
  const std::optional<ImageBytes> image = chosenCodeplug();
  if (!image) return std::nullopt;
  request.codeplug = *image;
  // codeplugPath is set only when the codeplug came from a file.
  if (useFile_->isChecked()) request.codeplugPath = codeplugFile_->text().trimmed().toStdString();
  request.plan = givenPlan();
  const RadioIdPlanReading reading = readRadioIdPlan(request.plan);
  if (!acceptPlan(reading)) return std::nullopt;
  request.radioIds = reading.choice;
  if (!acceptLog(request)) return std::nullopt;
  // The request takes a copy of radios_, inclusion ticks included.
  request.radios = radios_;
  request.verify = verify_->isChecked();
  stampForSending(request);
  return request;
}

// --- programming -----------------------------------------------------------

void CProgramRadiosDlg::start() { run({}); }

// Selects each included radio that failed; run then programs only those. The empty selection that
// Start passes means every included radio.
void CProgramRadiosDlg::retryFailed() {
  FleetSelection selected;
  for (const FleetRadio& radio : radios_) selected.push_back(radio.included && failed(radio));
  run(selected);
}

void CProgramRadiosDlg::run(const FleetSelection& selected) {
  // Nothing happens while busy or when no radio is ticked.
  if (busy_ || std::none_of(radios_.begin(), radios_.end(), [](const FleetRadio& r) { return r.included; })) return;
  std::optional<FleetRequest> request = chosenRequest();
  if (!request) return;

  // One RowProgress per row, even for rows that do not run, so hooks.progress can be indexed by
  // the radio's position; progress_ owns them until the next run.
  progress_.clear();
  FleetHooks hooks;
  int count = 0;
  for (int row = 0; row < static_cast<int>(radios_.size()); ++row) {
    const auto i = static_cast<std::size_t>(row);
    // Example: with radios 0 and 2 failed and selected, only rows 0 and 2 run; the others keep
    // their results and take no share of the overall bar.
    const bool runs = radios_[i].included && (selected.empty() || selected[i]);
    progress_.push_back(std::make_unique<RowProgress>(this, row));
    hooks.progress.push_back(progress_.back().get());
    running_[i] = runs;
    done_[i] = false;
    if (!runs) continue;
    ++count;
    percents_[i] = 0;
    if (auto* bar = qobject_cast<QProgressBar*>(list_->cellWidget(row, ColumnProgress))) bar->setValue(0);
    setCell(list_, row, ColumnResult, QString(), false);
  }
  updateOverall();
  // A temporary RowProgress is enough here, since SetCaption only queues a copy of the text to the
  // dialog's thread.
  hooks.onMessage = [this](std::size_t radio, const std::string& text) {
    RowProgress(this, static_cast<int>(radio)).SetCaption(messageOnOneLine(text.c_str()));
  };
  // The radio's state is copied into the queued lambda, so the worker may change its own copy
  // afterwards.
  hooks.onFinished = [this](std::size_t radio, const FleetRadio& state) {
    QMetaObject::invokeMethod(this, [this, radio, state] { radioFinished(radio, state); }, Qt::QueuedConnection);
  };
  setBusy(true, shownArg(kProgramming, QString::number(count)));
  joinWorker();
  // stop_ is cleared before the worker sees it; closeEvent sets it to ask for a stop.
  stop_ = false;
  hooks.stop = &stop_;
  // The request is moved into the thread, and its radios, as programFleet left them, are moved
  // back in the queued call to finished.
  worker_ = std::thread([this, request = std::move(*request), hooks, selected]() mutable {
    const FleetRefusal refused = programFleet(request, hooks, selected);
    QMetaObject::invokeMethod(this, [this, radios = std::move(request.radios), refused, selected,
                                     log = request.logPath] { finished(radios, refused, selected, log); },
                              Qt::QueuedConnection);
  });
}

// One radio's part of the run ended: its row shows the result at once.
void CProgramRadiosDlg::radioFinished(std::size_t index, const FleetRadio& radio) {
  // Ignores an index beyond the present list.
  if (index >= done_.size()) return;
  done_[index] = true;
  const int row = static_cast<int>(index);
  // The bar is set to 100 only for a radio that was programmed; a failed one keeps its last
  // percent.
  if (radio.programmed)
    if (auto* bar = qobject_cast<QProgressBar*>(list_->cellWidget(row, ColumnProgress))) bar->setValue(100);
  showResult(row, radio);
  updateOverall();
}

void CProgramRadiosDlg::finished(std::vector<FleetRadio> radios, const FleetRefusal& refused,
                                 const FleetSelection& selected, const std::string& log) {
  joinWorker();
  const int language = LanguageFlag.load();
  // Nothing was written, so the planned IDs are cleared and the rows shown as the radios described
  // themselves.
  if (refused.refused()) {
    // Nothing was written; what the radios said of themselves stands.
    radios_ = std::move(radios);
    for (FleetRadio& radio : radios_) radio.radioIdToGive.reset();
    showRows();
    setBusy(false, QString());
    showPlanPreview();
    const BiText& heading = refused.kind == FleetRefusal::Kind::SameSerial ? kSameSerialRefused : kPlanRefused;
    showMessage(this, shownText(heading).arg(fromStd(refused.text.in(language))), QMessageBox::Critical);
    return;
  }
  radios_ = std::move(radios);
  std::vector<FleetRadio> ran;
  for (std::size_t i = 0; i < radios_.size(); ++i)
    if (radios_[i].included && (selected.empty() || selected[i])) ran.push_back(radios_[i]);
  // showRows resets running_ and done_, so the run's set is saved and restored, and every running
  // radio is then marked done; with 3 radios run the bar reads 100 percent and 3 of 3 radio(s)
  // finished.
  const std::vector<bool> running = running_;
  showRows();
  running_ = running;
  for (std::size_t i = 0; i < running_.size(); ++i) done_[i] = running_[i];
  updateOverall();
  // Only radios that ran are counted: 5 ran and 4 succeeded gives 4 of 5 radio(s) programmed; 1
  // failed.
  const long good = std::count_if(ran.begin(), ran.end(), [](const FleetRadio& r) { return r.succeeded(); });
  setBusy(false, shownText(kSummary).arg(good).arg(ran.size()).arg(static_cast<long>(ran.size()) - good));
  showPlanPreview();
  // The log gets only the radios of this run, after the summary is shown.
  if (!log.empty()) {
    const WriteResult written = appendFleetLog(log, ran, language);
    if (!written)
      showMessage(this, shownText(kLogNotWritten).arg(fromStd(written.message(language))), QMessageBox::Critical);
  }
}

void CProgramRadiosDlg::joinWorker() {
  if (worker_.joinable()) worker_.join();
}

// Escape does not end a run; the window's close stops it (closeEvent).
void CProgramRadiosDlg::reject() {
  // While busy, Escape and Close do nothing.
  if (!busy_) QDialog::reject();
}

// While busy the window stays open; the first close asks the worker to stop through stop_, and the
// exchange keeps later closes from setting the status again.
void CProgramRadiosDlg::closeEvent(QCloseEvent* event) {
  if (!busy_) return QDialog::closeEvent(event);
  event->ignore();
  if (!stop_.exchange(true)) status_->setText(shownText(kStopping));
}
