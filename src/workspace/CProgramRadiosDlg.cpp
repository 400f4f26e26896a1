#include "CProgramRadiosDlg.h"
#include "ButtonTexts.h"

#include <QButtonGroup>
#include <QCheckBox>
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
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

#include "DocumentCommands.h"
#include "FleetLog.h"
#include "InputFile.h"
#include "LastProgrammed.h"
#include "MessageBox.h"
#include "PortDiscovery.h"
#include "RadioIdPlan.h"
#include "RadioMessages.h"
#include "SafeOutput.h"
#include "SystemSetup.h"

namespace {
// The dialog's texts.
const BiText kTitle{"Program Several Radios", "批量编程对讲机"};
const BiText kRadiosBox{"Connected radios", "已连接的对讲机"};
const BiText kColumns[] = {{"Port", "端口"},          {"Model", "型号"},           {"Serial Number", "序列号"},
                           {"Radio ID", "对讲机ID"},  {"New Radio ID", "新对讲机ID"}, {"Progress", "进度"},
                           {"Result", "结果"}};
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
const char* const kCsvFilter = "CSV (*.csv);;* (*)";

QString shownArg(const BiText& text, const QString& value) { return shownText(text).arg(value); }
QString fromStd(const std::string& text) { return QString::fromStdString(text); }

// What the Result column says of a radio after a run.
QString resultText(const FleetRadio& radio) {
  const int language = LanguageFlag.load();
  if (radio.error) return fromStd(fleetResultText(radio, language));
  if (radio.verify.status != VerifyStatus::NotRun) return fromStd(fleetVerifyText(radio, language));
  return radio.programmed ? shownText(kProgrammed) : QString();
}

bool failed(const FleetRadio& radio) { return radio.error || (radio.programmed && !radio.succeeded()); }
}  // namespace

// A radio's progress from the worker thread, shown in its row.
class CProgramRadiosDlg::RowProgress final : public TransferProgress {
 public:
  RowProgress(CProgramRadiosDlg* dialog, int row) : dialog_(dialog), row_(row) {}
  void SetOperation(const BiText&) override {}
  void SetCaption(const std::string& text) override {
    QMetaObject::invokeMethod(dialog_, [d = dialog_, r = row_, t = fromStd(text)] {
      if (QTableWidgetItem* item = d->list_->item(r, ColumnResult)) item->setText(t);
    }, Qt::QueuedConnection);
  }
  void SetPosition(int percent) override {
    QMetaObject::invokeMethod(dialog_, [d = dialog_, r = row_, percent] {
      if (auto* bar = qobject_cast<QProgressBar*>(d->list_->cellWidget(r, ColumnProgress))) bar->setValue(percent);
      d->percents_[static_cast<std::size_t>(r)] = percent;
      d->updateOverall();
    }, Qt::QueuedConnection);
  }

 private:
  CProgramRadiosDlg* dialog_;
  int row_;
};

CProgramRadiosDlg::CProgramRadiosDlg(QWidget* parent, const std::optional<ImageBytes>& openCodeplug,
                                     const QString& openTitle)
    : QDialog(parent), openCodeplug_(openCodeplug) {
  setObjectName("CProgramRadiosDlg");
  setWindowTitle(shownText(kTitle));
  auto* layout = new QVBoxLayout(this);

  auto* radiosBox = new QGroupBox(shownText(kRadiosBox), this);
  auto* radiosLayout = new QVBoxLayout(radiosBox);
  list_ = new QTableWidget(0, ColumnResult + 1, radiosBox);
  list_->setObjectName("radioList");
  QStringList headers;
  for (const BiText& column : kColumns) headers << shownText(column);
  list_->setHorizontalHeaderLabels(headers);
  list_->setAccessibleName(shownText(kRadiosBox));
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->verticalHeader()->setVisible(false);
  list_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  list_->horizontalHeader()->setSectionResizeMode(ColumnResult, QHeaderView::Stretch);
  list_->setMinimumHeight(150);
  radiosLayout->addWidget(list_);
  refresh_ = new QPushButton(shownText(kRefresh), radiosBox);
  refresh_->setObjectName("refreshButton");
  auto* refreshRow = new QHBoxLayout;
  refreshRow->addWidget(refresh_);
  refreshRow->addStretch(1);
  radiosLayout->addLayout(refreshRow);
  layout->addWidget(radiosBox, 1);

  useOpen_ = new QRadioButton(openCodeplug_ ? shownArg(kOpenCodeplug, openTitle) : shownText(kNoOpenCodeplug));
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

CProgramRadiosDlg::~CProgramRadiosDlg() { joinWorker(); }

QWidget* CProgramRadiosDlg::buildCodeplugBox() {
  auto* box = new QGroupBox(shownText(kCodeplugBox), this);
  auto* grid = new QGridLayout(box);
  useOpen_->setParent(box);
  useOpen_->setObjectName("useOpenCodeplug");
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
    if (!browseFor(codeplugFile_, false, kCodeplugFilter).isEmpty()) useFile_->setChecked(true);
  });
  connect(codeplugFile_, &QLineEdit::textEdited, this, [this] { useFile_->setChecked(true); });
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
  plan_->addButton(keep, static_cast<int>(RadioIdPlanKind::KeepOwn));
  plan_->addButton(countUp, static_cast<int>(RadioIdPlanKind::CountUp));
  plan_->addButton(fromFile, static_cast<int>(RadioIdPlanKind::FromFile));
  keep->setChecked(true);
  radioIdStart_ = new QLineEdit(box);
  radioIdStart_->setObjectName("radioIdStart");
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
  connect(plan_, &QButtonGroup::idToggled, this, [this](int, bool on) {
    if (on) showPlanPreview();
  });
  connect(radioIdStart_, &QLineEdit::textChanged, this, &CProgramRadiosDlg::showPlanPreview);
  connect(radioIdFile_, &QLineEdit::editingFinished, this, &CProgramRadiosDlg::showPlanPreview);
  return box;
}

