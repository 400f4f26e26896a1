#include "DeviceCommands.h"

#include "CodeplugImage.h"

// Interim: the transfer dialog and the port dialogs are not in the tree yet.
// The commands end at once and leave the image alone.
bool readFromRadio(QWidget*) {
  TransferKind = kTransferNone;
  return false;
}

void writeToRadio(QWidget*) { TransferKind = kTransferNone; }

void systemSetup(QWidget*) {}
