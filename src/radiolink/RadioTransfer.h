// A whole transfer on the calling thread: open the port, connect checks,
// read, write or clone. Used by the command-line tool and the fleet
// programming; the transfer dialog runs the same steps split over its two
// threads.
#pragma once
#include <optional>
#include <string>

#include "RadioSession.h"
#include "SerialPort.h"

// A clone's Radio ID: the one to give in place of the radio's own (none:
// the radio keeps its own), and the radio's own as the clone read it.
struct CloneRadioId {
  std::optional<RadioIdBytes> give;
  RadioIdBytes found{};
};

// A transfer's stop request (shared: one Ctrl+C stops every radio of a
// fleet), and what a write or clone got into the radio.
struct TransferControl {
  const StopRequest* stop = nullptr;
  unsigned blocksWritten = 0;   // RadioSession::blocksWritten after the transfer
  std::string radioSerial;      // as the serial check read it; "" when not asked
};

// `image`: for a read, the staging image that receives the radio's memory;
// for write and clone, the image to send (its checksums are refreshed).
// The port is closed when this returns, also on failure.
// `trace`, when given, records the line (see SerialTrace.h). `verify`, when
// given, asks a write or clone to be read back (RadioSession::RunTransfer).
// `cloneId`, when given, sets and reports a clone's Radio ID. `control`,
// when given, can stop the transfer at a safe point and learns what a write
// left in the radio.
TransferResult runTransfer(const std::string& deviceName, int transferKind, ImageBytes& image,
                           TransferProgress* progress, SerialPort::MessageHandler onMessage,
                           SerialTrace* trace = nullptr, VerifyOutcome* verify = nullptr,
                           CloneRadioId* cloneId = nullptr, TransferControl* control = nullptr);

// Asks the radio on `deviceName` who it is: the status query and the
// disabled check, then model, serial and Radio ID (RadioSession::
// IdentitySequence). Nothing is written; the port is closed on return.
TransferResult queryRadioIdentity(const std::string& deviceName, RadioIdentity& identity,
                                  SerialPort::MessageHandler onMessage, SerialTrace* trace = nullptr);
