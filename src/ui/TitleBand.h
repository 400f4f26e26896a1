// The coloured band that carries a page's title or a sub-heading: bold white
// text on RGB (0, 191, 255), 25 pixels high for titles and 20 for sub-headings.
#pragma once
#include <QFont>
#include <QLabel>

// The bold family of title bands and page headings for the language flag:
// a CJK family for Chinese text when one is installed, else the dialog
// family of the desktop ("MS Shell Dlg" where it exists, a sans family on
// Linux).
QString bandFontFamily();
QFont bandFont(int pixelSize);

class CTitleBand : public QLabel {
  Q_OBJECT
 public:
  enum class Level { Title, SubHeading };
  static constexpr int kTitlePixels = 25;
  static constexpr int kSubHeadingPixels = 20;
  static const QColor kBandColour;

  explicit CTitleBand(Level level = Level::Title, QWidget* parent = nullptr);

  Level level() const { return m_level; }
  // Picks the font again (the language flag may have changed).
  void refreshFont();

 private:
  Level m_level;
};
