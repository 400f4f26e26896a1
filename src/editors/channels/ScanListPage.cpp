/*
 * Edits one scan list's channel members and its priority channel. It builds on MemberListPage,
 * adding a Set/Clear Priority button and a mark icon in the Members box. Loading fills both boxes
 * from scanListSplit and marks the priority channel if it is a member. Add and remove move one
 * item between the boxes and change the image to match. togglePriority asks nextScanPriority for
 * the new priority channel and redraws the mark. m_markShown feeds that choice whether a mark has
 * been shown since loading.
 */
#include "ScanListPage.h"

#include "CodeplugImage.h"
#include "MemberLists.h"
#include "MessageBox.h"
#include "ReferenceChanges.h"

namespace {
const BiText kTitle{"List ", "列表"};
const BiText kSetClearPriority{"Set/Clear Priority", "设置/清除优先级"};

int list() { return CurrentScanListNumber; }
}  // namespace

ScanListPage::ScanListPage(QWidget* parent) : MemberListPage(kTitle, &CurrentScanListNumber, parent) {
  m_priority = addMemberButton(kSetClearPriority);
  m_priority->setObjectName("priorityButton");
  // Rows marked in Members show the priority icon.
  membersBox()->setMarkIcon(priorityIcon());
  connect(m_priority, &QPushButton::clicked, this, &ScanListPage::togglePriority);
}

QString ScanListPage::itemText(int number) const { return QString::fromStdString(scanItemText(number, LanguageFlag)); }

void ScanListPage::loadFromImage() {
  // An out-of-range current number leaves the boxes as they were.
  if (list() < 0 || list() >= static_cast<int>(kScanListCount)) return;
  const MemberSplit split = scanListSplit(CodeplugImage, list());
  fill(split.available, split.members);
  const int priority = scanPriorityChannel(CodeplugImage, list());
  const int row = membersBox()->rowOfNumber(priority);
  // Priority 0 means the list has none; a priority channel not among the members gets no mark
  // either, and m_markShown starts false.
  m_markShown = priority != 0 && row >= 0;
  if (m_markShown) membersBox()->setMarked(row, true);
}

void ScanListPage::addSelected() {
  CIconListBox* available = availableBox();
  const int row = available->selectedRow();
  // With nothing selected a press does nothing, and no member cap is checked here.
  if (row < 0) return;
  const int channel = available->numberAt(row);
  delete available->takeItem(row);
  // The selection stays at the same position, or returns to the top when the last item left.
  available->selectRow(row < available->count() ? row : 0);
  membersBox()->addNumberedItem(itemText(channel), channel);
  addScanMember(CodeplugImage, list(), channel);
  if (available->count() == 0) addButton()->setEnabled(false);
  MarkModified();
}

void ScanListPage::removeSelected() {
  CIconListBox* members = membersBox();
  const int row = members->selectedRow();
  if (row < 0) return;
  const int channel = members->numberAt(row);
  delete members->takeItem(row);
  members->selectRow(row < members->count() ? row : 0);
  availableBox()->addNumberedItem(itemText(channel), channel);
  const NamedChange removed = removeListMember(CodeplugImage, RecordTable::ScanLists, list(), channel);
  // Only the image's emptied report turns the member buttons off here.
  if (removed.emptied) setMemberButtonsEnabled(false);
  MarkModified();
  showNamedChanges(this, removed.named);
}

void ScanListPage::togglePriority() {
  CIconListBox* members = membersBox();
  const int row = members->selectedRow();
  if (row < 0) return;
  const int selected = members->numberAt(row);
  // The new priority comes from the stored one, the selected member and whether a mark was shown;
  // 0 means no priority channel.
  const int priority = nextScanPriority(scanPriorityChannel(CodeplugImage, list()), selected, m_markShown);
  // At most one row is marked: all marks go, then the selected row is marked unless the priority
  // was cleared.
  members->clearMarks();
  if (priority != 0) members->setMarked(row, true);
  // Set even when the priority was cleared, so the next nextScanPriority call sees that a mark has
  // been shown.
  m_markShown = true;
  setScanPriorityChannel(CodeplugImage, list(), priority);
  MarkModified();
}
