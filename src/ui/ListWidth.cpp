#include "ListWidth.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>

namespace {
const char* const kKeeperName = "listWidthKeeper";

// Keeps one box fitted to its items: fits it again whenever its model's rows
// or texts, its font or its style change. A list filled item by item is
// fitted once, when the event loop next runs. Measuring every item of a long
// list costs a page switch a few milliseconds, so the widths are kept until
// one of those changes.
class ListWidthKeeper : public QObject {
 public:
  ListWidthKeeper(QComboBox* box, bool closedBoxToo)
      : QObject(box), m_box(box), m_closedBoxToo(closedBoxToo), m_givenMin(box->minimumWidth()),
        m_givenMax(box->maximumWidth()) {
    setObjectName(QString::fromLatin1(kKeeperName));
    box->installEventFilter(this);
  }

  // Fitted to the items as they are now, measuring them only when something
  // measured has changed since.
  void keep() {
    if (m_box->model() != m_model) {
      watch(m_box->model());
      m_fitPending = true;   // its items are not measured yet
    }
    if (m_fitPending)
      fit();
    else
      apply();   // the screen may have changed
  }

  void fit() {
    m_fitPending = false;
    if (m_closedBoxToo) m_closedWidth = closedBoxWidth();
    m_popupWidth = popupWidth();
    apply();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == m_box && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)) fitLater();
    return QObject::eventFilter(watched, event);
  }

 private:
  void watch(QAbstractItemModel* model) {
    if (m_model) disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    const auto refit = [this] { fitLater(); };
    connect(model, &QAbstractItemModel::rowsInserted, this, refit);
    connect(model, &QAbstractItemModel::rowsRemoved, this, refit);
    connect(model, &QAbstractItemModel::modelReset, this, refit);
    connect(model, &QAbstractItemModel::dataChanged, this, refit);
    connect(model, &QAbstractItemModel::layoutChanged, this, refit);
  }

  void apply() {
    if (m_closedBoxToo) {
      m_box->setMinimumWidth(std::max(m_givenMin, m_closedWidth));
      m_box->setMaximumWidth(std::max(m_givenMax, m_closedWidth));
    }
    m_box->view()->setMinimumWidth(std::min(m_popupWidth, screenWidth()));
  }

  void fitLater() {
    if (m_fitPending) return;
    m_fitPending = true;
    QMetaObject::invokeMethod(this, [this] { if (m_fitPending) fit(); }, Qt::QueuedConnection);
  }

  // The box's frame, arrow and margins around the widest text.
  int closedBoxWidth() const {
    QStyleOptionComboBox option;
    option.initFrom(m_box);
    option.editable = m_box->isEditable();
    option.frame = m_box->hasFrame();
    option.iconSize = m_box->iconSize();
    const QSize contents(widestItemTextWidth(m_box), m_box->fontMetrics().height());
    return m_box->style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, m_box).width();
  }

  // The widest item as the pop-up's own items draw it, its frame, and a
  // scroll bar when not every item shows at once.
  int popupWidth() const {
    QAbstractItemView* view = m_box->view();
    int width = view->sizeHintForColumn(m_box->modelColumn()) + 2 * view->frameWidth();
    if (m_box->count() > m_box->maxVisibleItems())
      width += m_box->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view->verticalScrollBar());
    return width;
  }

  int screenWidth() const {
    const QScreen* screen = m_box->screen();
    return screen ? screen->availableGeometry().width() : QWIDGETSIZE_MAX;
  }

  QComboBox* m_box;
  QAbstractItemModel* m_model = nullptr;   // the model whose changes are watched
  bool m_closedBoxToo;
  int m_givenMin;   // the widths the box had before it was fitted
  int m_givenMax;
  bool m_fitPending = false;
  int m_closedWidth = 0;   // as last measured
  int m_popupWidth = 0;
};

void keepFitted(QComboBox* box, bool closedBoxToo) {
  auto* keeper = box->findChild<ListWidthKeeper*>(QString::fromLatin1(kKeeperName), Qt::FindDirectChildrenOnly);
  if (!keeper) keeper = new ListWidthKeeper(box, closedBoxToo);
  keeper->keep();
}

bool insideItemView(const QWidget* widget, const QWidget* area) {
  for (const QWidget* w = widget->parentWidget(); w && w != area; w = w->parentWidget())
    if (qobject_cast<const QAbstractItemView*>(w)) return true;
  return false;
}
}  // namespace

int widestItemTextWidth(const QComboBox* box) {
  const QFontMetrics metrics = box->fontMetrics();
  int widest = 0;
  for (int i = 0; i < box->count(); ++i) widest = std::max(widest, metrics.horizontalAdvance(box->itemText(i)));
  return widest;
}

void fitListToItems(QComboBox* box) { keepFitted(box, true); }

void fitPopupToItems(QComboBox* box) { keepFitted(box, false); }

void fitListsToItems(QWidget* area) {
  for (QComboBox* box : area->findChildren<QComboBox*>())
    if (!insideItemView(box, area)) fitListToItems(box);
}
