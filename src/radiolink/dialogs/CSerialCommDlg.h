// "System Configuration": fixes the port used by every transfer, or goes
// back to automatic selection on Cancel; and the "Verify after write" box,
// stored by OK (Cancel keeps the stored choice).
#pragma once
#include <QDialog>
#include <vector>

#include "PortDiscovery.h"

class QCheckBox;
class QComboBox;

class CSerialCommDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CSerialCommDlg(QWidget* parent = nullptr);
  QComboBox* portList() const { return ports_; }
  QCheckBox* verifyBox() const { return verify_; }

  // Set by OK for the rest of the run: later openings preselect SelectedPort.
  static bool confirmedBefore();
  static void resetConfirmedForTests();

 public slots:
  void accept() override;
  void reject() override;

 private:
  QComboBox* ports_;
  QCheckBox* verify_;
  std::vector<SSerInfo> found_;
};
