#include "SectionNavigation.h"

#include <QScrollArea>

#include "CChildFrame.h"
#include "CLeftView.h"
#include "CodeplugImage.h"
#include "PageView.h"
#include "SectionPlaces.h"

namespace {
const QString kPathSeparator = QStringLiteral(" / ");

QString lastPart(const QString& text) {
  const int at = text.lastIndexOf(kPathSeparator);
  return at < 0 ? text : text.mid(at + kPathSeparator.size());
}

QString groupPart(const QString& text) {
  const int at = text.lastIndexOf(kPathSeparator);
  return at < 0 ? QString() : text.left(at);
}

// How well a field's name matches a row label: 0 not at all.
int matchScore(const QString& name, const QString& label) {
  if (name.isEmpty()) return 0;
  if (name == label) return 3;
  const QString last = lastPart(name);
  if (last == lastPart(label)) return 2;
  if (label.endsWith(last)) {
    const QString rest = label.left(label.size() - last.size()).trimmed();
    if (!rest.isEmpty() && groupPart(name).contains(rest)) return 1;
  }
  return 0;
}

CLeftView::NodeKind pageNode(SectionPage page) {
  switch (page) {
    case SectionPage::GeneralSettings: return CLeftView::NodeKind::General;
    case SectionPage::Buttons: return CLeftView::NodeKind::Buttons;
    case SectionPage::TextMessages: return CLeftView::NodeKind::TextMessages;
    case SectionPage::ScanSettings: return CLeftView::NodeKind::ScanLists;
    case SectionPage::DeviceInformation:
    case SectionPage::Record:
    case SectionPage::Unknown: break;
  }
  return CLeftView::NodeKind::Root;
}

CLeftView::NodeKind tableNode(RecordTable table) {
  switch (table) {
    case RecordTable::Calls: return CLeftView::NodeKind::Contacts;
    case RecordTable::RxGroupLists: return CLeftView::NodeKind::RxGroupLists;
    case RecordTable::Channels: return CLeftView::NodeKind::Channels;
    case RecordTable::ScanLists: return CLeftView::NodeKind::ScanLists;
  }
  return CLeftView::NodeKind::Root;
}
}  // namespace

QWidget* fieldNamed(QWidget* page, const QString& label) {
  if (!page || label.isEmpty()) return nullptr;
  QWidget* best = nullptr;
  int bestScore = 0;
  for (QWidget* w : page->findChildren<QWidget*>()) {
    if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(page)) continue;
    const int score = matchScore(w->accessibleName(), label);
    if (score > bestScore) {
      best = w;
      bestScore = score;
    }
  }
  return best;
}

QWidget* showSectionRow(CChildFrame* child, const QString& section, const QString& label) {
  if (!child) return nullptr;
  CLeftView* tree = child->leftView();
  const SectionPlace place = sectionPlace(section.toStdString(), LanguageFlag.load());
  if (place.page == SectionPage::Unknown) return nullptr;
  if (place.page == SectionPage::Record) {
    tree->selectRecord(place.table, place.number);
    const QTreeWidgetItem* current = tree->currentItem();
    const bool shown = current && CLeftView::recordNumberOf(current) == place.number &&
                       current->parent() == tree->node(tableNode(place.table));
    if (!shown) tree->setCurrentItem(tree->node(tableNode(place.table)));   // a record the codeplug lacks
  } else {
    tree->setCurrentItem(tree->node(pageNode(place.page)));
  }
  QWidget* page = child->currentPage();
  QWidget* field = fieldNamed(page, label);
  if (!field) {
    child->focusTree();
    return nullptr;
  }
  if (auto* scroll = qobject_cast<QScrollArea*>(page)) scroll->ensureWidgetVisible(field);
  field->setFocus(Qt::OtherFocusReason);
  return field;
}
