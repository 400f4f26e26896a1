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

using namespace ChannelBits;

namespace {
constexpr int kFieldWidth = 155;
constexpr int kLabelWidth = 155;
// A group frame insets its rows by these, so its fields line up with the others.
constexpr int kGroupLeft = 10;
constexpr int kGroupRight = 6;
constexpr int kGroupVertical = 10;
constexpr int kFrequencyChars = 10;
constexpr int kChannelCodeChars = 4;
constexpr int kColumnSpacing = 16;
const BiText kChannelTitle{"Channel ", "信道 "};

QString qs(const std::string& text) { return QString::fromStdString(text); }

std::size_t frequencyIndex(Direction dir) { return dir == Direction::Rx ? 0 : 1; }

QGridLayout* newGrid() {
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(8);
  grid->setColumnMinimumWidth(0, kLabelWidth);
  grid->setColumnStretch(2, 1);   // fields stay beside their labels
  return grid;
}
}  // namespace

ChannelPage::Edit::Edit(ChannelPage* page) : m_record(page->record()) {
  std::memcpy(m_before, m_record, kChannelSize);
}

ChannelPage::Edit::~Edit() {
  if (std::memcmp(m_before, m_record, kChannelSize) != 0) MarkModified();
}

ChannelPage::ChannelPage(QWidget* parent)
    : CPageView(kChannelTitle, parent, &CurrentChannelNumber) {
  m_top = newGrid();
  m_areaOf.insert(m_top, Area::Top);
  bodyLayout()->addLayout(m_top);

  // The columns join the page before their fields, so that every field is
  // the page's child when it takes its place in the keyboard order.
  auto* bands = new QHBoxLayout;
  bands->setSpacing(kColumnSpacing);
  bodyLayout()->addSpacing(12);
  bodyLayout()->addLayout(bands);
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
    m_frequency[i] = new CCommitLineEdit(QStringLiteral("0123456789."), kFrequencyChars);
    addField(m_band[i], ChannelLabels::kFrequency, m_frequency[i], dir == Direction::Rx ? "rxFrequency" : "txFrequency");
    connect(m_frequency[i], &CCommitLineEdit::commitRequested, this, [this, dir] { commitFrequency(dir); });
    if (dir == Direction::Rx) {
      auto* middle = new QVBoxLayout;
      m_copy = new QPushButton;
      m_copy->setObjectName(QStringLiteral("copy"));
      middle->addSpacing(m_bandTitle[i]->sizeHint().height() + 8);
      middle->addWidget(m_copy);
      middle->addStretch(1);
      bands->addLayout(middle);
      connect(m_copy, &QPushButton::clicked, this, [this] { copyPressed(); });
    }
  }
  bands->addStretch(1);
}

std::uint8_t* ChannelPage::record() const {
  return channelRecordAt(CodeplugImage, channelNumberOf(CurrentChannelNumber));
}

QLabel* ChannelPage::addField(QGridLayout* grid, const BiText& label, QWidget* field, const char* name) {
  const int row = grid->rowCount();
  auto* text = new QLabel;
  m_labels.emplace_back(text, &label);
  m_labelOf.insert(field, text);
  field->setObjectName(QString::fromLatin1(name));
  if (!qobject_cast<QCheckBox*>(field)) field->setFixedWidth(kFieldWidth);
  grid->addWidget(text, row, 0);
  grid->addWidget(field, row, 1, Qt::AlignLeft);
  m_areaFields[static_cast<std::size_t>(m_areaOf.value(grid, Area::Top))].push_back(field);
  setFieldTabChain();
  return text;
}

// The top rows, the RX column top to bottom, "Copy >>", then the TX column.
void ChannelPage::setFieldTabChain() {
  QList<QWidget*> chain;
  for (const Area area : {Area::Top, Area::Rx, Area::Tx}) {
    if (area == Area::Tx && m_copy) chain.append(m_copy);
    const auto& fields = m_areaFields[static_cast<std::size_t>(area)];
    chain.append(QList<QWidget*>(fields.begin(), fields.end()));
  }
  setTabChain(chain);
}

QComboBox* ChannelPage::addCombo(QGridLayout* grid, const BiText& label, const char* name) {
  auto* box = new QComboBox;
  addField(grid, label, box, name);
  return box;
}

QCheckBox* ChannelPage::addCheck(QGridLayout* grid, const BiText& label, const char* name) {
  auto* box = new QCheckBox;
  addField(grid, label, box, name);
  return box;
}

ChannelPage::~ChannelPage() { detachFields(); }

