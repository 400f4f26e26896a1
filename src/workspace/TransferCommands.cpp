/*
 * Runs the transfer dialog, CProgressBar, for the Device commands, using the shared globals
 * TransferKind, ReadDone and CodeplugImage. For a read, the dialog leaves the bytes it read in
 * CodeplugImage and sets ReadDone. readRadioAsItIs takes those bytes and puts the earlier image
 * back. readFromRadio then adds the frequency check, a backup of a damaged read and the password
 * gate. writeToRadio sends a date-stamped copy through sendOnce. After a partial write it loops on
 * Retry, or it can write the radio's latest backup back.
 */
#include "TransferCommands.h"

#include <algorithm>

#include "ButtonTexts.h"
#include "CPasswordDlg.h"
#include "CProgressBar.h"
#include "Checksums.h"
#include "CodeplugFile.h"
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
  // Taken before the dialog runs, so the open document's codeplug can be put back once the read
  // bytes are copied out.
  const ImageBytes before = CodeplugImage;
  CProgressBar dialog(parent);
  if (device) dialog.setDevice(*device);
  dialog.exec();   // sets TransferKind back to none on every way out
  if (device) *device = dialog.device();
  // Any value other than 1 counts as a read that did not finish.
  if (ReadDone != 1) return std::nullopt;
  const ImageBytes read = CodeplugImage;
  CodeplugImage = before;
  return read;
}

std::optional<ImageBytes> readFromRadio(QWidget* parent, std::string* device, bool damagedToo) {
  const std::optional<ImageBytes> staged = readRadioAsItIs(parent, device);
  if (!staged) return std::nullopt;
  const ImageBytes& read = *staged;
  const bool valid = ValidateChannelFrequencies(read);
  if (!valid) {
    // Kept before anything else, so what the radio held survives its repair.
    const std::string message = damagedReadMessage(read, writeReadBackup(read), LanguageFlag.load());
    showMessage(parent, QString::fromStdString(message), QMessageBox::Critical);
  }
  // A damaged read is returned only when damagedToo is set, and even then only after the password
  // gate. Any refusal resets ReadDone to 0, so callers see no finished read.
  if ((valid || damagedToo) && passwordGate(parent, read)) return read;
  ReadDone = 0;
  return std::nullopt;
}

namespace {
const BiText kWriteAgain{"Write Again", "再次写入"};
const BiText kWriteBackBackup{"Write Back the Backup", "写回备份"};
const BiText kBackupOffer{"Or write back what the radio held when it was last read (%1).",
                          "也可以写回对讲机上次读取时的内容（%1）。"};
const BiText kBackupWrittenBack{"The radio holds what it held when it was last read (%1) again.",
                                "对讲机已恢复为上次读取时的内容（%1）。"};

// `text` naming a backup by its name, the time it was read.
QString withName(const BiText& text, const BackupEntry& backup) {
  return shownText(text).arg(QString::fromStdString(backup.name));
}

// One transfer dialog writing `image` to `device` (empty: the port choice);
// `device` becomes the radio it talked to.
struct SendAttempt {
  bool accepted = false;
  // Stays null unless the dialog reports a failure. writeToRadio offers recovery only when it is
  // set.
  TransferResult failure = nullptr;
  unsigned blocksWritten = 0;
  std::string radioSerial;
  VerifyStatus verify = VerifyStatus::NotRun;
};
// TransferKind is set before the dialog is built. `device` is overwritten with whatever radio the
// dialog ended up using.
SendAttempt sendOnce(QWidget* parent, int kind, const ImageBytes& image, std::string& device, bool offersRecovery) {
  TransferKind = kind;
  CProgressBar dialog(parent);
  if (!device.empty()) dialog.setDevice(device);
  dialog.setImageToSend(image);
  dialog.setVerify(verifyAfterWrite());
  dialog.setOffersRecovery(offersRecovery);
  SendAttempt attempt;
  attempt.accepted = dialog.exec() == QDialog::Accepted;
  device = dialog.device();
  attempt.failure = dialog.failure();
  attempt.blocksWritten = dialog.blocksWritten();
  attempt.radioSerial = dialog.radioSerial();
  attempt.verify = dialog.verifyOutcome().status;
  return attempt;
}

// Writes the radio's latest backup back onto it and says so when it took it.
void writeBackBackup(QWidget* parent, const BackupEntry& backup, std::string device) {
  ImageBytes image{};
  // Any status other than Ok shows the bad-format message and nothing is sent.
  if (readCodeplugFile(backup.path, image) != FileStatus::Ok) {
    showMessage(parent, FileErrors::kBadFormat, QMessageBox::Critical);
    return;
  }
  if (sendOnce(parent, kTransferWrite, image, device, false).accepted)
    showMessage(parent, withName(kBackupWrittenBack, backup), QMessageBox::Information);
}
}  // namespace

