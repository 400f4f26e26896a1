/*
 * Links each control to the next; under two controls, nothing changes.
 */
#include "TabChain.h"

#include <QWidget>

void setTabChain(const QList<QWidget*>& controls) {
  for (qsizetype i = 1; i < controls.size(); ++i) QWidget::setTabOrder(controls[i - 1], controls[i]);
}