CStepEdit* ChannelPage::addChannelCode(QGridLayout* grid, const char* name, std::size_t offset) {
  auto* box = new CStepEdit(QStringLiteral("0123456789"), kChannelCodeChars);
  addField(grid, ChannelLabels::kChannelCode, box, name);
  m_channelCodes.emplace_back(box, offset);
  connect(box->edit(), &CCommitLineEdit::commitRequested, this, [this, box, offset] { commitChannelCode(box, offset); });
  connect(box, &CStepEdit::stepRequested, this, [this, box, offset](bool up) { stepChannelCode(box, offset, up); });
  return box;
}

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

void ChannelPage::setFieldEnabled(QWidget* field, bool on) {
  field->setEnabled(on);
  if (QLabel* label = m_labelOf.value(field)) label->setEnabled(on);
}

void ChannelPage::addScanRows() {
  m_scanList = addCombo(m_top, ChannelLabels::kScanList, "scanList");
  m_autoScan = addCheck(m_top, ChannelLabels::kAutoScan, "autoScan");
  m_rxOnly = addCheck(m_top, ChannelLabels::kRxOnly, "rxOnly");
  m_talkaround = addCheck(m_top, ChannelLabels::kAllowTalkaround, "allowTalkaround");
  connect(m_scanList, &QComboBox::activated, this, [this] {
    Edit edit(this);
    const int number = selectedNumber(m_scanList);
    record()[kChScan] = static_cast<std::uint8_t>((record()[kChScan] & ~kScanListMask) | number);
    setFieldEnabled(m_autoScan, number != 0);
  });
  connect(m_autoScan, &QCheckBox::clicked, this, [this](bool on) {
    Edit edit(this);
    record()[kChScan] = withBits(record()[kChScan], kAutoScan, on);
  });
  connect(m_talkaround, &QCheckBox::clicked, this, [this](bool on) {
    Edit edit(this);
    record()[kChScan] = withBits(record()[kChScan], kAllowTalkaround, on);
  });
  connect(m_rxOnly, &QCheckBox::clicked, this, [this](bool on) {
    Edit edit(this);
    chooseRxOnly(record(), on);
    if (on) m_talkaround->setChecked(false);
    rxOnlyChanged();
  });
}

ChannelPage::SquelchBoxes ChannelPage::addSquelchBoxes(QGridLayout* grid, const char* prefix) {
  const std::string p(prefix);
  SquelchBoxes boxes;
  boxes.type = addCombo(grid, ChannelLabels::kSquelchType, (p + "SquelchType").c_str());
  boxes.dpl = addCombo(grid, ChannelLabels::kDplCode, (p + "DplCode").c_str());
  boxes.invert = addCheck(grid, ChannelLabels::kDplInvert, (p + "DplInvert").c_str());
  boxes.tpl = addCombo(grid, ChannelLabels::kTplFrequency, (p + "TplFrequency").c_str());
  for (const char* text : kDplTexts) boxes.dpl->addItem(QString::fromLatin1(text));
  for (const char* text : kTplTexts) boxes.tpl->addItem(QString::fromLatin1(text));
  return boxes;
}

void ChannelPage::showSquelch(const SquelchBoxes& boxes, std::uint8_t code, bool invertTick) {
  const SquelchSelection s = squelchTypeIndex(code);
  boxes.type->setCurrentIndex(s.type);
  boxes.tpl->setCurrentIndex(s.type == kSquelchTpl ? s.table : 0);
  boxes.dpl->setCurrentIndex(s.type == kSquelchDpl ? s.table : 0);
  boxes.invert->setChecked(invertTick);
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
    box->setCurrentIndex(items.empty() ? -1 : 0);
    return;
  }
  box->clear();
  for (const ListItem& item : items) box->addItem(item.text, item.data);
}
}  // namespace

void ChannelPage::fillChoiceTexts(QComboBox* box, const BiText* table, int count) {
  std::vector<ListItem> items;
  for (int i = 0; i < count; ++i) items.push_back({QString::fromUtf8(table[i].text()), {}});
  setListItems(box, items);
}

void ChannelPage::resetSquelchBoxes(const SquelchBoxes& boxes, int type, bool invertBit, bool keepOwnTable) {
  if (type != kSquelchTpl || !keepOwnTable) boxes.tpl->setCurrentIndex(0);
  if (type != kSquelchDpl || !keepOwnTable) boxes.dpl->setCurrentIndex(0);
  setFieldEnabled(boxes.tpl, type == kSquelchTpl);
  setFieldEnabled(boxes.dpl, type == kSquelchDpl);
  setFieldEnabled(boxes.invert, type == kSquelchDpl);
  boxes.invert->setChecked(type == kSquelchDpl && invertBit);
}