QWidget* CProgramRadiosDlg::buildOptionsBox() {
  auto* box = new QGroupBox(shownText(kOptionsBox), this);
  auto* grid = new QGridLayout(box);
  verify_ = new QCheckBox(shownText(kVerify), box);
  verify_->setObjectName("verifyAfterWrite");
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
  QFileDialog dialog(this, QString(), QFileInfo(edit->text()).absolutePath(), QString::fromLatin1(filter));
  dialog.setObjectName("FleetFileDialog");
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  edit->setText(QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath());
  showPlanPreview();
  return edit->text();
}

// --- the radio list --------------------------------------------------------

void CProgramRadiosDlg::refresh() {
  if (busy_) return;
  std::vector<SSerInfo> ports;
  EnumeratePorts(ports);
  std::vector<std::string> devices;
  for (const SSerInfo& info : ports) devices.push_back(info.devicePath);
  radios_ = fleetOnDevices(devices);
  showRows();
  if (radios_.empty()) {
    status_->setText(shownText(kNoRadios));
    start_->setEnabled(false);
    return;
  }
  setBusy(true, shownText(kAsking));
  joinWorker();
  worker_ = std::thread([this, radios = radios_]() mutable {
    identifyFleet(radios, {});
    QMetaObject::invokeMethod(this, [this, radios = std::move(radios)] { identified(radios); }, Qt::QueuedConnection);
  });
}

void CProgramRadiosDlg::identified(std::vector<FleetRadio> radios) {
  joinWorker();
  radios_ = std::move(radios);
  showRows();
  showPlanPreview();
  setBusy(false, shownArg(kFound, QString::number(radios_.size())));
}

void CProgramRadiosDlg::showRows() {
  list_->setRowCount(static_cast<int>(radios_.size()));
  percents_.assign(radios_.size(), 0);
  for (int row = 0; row < list_->rowCount(); ++row) {
    const FleetRadio& radio = radios_[static_cast<std::size_t>(row)];
    const RadioIdentity identity = radio.identity.value_or(RadioIdentity{});
    const QString cells[] = {fromStd(radio.device), fromStd(identity.model), fromStd(identity.serial),
                             fromStd(identity.radioId)};
    for (int column = ColumnPort; column <= ColumnRadioId; ++column)
      list_->setItem(row, column, new QTableWidgetItem(cells[column]));
    list_->setItem(row, ColumnNewRadioId, new QTableWidgetItem);
    auto* result = new QTableWidgetItem(radio.error && !radio.identity ? fromStd(fleetResultText(radio, LanguageFlag.load()))
                                                                        : resultText(radio));
    if (failed(radio)) result->setForeground(Qt::red);
    result->setToolTip(result->text());   // a long message is cut in the column
    list_->setItem(row, ColumnResult, result);
    auto* bar = qobject_cast<QProgressBar*>(list_->cellWidget(row, ColumnProgress));
    if (!bar) {
      bar = new QProgressBar(list_);
      bar->setRange(0, 100);
      bar->setObjectName(QStringLiteral("progress%1").arg(row));
      list_->setCellWidget(row, ColumnProgress, bar);
    }
    bar->setValue(radio.programmed ? 100 : 0);
    percents_[static_cast<std::size_t>(row)] = bar->value();
  }
  updateOverall();
}

