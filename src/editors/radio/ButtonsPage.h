// The two side buttons (short and long press) and the six one-touch access
// entries. The lists and their cross-rules, and the repairs of one-touch
// references made when the page opens, are in codeplug/ButtonSettings.h.
#pragma once
#include <array>
#include <vector>

#include "ButtonSettings.h"
#include "PageView.h"

class CGridCtrl;
class CTitleBand;
class QComboBox;
class QLabel;

class ButtonsPage : public CPageView {
  Q_OBJECT
 public:
  explicit ButtonsPage(QWidget* parent = nullptr);
  ~ButtonsPage() override;

  QComboBox* buttonList(int button, Press press) const { return m_lists[listIndex(button, press)]; }
  CGridCtrl* grid() const { return m_grid; }

  static constexpr int kGridColumns = 5;
  static constexpr int kGridRows = 7;

 protected:
  void loadFromImage() override;
  void backgroundClicked() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static int listIndex(int button, Press press) { return button * 2 + (press == Press::Long ? 1 : 0); }
  void fillList(int button, Press press);
  void listChosen(int button, Press press, int position);
  void buildGrid();
  void showEntry(int entry);
  void cellPressed(int row, int column);
  void dropDownChosen(int row, int column, int index);

  std::array<QComboBox*, 4> m_lists{};
  std::array<QLabel*, 4> m_headers{};   // short, long, button 1, button 2
  CTitleBand* m_gridHeading;
  CGridCtrl* m_grid;
  std::vector<int> m_dropChoices;       // what each entry of the shown grid list stands for
};
