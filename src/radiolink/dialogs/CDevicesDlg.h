// "Connected Devices": the user picks one of several programming cables.
#pragma once
#include <QDialog>
#include <vector>

#include "PortDiscovery.h"

class QListWidget;

class CDevicesDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CDevicesDlg(QWidget* parent = nullptr);

  // Index of the selected line at OK (-1 when none was selected).
  int selectedIndex() const { return selectedIndex_; }
  bool okPressed() const { return okPressed_; }
  QListWidget* list() const { return list_; }

 public slots:
  void accept() override;
  void reject() override;

 private:
  QListWidget* list_;
  std::vector<SSerInfo> ports_;
  int selectedIndex_ = 0;
  bool okPressed_ = false;
};
