#include "RadioTransfer.h"

#include "RadioMessages.h"

TransferResult runTransfer(const std::string& deviceName, int transferKind, ImageBytes& image,
                           TransferProgress* progress, SerialPort::MessageHandler onMessage, SerialTrace* trace,
                           VerifyOutcome* verify) {
  ReplyChannel channel;
  SerialPort port(channel, std::move(onMessage));
  port.setTrace(trace);
  if (port.Open(deviceName) != OpenStatus::Ok) return &SerialMessages::kUnableToConnectText;
  SteadyClock clock;
  RadioSession session(port, clock, channel, progress);
  session.setTrace(trace);
  if (TransferResult error = session.ConnectChecks(transferKind, image)) return error;
  TransferResult result = session.RunTransfer(transferKind, image, verify);
  port.Close();
  return result;
}
