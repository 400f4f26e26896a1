// The radio-wide scan settings: the digital and analog hang times, the
// priority scan interval (only when a scan list has a priority channel) and
// Talkback.
#pragma once
#include <array>

#include "PageView.h"

class CNumericArrowBox;
class QCheckBox;
class QLabel;
struct FieldDeclaration;

class ScanSettingsPage : public CPageView {
  Q_OBJECT
 public:
  explicit ScanSettingsPage(QWidget* parent = nullptr);
  ~ScanSettingsPage() override;

  CNumericArrowBox* timingBox(int row) const { return m_boxes[static_cast<std::size_t>(row)]; }
  QCheckBox* talkbackBox() const { return m_talkback; }

 protected:
  void loadFromImage() override;

 private:
  void store(const FieldDeclaration& field, int value);

  std::array<CNumericArrowBox*, 3> m_boxes{};
  std::array<QLabel*, 3> m_labels{};
  QCheckBox* m_talkback;
  // A key other than Enter was typed in a box since the page opened or the
  // last Enter: only then does leaving a box commit.
  bool m_typedSinceEnter = false;
};
