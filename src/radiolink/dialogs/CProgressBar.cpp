#include "CProgressBar.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>
#include <cstdlib>

#include "CCheckConnectionDlg.h"
#include "CDevicesDlg.h"
#include "CProgressEx.h"
#include "MessageBox.h"
#include "Messages.h"
#include "PortDiscovery.h"
#include "RadioMessages.h"

namespace {
// Runs `action` on the dialog's (user-interface) thread later; dropped when
// the dialog is gone by then. Never waits, so the calling thread cannot be
// held up by the user interface.
template <typename F>
void post(QObject* context, F action) {
  QMetaObject::invokeMethod(context, std::move(action), Qt::QueuedConnection);
}

// An error of the transfer, with the button that opens Check Connection
// (over `anchor`, the window the transfer was started from).
void showTransferError(QWidget* parent, const QString& text, QWidget* anchor,
                       QMessageBox::Icon icon = QMessageBox::Critical) {
  QPointer<QWidget> over(anchor);
  showMessageWithAction(parent, text, icon, kCheckConnectionButton, [over] { showCheckConnection(over); });
}
void showTransferError(QWidget* parent, const BiText& text, QWidget* anchor,
                       QMessageBox::Icon icon = QMessageBox::Critical) {
  showTransferError(parent, fromUtf8(text.text()), anchor, icon);
}

// A message raised by the watcher thread, shown on the user-interface thread.
void postWatcherMessage(const std::string& text) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  post(app, [text = QString::fromStdString(text)] { showMessage(nullptr, text, QMessageBox::Warning); });
}
}  // namespace

const BiText kStopping{"Stopping after the block in hand...", "正在写完当前块后停止..."};

QString partialWriteMessage(const BiText& error, unsigned blocksWritten) {
  const int language = LanguageFlag.load();
  return fromUtf8(error.in(language)) + QStringLiteral("\r\n\r\n") +
         QString::fromStdString(writeStateText(blocksWritten, language));
}

// Progress from the transfer thread, forwarded to the dialog's widgets.
class CProgressBar::Progress final : public TransferProgress {
 public:
  explicit Progress(CProgressBar* dialog) : dialog_(dialog) {}
  void SetOperation(const BiText& text) override {
    post(dialog_, [d = dialog_, t = fromUtf8(text.text())] {
      d->operation_->setText(t);
      d->bar_->setAccessibleName(t);   // a screen reader names the bar by what runs
    });
  }
  void SetCaption(const std::string& text) override {
    post(dialog_, [d = dialog_, t = QString::fromStdString(text)] { d->bar_->setCaption(t); });
  }
  void SetPosition(int percent) override {
    post(dialog_, [d = dialog_, percent] { d->bar_->setValue(percent); });
  }
  void Centre() override {
    post(dialog_, [d = dialog_] {
      const QWidget* anchor = d->parentWidget();
      const QRect area = anchor ? anchor->geometry()
                                : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                                    : QRect());
      if (area.isValid()) d->move(area.center() - d->rect().center());
    });
  }

 private:
  CProgressBar* dialog_;
};

CProgressBar::CProgressBar(QWidget* parent)
    : QDialog(parent), port_(channel_, postWatcherMessage), progress_(std::make_unique<Progress>(this)) {
  setObjectName("CProgressBar");
  setWindowTitle(fromUtf8(TransferTexts::kDialogTitle.text()));
  setWindowFlag(Qt::WindowCloseButtonHint, false);
  setModal(true);

  auto* layout = new QVBoxLayout(this);
  operation_ = new QLabel(this);
  operation_->setObjectName("operation");
  warning_ = new QLabel(fromUtf8(TransferTexts::kDoNotPowerDown.text()), this);
  bar_ = new CProgressEx(this);
  layout->addWidget(operation_);
  layout->addWidget(warning_);
  layout->addWidget(bar_);
  setMinimumWidth(360);
  session_ = std::make_unique<RadioSession>(port_, clock_, channel_, progress_.get());
  session_->setStop(&stop_);
  if (const char* tracePath = std::getenv(kTraceEnvironment); tracePath && *tracePath) {
    trace_ = std::make_unique<SerialTrace>(tracePath);
    port_.setTrace(trace_.get());
    session_->setTrace(trace_.get());
  }
}

CProgressBar::~CProgressBar() {
  joinTransfer();
  port_.Close();
}

QString CProgressBar::operationText() const { return operation_->text(); }

