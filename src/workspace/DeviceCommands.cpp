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
// The dialog sets TransferKind back to none on every way out.
void runTransferDialog(QWidget* parent) {
  CProgressBar dialog(parent);
  dialog.exec();
}
}  // namespace

bool readFromRadio(QWidget* parent) {
  const ImageBytes before = CodeplugImage;
  runTransferDialog(parent);
  if (ReadDone != 1) return false;
  const bool valid = ValidateChannelFrequencies(CodeplugImage);
  if (!valid) showMessage(parent, FileErrors::kBadFormatRead, QMessageBox::Critical);
  if (valid && passwordGate(parent, CodeplugImage)) return true;
  // Refused: the windows already open keep showing the codeplug they had.
  CodeplugImage = before;
  ReadDone = 0;
  return false;
}

void writeToRadio(QWidget* parent) {
  StampLastProgrammedNow(CodeplugImage);
  runTransferDialog(parent);
}

void systemSetup(QWidget* parent) { runSystemSetup(parent); }
