/*
 * Builds the layout shared by the channel pages and routes each control's edit into the current
 * channel record of the codeplug image. The constructor lays out a top grid and two band columns,
 * each holding a frequency box, with the Copy button between the columns. Subclasses add rows
 * through addField and its helpers, which record each field's label and column and rebuild the tab
 * chain after every row. Each handler opens an Edit, enters values through the field declarations,
 * then reloads the box from the stored value. The load helpers fill the lists, run the repairs and
 * set the boxes from fieldValueOf, and a subclass calls them from its loadFromImage.
 */
#include "ChannelPage.h"

#include "ChannelEntry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstring>
#include <vector>

#include "CommitLineEdit.h"
#include "EntryReason.h"
#include "EntryReasons.h"
#include "MessageBox.h"
#include "StepEdit.h"
#include "TabChain.h"
#include "TitleBand.h"

using F = ChannelField;

namespace {
// Applied by addField to every field except a check box, so the list and edit boxes line up across
// all grids.
constexpr int kFieldWidth = 155;
constexpr int kLabelWidth = 155;
// A group frame insets its rows by these, so its fields line up with the others.
constexpr int kGroupLeft = 10;
constexpr int kGroupRight = 6;
constexpr int kGroupVertical = 10;
const QChar kDecimalComma(',');
constexpr int kColumnSpacing = 16;
const BiText kChannelTitle{"Channel ", "信道 "};

QString qs(const std::string& text) { return QString::fromStdString(text); }

// Index into the two-element per-direction arrays: RX is 0 and TX is 1, the same mapping that
// frequencyBox and bandGrid in the header use.
std::size_t frequencyIndex(Direction dir) { return dir == Direction::Rx ? 0 : 1; }
ChannelField frequencyField(Direction dir) { return dir == Direction::Rx ? F::RxFrequency : F::TxFrequency; }

// Every grid on the page uses these settings, including the band grids and group grids. addField
// only fills columns 0 and 1, so column 2 stays empty and takes the spare width.
QGridLayout* newGrid() {
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(8);
  grid->setColumnMinimumWidth(0, kLabelWidth);
  grid->setColumnStretch(2, 1);   // fields stay beside their labels
  return grid;
}
}  // namespace

// Copies the whole record (kChannelSize bytes) before any handler writes. Only the pointer is
// kept, so the record must stay at this address while the Edit lives.
ChannelPage::Edit::Edit(ChannelPage* page) : m_record(page->record()) {
  std::memcpy(m_before, m_record, kChannelSize);
}

ChannelPage::Edit::~Edit() {
  // The comparison is byte by byte, so a refused entry, or an entry that writes the value already
  // stored, marks nothing modified.
  if (std::memcmp(m_before, m_record, kChannelSize) != 0) MarkModified();
}

