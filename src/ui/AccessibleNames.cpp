#include "AccessibleNames.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QToolButton>

#include "MessageBox.h"
#include "StepEdit.h"
#include "TitleBand.h"

namespace {
const BiText kUp{"up", "增大"};
const BiText kDown{"down", "减小"};

// The first widget of a layout item that takes the focus, looking into a
// nested layout (a field with a unit beside it).
QWidget* fieldOf(QLayoutItem* item) {
  if (!item) return nullptr;
  if (QWidget* w = item->widget()) {
    if (qobject_cast<QLabel*>(w) || (w->focusPolicy() == Qt::NoFocus && !qobject_cast<CStepEdit*>(w))) return nullptr;
    return w;
  }
  if (QLayout* inner = item->layout()) {
    for (int i = 0; i < inner->count(); ++i)
      if (QWidget* w = fieldOf(inner->itemAt(i))) return w;
  }
  return nullptr;
}

// A label with text; a title band only where `bands` (a heading above a
// field names it).
QLabel* labelOf(QLayoutItem* item, bool bands = false) {
  auto* label = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
  if (!label || (!bands && qobject_cast<CTitleBand*>(label)) || label->text().trimmed().isEmpty()) return nullptr;
  return label;
}

// The nearest group box title, or the sub-heading that opens a column,
// around a layout.
QString groupOf(QLayout* layout) {
  for (QObject* at = layout; at; at = at->parent()) {
    if (auto* box = qobject_cast<QGroupBox*>(at)) {
      const QString title = nameFromLabelText(box->title());
      if (!title.isEmpty()) return title;
    }
    if (auto* column = qobject_cast<QBoxLayout*>(at); column && column->count() > 0) {
      auto* band = qobject_cast<CTitleBand*>(column->itemAt(0)->widget());
      if (band && band->level() == CTitleBand::Level::SubHeading) return nameFromLabelText(band->text());
    }
    if (at->isWidgetType() && static_cast<QWidget*>(at)->isWindow()) break;
  }
  return {};
}

void name(QLabel* label, QWidget* field, const QString& group) {
  QString text = nameFromLabelText(label->text());
  if (!group.isEmpty()) text = group + QStringLiteral(" / ") + text;
  QWidget* target = field->focusProxy() ? field->focusProxy() : field;
  label->setBuddy(target);
  field->setAccessibleName(text);
  target->setAccessibleName(text);
  if (auto* step = qobject_cast<CStepEdit*>(field)) {
    step->upButton()->setAccessibleName(text + QStringLiteral(": ") + shownText(kUp));
    step->downButton()->setAccessibleName(text + QStringLiteral(": ") + shownText(kDown));
  }
}

// Labels beside their fields (to the left), or above them where nothing
// stands to their right.
void nameInLayout(QLayout* layout) {
  const QString group = groupOf(layout);
  if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
    for (int i = 0; i < grid->count(); ++i) {
      QLabel* label = labelOf(grid->itemAt(i));
      if (!label) continue;
      int row = 0, column = 0, rows = 0, columns = 0;
      grid->getItemPosition(i, &row, &column, &rows, &columns);
      QLayoutItem* right = grid->itemAtPosition(row, column + columns);
      QWidget* field = right ? fieldOf(right) : fieldOf(grid->itemAtPosition(row + rows, column));
      if (field) name(label, field, group);
    }
    return;
  }
  auto* line = qobject_cast<QBoxLayout*>(layout);
  if (!line) return;
  const bool across = line->direction() == QBoxLayout::LeftToRight || line->direction() == QBoxLayout::RightToLeft;
  for (int i = 0; i + 1 < line->count(); ++i) {
    QLabel* label = labelOf(line->itemAt(i), !across);
    QWidget* field = label ? fieldOf(line->itemAt(i + 1)) : nullptr;
    if (field) name(label, field, across ? group : QString());
  }
}

class NameOnShow : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
      nameFieldsByLabels(static_cast<QWidget*>(watched));
    return false;
  }
};
}  // namespace

QString nameFromLabelText(const QString& text) {
  QString plain = text;
  static const QRegularExpression chineseMnemonic(QStringLiteral("\\(&\\w\\)"));   // "(&V)" of Chinese menus and labels
  plain.remove(chineseMnemonic);
  plain.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&')).replace(QChar(1), QLatin1Char('&'));
  plain = plain.simplified();
  while (plain.endsWith(QLatin1Char(':')) || plain.endsWith(QChar(0xFF1A))) plain.chop(1);
  return plain.trimmed();
}

void nameFieldsByLabels(QWidget* root) {
  if (QLayout* own = root->layout()) nameInLayout(own);
  for (QLayout* layout : root->findChildren<QLayout*>()) nameInLayout(layout);
  // A list or grid that nothing names takes the name of its page or window
  // (the pop-up lists of drop-down lists are the lists' own business).
  const char* const fromWindow = "accessibleNameFromWindow";
  for (QAbstractItemView* view : root->findChildren<QAbstractItemView*>()) {
    if (view->focusPolicy() == Qt::NoFocus || qobject_cast<QComboBox*>(view->parentWidget()->parentWidget())) continue;
    if (!view->accessibleName().isEmpty() && !view->property(fromWindow).toBool()) continue;
    view->setAccessibleName(root->accessibleName().isEmpty() ? root->windowTitle() : root->accessibleName());
    view->setProperty(fromWindow, true);
  }
}

void nameFieldsOfEveryWindow() {
  static NameOnShow* watch = nullptr;
  if (watch) return;
  watch = new NameOnShow;
  watch->setParent(qApp);
  qApp->installEventFilter(watch);
}
