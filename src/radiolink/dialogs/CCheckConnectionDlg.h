// Tools > Check Connection: the findings of the connection doctor (the
// checks of `keltra-cli doctor`), one row each with its result, what was
// found and its fix, in the language of the language flag. The checks run
// on a thread of their own (they query the radio); "Check Again" runs them
// anew.
#pragma once
#include <QDialog>
#include <atomic>
#include <thread>
#include <vector>

#include "BiText.h"
#include "ConnectionDoctor.h"

class QLabel;
class QPushButton;
class QTableWidget;

class CCheckConnectionDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CCheckConnectionDlg(QWidget* parent = nullptr);
  ~CCheckConnectionDlg() override;

  QTableWidget* findings() const { return table_; }
  bool checking() const { return checking_; }

  // The findings as text, one line a check (what Copy puts on the clipboard).
  QString findingsText() const;

 public slots:
  void runChecks();
  void reject() override;

 private:
  void showFindings(const std::vector<CheckLine>& lines);

  QLabel* summary_;
  QTableWidget* table_;
  QPushButton* again_;
  std::vector<CheckLine> lines_;
  std::thread worker_;
  bool checking_ = false;
};

// Opens Check Connection modally over `parent`.
void showCheckConnection(QWidget* parent);

// The label of the button the Read, Write and Clone error boxes carry.
extern const BiText kCheckConnectionButton;