ChannelPage::ChannelPage(QWidget* parent)
    : CPageView(kChannelTitle, parent, &CurrentChannelNumber) {
  m_top = newGrid();
  // m_areaOf tells addField which column a grid belongs to, so each new field is filed under Top,
  // Rx or Tx for the tab chain.
  m_areaOf.insert(m_top, Area::Top);
  bodyLayout()->addLayout(m_top);

  // The columns join the page before their fields, so that every field is
  // the page's child when it takes its place in the keyboard order.
  auto* bands = new QHBoxLayout;
  bands->setSpacing(kColumnSpacing);
  bodyLayout()->addSpacing(12);
  bodyLayout()->addLayout(bands);
  // RX is built first, so the middle layout holding Copy lands between the RX and TX columns in
  // the horizontal layout.
  for (Direction dir : {Direction::Rx, Direction::Tx}) {
    const std::size_t i = frequencyIndex(dir);
    auto* column = new QVBoxLayout;
    bands->addLayout(column);
    column->setSpacing(8);
    m_bandTitle[i] = new CTitleBand(CTitleBand::Level::SubHeading);
    column->addWidget(m_bandTitle[i]);
    m_band[i] = newGrid();
    m_areaOf.insert(m_band[i], dir == Direction::Rx ? Area::Rx : Area::Tx);
    column->addLayout(m_band[i]);
    column->addStretch(1);
    // The box takes a comma too, so that a decimal comma is told, not dropped.
    const FieldDeclaration& frequency = channelField(frequencyField(dir));
    m_frequency[i] = new CCommitLineEdit(QString::fromLatin1(frequency.keys) + kDecimalComma, frequency.maxLength);
    addField(m_band[i], fieldPageLabel(frequency), m_frequency[i], dir == Direction::Rx ? "rxFrequency" : "txFrequency");
    // dir is captured by value, so each frequency box commits its own direction's field.
    connect(m_frequency[i], &CCommitLineEdit::commitRequested, this, [this, dir] { commitFrequency(dir); });
    if (dir == Direction::Rx) {
      auto* middle = new QVBoxLayout;
      m_copy = new QPushButton;
      m_copy->setObjectName(QStringLiteral("copy"));
      // Pushes the button down by the title band's height plus the column's 8 px spacing, so it
      // lines up with the first row of the band grid, which is the frequency row.
      middle->addSpacing(m_bandTitle[i]->sizeHint().height() + 8);
      middle->addWidget(m_copy);
      middle->addStretch(1);
      bands->addLayout(middle);
      connect(m_copy, &QPushButton::clicked, this, [this] { copyPressed(); });
    }
  }
  // The trailing stretch keeps the columns packed to the left when the page is wider than they
  // are.
  bands->addStretch(1);
}

// The record is looked up again on each call from CurrentChannelNumber, so it follows whichever
// channel is current.
std::uint8_t* ChannelPage::record() const { return channelRecordAt(CodeplugImage, recordNumber()); }

int ChannelPage::recordNumber() const { return channelNumberOf(CurrentChannelNumber); }

int ChannelPage::fieldValueOf(ChannelField field) const {
  return fieldValue(channelField(field), CodeplugImage, recordNumber());
}

void ChannelPage::enter(ChannelField field, int index) {
  chooseField(channelField(field), CodeplugImage, recordNumber(), index, LanguageFlag);
}

// The Edit covers both the entry and `then`, so any writes made by the follow-up are counted in
// the same single comparison and MarkModified is called at most once.
void ChannelPage::enterPick(ChannelField field, int index, const std::function<void()>& then) {
  Edit edit(this);
  enter(field, index);
  if (then) then();
}

// QCheckBox::clicked fires only on user action and not on setChecked during loading, so loading
// enters nothing. The bool becomes the index: ticked enters 1, unticked enters 0.
void ChannelPage::bindField(QCheckBox* box, ChannelField field, std::function<void()> then) {
  connect(box, &QCheckBox::clicked, this, [this, field, then](bool on) { enterPick(field, on, then); });
}

// QComboBox::activated is not emitted by setCurrentIndex, so only a user pick is entered.
void ChannelPage::bindField(QComboBox* box, ChannelField field, std::function<void()> then) {
  connect(box, &QComboBox::activated, this, [this, field, then](int index) { enterPick(field, index, then); });
}

// Only the BiText's address is kept, for refreshTexts, so the text must outlive the page. The tab
// chain is rebuilt on every call, so the keyboard order within a column always equals the order in
// which fields were added.
QLabel* ChannelPage::addField(QGridLayout* grid, const BiText& label, QWidget* field, const char* name) {
  const int row = grid->rowCount();
  auto* text = new QLabel;
  m_labels.emplace_back(text, &label);
  m_labelOf.insert(field, text);
  field->setObjectName(QString::fromLatin1(name));
  if (!qobject_cast<QCheckBox*>(field)) field->setFixedWidth(kFieldWidth);
  grid->addWidget(text, row, 0);
  grid->addWidget(field, row, 1, Qt::AlignLeft);
  // A grid missing from m_areaOf files its fields under Top.
  m_areaFields[static_cast<std::size_t>(m_areaOf.value(grid, Area::Top))].push_back(field);
  setFieldTabChain();
  return text;
}

