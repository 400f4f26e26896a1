// A list box whose items carry a numbered record and an icon slot: an item
// is drawn with the box's mark icon when it is marked and with an empty slot
// of the same width otherwise, so all texts stay aligned. Used by the member
// boxes of the RX group list and scan list pages.
#pragma once
#include <QIcon>
#include <QListWidget>

class CIconListBox : public QListWidget {
  Q_OBJECT
 public:
  static constexpr int kIconSize = 16;

  explicit CIconListBox(QWidget* parent = nullptr);

  void setMarkIcon(const QIcon& icon) { m_markIcon = icon; }

  // Appends (or inserts at `row`) an item for record `number`.
  void addNumberedItem(const QString& text, int number, bool marked = false);
  void insertNumberedItem(int row, const QString& text, int number, bool marked = false);
  int numberAt(int row) const;
  int rowOfNumber(int number) const;   // -1 when absent
  bool isMarked(int row) const;
  void setMarked(int row, bool marked);
  void clearMarks();
  // The selected row, or -1.
  int selectedRow() const;
  void selectRow(int row);   // -1 clears the selection

 signals:
  void focusEntered();

 protected:
  void focusInEvent(QFocusEvent* event) override;

 private:
  QIcon m_markIcon;
  QIcon m_blankIcon;
};

// The priority mark: a 16 x 16 letter Z whose lower stroke ends in an arrow.
QIcon priorityIcon();
