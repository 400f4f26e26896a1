// The transfer dialog "Progress Indicator". exec() runs the whole operation
// that TransferKind names (1 read, 2 write, 3 clone):
//   - connect phase on the calling (user-interface) thread: port choice,
//     open, status query, disabled check, and for write and clone the
//     battery, model and serial checks;
//   - the transfer on a thread of its own, with progress in the caption bar;
//   - every message, always after the port was closed, on this thread.
// TransferKind is 0 again on every way out. A read goes into a staging image
// that is copied into CodeplugImage only when the whole read succeeded; then
// ReadDone is 1.
#pragma once
#include <QDialog>
#include <memory>
#include <thread>

#include "Clock.h"
#include "CodeplugImage.h"
#include "RadioSession.h"
#include "SerialPort.h"

class QLabel;
class CProgressEx;

class CProgressBar : public QDialog {
  Q_OBJECT

 public:
  explicit CProgressBar(QWidget* parent = nullptr);
  ~CProgressBar() override;

  int exec() override;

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
  void joinTransfer();

  QLabel* operation_;
  QLabel* warning_;
  CProgressEx* bar_;

  ReplyChannel channel_;
  SerialPort port_;
  SteadyClock clock_;
  std::unique_ptr<Progress> progress_;
  std::unique_ptr<RadioSession> session_;
  ImageBytes staging_{};
  std::thread transfer_;
  int kind_ = kTransferNone;
  bool transferring_ = false;
};
