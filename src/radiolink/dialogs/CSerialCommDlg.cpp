/*
 * Builds the System Configuration dialog from the stored settings and the ports EnumeratePorts
 * finds, and writes the choices back only on OK. The file-level okIndicator, shared by every
 * instance, records that OK was pressed during this run: the constructor uses it to preselect
 * SelectedPort, accept sets it, and reject uses it to decide whether Cancel turns automatic port
 * choice back on. SelectedPort and AutoPortSelect are globals that this dialog reads and writes
 * directly.
 */
#include "CSerialCommDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogTexts.h"
#include "MessageBox.h"
#include "SystemSetup.h"

namespace {
// Whether OK was ever pressed in this run.
bool okIndicator = false;
}  // namespace

// Reads the flag that accept sets; in this file only resetConfirmedForTests clears it again.
bool CSerialCommDlg::confirmedBefore() { return okIndicator; }
void CSerialCommDlg::resetConfirmedForTests() { okIndicator = false; }

CSerialCommDlg::CSerialCommDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(fromUtf8(DialogTexts::kSystemConfigurationTitle.text()));
  setObjectName("CSerialCommDlg");
  // Cleared as the dialog opens; accept keeps it at 0, and reject sets it to 1 again only when OK
  // was never pressed in this run.
  AutoPortSelect = 0;

  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(fromUtf8(DialogTexts::kSerialCommunicationSetting.text()), this);
  auto* grid = new QGridLayout(group);
  grid->addWidget(new QLabel(fromUtf8(DialogTexts::kSelectComPort.text()), group), 0, 0);
  ports_ = new QComboBox(group);
  grid->addWidget(ports_, 0, 1);
  grid->addWidget(new QLabel(fromUtf8(DialogTexts::kBaudRate.text()), group), 1, 0, 1, 2);
  layout->addWidget(group);
  verify_ = new QCheckBox(fromUtf8(DialogTexts::kVerifyAfterWrite.text()), this);
  verify_->setObjectName("verifyAfterWrite");
  // Each box starts from the stored setting, so Cancel leaves both the box and the setting as they
  // were.
  verify_->setChecked(verifyAfterWrite());
  layout->addWidget(verify_);
  showChanges_ = new QCheckBox(fromUtf8(DialogTexts::kShowChangesBeforeWriting.text()), this);
  showChanges_->setObjectName("showChangesBeforeWriting");
  showChanges_->setChecked(showChangesBeforeWriting());
  layout->addWidget(showChanges_);
  backUp_ = new QCheckBox(fromUtf8(DialogTexts::kBackUpBeforeWriting.text()), this);
  backUp_->setObjectName("backUpBeforeWriting");
  backUp_->setChecked(backUpBeforeWriting());
  layout->addWidget(backUp_);

  auto* languageRow = new QHBoxLayout;
  languageRow->addWidget(new QLabel(fromUtf8(DialogTexts::kStartLanguage.text()), this));
  language_ = new QComboBox(this);
  language_->setObjectName("startLanguage");
  for (const BiText* choice : {&DialogTexts::kAskAtStart, &DialogTexts::kEnglish, &DialogTexts::kChinese})
    language_->addItem(fromUtf8(choice->text()));
  const std::optional<int> start = startLanguage();
  // Index 0 is Ask at start, and a stored language n sits at n + 1 (0 English at 1, 1 Chinese at
  // 2); accept reverses this mapping.
  language_->setCurrentIndex(start ? *start + 1 : 0);
  languageRow->addWidget(language_, 1);
  layout->addLayout(languageRow);

  EnumeratePorts(found_);
  for (const SSerInfo& info : found_) ports_->addItem(QString::fromStdString(info.portName));
  // After an earlier OK the fixed port is preselected (or, when it is gone,
  // the first line, which becomes the fixed port); otherwise the first line.
  int preselect = 0;
  // Example: SelectedPort names a port that is no longer listed and two ports are found, so
  // preselect stays 0 and SelectedPort becomes the first port's name, even if the dialog is then
  // cancelled.
  if (okIndicator) {
    const int at = ports_->findText(QString::fromStdString(SelectedPort));
    if (at >= 0)
      preselect = at;
    else if (ports_->count() > 0)
      SelectedPort = ports_->itemText(0).toStdString();
  }
  // An index of -1 leaves no port shown when none was found; currentText() is then empty.
  ports_->setCurrentIndex(ports_->count() > 0 ? preselect : -1);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(fromUtf8(DialogTexts::kOk.text()));
  buttons->button(QDialogButtonBox::Cancel)->setText(fromUtf8(DialogTexts::kCancel.text()));
  connect(buttons, &QDialogButtonBox::accepted, this, &CSerialCommDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CSerialCommDlg::reject);
  layout->addWidget(buttons);
}

// Stores every choice at once: the port, the three boxes and the start language, where index 0
// removes the stored language and index 2 stores 1.
void CSerialCommDlg::accept() {
  SelectedPort = ports_->currentText().toStdString();
  AutoPortSelect = 0;
  okIndicator = true;
  setVerifyAfterWrite(verify_->isChecked());
  setShowChangesBeforeWriting(showChanges_->isChecked());
  setBackUpBeforeWriting(backUp_->isChecked());
  const int language = language_->currentIndex();
  setStartLanguage(language > 0 ? std::optional<int>(language - 1) : std::nullopt);
  QDialog::accept();
}

// After an earlier OK, Cancel keeps the fixed port; only before any OK does it turn automatic port
// selection back on.
void CSerialCommDlg::reject() {
  if (!okIndicator) AutoPortSelect = 1;
  QDialog::reject();
}
