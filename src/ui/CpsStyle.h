// The program's look on top of the desktop's style: dialog and message box
// buttons without the stock pictures (text only, as desktop programs show
// them), and read-only text fields drawn on the window colour so they do not
// look like fields waiting for input. Long scroll bars and tall group boxes are
// painted in bands, so that their fills stay on the painting thread
// (see CpsStyle.cpp).
#pragma once
#include <QProxyStyle>
#include <map>

class CpsStyle : public QProxyStyle {
  Q_OBJECT
 public:
  using QProxyStyle::QProxyStyle;

  int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget = nullptr) const override;
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                       const QWidget* widget = nullptr) const override;

 private:
  // While a control is painted in bands, the places of its parts, worked out
  // by the first band (the base style measures the title for each).
  struct BandedControl {
    const QStyleOptionComplex* option = nullptr;
    std::map<SubControl, QRect> parts;
  };
  mutable BandedControl m_banded;
};

// Puts the style on the application (once; a second call does nothing).
void installCpsStyle();