void ChannelPage::fillNumberBox(QComboBox* box, int count, bool (*offered)(const ImageBytes&, int),
                                 std::string (*name)(int, int)) {
  std::vector<ListItem> items{{qs(name(0, LanguageFlag)), 0}};
  for (int number = 1; number <= count; ++number)
    if (offered(CodeplugImage, number)) items.push_back({qs(name(number, LanguageFlag)), number});
  setListItems(box, items);
}

void ChannelPage::selectNumber(QComboBox* box, int number) { box->setCurrentIndex(std::max(0, box->findData(number))); }

int ChannelPage::selectedNumber(const QComboBox* box) { return box->currentData().toInt(); }

void ChannelPage::refreshTexts() {
  for (const auto& [label, text] : m_labels) label->setText(QString::fromUtf8(text->text()));
  for (const auto& [group, text] : m_groups) group->setTitle(QString::fromUtf8(text->text()));
  m_bandTitle[0]->setText(QString::fromUtf8(ChannelLabels::kRx.text()));
  m_bandTitle[1]->setText(QString::fromUtf8(ChannelLabels::kTx.text()));
  for (CTitleBand* band : m_bandTitle) band->refreshFont();
  m_copy->setText(QString::fromUtf8(ChannelLabels::kCopy.text()));
}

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

void ChannelPage::loadScanList() {
  fillNumberBox(m_scanList, static_cast<int>(kScanListCount), scanListOffered, listName);
  repairScanListReference(CodeplugImage, record());
  const int number = shownScanList(CodeplugImage, record());
  selectNumber(m_scanList, number);
  setFieldEnabled(m_autoScan, number != 0);
  m_autoScan->setChecked(hasBits(record()[kChScan], kAutoScan));
  m_talkaround->setChecked(hasBits(record()[kChScan], kAllowTalkaround));
  m_rxOnly->setChecked(hasBits(record()[kChScan], kRxOnly));
}

void ChannelPage::loadChannelCode(CStepEdit* box, std::size_t offset) {
  box->edit()->setText(qs(channelCodeText(record()[offset], LanguageFlag)));
  box->edit()->setJustCommitted(true);
}

void ChannelPage::setTalkaround(bool allowed, bool atOpen) {
  setFieldEnabled(m_talkaround, allowed);
  if (allowed || atOpen) return;
  m_talkaround->setChecked(false);
  record()[kChScan] = withBits(record()[kChScan], kAllowTalkaround, false);
}

void ChannelPage::commitFrequency(Direction dir) {
  const std::size_t i = frequencyIndex(dir);
  CCommitLineEdit* box = m_frequency[i];
  const int upper = upperBandEdgeMHz(CodeplugImage);
  const FrequencyEntry entry = encodeFrequency(box->text().toStdString(), dir, m_model, upper);
  if (const auto refusal = frequencyRefusal(box->text().toStdString(), entry, dir, m_model, upper, LanguageFlag)) {
    showMessage(this, qs(refusal->text), QMessageBox::Warning);
    box->setText(m_previousText[i]);
    return;
  }
  Edit edit(this);
  storeChannelFrequency(record(), dir, m_model, entry.encoded);
  // The box shows the frequency as stored (a unit count is truncated).
  m_previousText[i] = qs(channelFrequencyText(record(), dir, m_model));
  box->setText(m_previousText[i]);
  applyTalkaroundRule(false);
}

void ChannelPage::copyPressed() {
  CCommitLineEdit* rx = m_frequency[0];
  rx->commitPending();
  if (rx->text().isEmpty()) rx->setText(m_previousText[0]);
  Edit edit(this);
  copyRxFrequencyToTx(record(), m_model);
  m_previousText[1] = qs(channelFrequencyText(record(), Direction::Tx, m_model));
  m_frequency[1]->setText(m_previousText[1]);
  m_frequency[1]->setJustCommitted(true);
  copyRxToTx();
}

void ChannelPage::commitChannelCode(CStepEdit* box, std::size_t offset) {
  const auto value = channelCodeFromText(box->edit()->text().toStdString());
  Edit edit(this);
  if (value) record()[offset] = *value;
  else showEntryReason(box, channelCodeEntryReason(ChannelLabels::kChannelCode, LanguageFlag));
  loadChannelCode(box, offset);
  channelCodeChanged();
}

void ChannelPage::stepChannelCode(CStepEdit* box, std::size_t offset, bool up) {
  Edit edit(this);
  record()[offset] = steppedChannelCode(record()[offset], up);
  loadChannelCode(box, offset);
  channelCodeChanged();
}