// The top rows, the RX column top to bottom, "Copy >>", then the TX column.
void ChannelPage::setFieldTabChain() {
  QList<QWidget*> chain;
  for (const Area area : {Area::Top, Area::Rx, Area::Tx}) {
    // Copy goes just before the TX fields, right after the last RX field. The null check is needed
    // because the RX frequency's addField runs in the constructor before the button exists.
    if (area == Area::Tx && m_copy) chain.append(m_copy);
    const auto& fields = m_areaFields[static_cast<std::size_t>(area)];
    chain.append(QList<QWidget*>(fields.begin(), fields.end()));
  }
  setTabChain(chain);
}

QComboBox* ChannelPage::addCombo(QGridLayout* grid, ChannelField field, const char* name) {
  auto* box = new QComboBox;
  addField(grid, fieldPageLabel(channelField(field)), box, name);
  return box;
}

QCheckBox* ChannelPage::addCheck(QGridLayout* grid, ChannelField field, const char* name) {
  auto* box = new QCheckBox;
  addField(grid, fieldPageLabel(channelField(field)), box, name);
  return box;
}

ChannelPage::~ChannelPage() { detachFields(); }

// Typed commits and arrow steps both go through this page, which rewrites the box from the stored
// code afterwards.
CStepEdit* ChannelPage::addChannelCode(QGridLayout* grid, const char* name, ChannelField field) {
  const FieldDeclaration& declared = channelField(field);
  auto* box = new CStepEdit(QString::fromLatin1(declared.keys), declared.maxLength);
  addField(grid, fieldPageLabel(declared), box, name);
  m_channelCodes.emplace_back(box, field);
  connect(box->edit(), &CCommitLineEdit::commitRequested, this, [this, box, field] { commitChannelCode(box, field); });
  connect(box, &CStepEdit::stepRequested, this, [this, box, field](bool up) { stepChannelCode(box, field, up); });
  return box;
}

// The group takes a new row spanning columns 0 and 1 of the outer grid, and its inner grid
// inherits the outer grid's column for the tab order. The inner label column is 155 - 10 - 6 =
// 139, offsetting the insets so the group's fields line up with the fields outside it.
QGroupBox* ChannelPage::addGroup(QGridLayout* grid, const BiText& title, const char* name, QGridLayout** inner) {
  auto* group = new QGroupBox;
  group->setObjectName(QString::fromLatin1(name));
  *inner = newGrid();
  (*inner)->setColumnMinimumWidth(0, kLabelWidth - kGroupLeft - kGroupRight);
  (*inner)->setColumnStretch(2, 0);
  (*inner)->setContentsMargins(kGroupLeft, kGroupVertical, kGroupRight, kGroupVertical);
  m_areaOf.insert(*inner, m_areaOf.value(grid, Area::Top));
  group->setLayout(*inner);
  m_groups.emplace_back(group, &title);
  grid->addWidget(group, grid->rowCount(), 0, 1, 2);
  return group;
}

// The label is found through m_labelOf; a widget that was not added through addField has no label,
// so only the widget itself changes.
void ChannelPage::setFieldEnabled(QWidget* field, bool on) {
  field->setEnabled(on);
  if (QLabel* label = m_labelOf.value(field)) label->setEnabled(on);
}

