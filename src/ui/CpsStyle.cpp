#include "CpsStyle.h"

#include <QApplication>
#include <QLineEdit>
#include <QStyleOption>

int CpsStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                        QStyleHintReturn* returnData) const {
  if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 0;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void CpsStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
  const auto* edit = qobject_cast<const QLineEdit*>(widget);
  if (element == PE_PanelLineEdit && edit && edit->isReadOnly()) {
    if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option)) {
      QStyleOptionFrame readOnly = *frame;
      readOnly.palette.setBrush(QPalette::Base, frame->palette.brush(QPalette::Window));
      QProxyStyle::drawPrimitive(element, &readOnly, painter, widget);
      return;
    }
  }
  QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void installCpsStyle() {
  if (qobject_cast<CpsStyle*>(QApplication::style())) return;
  QApplication::setStyle(new CpsStyle(QApplication::style()->name()));
}
