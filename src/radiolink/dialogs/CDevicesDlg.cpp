#include "CDevicesDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogTexts.h"
#include "MessageBox.h"

CDevicesDlg::CDevicesDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(fromUtf8(DialogTexts::kConnectedDevicesTitle.text()));
  setObjectName("CDevicesDlg");
  AutoPortSelect = 1;

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(fromUtf8(DialogTexts::kComPort.text()), this));
  list_ = new QListWidget(this);
  EnumeratePorts(ports_);
  for (const SSerInfo& info : ports_) list_->addItem(QString::fromStdString(info.portName));
  list_->setCurrentRow(-1);
  list_->clearSelection();
  layout->addWidget(list_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(fromUtf8(DialogTexts::kOk.text()));
  buttons->button(QDialogButtonBox::Cancel)->setText(fromUtf8(DialogTexts::kCancel.text()));
  connect(buttons, &QDialogButtonBox::accepted, this, &CDevicesDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CDevicesDlg::reject);
  connect(list_, &QListWidget::itemDoubleClicked, this, &CDevicesDlg::accept);
  layout->addWidget(buttons);
  resize(300, 220);
}

void CDevicesDlg::accept() {
  const QList<QListWidgetItem*> selected = list_->selectedItems();
  selectedIndex_ = selected.isEmpty() ? -1 : list_->row(selected.front());
  okPressed_ = true;
  QDialog::accept();
}

void CDevicesDlg::reject() {
  okPressed_ = false;
  QDialog::reject();
}
