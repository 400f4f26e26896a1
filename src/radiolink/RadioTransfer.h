// A whole transfer on the calling thread: open the port, connect checks,
// read, write or clone. Used by the command-line tool; the transfer dialog
// runs the same steps split over its two threads.
#pragma once
#include <string>

#include "RadioSession.h"
#include "SerialPort.h"

// `image`: for a read, the staging image that receives the radio's memory;
// for write and clone, the image to send (its checksums are refreshed).
// The port is closed when this returns, also on failure.
// `trace`, when given, records the line (see SerialTrace.h). `verify`, when
// given, asks a write or clone to be read back (RadioSession::RunTransfer).
TransferResult runTransfer(const std::string& deviceName, int transferKind, ImageBytes& image,
                           TransferProgress* progress, SerialPort::MessageHandler onMessage,
                           SerialTrace* trace = nullptr, VerifyOutcome* verify = nullptr);
