// "Connected Devices": the user picks one of several programming cables. Each
// line shows the port and the model, serial number and Radio ID its radio
// gives to the identity query (asked for every cable at once, each on its
// own thread, when the dialog opens), so the radios can be told apart. OK
// waits until the radios have answered, so the transfer finds its port free.
#pragma once
#include <QDialog>
#include <thread>
#include <vector>

#include "PortDiscovery.h"
#include "RadioSession.h"

class QTreeWidget;

class CDevicesDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CDevicesDlg(QWidget* parent = nullptr);
  ~CDevicesDlg() override;

  enum Column { ColumnPort, ColumnModel, ColumnSerial, ColumnRadioId };

  // Index of the selected line at OK (-1 when none was selected).
  int selectedIndex() const { return selectedIndex_; }
  bool okPressed() const { return okPressed_; }
  QTreeWidget* list() const { return list_; }
  // The radios are still being asked who they are.
  bool asking() const { return pending_ > 0; }

 public slots:
  void accept() override;
  void reject() override;

 private:
  void answered(int row, const RadioIdentity& identity, const QString& error);
  void joinQueries();

  QTreeWidget* list_;
  std::vector<SSerInfo> ports_;
  std::vector<std::thread> queries_;
  int pending_ = 0;
  bool acceptWhenAnswered_ = false;
  int selectedIndex_ = 0;
  bool okPressed_ = false;
};
