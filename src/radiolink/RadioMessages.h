// Every message and caption of the radio link, in both languages.
#pragma once
#include <string>

#include "BiText.h"

namespace CommErrors {
extern const BiText k1;   // status query timed out
extern const BiText k2;   // status query never answered
}

namespace ReadErrors {
extern const BiText k1A;  // time-out: information step and write/clone pre-checks
extern const BiText k1B;  // time-out: other read steps and the clone read
extern const BiText k2;
extern const BiText k3;
extern const BiText k4;
extern const BiText k6;
extern const BiText k8;
extern const BiText k9;
extern const BiText k10;
extern const BiText k11;
extern const BiText k12;  // radio disabled
}

namespace WriteErrors {
extern const BiText k1;
extern const BiText k2;
extern const BiText k3;
extern const BiText k4;
extern const BiText k5;       // serial differs on write
extern const BiText k6;       // model differs on write
extern const BiText k7Model;  // model differs on clone
extern const BiText k7Serial; // serial equal on clone
extern const BiText k8;       // battery low
}

// Serial-level messages: English in both languages.
namespace SerialMessages {
extern const char* const kUnableToConnect;     // "Unable to connect to device. "
extern const char* const kWatcherFailed;       // followed directly by the port name
extern const char* const kBufferFull;          // "buff full"
extern const BiText kUnableToConnectText;      // the open failure as a pair (English twice)
}

// Transfer dialog texts.
namespace TransferTexts {
extern const BiText kDialogTitle;
extern const BiText kDoNotPowerDown;
extern const BiText kReadingOperation;
extern const BiText kWritingOperation;
extern const BiText kCloningOperation;
extern const BiText kReadingWord;   // "Reading " + "%2d%%"
extern const BiText kWritingWord;
extern const BiText kCloningWord;
// A transfer stopped at a safe point (a signal, Cancel).
extern const BiText kStopped;
// What an ended write or clone left in the radio (writeStateText).
extern const BiText kNothingWritten;
extern const BiText kWhollyWritten;
extern const BiText kPartlyWritten;   // the range written, then the range a write covers
}

// The read-back after a write: its progress, its outcome and the pieces of
// the mismatch message (composed in VerifyWrite.cpp).
namespace VerifyTexts {
extern const BiText kVerifyingOperation;
extern const BiText kVerifyingWord;      // "Verifying " + "%2d%%"
extern const BiText kWriteVerified;      // the status-bar line and the command-line result
extern const BiText kWriteNotVerified;   // the status-bar line after a mismatch or a failed read-back
extern const BiText kMismatch;           // followed by the differing offsets
extern const BiText kMismatchEnd;
extern const BiText kRowsHeading;
extern const BiText kMore;               // ends a list that was cut short
}

// A message on one line: each run of line breaks becomes one space, and
// trailing spaces go ("Write Error #7 Unable to clone. …").
std::string messageOnOneLine(const char* text);
