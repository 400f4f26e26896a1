/*
 * Edits the members of the RX group list numbered by CurrentRxGroupListNumber, on top of
 * MemberListPage's Available and Members boxes. Opening first repairs the list in the image, then
 * fills both boxes from its split. Adding asks addRxGroupMember and moves the item only when no
 * refusal comes back. Removing takes the member out of the image and reinserts it into Available
 * in number order. Each accepted change ends with one MarkModified.
 */
#include "RxGroupListPage.h"

#include "CodeplugImage.h"
#include "MemberLists.h"
#include "MessageBox.h"
#include "ReferenceChanges.h"

namespace {
const BiText kTitle{"List ", "列表 "};

// Read on each call, so every method acts on whichever list is current at that moment.
int list() { return CurrentRxGroupListNumber; }
}  // namespace

RxGroupListPage::RxGroupListPage(QWidget* parent) : MemberListPage(kTitle, &CurrentRxGroupListNumber, parent) {}

QString RxGroupListPage::itemText(int number) const {
  return QString::fromStdString(rxGroupItemText(number, LanguageFlag));
}

void RxGroupListPage::loadFromImage() {
  // An out-of-range current number leaves the boxes as they were.
  if (list() < 0 || list() >= static_cast<int>(kRxGroupListCount)) return;
  normaliseRxGroupList(CodeplugImage, list());   // an opening repair: not an edit
  const MemberSplit split = rxGroupListSplit(CodeplugImage, list());
  fill(split.available, split.members);
}

void RxGroupListPage::addSelected() {
  CIconListBox* available = availableBox();
  CIconListBox* members = membersBox();
  // At the member cap the add is refused before the image is touched, and the Add button is turned
  // off.
  if (members->count() >= static_cast<int>(kRxGroupListMaxMembers)) {
    showMessage(this, kRxGroupListFull, QMessageBox::Warning);
    addButton()->setEnabled(false);
    return;
  }
  const int row = available->selectedRow();
  // With nothing selected, a press only selects the top item; a second press adds it.
  if (row < 0) {
    available->selectRow(0);
    return;
  }
  const int call = available->numberAt(row);
  // A non-null result is the reason the image refused the call; both boxes stay as they were.
  if (const BiText* refusal = addRxGroupMember(CodeplugImage, list(), call)) {
    showMessage(this, *refusal, QMessageBox::Warning);
    addButton()->setEnabled(false);
    return;
  }
  delete available->takeItem(row);
  members->addNumberedItem(itemText(call), call);
  // The selection stays at the same position, or moves to the new last item when the last one was
  // taken.
  available->selectRow(std::min(row, available->count() - 1));
  if (available->count() == 0) addButton()->setEnabled(false);
  MarkModified();
}

void RxGroupListPage::removeSelected() {
  CIconListBox* available = availableBox();
  CIconListBox* members = membersBox();
  const int row = members->selectedRow();
  if (row < 0) {
    members->selectRow(0);
    return;
  }
  const int call = members->numberAt(row);
  delete members->takeItem(row);
  // Taking the last row sends the selection back to the top.
  members->selectRow(row < members->count() ? row : 0);
  const NamedChange removed = removeListMember(CodeplugImage, RecordTable::RxGroupLists, list(), call);
  // Either the image reporting the list emptied or an empty Members box turns the member buttons
  // off.
  if (removed.emptied || members->count() == 0) setMemberButtonsEnabled(false);
  int at = 0;
  while (at < available->count() && available->numberAt(at) < call) ++at;
  available->insertNumberedItem(at, itemText(call), call);
  MarkModified();
  // Shown after MarkModified, listing the names removeListMember reported as changed.
  showNamedChanges(this, removed.named);
}