void ChannelPage::addScanRows() {
  m_scanList = addCombo(m_top, F::ScanList, "scanList");
  m_autoScan = addCheck(m_top, F::AutoScan, "autoScan");
  m_rxOnly = addCheck(m_top, F::RxOnly, "rxOnly");
  m_talkaround = addCheck(m_top, F::AllowTalkaround, "allowTalkaround");
  // Auto Scan is enabled only while a scan list is picked. "None" carries number 0.
  bindField(m_scanList, F::ScanList, [this] { setFieldEnabled(m_autoScan, selectedNumber(m_scanList) != 0); });
  bindField(m_autoScan, F::AutoScan);
  bindField(m_talkaround, F::AllowTalkaround);
  // RX Only unticks the Talkaround box before the page's rxOnlyChanged sets the enables.
  bindField(m_rxOnly, F::RxOnly, [this] {
    if (m_rxOnly->isChecked()) m_talkaround->setChecked(false);
    rxOnlyChanged();
  });
}

// The object names differ only by the prefix, for example rxSquelchType and txSquelchType. The DPL
// and TPL tables are filled once, here; the type box is left for the page to fill.
ChannelPage::SquelchBoxes ChannelPage::addSquelchBoxes(QGridLayout* grid, Direction dir) {
  const bool rx = dir == Direction::Rx;
  const std::string p(rx ? "rx" : "tx");
  SquelchBoxes boxes{.typeField = rx ? F::RxSquelchType : F::TxSquelchType,
                     .dplField = rx ? F::RxDplCode : F::TxDplCode,
                     .invertField = rx ? F::RxDplInvert : F::TxDplInvert,
                     .tplField = rx ? F::RxTplFrequency : F::TxTplFrequency};
  boxes.type = addCombo(grid, boxes.typeField, (p + "SquelchType").c_str());
  boxes.dpl = addCombo(grid, boxes.dplField, (p + "DplCode").c_str());
  boxes.invert = addCheck(grid, boxes.invertField, (p + "DplInvert").c_str());
  boxes.tpl = addCombo(grid, boxes.tplField, (p + "TplFrequency").c_str());
  fillChoices(boxes.dpl, boxes.dplField);
  fillChoices(boxes.tpl, boxes.tplField);
  return boxes;
}

// A negative stored value for the TPL or DPL field selects entry 0 of its table.
void ChannelPage::showSquelch(const SquelchBoxes& boxes) {
  boxes.type->setCurrentIndex(fieldValueOf(boxes.typeField));
  boxes.tpl->setCurrentIndex(std::max(0, fieldValueOf(boxes.tplField)));
  boxes.dpl->setCurrentIndex(std::max(0, fieldValueOf(boxes.dplField)));
  boxes.invert->setChecked(fieldValueOf(boxes.invertField) != 0);
}

namespace {
struct ListItem {
  QString text;
  QVariant data;
};

// Fills a list with the items, first item current, as clearing and adding
// them does. A list that holds those items already keeps them: refilling it
// on every record would have its width measured again (a long list of names
// costs a page switch a millisecond).
void setListItems(QComboBox* box, const std::vector<ListItem>& items) {
  bool same = box->count() == static_cast<int>(items.size());
  for (int i = 0; same && i < box->count(); ++i)
    same = box->itemText(i) == items[i].text && box->itemData(i) == items[i].data;
  if (same) {
    // When the items are already there, only the selection is reset, to what clear plus addItem
    // would leave: the first item, or -1 for an empty list.
    box->setCurrentIndex(items.empty() ? -1 : 0);
    return;
  }
  box->clear();
  for (const ListItem& item : items) box->addItem(item.text, item.data);
}
}  // namespace

// Item data is left empty, because for these lists the index itself is the value entered.
void ChannelPage::fillChoices(QComboBox* box, ChannelField field) {
  std::vector<ListItem> items;
  for (const std::string& item : fieldPageItems(channelField(field), CodeplugImage, LanguageFlag))
    items.push_back({qs(item), {}});
  setListItems(box, items);
}

