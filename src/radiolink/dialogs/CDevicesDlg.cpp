#include "CDevicesDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogTexts.h"
#include "MessageBox.h"

namespace {
// The cable chosen last in this run, chosen again when it is listed.
std::string lastChosenDevice;
}  // namespace

CDevicesDlg::CDevicesDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(fromUtf8(DialogTexts::kConnectedDevicesTitle.text()));
  setObjectName("CDevicesDlg");
  AutoPortSelect = 1;

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(fromUtf8(DialogTexts::kComPort.text()), this));
  list_ = new QListWidget(this);
  list_->setObjectName("portList");
  EnumeratePorts(ports_);
  int preferred = 0;
  for (std::size_t i = 0; i < ports_.size(); ++i) {
    list_->addItem(QString::fromStdString(ports_[i].portName));
    if (ports_[i].devicePath == lastChosenDevice) preferred = static_cast<int>(i);
  }
  // A cable is chosen from the start, so Enter reads; OK waits for one.
  if (!ports_.empty()) list_->setCurrentRow(preferred);
  layout->addWidget(list_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(fromUtf8(DialogTexts::kOk.text()));
  buttons->button(QDialogButtonBox::Cancel)->setText(fromUtf8(DialogTexts::kCancel.text()));
  connect(buttons, &QDialogButtonBox::accepted, this, &CDevicesDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CDevicesDlg::reject);
  connect(list_, &QListWidget::itemDoubleClicked, this, &CDevicesDlg::accept);
  QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
  const auto enableOk = [this, ok] { ok->setEnabled(!list_->selectedItems().isEmpty()); };
  connect(list_, &QListWidget::itemSelectionChanged, this, enableOk);
  enableOk();
  layout->addWidget(buttons);
  resize(300, 220);
}

void CDevicesDlg::accept() {
  const QList<QListWidgetItem*> selected = list_->selectedItems();
  selectedIndex_ = selected.isEmpty() ? -1 : list_->row(selected.front());
  if (selectedIndex_ >= 0 && selectedIndex_ < static_cast<int>(ports_.size()))
    lastChosenDevice = ports_[static_cast<std::size_t>(selectedIndex_)].devicePath;
  okPressed_ = true;
  QDialog::accept();
}

void CDevicesDlg::reject() {
  okPressed_ = false;
  QDialog::reject();
}