// The New Radio ID column as the plan would give the IDs now (empty while
// the plan's inputs are not complete).
void CProgramRadiosDlg::showPlanPreview() {
  if (busy_) return;
  std::vector<FleetRadio> preview = radios_;
  RadioIdChoice choice;
  choice.kind = static_cast<RadioIdPlanKind>(plan_->checkedId());
  bool complete = true;
  if (choice.kind == RadioIdPlanKind::CountUp) {
    const std::optional<std::string> start = normalRadioId(radioIdStart_->text().trimmed().toStdString());
    complete = start.has_value();
    choice.start = start.value_or(std::string());
  } else if (choice.kind == RadioIdPlanKind::FromFile) {
    std::string text;
    complete = !radioIdFile_->text().isEmpty() && readInputFile(radioIdFile_->text().toStdString(), text).none();
    choice.file = readRadioIdFile(text);
    complete = complete && choice.file.ok();
  }
  const bool planned = complete && planFleetRadioIds(preview, choice).empty();
  for (int row = 0; row < list_->rowCount() && row < static_cast<int>(preview.size()); ++row) {
    const std::optional<std::string>& id = preview[static_cast<std::size_t>(row)].radioIdToGive;
    QString text;
    if (choice.kind == RadioIdPlanKind::KeepOwn) text = shownText(kKeepsOwn);
    else if (planned && id) text = fromStd(*id);
    list_->item(row, ColumnNewRadioId)->setText(text);
  }
}

void CProgramRadiosDlg::setBusy(bool busy, const QString& status) {
  busy_ = busy;
  status_->setText(status);
  for (QWidget* widget : std::initializer_list<QWidget*>{refresh_, start_, close_})
    widget->setEnabled(!busy && (widget != start_ || !radios_.empty()));
  retry_->setEnabled(!busy && std::any_of(radios_.begin(), radios_.end(), failed));
  for (QGroupBox* box : findChildren<QGroupBox*>())
    if (box->title() != shownText(kRadiosBox)) box->setEnabled(!busy);
  if (!busy) start_->setDefault(true);
}

void CProgramRadiosDlg::updateOverall() {
  if (percents_.empty()) {
    overall_->setValue(0);
    return;
  }
  overall_->setValue(std::accumulate(percents_.begin(), percents_.end(), 0) / static_cast<int>(percents_.size()));
}

// --- the inputs of Start ---------------------------------------------------

std::optional<ImageBytes> CProgramRadiosDlg::chosenCodeplug() {
  if (useOpen_->isChecked() && openCodeplug_) return openCodeplug_;
  if (!useFile_->isChecked() || codeplugFile_->text().trimmed().isEmpty()) {
    showMessage(this, kNoCodeplug, QMessageBox::Warning);
    return std::nullopt;
  }
  return checkCodeplugForOpen(this, codeplugFile_->text().trimmed(), OpenVariant::CommandLine);
}

std::optional<RadioIdChoice> CProgramRadiosDlg::chosenPlan() {
  RadioIdChoice choice;
  choice.kind = static_cast<RadioIdPlanKind>(plan_->checkedId());
  if (choice.kind == RadioIdPlanKind::CountUp) {
    const std::optional<std::string> start = normalRadioId(radioIdStart_->text().trimmed().toStdString());
    if (!start) {
      showMessage(this, kBadStart, QMessageBox::Warning);
      radioIdStart_->setFocus();
      return std::nullopt;
    }
    choice.start = *start;
  } else if (choice.kind == RadioIdPlanKind::FromFile) {
    const QString path = radioIdFile_->text().trimmed();
    if (path.isEmpty()) {
      showMessage(this, kNoIdFile, QMessageBox::Warning);
      radioIdFile_->setFocus();
      return std::nullopt;
    }
    std::string text;
    const InputProblem problem = readInputFile(path.toStdString(), text);
    if (!problem.none()) {
      showMessage(this, shownText(kIdFileUnreadable).arg(path, fromStd(problem.reason(LanguageFlag.load()))),
                  QMessageBox::Critical);
      return std::nullopt;
    }
    choice.file = readRadioIdFile(text);
    if (!choice.file.ok()) {
      showMessage(this, shownText(kIdFileRefused).arg(path, fromStd(choice.file.error.in(LanguageFlag.load()))),
                  QMessageBox::Critical);
      return std::nullopt;
    }
  }
  return choice;
}

std::optional<QString> CProgramRadiosDlg::chosenLog() {
  if (!writeLog_->isChecked()) return QString();
  const QString path = logFile_->text().trimmed();
  if (path.isEmpty()) {
    showMessage(this, kNoLogFile, QMessageBox::Warning);
    logFile_->setFocus();
    return std::nullopt;
  }
  std::vector<std::string> inputs{radioIdFile_->text().trimmed().toStdString()};
  if (useFile_->isChecked()) inputs.push_back(codeplugFile_->text().trimmed().toStdString());
  const WriteResult checked = checkFleetLog(path.toStdString(), inputs);
  if (checked) return path;
  showMessage(this, shownText(kLogNotWritten).arg(fromStd(checked.message(LanguageFlag.load()))), QMessageBox::Critical);
  return std::nullopt;
}

