#include "DeviceCommands.h"

#include <algorithm>

#include "CPasswordDlg.h"
#include "CProgressBar.h"
#include "Checksums.h"
#include "CodeplugImage.h"
#include "FrequencyEncoding.h"
#include "LastProgrammed.h"
#include "MessageBox.h"
#include "Messages.h"
#include "ReadBackup.h"
#include "SystemSetup.h"

namespace {
// The dialog sets TransferKind back to none on every way out.
bool runTransferDialog(QWidget* parent, const ImageBytes* toSend = nullptr) {
  CProgressBar dialog(parent);
  if (toSend) dialog.setImageToSend(*toSend);
  return dialog.exec() == QDialog::Accepted;
}
}  // namespace

std::optional<ImageBytes> readFromRadio(QWidget* parent) {
  const ImageBytes before = CodeplugImage;
  runTransferDialog(parent);
  if (ReadDone != 1) return std::nullopt;
  const ImageBytes read = CodeplugImage;
  CodeplugImage = before;
  const bool valid = ValidateChannelFrequencies(read);
  if (!valid) showMessage(parent, FileErrors::kBadFormatRead, QMessageBox::Critical);
  if (valid && passwordGate(parent, read)) return read;
  ReadDone = 0;
  return std::nullopt;
}

bool writeToRadio(QWidget* parent) {
  ImageBytes outgoing = CodeplugImage;
  StampLastProgrammedNow(outgoing);
  if (!runTransferDialog(parent, &outgoing)) return false;
  std::copy_n(outgoing.begin() + kLastProgrammed, kLastProgrammedSize, CodeplugImage.begin() + kLastProgrammed);
  UpdateChecksums(CodeplugImage);
  return true;
}

std::optional<QString> backUpReadCodeplug(const ImageBytes& read) {
  const BackupResult backup = writeReadBackup(read);
  if (backup.ok()) return std::nullopt;
  return fromUtf8(kBackupNotWritten.text()) + QString::fromStdString(backup.error);
}

void systemSetup(QWidget* parent) { runSystemSetup(parent); }
