/*
 * Edits the side buttons' short and long press functions and the one-touch access entries. Each
 * press of each side button is a combo box filled from its field's items. Choosing an item writes
 * the field and refills that button's other press list from the changed image. The one-touch
 * entries sit in a CGridCtrl: a press on a call, type or message cell opens a drop-down. Its
 * positions map, through m_dropChoices, to the values the image takes. A choice writes the entry,
 * redraws its row and marks the codeplug modified. Opening sets every heading, refills every list
 * and rebuilds the grid.
 */
#include "ButtonsPage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>

#include "ButtonFields.h"
#include "CGridCtrl.h"
#include "MessageBox.h"
#include "ReferenceChanges.h"
#include "TextMessages.h"
#include "TitleBand.h"

namespace {
const BiText kTitle{"Buttons", "按钮"};
// One width per grid column: the corner column, the row numbers, call, call type and text message.
constexpr int kColumnWidths[ButtonsPage::kGridColumns] = {60, 105, 60, 105, 240};
constexpr int kCallColumn = 2, kTypeColumn = 3, kMessageColumn = 4;
constexpr int kListWidth = 230;
constexpr int kHeaderRowHeight = 36;   // room for a header on two lines
constexpr int kRowHeight = 24;

QString text8(const BiText& t) { return fromUtf8(t.text()); }
QString text8(const std::string& t) { return QString::fromStdString(t); }
}  // namespace

ButtonsPage::ButtonsPage(QWidget* parent) : CPageView(kTitle, parent) {
  auto* table = new QGridLayout;
  table->setHorizontalSpacing(16);
  table->setVerticalSpacing(8);
  // The header texts are set on each loadFromImage, not here.
  for (QLabel*& header : m_headers) header = new QLabel;
  // Row 0 holds the press headings over list columns 1 and 2; column 0 holds the side-button
  // headings, and button b's lists go on row b + 1.
  table->addWidget(m_headers[0], 0, 1);
  table->addWidget(m_headers[1], 0, 2);
  table->addWidget(m_headers[2], 1, 0);
  table->addWidget(m_headers[3], 2, 0);
  for (int b = 0; b < kSideButtonCount; ++b) {
    for (Press press : {Press::Short, Press::Long}) {
      auto* list = new QComboBox;
      list->setObjectName(QStringLiteral("sideButton%1%2").arg(b + 1).arg(press == Press::Short ? "Short" : "Long"));
      list->setFixedWidth(kListWidth);
      list->setMaxVisibleItems(16);
      // The filter lets a press or key on any list close the grid's drop-down.
      list->installEventFilter(this);
      m_lists[listIndex(b, press)] = list;
      table->addWidget(list, b + 1, press == Press::Short ? 1 : 2);
      // activated comes only from a user's choice, not from setCurrentIndex in fillList.
      connect(list, &QComboBox::activated, this, [this, b, press](int position) { listChosen(b, press, position); });
    }
  }
  // Column 3 takes the spare width, keeping the lists at the left.
  table->setColumnStretch(3, 1);
  bodyLayout()->addLayout(table);
  bodyLayout()->addSpacing(10);

  m_gridHeading = new CTitleBand(CTitleBand::Level::SubHeading);
  bodyLayout()->addWidget(m_gridHeading);
  m_grid = new CGridCtrl;
  m_grid->setObjectName(QStringLiteral("oneTouchGrid"));
  m_grid->setGridSize(kGridRows, kGridColumns, 1, 2);
  for (int c = 0; c < kGridColumns; ++c) m_grid->setColumnWidth(c, kColumnWidths[c]);
  m_grid->setRowHeight(0, kHeaderRowHeight);
  for (int r = 1; r < kGridRows; ++r) m_grid->setRowHeight(r, kRowHeight);
  m_grid->fitToContents();
  bodyLayout()->addWidget(m_grid, 0, Qt::AlignLeft | Qt::AlignTop);
  connect(m_grid, &QTableWidget::cellPressed, this, &ButtonsPage::cellPressed);
  connect(m_grid, &CGridCtrl::dropDownChosen, this, &ButtonsPage::dropDownChosen);
}

ButtonsPage::~ButtonsPage() { detachFields(); }

// ---- Side buttons ----

void ButtonsPage::fillList(int button, Press press) {
  const ImageBytes& image = CodeplugImage;
  const FieldDeclaration& field = sideButtonField(button, press);
  QComboBox* list = buttonList(button, press);
  // No signal leaves the list while it is cleared and refilled.
  const QSignalBlocker block(list);
  list->clear();
  for (const std::string& item : fieldPageItems(field, image, LanguageFlag)) list->addItem(text8(item));
  // The current item is found by the field's present text; if no item matches, findText gives -1
  // and nothing is shown selected.
  list->setCurrentIndex(list->findText(text8(fieldText(field, image, 0, LanguageFlag))));
}

void ButtonsPage::listChosen(int button, Press press, int position) {
  if (position < 0) return;
  // position indexes fieldPageItems in the order the list was filled.
  chooseField(sideButtonField(button, press), CodeplugImage, 0, position, LanguageFlag);
  // The same button's other press list is refilled from the image as just changed.
  fillList(button, press == Press::Short ? Press::Long : Press::Short);
  MarkModified();
}

// ---- Opening ----

void ButtonsPage::loadFromImage() {
  using namespace ButtonTexts;
  m_headers[0]->setText(text8(kShortPress));
  m_headers[1]->setText(text8(kLongPress));
  m_headers[2]->setText(text8(kSideButton1));
  m_headers[3]->setText(text8(kSideButton2));
  m_gridHeading->refreshFont();
  m_gridHeading->setText(text8(kOneTouchAccess));
  for (int b = 0; b < kSideButtonCount; ++b)
    for (Press press : {Press::Short, Press::Long}) fillList(b, press);
  buildGrid();
}

