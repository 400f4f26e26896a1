#include "SystemSetup.h"

#include <QSettings>

#include "CSerialCommDlg.h"
#include "MessageBox.h"
#include "Messages.h"
#include "PortDiscovery.h"

namespace {
constexpr const char* kVerifyAfterWriteKey = "Settings/VerifyAfterWrite";
}  // namespace

bool verifyAfterWrite() { return QSettings().value(kVerifyAfterWriteKey, false).toBool(); }

void setVerifyAfterWrite(bool on) { QSettings().setValue(kVerifyAfterWriteKey, on); }

void runSystemSetup(QWidget* parent) {
  std::vector<SSerInfo> ports;
  if (!EnumeratePorts(ports)) {
    showMessage(parent, kNoDeviceDetected, QMessageBox::Information);
    return;
  }
  CSerialCommDlg dialog(parent);
  dialog.exec();
}
