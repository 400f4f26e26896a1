// The device information page: model, Ovrel and serial numbers, firmware
// and codeplug versions, band and last-programmed time, all read-only.
// Ctrl+H also shows the two hidden SCT3258 version rows.
#pragma once
#include <array>

#include "PageView.h"

class QLabel;
class QLineEdit;

class DeviceInfoPage : public CPageView {
  Q_OBJECT
 public:
  explicit DeviceInfoPage(QWidget* parent = nullptr);

  static constexpr int kRowCount = 9;
  static constexpr int kVisibleRows = 7;   // the last two rows are the SCT3258 versions

  QLineEdit* field(int row) const { return m_rows[row].field; }
  QLabel* label(int row) const { return m_rows[row].label; }
  bool sct3258RowsShown() const;

 protected:
  void loadFromImage() override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool handleKey(QKeyEvent* event);
  void showSct3258Rows(bool shown);

  struct Row {
    QLabel* label = nullptr;
    QLineEdit* field = nullptr;
  };
  std::array<Row, kRowCount> m_rows;
};
