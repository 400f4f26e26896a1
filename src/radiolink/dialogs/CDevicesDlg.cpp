/*
 * Lists every enumerated port and fills in each row's model, serial number and Radio ID as that
 * port's identity query answers. The constructor creates the rows showing "asking..." and starts
 * one thread per port. Each thread posts answered() back to the dialog's thread, which fills the
 * row and counts pending_ down. accept waits while any query is pending: it sets
 * acceptWhenAnswered_ so the last answer finishes the accept. Queries are joined before accepting
 * and in the destructor.
 */
#include "CDevicesDlg.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "DialogTexts.h"
#include "MessageBox.h"
#include "RadioMessages.h"
#include "RadioTransfer.h"

namespace {
// The cable chosen last in this run, chosen again when it is listed.
std::string lastChosenDevice;

const BiText kColumns[] = {{"Port", "端口"}, {"Model", "型号"}, {"Serial Number", "序列号"}, {"Radio ID", "对讲机ID"}};
const BiText kAsking{"asking...", "正在查询..."};
}  // namespace

CDevicesDlg::CDevicesDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(fromUtf8(DialogTexts::kConnectedDevicesTitle.text()));
  setObjectName("CDevicesDlg");
  AutoPortSelect = 1;

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(fromUtf8(DialogTexts::kComPort.text()), this));
  list_ = new QTreeWidget(this);
  list_->setObjectName("portList");
  list_->setAccessibleName(fromUtf8(DialogTexts::kComPort.text()));
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setAllColumnsShowFocus(true);
  QStringList headers;
  for (const BiText& column : kColumns) headers << shownText(column);
  list_->setHeaderLabels(headers);
  list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  list_->header()->setStretchLastSection(true);
  EnumeratePorts(ports_);
  // Row 0 unless a listed device path matches the one chosen last; if two rows match, the later
  // one wins.
  int preferred = 0;
  for (std::size_t i = 0; i < ports_.size(); ++i) {
    auto* item = new QTreeWidgetItem(list_, {QString::fromStdString(ports_[i].portName), shownText(kAsking)});
    item->setToolTip(ColumnPort, QString::fromStdString(ports_[i].devicePath));
    if (ports_[i].devicePath == lastChosenDevice) preferred = static_cast<int>(i);
  }
  // A cable is chosen from the start, so Enter reads; OK waits for one.
  if (!ports_.empty()) list_->setCurrentItem(list_->topLevelItem(preferred));
  layout->addWidget(list_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(fromUtf8(DialogTexts::kOk.text()));
  buttons->button(QDialogButtonBox::Cancel)->setText(fromUtf8(DialogTexts::kCancel.text()));
  connect(buttons, &QDialogButtonBox::accepted, this, &CDevicesDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CDevicesDlg::reject);
  connect(list_, &QTreeWidget::itemDoubleClicked, this, &CDevicesDlg::accept);
  QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
  // OK is enabled only while a row is selected; it is called once now for the starting state.
  const auto enableOk = [this, ok] { ok->setEnabled(!list_->selectedItems().isEmpty()); };
  connect(list_, &QTreeWidget::itemSelectionChanged, this, enableOk);
  enableOk();
  layout->addWidget(buttons);
  resize(560, 240);

  // Each radio is asked on a thread of its own; the answer comes back to
  // the dialog's thread.
  pending_ = static_cast<int>(ports_.size());
  for (std::size_t i = 0; i < ports_.size(); ++i)
    queries_.emplace_back([this, row = static_cast<int>(i), device = ports_[i].devicePath] {
      RadioIdentity identity;
      const TransferResult error = queryRadioIdentity(device, identity, nullptr);
      // An empty message means success; answered tells the two cases apart by it.
      const QString message = error ? QString::fromUtf8(error->text()) : QString();
      QMetaObject::invokeMethod(this, [this, row, identity, message] { answered(row, identity, message); },
                                Qt::QueuedConnection);
    });
}

CDevicesDlg::~CDevicesDlg() { joinQueries(); }

void CDevicesDlg::joinQueries() {
  for (std::thread& query : queries_)
    if (query.joinable()) query.join();
}

void CDevicesDlg::answered(int row, const RadioIdentity& identity, const QString& error) {
  --pending_;
  // topLevelItem returns null for a row that does not exist, so such an answer changes only the
  // count.
  if (QTreeWidgetItem* item = list_->topLevelItem(row)) {
    if (error.isEmpty()) {
      item->setText(ColumnModel, QString::fromStdString(identity.model));
      item->setText(ColumnSerial, QString::fromStdString(identity.serial));
      item->setText(ColumnRadioId, QString::fromStdString(identity.radioId));
    } else {
      // The message's title line ("Read Error #12") in the cell, the whole
      // message as its tool tip.
      item->setText(ColumnModel, error.section(QLatin1Char('\r'), 0, 0).section(QLatin1Char('\n'), 0, 0).trimmed());
      item->setToolTip(ColumnModel, QString::fromStdString(messageOnOneLine(error.toUtf8().constData())));
    }
  }
  // Completes an OK that was pressed while radios were still being asked.
  if (pending_ == 0 && acceptWhenAnswered_) accept();
}

void CDevicesDlg::accept() {
  if (pending_ > 0) {   // the chosen port is still being asked: OK goes on once it is free
    acceptWhenAnswered_ = true;
    return;
  }
  acceptWhenAnswered_ = false;
  // With nothing selected, selectedIndex_ becomes -1 and the remembered device stays as it was.
  QTreeWidgetItem* chosen = list_->selectedItems().isEmpty() ? nullptr : list_->selectedItems().front();
  selectedIndex_ = chosen ? list_->indexOfTopLevelItem(chosen) : -1;
  // Remembered only for later openings in this run of the program.
  if (selectedIndex_ >= 0 && selectedIndex_ < static_cast<int>(ports_.size()))
    lastChosenDevice = ports_[static_cast<std::size_t>(selectedIndex_)].devicePath;
  okPressed_ = true;
  // pending_ is 0 here, so every thread has posted its answer and the joins end quickly.
  joinQueries();
  QDialog::accept();
}

void CDevicesDlg::reject() {
  acceptWhenAnswered_ = false;
  okPressed_ = false;
  // No join here; the destructor joins the queries.
  QDialog::reject();
}