// For example, with type DPL and keepOwnTable true, TPL goes to 0, DPL keeps its pick, and DPL
// plus Invert are enabled with Invert ticked from the bit. With keepOwnTable false, DPL also goes
// to 0.
void ChannelPage::resetSquelchBoxes(const SquelchBoxes& boxes, int type, bool invertBit, bool keepOwnTable) {
  if (type != kSquelchTpl || !keepOwnTable) boxes.tpl->setCurrentIndex(0);
  if (type != kSquelchDpl || !keepOwnTable) boxes.dpl->setCurrentIndex(0);
  setFieldEnabled(boxes.tpl, type == kSquelchTpl);
  setFieldEnabled(boxes.dpl, type == kSquelchDpl);
  setFieldEnabled(boxes.invert, type == kSquelchDpl);
  boxes.invert->setChecked(type == kSquelchDpl && invertBit);
}

// Entry 0 is "None" with data 0, and a number appears only if offered. If only 1 and 3 are
// offered, the data is 0, 1, 3, so number 3 sits at index 2 and selection has to go by data.
void ChannelPage::fillNumberBox(QComboBox* box, int count, bool (*offered)(const ImageBytes&, int),
                                 std::string (*name)(int, int)) {
  std::vector<ListItem> items{{qs(name(0, LanguageFlag)), 0}};
  for (int number = 1; number <= count; ++number)
    if (offered(CodeplugImage, number)) items.push_back({qs(name(number, LanguageFlag)), number});
  setListItems(box, items);
}

// findData gives -1 for a number not in the list, and that falls back to "None".
void ChannelPage::selectNumber(QComboBox* box, int number) { box->setCurrentIndex(std::max(0, box->findData(number))); }

// A box with no current item has invalid data, and toInt gives 0 for it, meaning "None".
int ChannelPage::selectedNumber(const QComboBox* box) { return box->currentData().toInt(); }

// Reapplies every stored BiText in the current language, so a language switch needs only this
// call.
void ChannelPage::refreshTexts() {
  for (const auto& [label, text] : m_labels) label->setText(QString::fromUtf8(text->text()));
  for (const auto& [group, text] : m_groups) group->setTitle(QString::fromUtf8(text->text()));
  m_bandTitle[0]->setText(QString::fromUtf8(ChannelLabels::kRx.text()));
  m_bandTitle[1]->setText(QString::fromUtf8(ChannelLabels::kTx.text()));
  for (CTitleBand* band : m_bandTitle) band->refreshFont();
  m_copy->setText(QString::fromUtf8(ChannelLabels::kCopy.text()));
}

// m_model is set here, and subclasses read it through model() afterwards, so this must run before
// their talkaround rules. The repair writes outside any Edit, and m_previousText keeps the stored
// text for restoring after a refusal.
void ChannelPage::loadFrequencies() {
  m_model = modelOf(CodeplugImage);
  for (Direction dir : {Direction::Rx, Direction::Tx}) {
    repairUnsetFrequency(record(), dir, m_model);
    const std::size_t i = frequencyIndex(dir);
    m_previousText[i] = qs(channelFrequencyText(record(), dir, m_model));
    m_frequency[i]->setText(m_previousText[i]);
    m_frequency[i]->setJustCommitted(true);
  }
}

// The list is filled and the reference repaired before the value is read, so the box selects the
// repaired number.
void ChannelPage::loadScanList() {
  fillNumberBox(m_scanList, static_cast<int>(kScanListCount), scanListOffered, listName);
  repairScanListReference(CodeplugImage, record());
  const int number = fieldValueOf(F::ScanList);
  selectNumber(m_scanList, number);
  setFieldEnabled(m_autoScan, number != 0);
  m_autoScan->setChecked(fieldValueOf(F::AutoScan) != 0);
  m_talkaround->setChecked(fieldValueOf(F::AllowTalkaround) != 0);
  m_rxOnly->setChecked(fieldValueOf(F::RxOnly) != 0);
}

