// "System Configuration": fixes the port used by every transfer, or goes
// back to automatic selection on Cancel; and the "Verify after write" box,
// stored by OK (Cancel keeps the stored choice); so are "Show changes
// before writing", "Back up the radio before writing" and the language of
// every start (or "Ask at start").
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
  QCheckBox* showChangesBox() const { return showChanges_; }
  QCheckBox* backUpBox() const { return backUp_; }
  // Ask at start, English, Chinese.
  QComboBox* languageList() const { return language_; }

  // Set by OK for the rest of the run: later openings preselect SelectedPort.
  static bool confirmedBefore();
  static void resetConfirmedForTests();

 public slots:
  void accept() override;
  void reject() override;

 private:
  QComboBox* ports_;
  QCheckBox* verify_;
  QCheckBox* showChanges_;
  QCheckBox* backUp_;
  QComboBox* language_;
  std::vector<SSerInfo> found_;
};
