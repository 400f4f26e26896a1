#include "SystemSetup.h"

#include "CSerialCommDlg.h"
#include "MessageBox.h"
#include "Messages.h"
#include "PortDiscovery.h"

void runSystemSetup(QWidget* parent) {
  std::vector<SSerInfo> ports;
  if (!EnumeratePorts(ports)) {
    showMessage(parent, kNoDeviceDetected, QMessageBox::Information);
    return;
  }
  CSerialCommDlg dialog(parent);
  dialog.exec();
}