int CProgressBar::exec() {
  kind_ = TransferKind.load();
  ReadDone = 0;
  if (kind_ < kTransferRead || kind_ > kTransferClone || !connectPhase(kind_)) {
    port_.Close();
    TransferKind = kTransferNone;
    return QDialog::Rejected;
  }
  bar_->setCaptionMode(true);
  bar_->setCaption(QStringLiteral("0%"));
  startTransfer(kind_);
  const int result = QDialog::exec();
  joinTransfer();
  TransferKind = kTransferNone;
  return result;
}

bool CProgressBar::chooseDevice(std::string& device) {
  std::vector<SSerInfo> ports;
  EnumeratePorts(ports);
  switch (choosePort(ports, device)) {
    case PortChoice::Chosen:
      return true;
    case PortChoice::NoDevice:
      // Information icon in English, error icon in Chinese.
      showTransferError(parentWidget(), kNoDeviceDetected, parentWidget(),
                        LanguageFlag.load() == 1 ? QMessageBox::Critical : QMessageBox::Information);
      return false;
    case PortChoice::NeedUserChoice: {
      CDevicesDlg devices(parentWidget());
      if (devices.exec() != QDialog::Accepted || !devices.okPressed()) return false;
      // Confirming with nothing selected ends the connect as Cancel does.
      const int index = devices.selectedIndex();
      if (index < 0 || index >= static_cast<int>(ports.size())) return false;
      device = ports[static_cast<std::size_t>(index)].devicePath;
      return true;
    }
  }
  return false;
}

bool CProgressBar::connectPhase(int kind) {
  channel_.replyEvent.Reset();
  channel_.Clear();
  if (device_.empty() && !chooseDevice(device_)) return false;
  if (port_.Open(device_) != OpenStatus::Ok) {
    showTransferError(parentWidget(), fromUtf8(SerialMessages::kUnableToConnect), parentWidget());
    return false;
  }
  if (TransferResult error = session_->ConnectChecks(kind, CodeplugImage)) {
    showTransferError(parentWidget(), *error, parentWidget());
    return false;
  }
  return true;
}

void CProgressBar::setImageToSend(const ImageBytes& image) { toSend_ = image; }

void CProgressBar::startTransfer(int kind) {
  // A read keeps what it does not cover as it was; a write or clone works on
  // its own copy, so a refused or broken transfer changes no byte of the
  // open codeplug.
  staging_ = kind != kTransferRead && toSend_ ? *toSend_ : CodeplugImage;
  transferring_ = true;
  VerifyOutcome* verify = verify_ && kind != kTransferRead ? &verifyOutcome_ : nullptr;
  transfer_ = std::thread([this, kind, verify] {
    const TransferResult result = session_->RunTransfer(kind, staging_, verify);
    port_.Close();
    post(this, [this, result] { transferFinished(result); });
  });
}

void CProgressBar::transferFinished(TransferResult result) {
  joinTransfer();
  transferring_ = false;
  failure_ = result;
  // A write or clone that took blocks, or was stopped, says what the radio holds.
  const bool saysWhatRadioHolds =
      kind_ != kTransferRead && (blocksWritten() > 0 || result == &TransferTexts::kStopped);
  if (result && saysWhatRadioHolds) {
    // The caller offers to finish a write the radio took part of.
    if (!offersRecovery_ || blocksWritten() == 0)
      showTransferError(this, partialWriteMessage(*result, blocksWritten()), parentWidget());
  } else if (result) {
    showTransferError(this, *result, parentWidget());
  } else if (kind_ == kTransferRead) {
    CodeplugImage = staging_;
    ReadDone = 1;
  } else {
    showVerifyFailure();
  }
  TransferKind = kTransferNone;
  done(result ? QDialog::Rejected : QDialog::Accepted);
}

void CProgressBar::showVerifyFailure() {
  if (verifyOutcome_.status == VerifyStatus::Mismatch)
    showTransferError(this, QString::fromStdString(verifyMismatchMessage(verifyOutcome_, LanguageFlag.load())),
                      parentWidget());
  else if (verifyOutcome_.status == VerifyStatus::ReadBackFailed)
    showTransferError(this, *verifyOutcome_.readBackError, parentWidget());
}

void CProgressBar::joinTransfer() {
  if (transfer_.joinable()) transfer_.join();
}

// The dialog cannot be dismissed while the radio is being programmed.
void CProgressBar::reject() {
  if (!transferring_) QDialog::reject();
}

// Closing the window stops the transfer at its next safe point (after the
// block in hand); the dialog stays until then and its message says what the
// radio holds.
void CProgressBar::closeEvent(QCloseEvent* event) {
  if (!transferring_) return QDialog::closeEvent(event);
  event->ignore();
  if (stop_.exchange(true)) return;
  operation_->setText(shownText(kStopping));
}
