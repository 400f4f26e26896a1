// The preset text messages: Add, Delete and a grid with one row per message,
// edited in place. The rules (count, shifting, storing within the 128-byte
// slot and the character set) are in codeplug/TextMessages.h.
#pragma once
#include "PageView.h"

class CGridCtrl;
class QPushButton;

class TextMessagesPage : public CPageView {
  Q_OBJECT
 public:
  explicit TextMessagesPage(QWidget* parent = nullptr);
  ~TextMessagesPage() override;

  CGridCtrl* grid() const { return m_grid; }
  QPushButton* addButton() const { return m_add; }
  QPushButton* deleteButton() const { return m_delete; }

  static constexpr int kNumberColumnWidth = 60;
  static constexpr int kMessageColumnWidth = 434;

 protected:
  void loadFromImage() override;
  void backgroundClicked() override;

 private:
  void rebuildGrid();
  void showRow(int row);
  void add();
  void remove();
  void messageEdited(int row, const QString& text);

  CGridCtrl* m_grid;
  QPushButton* m_add;
  QPushButton* m_delete;
  bool m_cellClicked = false;
};
