#include "DeviceCommands.h"

#include <algorithm>

#include "CPasswordDlg.h"
#include "CProgressBar.h"
#include "Checksums.h"
#include "CodeplugImage.h"
#include "FrequencyEncoding.h"
#include "LastProgrammed.h"
#include "MainFrameTexts.h"
#include "MessageBox.h"
#include "Messages.h"
#include "RadioMessages.h"
#include "ReadBackup.h"
#include "SystemSetup.h"

std::optional<ImageBytes> readFromRadio(QWidget* parent) {
  const ImageBytes before = CodeplugImage;
  CProgressBar(parent).exec();   // sets TransferKind back to none on every way out
  if (ReadDone != 1) return std::nullopt;
  const ImageBytes read = CodeplugImage;
  CodeplugImage = before;
  const bool valid = ValidateChannelFrequencies(read);
  if (!valid) showMessage(parent, FileErrors::kBadFormatRead, QMessageBox::Critical);
  if (valid && passwordGate(parent, read)) return read;
  ReadDone = 0;
  return std::nullopt;
}

SendResult writeToRadio(QWidget* parent) {
  ImageBytes outgoing = CodeplugImage;
  StampLastProgrammedNow(outgoing);
  CProgressBar dialog(parent);
  dialog.setImageToSend(outgoing);
  dialog.setVerify(verifyAfterWrite());
  if (dialog.exec() != QDialog::Accepted) return SendResult::Failed;
  std::copy_n(outgoing.begin() + kLastProgrammed, kLastProgrammedSize, CodeplugImage.begin() + kLastProgrammed);
  UpdateChecksums(CodeplugImage);
  switch (dialog.verifyOutcome().status) {
    case VerifyStatus::NotRun: return SendResult::Sent;
    case VerifyStatus::Verified: return SendResult::Verified;
    case VerifyStatus::Mismatch:
    case VerifyStatus::ReadBackFailed: return SendResult::NotVerified;
  }
  return SendResult::NotVerified;
}

const BiText& statusAfterSend(int transferKind, SendResult result) {
  switch (result) {
    case SendResult::Verified: return VerifyTexts::kWriteVerified;
    case SendResult::NotVerified: return VerifyTexts::kWriteNotVerified;
    case SendResult::Failed:
    case SendResult::Sent: break;
  }
  return transferKind == kTransferClone ? MainFrameTexts::kCloneComplete : MainFrameTexts::kWriteComplete;
}

std::optional<QString> backUpReadCodeplug(const ImageBytes& read) {
  const BackupResult backup = writeReadBackup(read);
  if (backup.ok()) return std::nullopt;
  return fromUtf8(kBackupNotWritten.text()) + QString::fromStdString(backup.error);
}

void systemSetup(QWidget* parent) { runSystemSetup(parent); }
