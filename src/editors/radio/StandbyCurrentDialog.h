// The standby-current option: a small modal dialog, opened with the S key
// from the general settings page, whose one check box sets or clears bit 7
// of 0x217 at once. It does not mark the codeplug modified.
#pragma once
#include <QDialog>

class QCheckBox;
class QPushButton;

class StandbyCurrentDialog : public QDialog {
  Q_OBJECT
 public:
  explicit StandbyCurrentDialog(QWidget* parent = nullptr);

  QCheckBox* checkBox() const { return m_check; }
  QPushButton* closeButton() const { return m_close; }

 private:
  QCheckBox* m_check;
  QPushButton* m_close;
};
