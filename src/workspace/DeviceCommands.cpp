/*
 * Wraps reading and writing a radio around the CProgressBar dialog, which moves data through
 * CodeplugImage and ReadDone. A read is taken from CodeplugImage after the dialog and the earlier
 * image is put back, so a read alone does not replace the open codeplug. readFromRadio then checks
 * the channel frequencies and the password before handing the image out. A write sends a copy
 * stamped with the programming time and, once it succeeds, copies only that stamp back into
 * CodeplugImage.
 */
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

std::optional<ImageBytes> readRadioAsItIs(QWidget* parent, std::string* device) {
  // Saved because the dialog leaves the image it read in CodeplugImage.
  const ImageBytes before = CodeplugImage;
  CProgressBar dialog(parent);
  if (device) dialog.setDevice(*device);
  dialog.exec();   // sets TransferKind back to none on every way out
  if (device) *device = dialog.device();
  // Any other ReadDone value, after a cancel or a failed read, gives nothing.
  if (ReadDone != 1) return std::nullopt;
  const ImageBytes read = CodeplugImage;
  CodeplugImage = before;
  return read;
}

std::optional<ImageBytes> readFromRadio(QWidget* parent, std::string* device) {
  const std::optional<ImageBytes> staged = readRadioAsItIs(parent, device);
  if (!staged) return std::nullopt;
  const ImageBytes& read = *staged;
  const bool valid = ValidateChannelFrequencies(read);
  if (!valid) showMessage(parent, FileErrors::kBadFormatRead, QMessageBox::Critical);
  if (valid && passwordGate(parent, read)) return read;
  // Cleared so that a refused image does not count as a finished read.
  ReadDone = 0;
  return std::nullopt;
}

SendResult writeToRadio(QWidget* parent, const std::string& device) {
  ImageBytes outgoing = CodeplugImage;
  StampLastProgrammedNow(outgoing);
  CProgressBar dialog(parent);
  if (!device.empty()) dialog.setDevice(device);
  dialog.setImageToSend(outgoing);
  dialog.setVerify(verifyAfterWrite());
  if (dialog.exec() != QDialog::Accepted) return SendResult::Failed;
  // Only the last-programmed bytes are copied back; their change is why the checksums are
  // recomputed.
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
  // Failed and Sent both get the plain completion text, clone or write as transferKind says.
  return transferKind == kTransferClone ? MainFrameTexts::kCloneComplete : MainFrameTexts::kWriteComplete;
}

std::optional<QString> backUpReadCodeplug(const ImageBytes& read) {
  const BackupResult backup = writeReadBackup(read);
  // Nothing means the backup was written; otherwise the text says why it was not.
  if (backup.ok()) return std::nullopt;
  return fromUtf8(kBackupNotWritten.text()) + QString::fromStdString(backup.error);
}

void systemSetup(QWidget* parent) { runSystemSetup(parent); }
