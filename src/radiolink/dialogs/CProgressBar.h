// The transfer dialog "Progress Indicator". exec() runs the whole operation
// that TransferKind names (1 read, 2 write, 3 clone):
//   - connect phase on the calling (user-interface) thread: port choice,
//     open, status query, disabled check, and for write and clone the
//     battery, model and serial checks;
//   - the transfer on a thread of its own, with progress in the caption bar;
//   - every message, always after the port was closed, on this thread.
// TransferKind is 0 again on every way out. A read goes into a staging image
// that is copied into CodeplugImage only when the whole read succeeded; then
// ReadDone is 1. A write or clone sends a copy (by default of CodeplugImage,
// or the image given to setImageToSend), so CodeplugImage itself never
// changes during one; exec() returns Accepted when the radio took it all.
// With setVerify(true) a write or clone the radio took is read back in a
// second session on the transfer thread ("Verifying" in the caption); a
// mismatch or a failed read-back is shown as a message, and exec() still
// returns Accepted, since the radio did take the codeplug.
#pragma once
#include <QDialog>
#include <memory>
#include <optional>
#include <thread>

#include "Clock.h"
#include "CodeplugImage.h"
#include "RadioSession.h"
#include "SerialPort.h"
#include "VerifyWrite.h"

class QLabel;
class CProgressEx;

// A write's or clone's error followed by what the radio now holds of the
// new codeplug, in the language of the language flag.
QString partialWriteMessage(const BiText& error, unsigned blocksWritten);
// The operation line once the window was closed during a transfer.
extern const BiText kStopping;

class CProgressBar : public QDialog {
  Q_OBJECT

 public:
  explicit CProgressBar(QWidget* parent = nullptr);
  ~CProgressBar() override;

  int exec() override;
  // The bytes a write or clone sends (the caller's copy with the new date
  // stamp); without it, a copy of CodeplugImage as exec() starts.
  void setImageToSend(const ImageBytes& image);
  void setVerify(bool on) { verify_ = on; }
  // The device node to use without the port choice (the radio an earlier
  // transfer of the same command talked to); the node used, after exec().
  void setDevice(const std::string& device) { device_ = device; }
  const std::string& device() const { return device_; }
  // What the verify found (NotRun without setVerify or after a failed write).
  const VerifyOutcome& verifyOutcome() const { return verifyOutcome_; }
  // A write or clone that fails after the radio took blocks says what the
  // radio now holds with its message; with setOffersRecovery(true) that
  // message is left to the caller, who offers to finish the job.
  void setOffersRecovery(bool on) { offersRecovery_ = on; }
  // Why the transfer failed (null when it did not), the blocks the radio
  // took of a write or clone, and the radio's serial number as the checks
  // read it.
  TransferResult failure() const { return failure_; }
  unsigned blocksWritten() const { return session_->blocksWritten(); }
  const std::string& radioSerial() const { return session_->radioSerial(); }

  CProgressEx* bar() const { return bar_; }
  QString operationText() const;

 public slots:
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  class Progress;
  bool connectPhase(int kind);
  bool chooseDevice(std::string& device);
  void startTransfer(int kind);
  void transferFinished(TransferResult result);
  void showVerifyFailure();
  void joinTransfer();

  QLabel* operation_;
  QLabel* warning_;
  CProgressEx* bar_;

  ReplyChannel channel_;
  // KELTRA_CPS_TRACE names a file that records the serial line; declared
  // before the port, which writes to it up to its own end.
  std::unique_ptr<SerialTrace> trace_;
  SerialPort port_;
  SteadyClock clock_;
  std::unique_ptr<Progress> progress_;
  std::unique_ptr<RadioSession> session_;
  ImageBytes staging_{};
  std::optional<ImageBytes> toSend_;
  bool verify_ = false;
  bool offersRecovery_ = false;
  StopRequest stop_{false};   // the window was closed during the transfer
  TransferResult failure_ = nullptr;
  std::string device_;
  VerifyOutcome verifyOutcome_;
  std::thread transfer_;
  int kind_ = kTransferNone;
  bool transferring_ = false;
};
