/*
 * Runs a whole transfer or identity query on the calling thread: onOpenPort opens a SerialPort on
 * a fresh ReplyChannel, builds a RadioSession with a SteadyClock, runs the connect checks and then
 * the given work, and closes the port at the end. The work lambdas set and collect a clone's Radio
 * ID or fill the identity.
 */
#include "RadioTransfer.h"

#include "RadioMessages.h"

namespace {
// Opens the port, makes the session and runs `work` on it (after the
// connect checks of `transferKind`); the port is closed on every way out.
template <class Work>
TransferResult onOpenPort(const std::string& deviceName, int transferKind, const ImageBytes& image,
                          TransferProgress* progress, SerialPort::MessageHandler onMessage, SerialTrace* trace,
                          TransferControl* control, Work work) {
  ReplyChannel channel;
  SerialPort port(channel, std::move(onMessage));
  port.setTrace(trace);
  // An open failure returns before a session exists, so `control` is left as it was.
  if (port.Open(deviceName) != OpenStatus::Ok) return &SerialMessages::kUnableToConnectText;
  SteadyClock clock;
  RadioSession session(port, clock, channel, progress);
  session.setTrace(trace);
  if (control) session.setStop(control->stop);
  TransferResult result = session.ConnectChecks(transferKind, image);
  // The work runs only when the connect checks passed.
  if (!result) result = work(session);
  if (control) {
    // Filled after a failure too, so a stopped or failed write still reports how many blocks got
    // into the radio.
    control->blocksWritten = session.blocksWritten();
    control->radioSerial = session.radioSerial();
  }
  port.Close();
  return result;
}
}  // namespace

TransferResult runTransfer(const std::string& deviceName, int transferKind, ImageBytes& image,
                           TransferProgress* progress, SerialPort::MessageHandler onMessage, SerialTrace* trace,
                           VerifyOutcome* verify, CloneRadioId* cloneId, TransferControl* control) {
  return onOpenPort(deviceName, transferKind, image, progress, std::move(onMessage), trace, control,
                    [&](RadioSession& session) {
                      if (cloneId) session.setCloneRadioId(cloneId->give);
                      TransferResult result = session.RunTransfer(transferKind, image, verify);
                      if (cloneId) cloneId->found = session.radioIdFound();
                      return result;
                    });
}

TransferResult queryRadioIdentity(const std::string& deviceName, RadioIdentity& identity,
                                  SerialPort::MessageHandler onMessage, SerialTrace* trace) {
  // As a read, the connect checks are only the status query and the disabled check, which do not
  // look at the image.
  const ImageBytes none{};
  return onOpenPort(deviceName, kTransferRead, none, nullptr, std::move(onMessage), trace, nullptr,
                    [&](RadioSession& session) { return session.IdentitySequence(identity); });
}