// --- programming -----------------------------------------------------------

void CProgramRadiosDlg::start() { run({}); }

void CProgramRadiosDlg::retryFailed() {
  FleetSelection selected;
  for (const FleetRadio& radio : radios_) selected.push_back(failed(radio));
  run(selected);
}

void CProgramRadiosDlg::run(const FleetSelection& selected) {
  if (busy_ || radios_.empty()) return;
  std::optional<ImageBytes> image = chosenCodeplug();
  if (!image) return;
  const std::optional<RadioIdChoice> plan = image ? chosenPlan() : std::nullopt;
  if (!plan) return;
  const std::optional<QString> log = chosenLog();
  if (!log) return;
  StampLastProgrammedNow(*image);
  const bool verify = verify_->isChecked();

  progress_.clear();
  FleetHooks hooks;
  int count = 0;
  for (int row = 0; row < static_cast<int>(radios_.size()); ++row) {
    const bool runs = selected.empty() || selected[static_cast<std::size_t>(row)];
    progress_.push_back(std::make_unique<RowProgress>(this, row));
    hooks.progress.push_back(progress_.back().get());
    if (!runs) continue;
    ++count;
    percents_[static_cast<std::size_t>(row)] = 0;
    if (auto* bar = qobject_cast<QProgressBar*>(list_->cellWidget(row, ColumnProgress))) bar->setValue(0);
    list_->item(row, ColumnResult)->setText(QString());
    list_->item(row, ColumnResult)->setForeground(palette().text());
  }
  updateOverall();
  hooks.onMessage = [this](std::size_t radio, const std::string& text) {
    RowProgress(this, static_cast<int>(radio)).SetCaption(messageOnOneLine(text.c_str()));
  };
  setBusy(true, shownArg(kProgramming, QString::number(count)));
  joinWorker();
  worker_ = std::thread([this, radios = radios_, image = *image, plan = *plan, verify, hooks, selected,
                         log = *log]() mutable {
    const BiString refused = programFleet(radios, image, plan, verify, hooks, selected);
    QMetaObject::invokeMethod(this, [this, radios = std::move(radios), refused, selected, log] {
      finished(radios, refused, selected, log.isEmpty() ? std::nullopt : std::optional<QString>(log));
    }, Qt::QueuedConnection);
  });
}

void CProgramRadiosDlg::finished(std::vector<FleetRadio> radios, const BiString& refused,
                                 const FleetSelection& selected, const std::optional<QString>& log) {
  joinWorker();
  const int language = LanguageFlag.load();
  if (!refused.empty()) {
    // The plan did not fit the radios found: nothing was written; what the
    // radios said of themselves stands.
    radios_ = std::move(radios);
    for (FleetRadio& radio : radios_) radio.radioIdToGive.reset();
    showRows();
    showPlanPreview();
    setBusy(false, QString());
    showMessage(this, shownText(kPlanRefused).arg(fromStd(refused.in(language))), QMessageBox::Critical);
    return;
  }
  radios_ = std::move(radios);
  std::vector<FleetRadio> ran;
  for (std::size_t i = 0; i < radios_.size(); ++i)
    if (selected.empty() || selected[i]) ran.push_back(radios_[i]);
  showRows();
  for (int row = 0; row < list_->rowCount(); ++row) {
    const FleetRadio& radio = radios_[static_cast<std::size_t>(row)];
    list_->item(row, ColumnNewRadioId)->setText(radio.programmed ? fromStd(radio.radioIdAfter)
                                                                 : fromStd(radio.radioIdToGive.value_or("")));
  }
  const long good = std::count_if(ran.begin(), ran.end(), [](const FleetRadio& r) { return r.succeeded(); });
  setBusy(false, shownText(kSummary).arg(good).arg(ran.size()).arg(static_cast<long>(ran.size()) - good));
  if (log) {
    const WriteResult written = appendFleetLog(log->toStdString(), ran, language);
    if (!written)
      showMessage(this, shownText(kLogNotWritten).arg(fromStd(written.message(language))), QMessageBox::Critical);
  }
}

void CProgramRadiosDlg::joinWorker() {
  if (worker_.joinable()) worker_.join();
}

// The dialog cannot be closed while radios are asked or programmed.
void CProgramRadiosDlg::reject() {
  if (!busy_) QDialog::reject();
}