// The box shows the stored form of the code, so after a commit it holds the field's own text
// rather than what was typed.
void ChannelPage::loadChannelCode(CStepEdit* box, ChannelField field) {
  box->edit()->setText(qs(fieldText(channelField(field), CodeplugImage, recordNumber(), LanguageFlag)));
  box->edit()->setJustCommitted(true);
}

// At opening only the enable changes and a stored tick is left alone, so opening writes nothing.
// Later, a disallowed talkaround is cleared in both the box and the record.
void ChannelPage::setTalkaround(bool allowed, bool atOpen) {
  setFieldEnabled(m_talkaround, allowed);
  if (allowed || atOpen) return;
  m_talkaround->setChecked(false);
  enter(F::AllowTalkaround, 0);
}

void ChannelPage::commitFrequency(Direction dir) {
  const std::size_t i = frequencyIndex(dir);
  CCommitLineEdit* box = m_frequency[i];
  const FieldDeclaration& field = channelField(frequencyField(dir));
  const std::string typed = box->text().toStdString();
  // A frequency is entered as typed or refused with the reason the table
  // and `apply` give, told in a message box; the box shows the stored
  // frequency again.
  std::optional<std::string> refusal;
  if (const auto boxRefusal = frequencyBoxRefusal(field, CodeplugImage, typed, LanguageFlag)) refusal = boxRefusal->text;
  Edit edit(this);
  // enterField runs only if the box check passed, so a box refusal writes nothing.
  if (!refusal) {
    const RowEntry entry = enterField(field, CodeplugImage, recordNumber(), typed);
    if (entry.kind != RowEntry::Entered) refusal = typedTextReason(typed, entry.reason.in(LanguageFlag), LanguageFlag);
  }
  if (refusal) {
    showMessage(this, qs(*refusal), QMessageBox::Warning);
    box->setText(m_previousText[i]);
    return;
  }
  // On success the box shows the frequency read back from the record. The talkaround rule is
  // applied again because the frequency just changed.
  m_previousText[i] = qs(fieldText(field, CodeplugImage, recordNumber(), LanguageFlag));
  box->setText(m_previousText[i]);
  applyTalkaroundRule(false);
}

// commitPending commits any typed RX text first, so the copy uses it. The copy itself works on the
// record bytes, and an empty box only gets its stored text back.
void ChannelPage::copyPressed() {
  CCommitLineEdit* rx = m_frequency[0];
  rx->commitPending();
  if (rx->text().isEmpty()) rx->setText(m_previousText[0]);
  Edit edit(this);
  copyRxFrequencyToTx(record(), m_model);
  m_previousText[1] = qs(fieldText(channelField(F::TxFrequency), CodeplugImage, recordNumber(), LanguageFlag));
  m_frequency[1]->setText(m_previousText[1]);
  m_frequency[1]->setJustCommitted(true);
  // The page's own copy runs inside the same Edit, so the whole copy marks the record modified
  // once.
  copyRxToTx();
}

// Whether the entry is taken or refused, the box is reloaded from the record, so refused text is
// replaced by the stored code.
void ChannelPage::commitChannelCode(CStepEdit* box, ChannelField field) {
  Edit edit(this);
  const RowEntry entry = enterField(channelField(field), CodeplugImage, recordNumber(), box->edit()->text().toStdString());
  if (entry.kind != RowEntry::Entered) showEntryReason(box, entry.reason.in(LanguageFlag));
  loadChannelCode(box, field);
  channelCodeChanged();
}

// Steps from the stored value rather than the box text, so uncommitted typing is dropped. The
// stepped code is entered as text through the same rule that typing uses.
void ChannelPage::stepChannelCode(CStepEdit* box, ChannelField field, bool up) {
  Edit edit(this);
  const std::uint8_t stepped = steppedChannelCode(static_cast<std::uint8_t>(fieldValueOf(field)), up);
  enterField(channelField(field), CodeplugImage, recordNumber(), channelCodeText(stepped, LanguageFlag));
  loadChannelCode(box, field);
  channelCodeChanged();
}
