// What the Device commands do around the transfer dialog.
#pragma once

class QWidget;

// Read: runs the transfer dialog with TransferKind 1, then validates the
// channel frequencies (File Error #2, read variant) and asks for the
// password. Returns true when a new document should show the image. When the
// read succeeded but a check refused the codeplug, the image goes back to
// what it held before, so an open window keeps showing its own codeplug.
bool readFromRadio(QWidget* parent);

// Write and Clone (TransferKind 2 or 3, already set): stamps the date of
// programming and runs the transfer dialog.
void writeToRadio(QWidget* parent);

// Tools > System Setup: the port discovery and the System Configuration
// dialog, or the no-device message.
void systemSetup(QWidget* parent);