void ButtonsPage::buildGrid() {
  using namespace ButtonTexts;
  m_grid->hideDropDown();
  // Entries are repaired in the image each time the grid is built, with no MarkModified, so this
  // is not recorded as an edit.
  repairOneTouchEntries(CodeplugImage);
  const BiText* headers[] = {&kOneTouchAccess, &kCall, &kCallType, &kTextMessage};
  m_grid->setCellText(0, 0, QString());
  // Header column c takes headers[c - 1]: One Touch Access over the row numbers, then Call, Call
  // Type and Text Message.
  for (int c = 1; c < kGridColumns; ++c) m_grid->setCellText(0, c, text8(*headers[c - 1]), Qt::AlignCenter);
  // Grid row e + 1 shows entry e.
  for (int e = 0; e < static_cast<int>(kOneTouchCount); ++e) showEntry(e);
}

void ButtonsPage::showEntry(int entry) {
  const ImageBytes& image = CodeplugImage;
  const int language = LanguageFlag;
  // For example, entry 0 goes on row 1, numbered 1.
  const int row = entry + 1;
  m_grid->setCellText(row, 1, QString::number(row), Qt::AlignCenter);
  m_grid->setCellText(row, kCallColumn, text8(oneTouchCallText(image, entry, language)));
  m_grid->setCellText(row, kTypeColumn, text8(oneTouchTypeText(image, entry, language)));
  m_grid->setCellText(row, kMessageColumn, text8(oneTouchMessageText(image, entry, language)));
  // The type and message cells are white only when they apply to the entry.
  m_grid->setCellWhite(row, kTypeColumn, oneTouchTypeApplies(image, entry));
  m_grid->setCellWhite(row, kMessageColumn, oneTouchMessageApplies(image, entry));
}

// ---- The grid's lists ----

void ButtonsPage::cellPressed(int row, int column) {
  m_grid->hideDropDown();
  // Keyboard focus moves onto the title band whichever cell was pressed.
  titleBand()->setFocus(Qt::MouseFocusReason);
  // The header row and rows past the last entry open no drop-down.
  if (row < 1 || row > static_cast<int>(kOneTouchCount)) return;
  const ImageBytes& image = CodeplugImage;
  const int entry = row - 1;
  const int language = LanguageFlag;
  const OneTouchEntry e = oneTouchEntry(image, entry);
  QStringList items;
  int current = -1;
  // Rebuilt in step with items: drop-down position i stands for m_dropChoices[i].
  m_dropChoices.clear();
  if (column == kCallColumn) {
    // The first call choice is no call, stored as 0.
    items << text8(noCallText());
    m_dropChoices.push_back(0);
    for (int call : selectableCalls(image)) {
      items << text8(callName(call, language));
      m_dropChoices.push_back(call);
    }
    // Found by the cell's shown text, so a call name not in the list gives -1.
    current = items.indexOf(m_grid->cellText(row, column));
  } else if (column == kTypeColumn && e.call != 0) {
    for (int type : offeredCallTypes(image, entry)) {
      items << text8(callTypeName(type));
      m_dropChoices.push_back(type);
      // The position of the entry's present type; it stays -1 if that type is not offered.
      if (type == e.type) current = static_cast<int>(m_dropChoices.size()) - 1;
    }
  } else if (column == kMessageColumn && oneTouchMessageApplies(image, entry)) {
    for (int k = 0; k < textMessageCount(image); ++k) {
      items << text8(textMessage(image, k));
      m_dropChoices.push_back(k);
    }
    // A stored message index beyond the present count shows no selection; with 5 messages and
    // index 7, current is -1.
    current = e.message < textMessageCount(image) ? e.message : -1;
  } else {
    // Any other cell opens nothing; the drop-down was already hidden above.
    return;
  }
  m_grid->showDropDown(row, column, items, current);
}

void ButtonsPage::dropDownChosen(int row, int column, int index) {
  // An index outside m_dropChoices is ignored, as it cannot map to a value of the list last
  // opened.
  if (row < 1 || index < 0 || index >= static_cast<int>(m_dropChoices.size())) return;
  const int entry = row - 1;
  const int choice = m_dropChoices[static_cast<std::size_t>(index)];
  std::vector<BiString> named;
  // Only a call pick reports names of other changed records; after a type or message pick, named
  // stays empty.
  if (column == kCallColumn) named = pickOneTouchCall(CodeplugImage, entry, choice);
  else if (column == kTypeColumn) chooseOneTouchType(CodeplugImage, entry, choice);
  else if (column == kMessageColumn) chooseOneTouchMessage(CodeplugImage, entry, choice);
  // Redraws every cell of the row from the image, including whether type and message apply.
  showEntry(entry);
  MarkModified();
  showNamedChanges(this, named);
}

// ---- Focus and clicks ----

void ButtonsPage::backgroundClicked() {
  // A click on the page background closes any open drop-down before the base handling runs.
  m_grid->hideDropDown();
  CPageView::backgroundClicked();
}

bool ButtonsPage::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  // A press or key on a side-button list closes the drop-down; the event still goes on, as the
  // filter never consumes it.
  if ((type == QEvent::MouseButtonPress || type == QEvent::KeyPress) &&
      std::find(m_lists.begin(), m_lists.end(), watched) != m_lists.end())
    m_grid->hideDropDown();
  return CPageView::eventFilter(watched, event);
}
