#include "DeviceCommands.h"

#include "CPasswordDlg.h"
#include "CProgressBar.h"
#include "CodeplugImage.h"
#include "FrequencyEncoding.h"
#include "LastProgrammed.h"
#include "MessageBox.h"
#include "Messages.h"
#include "SystemSetup.h"

namespace {
void runTransferDialog(QWidget* parent) {
  CProgressBar dialog(parent);
  dialog.exec();
  TransferKind = kTransferNone;  // the dialog does this too; the commands rely on it
}
}  // namespace

bool readFromRadio(QWidget* parent) {
  const ImageBytes before = CodeplugImage;
  runTransferDialog(parent);
  if (ReadDone != 1) return false;
  if (!ValidateChannelFrequencies(CodeplugImage)) {
    showMessage(parent, FileErrors::kBadFormatRead, QMessageBox::Critical);
    CodeplugImage = before;
    ReadDone = 0;
    return false;
  }
  if (!passwordGate(parent, CodeplugImage)) {
    CodeplugImage = before;
    ReadDone = 0;
    return false;
  }
  return true;
}

void writeToRadio(QWidget* parent) {
  StampLastProgrammedNow(CodeplugImage);
  runTransferDialog(parent);
}

void systemSetup(QWidget* parent) { runSystemSetup(parent); }
