/*
 * Takes a section title and a row label to the page that edits them, and then to the field on that
 * page. showSectionRow asks sectionPlace for the section's page, and for a record also its table
 * and number. It selects that node in the child frame's tree, then hands the frame's current page
 * to fieldNamed. fieldNamed scores each visible, tab-focusable child with matchScore and keeps the
 * best one. When nothing matches, the keyboard focus goes to the tree instead of a field.
 */
#include "SectionNavigation.h"

#include <QScrollArea>

#include "CChildFrame.h"
#include "NavigationTree.h"
#include "CodeplugImage.h"
#include "PageView.h"
#include "SectionPlaces.h"

namespace {
const QString kPathSeparator = QStringLiteral(" / ");

// The text after the last " / ", or the whole text when there is none: "A / B / C" gives "C".
QString lastPart(const QString& text) {
  const int at = text.lastIndexOf(kPathSeparator);
  return at < 0 ? text : text.mid(at + kPathSeparator.size());
}

// Everything before the last " / ", or an empty string when there is none: "A / B / C" gives "A /
// B".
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
  // Example: name "Analog Time Out Timer / TOT (sec)" and label "Analog TOT (sec)". The last part
  // "TOT (sec)" ends the label, and the rest, "Analog", is found in the group, so the score is 1.
  if (label.endsWith(last)) {
    const QString rest = label.left(label.size() - last.size()).trimmed();
    if (!rest.isEmpty() && groupPart(name).contains(rest)) return 1;
  }
  return 0;
}

// Only pages with a node of their own map to it. DeviceInformation falls to Root. showSectionRow
// handles Record and Unknown before it calls this.
NavigationTree::NodeKind pageNode(SectionPage page) {
  switch (page) {
    case SectionPage::GeneralSettings: return NavigationTree::NodeKind::General;
    case SectionPage::Buttons: return NavigationTree::NodeKind::Buttons;
    case SectionPage::TextMessages: return NavigationTree::NodeKind::TextMessages;
    case SectionPage::ScanSettings: return NavigationTree::NodeKind::ScanLists;
    case SectionPage::DeviceInformation:
    case SectionPage::Record:
    case SectionPage::Unknown: break;
  }
  return NavigationTree::NodeKind::Root;
}

// Calls records live under the Contacts node. A value outside the listed cases falls to Root.
NavigationTree::NodeKind tableNode(RecordTable table) {
  switch (table) {
    case RecordTable::Calls: return NavigationTree::NodeKind::Contacts;
    case RecordTable::RxGroupLists: return NavigationTree::NodeKind::RxGroupLists;
    case RecordTable::Channels: return NavigationTree::NodeKind::Channels;
    case RecordTable::ScanLists: return NavigationTree::NodeKind::ScanLists;
  }
  return NavigationTree::NodeKind::Root;
}
}  // namespace

QWidget* fieldNamed(QWidget* page, const QString& label) {
  if (!page || label.isEmpty()) return nullptr;
  QWidget* best = nullptr;
  int bestScore = 0;
  // findChildren searches the whole subtree. Because the comparison is strict, the first child
  // found wins among equal scores.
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
  NavigationTree* tree = child->tree();
  const SectionPlace place = sectionPlace(section.toStdString(), LanguageFlag.load());
  if (place.page == SectionPage::Unknown) return nullptr;
  // selectRecord may leave some other item current. The check that follows accepts the result only
  // when the record with that number sits under its table's node. Otherwise the table's own node
  // is selected.
  if (place.page == SectionPage::Record) {
    tree->selectRecord(place.table, place.number);
    const QTreeWidgetItem* current = tree->currentItem();
    const bool shown = current && NavigationTree::recordNumberOf(current) == place.number &&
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
  // The field is scrolled into view only when the page itself is a QScrollArea.
  if (auto* scroll = qobject_cast<QScrollArea*>(page)) scroll->ensureWidgetVisible(field);
  field->setFocus(Qt::OtherFocusReason);
  return field;
}
