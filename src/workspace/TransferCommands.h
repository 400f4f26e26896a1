// What the Device commands do around the transfer dialog.
#pragma once
#include <optional>
#include <string>

#include "BiText.h"
#include "CodeplugImage.h"

class QString;
class QWidget;

// Read: runs the transfer dialog with TransferKind 1, then validates the
// channel frequencies (File Error #2, read variant) and asks for the
// password. Returns the codeplug read when it passed (ReadDone stays 1 for
// the new document's title). The CodeplugImage keeps what it held, so the
// codeplug that is open can still be saved before the read one replaces it.
// `device`, when given, is the radio to read (empty: the port choice) and
// tells which one was read. A codeplug that fails the frequency check is
// kept as a backup marked damaged and its faults are named; it is returned
// (after the password) only with `damagedToo`, for a look before it is
// overwritten.
std::optional<ImageBytes> readFromRadio(QWidget* parent, std::string* device = nullptr, bool damagedToo = false);

// A read as the radio gives it, without the checks after it (for a backup):
// the codeplug read, or none when the transfer failed or was refused (its
// message was shown). The CodeplugImage keeps what it held.
std::optional<ImageBytes> readRadioAsItIs(QWidget* parent, std::string* device = nullptr);

// How a Write or Clone ended.
enum class SendResult {
  Failed,        // refused or broken: the image is as it was
  Sent,          // the radio took the whole codeplug (no verify asked for)
  Verified,      // ... and read it back as sent
  NotVerified,   // ... but the read-back differed or failed (its message was shown)
};

// Write and Clone (TransferKind 2 or 3, already set): the transfer dialog
// sends a copy of the image with today's date stamped in, and reads it back
// when "Verify after write" is on. Whenever the radio took the whole
// codeplug, verified or not, the image takes the new stamp (and fresh
// checksums); a refused or failed transfer leaves every byte of it as it
// was.
// `device`, when not empty, is the radio to write without the port choice.
SendResult writeToRadio(QWidget* parent, const std::string& device = {});

// The status-bar line after a Write or Clone the radio took: "Write
// complete" / "Clone complete", "Write verified" or "Write not verified".
const BiText& statusAfterSend(int transferKind, SendResult result);

// Keeps a copy of a codeplug read from a radio in the user's backups
// folder. Returns the status-bar line when that failed (the read stands).
std::optional<QString> backUpReadCodeplug(const ImageBytes& read);

// Tools > System Setup: the port discovery and the System Configuration
// dialog, or the no-device message.
void systemSetup(QWidget* parent);