SendResult writeToRadio(QWidget* parent, const std::string& device) {
  const int kind = TransferKind;
  // A copy gets the stamp. CodeplugImage stays untouched unless the radio accepts the whole
  // codeplug.
  ImageBytes outgoing = CodeplugImage;
  StampLastProgrammedNow(outgoing);
  std::string target = device;
  for (;;) {
    const SendAttempt sent = sendOnce(parent, kind, outgoing, target, true);
    if (sent.accepted) {
      // Only the stamp's bytes are copied into the image. The checksums are then recomputed so
      // they cover the new stamp.
      std::copy_n(outgoing.begin() + kLastProgrammed, kLastProgrammedSize, CodeplugImage.begin() + kLastProgrammed);
      UpdateChecksums(CodeplugImage);
      switch (sent.verify) {
        case VerifyStatus::NotRun: return SendResult::Sent;
        case VerifyStatus::Verified: return SendResult::Verified;
        case VerifyStatus::Mismatch:
        case VerifyStatus::ReadBackFailed: return SendResult::NotVerified;
      }
      return SendResult::NotVerified;
    }
    // Without failure details, or with no block written, the radio still holds its old codeplug
    // and there is nothing to recover.
    if (!sent.failure || sent.blocksWritten == 0) return SendResult::Failed;
    // The radio holds part of the new codeplug: write it again, or put back
    // what it held when it was last read.
    const std::optional<BackupEntry> backup =
        sent.radioSerial.empty() ? std::nullopt : latestBackupOf(sent.radioSerial);
    QString text = partialWriteMessage(*sent.failure, sent.blocksWritten);
    QMessageBox::StandardButtons buttons = QMessageBox::Retry | QMessageBox::Close;
    if (backup) {
      text += QStringLiteral("\r\n\r\n") + withName(kBackupOffer, *backup);
      buttons |= QMessageBox::Reset;
    }
    const QMessageBox::StandardButton answer =
        showMessage(parent, text, QMessageBox::Critical, buttons, QMessageBox::Retry,
                    {{QMessageBox::Retry, kWriteAgain}, {QMessageBox::Reset, kWriteBackBackup},
                     {QMessageBox::Close, ButtonTexts::kClose}});
    // Retry sends the same stamped bytes again, to the radio `target` now names.
    if (answer == QMessageBox::Retry) continue;
    // Even after the backup is written back, the write itself is reported as Failed. Close, or any
    // other answer, also ends as Failed.
    if (answer == QMessageBox::Reset && backup) writeBackBackup(parent, *backup, target);
    return SendResult::Failed;
  }
}

const BiText& statusAfterSend(int transferKind, SendResult result) {
  switch (result) {
    case SendResult::Verified: return VerifyTexts::kWriteVerified;
    case SendResult::NotVerified: return VerifyTexts::kWriteNotVerified;
    // Failed and Sent both fall through to the plain "complete" line for Write or Clone.
    case SendResult::Failed:
    case SendResult::Sent: break;
  }
  return transferKind == kTransferClone ? MainFrameTexts::kCloneComplete : MainFrameTexts::kWriteComplete;
}

std::optional<QString> backUpReadCodeplug(const ImageBytes& read) {
  const BackupResult backup = writeReadBackup(read);
  if (backup.ok()) return std::nullopt;
  // On failure, the line is the fixed text followed by the backup's error.
  return fromUtf8(kBackupNotWritten.text()) + QString::fromStdString(backup.error);
}

void systemSetup(QWidget* parent) { runSystemSetup(parent); }
