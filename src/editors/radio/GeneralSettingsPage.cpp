/*
 * Builds and runs the general settings page. The constructor creates the numeric arrow boxes
 * first, then the common area and the analog and digital columns, and registers each check box,
 * list and typed field in a table that pairs a field declaration with its widget. loadFromImage
 * fills those widgets from CodeplugImage, while widget signals write each change back through the
 * field functions and call MarkModified. m_commitSuppressed is cleared by typing and set again on
 * Enter and at load; together with the transfer kind it decides whether leaving a guarded field
 * commits. updateGreying keeps the rows that depend on tones and timers enabled to match the
 * image, and the key handlers send an unmodified S to the standby-current dialog.
 */
#include "GeneralSettingsPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include "EntryReason.h"
#include "EntryReasons.h"
#include "StandbyCurrentDialog.h"
#include "Password.h"
#include "NumericArrowBox.h"
#include "TitleBand.h"

namespace {

// Bilingual texts of the page title, the two column headings, the password label and the three
// group frames; the frame titles carry padding spaces.
const BiText kTitle{"General Settings", "常规设置"};
const BiText kAnalogHeading{"Analog Settings", "模拟设置"};
const BiText kDigitalHeading{"Digital Settings", "数字设置"};
const BiText kPasswordLabel{"Codeplug Password", "写频数据密码"};
const BiText kAnalogTotGroup{" Analog Time Out Timer ", " 模拟超时计时器 "};
const BiText kTplGroup{" User Defined TPL ", " 用户定义的音调私线 "};
const BiText kDigitalTotGroup{" Digital Time Out Timer ", " 数字超时计时器 "};

// Width of the lists and of the password box; kNumberWidth is the narrower width of the numeric
// boxes and the other typed fields.
constexpr int kFieldWidth = 150;
constexpr int kNumberWidth = 96;
// Left and right inner margin of a group frame; alignLabelColumns adds it to the frame's own
// margin to find how far framed labels are indented.
constexpr int kGroupMargin = 10;

// Turns the text a BiText gives into a QString by decoding it as UTF-8.
QString tr8(const BiText& text) { return QString::fromUtf8(text.text()); }

void fillList(QComboBox* list, const FieldItems& items) {
  // The blocker keeps the clear and the refill from emitting the list's signals while its items
  // are replaced.
  const QSignalBlocker block(list);
  list->clear();
  for (const std::string& item : items) list->addItem(QString::fromStdString(item));
}

void selectPosition(QComboBox* list, int position) {
  const QSignalBlocker block(list);
  // A stored position past the last item leaves the list blank: with three items, position 5 gives
  // index -1 rather than an out-of-range index.
  list->setCurrentIndex(position < list->count() ? position : -1);
}

// A grid of label / field rows.
QGridLayout* formGrid() {
  auto* grid = new QGridLayout;
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(6);
  // The empty third column takes all the spare width, so labels and fields keep their natural
  // positions on the left.
  grid->setColumnStretch(2, 1);
  return grid;
}

void addRow(QGridLayout* grid, QLabel* label, QWidget* field) {
  // Each call appends a row below those already in the grid, so rows appear in the order the
  // builders add them.
  const int row = grid->rowCount();
  grid->addWidget(label, row, 0);
  grid->addWidget(field, row, 1, Qt::AlignLeft);
}

// Spans all three columns, for check boxes that have no separate label.
void addWide(QGridLayout* grid, QWidget* widget) { grid->addWidget(widget, grid->rowCount(), 0, 1, 3); }

QGroupBox* group(QGridLayout* grid) {
  auto* box = new QGroupBox;
  auto* inner = new QVBoxLayout(box);
  // The horizontal margins use kGroupMargin, so alignLabelColumns can work out the indent of
  // labels inside the frame.
  inner->setContentsMargins(kGroupMargin, 8, kGroupMargin, 8);
  inner->addLayout(grid);
  return box;
}

}  // namespace

GeneralSettingsPage::GeneralSettingsPage(QWidget* parent) : CPageView(kTitle, parent) {
  // The numeric rows must exist before the columns are built, because both columns fetch their
  // labels and boxes through numericLabel and numericBox.
  buildNumericRows();
  QWidget* common = buildCommonArea();
  QWidget* analog = buildAnalogColumn();
  QWidget* digital = buildDigitalColumn();
  auto* columns = new QHBoxLayout;
  columns->setSpacing(28);
  columns->addWidget(analog, 0, Qt::AlignTop);
  columns->addWidget(digital, 0, Qt::AlignTop);
  columns->addStretch(1);
  bodyLayout()->addWidget(common);
  bodyLayout()->addSpacing(6);
  bodyLayout()->addLayout(columns);
  // Sets every text and then aligns the label columns, which needs the texts in place and the
  // labels already inside their frames.
  retranslate();
}

// The fields lose the focus while the window is taken apart; by then the
// page is gone and nothing may be committed.
GeneralSettingsPage::~GeneralSettingsPage() {
  // Every numeric box gets a gate that always refuses, which replaces the mayCommitOnLeaving gate
  // on guarded boxes.
  for (const NumericRow& row : m_numeric) row.box->setFocusOutCommitGate([] { return false; });
  detachFields();
}

// ---- Building ----

void GeneralSettingsPage::buildNumericRows() {
  for (const NumericFieldRule& rule : numericFields()) {
    // m_numeric is indexed by the rule's id, so numericBox and numericLabel can find a row by its
    // NumericField.
    NumericRow& row = m_numeric[static_cast<std::size_t>(rule.id)];
    row.label = new QLabel;
    row.box = new CNumericArrowBox(*rule.field->range);
    row.box->setFixedWidth(kNumberWidth);
    row.box->setArrowFocusTarget(titleBand());
    row.box->setFieldLabel(fieldPageLabel(*rule.field));
    // Only guarded boxes get a gate; for them, losing the focus commits only while
    // mayCommitOnLeaving allows it.
    if (rule.guarded) row.box->setFocusOutCommitGate([this] { return mayCommitOnLeaving(); });
    connect(row.box, &CNumericArrowBox::valueCommitted, this,
            [this, &rule](int value, CommitTrigger trigger) { onNumericCommitted(rule, value, trigger); });
    connect(row.box, &CNumericArrowBox::entryRefused, this,
            [this, &rule](CommitTrigger trigger) { onNumericRefused(rule, trigger); });
    // Any edit clears the suppression, so the next time the focus leaves, the typed value may be
    // committed.
    connect(row.box, &CNumericArrowBox::edited, this, [this] { m_commitSuppressed = false; });
  }
}

QCheckBox* GeneralSettingsPage::addCheck(const FieldDeclaration& field) {
  auto* box = new QCheckBox;
  m_checks.push_back({&field, box});
  // clicked fires only for user clicks and not for setChecked in loadFromImage, so opening the
  // page neither writes nor marks anything.
  connect(box, &QCheckBox::clicked, this, [this, &field](bool on) {
    enterSetting(field, CodeplugImage, on);
    // Disabled All Tones controls which tone rows are enabled, so a click on it refreshes the
    // greying at once.
    if (&field == &settingsField(GeneralField::DisabledAllTones)) updateGreying();
    MarkModified();
  });
  return box;
}

QCheckBox* GeneralSettingsPage::checkBox(const FieldDeclaration& field) const {
  // Linear search over the registered check boxes; the result is null for a field that was never
  // added with addCheck.
  for (const CheckRow& row : m_checks)
    if (row.field == &field) return row.box;
  return nullptr;
}

QComboBox* GeneralSettingsPage::addList(const FieldDeclaration& field) {
  auto* list = new QComboBox;
  list->setFixedWidth(kFieldWidth);
  m_lists.push_back({&field, list});
  // activated is emitted only for user choices, so the selectPosition calls made on load do not
  // write back.
  connect(list, &QComboBox::activated, this, [&field](int position) {
    // A negative position means no item, and it is ignored rather than written.
    if (position < 0) return;
    chooseField(field, CodeplugImage, 0, position, LanguageFlag);
    MarkModified();
  });
  return list;
}

CCommitLineEdit* GeneralSettingsPage::addTextField(int maxLength, const QString& pattern, bool guarded) {
  auto* edit = new CCommitLineEdit;
  edit->setMaxLength(maxLength);
  edit->setFixedWidth(kNumberWidth);
  // The validator limits typing to the pattern, and because the edit is its parent, it is deleted
  // together with the edit.
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
  connect(edit, &CCommitLineEdit::edited, this, [this] { m_commitSuppressed = false; });
  // Only a focus-out commit of a guarded field can be skipped; Enter and the other triggers always
  // reach onTextCommitted.
  connect(edit, &CCommitLineEdit::commitRequested, this, [this, edit, guarded](CommitTrigger trigger) {
    if (trigger == CommitTrigger::FocusOut && guarded && !mayCommitOnLeaving()) return;
    onTextCommitted(edit, trigger);
  });
  return edit;
}

// A text box of a declared field: the keys and length it takes; leaving it
// commits only after a key was typed.
CCommitLineEdit* GeneralSettingsPage::addDeclaredField(const FieldDeclaration& field,
                                                       std::string (*reason)(const BiText&, int)) {
  // Escaping makes each character of the field's key set literal inside the bracket class, so a
  // hyphen or a closing bracket cannot form a range or end the class; the pattern then allows zero
  // or more of those keys.
  const QString keys = QRegularExpression::escape(QString::fromLatin1(field.keys));
  CCommitLineEdit* edit = addTextField(field.maxLength, QStringLiteral("[%1]*").arg(keys), true);
  // The row pairs the field with its edit and with the function that words a refusal, for
  // onTextCommitted to look up.
  m_texts.push_back({&field, edit, reason});
  return edit;
}

QWidget* GeneralSettingsPage::buildCommonArea() {
  m_passwordLabel = new QLabel;
  // The password accepts printable ASCII and the upper Latin-1 range, characters that toLatin1
  // later keeps as single bytes; it is unguarded, so the guard never skips its focus-out commit.
  m_password = addTextField(static_cast<int>(kPasswordSize), QStringLiteral("[\\x20-\\x7E\\xA0-\\xFF]*"), false);
  m_password->setEchoMode(QLineEdit::Password);
  m_password->setFixedWidth(kFieldWidth);
  m_batteryTypeLabel = new QLabel;
  m_batteryType = addList(settingsField(GeneralField::BatteryType));
  m_talkPermitLabel = new QLabel;
  m_talkPermit = addList(settingsField(GeneralField::TalkPermitTone));
  m_micLabel = new QLabel;
  m_mic = addList(settingsField(GeneralField::MicSensitivity));
  // The filter lets S on this list open the standby-current dialog, and lets a click on it first
  // move the focus to the title.
  m_mic->installEventFilter(this);

  auto* left = formGrid();
  addRow(left, m_passwordLabel, m_password);
  addRow(left, m_batteryTypeLabel, m_batteryType);
  addRow(left, m_talkPermitLabel, m_talkPermit);
  addRow(left, m_micLabel, m_mic);
  // These labels form one column for alignLabelColumns.
  m_commonLabels = {m_passwordLabel, m_batteryTypeLabel, m_talkPermitLabel, m_micLabel};

  auto* right = new QGridLayout;
  right->setContentsMargins(0, 0, 0, 0);
  right->setVerticalSpacing(6);
  right->setHorizontalSpacing(24);
  using G = GeneralField;
  // The check boxes sit in two columns, three on the left and two on the right.
  right->addWidget(addCheck(settingsField(G::ChannelAnnouncement)), 0, 0);
  right->addWidget(addCheck(settingsField(G::VoiceAnnouncement)), 1, 0);
  right->addWidget(addCheck(settingsField(G::QuickKeyOverride)), 2, 0);
  right->addWidget(addCheck(settingsField(G::LowBatteryAlertTone)), 0, 1);
  right->addWidget(addCheck(settingsField(G::DisabledAllTones)), 1, 1);

  auto* area = new QWidget;
  auto* row = new QHBoxLayout(area);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(40);
  row->addLayout(left);
  row->addLayout(right);
  row->addStretch(1);
  right->setAlignment(Qt::AlignTop);
  return area;
}

QWidget* GeneralSettingsPage::buildAnalogColumn() {
  auto* column = new QWidget;
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  m_analogHeading = new CTitleBand(CTitleBand::Level::SubHeading);
  layout->addWidget(m_analogHeading);

  auto* top = formGrid();
  m_analogSaverLabel = new QLabel;
  m_analogSaver = addList(settingsField(AnalogField::BatterySaver));
  addRow(top, m_analogSaverLabel, m_analogSaver);
  layout->addLayout(top);

  auto* tot = formGrid();
  // The analog time-out rows go into a frame, so their labels are given the frame's indent when
  // aligned.
  for (NumericField f : {NumericField::AnalogTot, NumericField::AnalogTotWarning})
    addRow(tot, numericLabel(f), numericBox(f));
  m_analogTotGroup = group(tot);
  layout->addWidget(m_analogTotGroup);

  auto* tpl = formGrid();
  for (std::size_t i = 0; i < kUserTplCount; ++i) {
    m_tplLabels[i] = new QLabel;
    // One typed row for each user-defined tone, with each refused entry worded by
    // userToneEntryReason.
    m_tpl[i] = addDeclaredField(userToneField(static_cast<int>(i)), userToneEntryReason);
    addRow(tpl, m_tplLabels[i], m_tpl[i]);
  }
  m_tplGroup = group(tpl);
  layout->addWidget(m_tplGroup);
  layout->addStretch(1);

  // Collects every labelled row of the analog column, the framed tone and timer labels included,
  // for alignLabelColumns.
  m_analogLabels = {m_analogSaverLabel, numericLabel(NumericField::AnalogTot),
                    numericLabel(NumericField::AnalogTotWarning)};
  m_analogLabels.insert(m_analogLabels.end(), m_tplLabels.begin(), m_tplLabels.end());
  return column;
}

QWidget* GeneralSettingsPage::buildDigitalColumn() {
  auto* column = new QWidget;
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  m_digitalHeading = new CTitleBand(CTitleBand::Level::SubHeading);
  layout->addWidget(m_digitalHeading);

  auto* top = formGrid();
  m_radioIdLabel = new QLabel;
  // The Radio ID is a guarded typed field whose refusals are worded by radioIdEntryReason.
  m_radioId = addDeclaredField(settingsField(DigitalField::RadioId), radioIdEntryReason);
  addRow(top, m_radioIdLabel, m_radioId);
  using D = DigitalField;
  for (const DigitalField f : {D::IndividualCalls, D::RadioEnableDisableDecode, D::RadioCheckDecode, D::RemoteMonitorDecode})
    addWide(top, addCheck(settingsField(f)));
  m_digitalSaverLabel = new QLabel;
  m_digitalSaver = addList(settingsField(D::BatterySaver));
  // Like the mic list, the digital saver, the noise suppressor and the RX equalizer get the page's
  // filter for the S key and for the click that moves the focus.
  m_digitalSaver->installEventFilter(this);
  addRow(top, m_digitalSaverLabel, m_digitalSaver);
  layout->addLayout(top);

  auto* tot = formGrid();
  for (NumericField f : {NumericField::VoiceCallTot, NumericField::VoiceCallTotWarning, NumericField::DataTot,
                         NumericField::DataTotWarning})
    addRow(tot, numericLabel(f), numericBox(f));
  m_digitalTotGroup = group(tot);
  layout->addWidget(m_digitalTotGroup);

  auto* rest = formGrid();
  addWide(rest, addCheck(settingsField(D::ChannelFreeIndicationTone)));
  for (NumericField f : {NumericField::CallAlertDuration, NumericField::GroupCallHangTime,
                         NumericField::IndividualCallHangTime, NumericField::AnalogHangTime,
                         NumericField::PreambleDuration})
    addRow(rest, numericLabel(f), numericBox(f));
  QCheckBox* noise = addCheck(settingsField(D::NoiseSuppressor));
  noise->installEventFilter(this);
  addWide(rest, noise);
  m_rxEqualizerLabel = new QLabel;
  m_rxEqualizer = addList(settingsField(D::RxEqualizer));
  m_rxEqualizer->installEventFilter(this);
  addRow(rest, m_rxEqualizerLabel, m_rxEqualizer);
  layout->addLayout(rest);
  layout->addStretch(1);

  // Check boxes span the label column, so only the labelled rows are collected here; a label left
  // out would keep its own width and break the alignment.
  m_digitalLabels = {m_radioIdLabel, m_digitalSaverLabel, m_rxEqualizerLabel};
  for (NumericField f : {NumericField::VoiceCallTot, NumericField::VoiceCallTotWarning, NumericField::DataTot,
                         NumericField::DataTotWarning, NumericField::CallAlertDuration, NumericField::GroupCallHangTime,
                         NumericField::IndividualCallHangTime, NumericField::AnalogHangTime,
                         NumericField::PreambleDuration})
    m_digitalLabels.push_back(numericLabel(f));
  return column;
}

void GeneralSettingsPage::retranslate() {
  // Runs from the constructor and again on every load, so all texts are set anew from their BiText
  // entries each time.
  m_analogHeading->refreshFont();
  m_digitalHeading->refreshFont();
  m_analogHeading->setText(tr8(kAnalogHeading));
  m_digitalHeading->setText(tr8(kDigitalHeading));
  m_passwordLabel->setText(tr8(kPasswordLabel));
  for (const auto& [label, field] : {std::pair{m_batteryTypeLabel, GeneralField::BatteryType},
                                     std::pair{m_talkPermitLabel, GeneralField::TalkPermitTone},
                                     std::pair{m_micLabel, GeneralField::MicSensitivity}})
    label->setText(tr8(fieldPageLabel(settingsField(field))));
  m_analogSaverLabel->setText(tr8(fieldPageLabel(settingsField(AnalogField::BatterySaver))));
  for (const auto& [label, field] : {std::pair{m_radioIdLabel, DigitalField::RadioId},
                                     std::pair{m_digitalSaverLabel, DigitalField::BatterySaver},
                                     std::pair{m_rxEqualizerLabel, DigitalField::RxEqualizer}})
    label->setText(tr8(fieldPageLabel(settingsField(field))));
  m_analogTotGroup->setTitle(tr8(kAnalogTotGroup));
  m_tplGroup->setTitle(tr8(kTplGroup));
  m_digitalTotGroup->setTitle(tr8(kDigitalTotGroup));
  for (std::size_t i = 0; i < kUserTplCount; ++i)
    m_tplLabels[i]->setText(tr8(fieldPageLabel(userToneField(static_cast<int>(i)))));
  for (const NumericFieldRule& rule : numericFields()) numericLabel(rule.id)->setText(tr8(fieldPageLabel(*rule.field)));
  for (const CheckRow& row : m_checks) row.box->setText(tr8(fieldPageLabel(*row.field)));
  // Alignment comes last, because label widths depend on the texts just set.
  alignLabelColumns();
}

// Labels of one column share one width, so that the fields of the plain
// rows and of the framed groups start at the same x: rows inside a group
// start further right by the group's margin and frame, so their labels are
// narrower by as much.
void GeneralSettingsPage::alignLabelColumns() {
  // A label's indent is the frame's left contents margin plus kGroupMargin when its parent is a
  // group box, and zero otherwise.
  const auto indent = [](QLabel* label) {
    auto* box = qobject_cast<QGroupBox*>(label->parentWidget());
    return box ? box->contentsMargins().left() + kGroupMargin : 0;
  };
  for (auto* labels : {&m_commonLabels, &m_analogLabels, &m_digitalLabels}) {
    int width = 0;
    // Worked example: a plain label with hint 110 and a framed label with hint 90 and indent 12
    // give width max(110, 102) = 110; the plain label gets 110 and the framed one 98, so both
    // fields start at the same x.
    for (QLabel* label : *labels) width = std::max(width, label->sizeHint().width() + indent(label));
    for (QLabel* label : *labels) label->setFixedWidth(width - indent(label));
  }
}

// ---- Opening ----

void GeneralSettingsPage::loadFromImage() {
  ImageBytes& image = CodeplugImage;
  // Texts are set again before the values, on every opening.
  retranslate();
  // Whether Mic Sensitivity applies to this image decides whether both the mic rows and the RX
  // equalizer rows are shown.
  const bool v6k = fieldApplies(settingsField(GeneralField::MicSensitivity), image, 0);
  for (QWidget* w : std::initializer_list<QWidget*>{m_micLabel, m_mic, m_rxEqualizerLabel, m_rxEqualizer})
    w->setVisible(v6k);

  // openGeneralSettings runs on the image before any value is read, so the widgets show whatever
  // it leaves there.
  openGeneralSettings(image);

  for (const ListRow& row : m_lists) {
    // A list whose field does not apply keeps its old items and selection.
    if (!fieldApplies(*row.field, image, 0)) continue;
    fillList(row.list, fieldPageItems(*row.field, image, LanguageFlag));
    selectPosition(row.list, fieldValue(*row.field, image, 0));
  }
  for (const CheckRow& row : m_checks) row.box->setChecked(fieldValue(*row.field, image, 0) != 0);
  for (const NumericFieldRule& rule : numericFields()) numericBox(rule.id)->setValue(fieldValue(*rule.field, image, 0));
  for (const TextRow& row : m_texts) row.edit->setText(QString::fromStdString(fieldText(*row.field, image, 0, LanguageFlag)));
  const std::string password = storedPassword(image);
  // The explicit length keeps every stored byte, zero bytes included, and maps each byte to one
  // Latin-1 character.
  m_password->setText(QString::fromLatin1(password.data(), static_cast<qsizetype>(password.size())));
  updateGreying();
  // Set last so that filling the widgets does not count as typing: a guarded field now commits on
  // leaving only after an edit.
  m_commitSuppressed = true;
}

// ---- Commits ----

bool GeneralSettingsPage::mayCommitOnLeaving() const { return !m_commitSuppressed && TransferKind != kTransferRead; }

void GeneralSettingsPage::onTextCommitted(CCommitLineEdit* edit, CommitTrigger trigger) {
  // After Enter the value is already committed, so the focus loss that follows does not commit it
  // a second time.
  if (trigger == CommitTrigger::Enter) m_commitSuppressed = true;
  if (edit == m_password) {
    // The password is stored as Latin-1 bytes and always marks the codeplug modified; it is never
    // refused.
    storePassword(CodeplugImage, edit->text().toLatin1().toStdString());
    MarkModified();
    return;
  }
  for (const TextRow& row : m_texts) {
    if (row.edit != edit) continue;
    // enterField decides whether the typed text is taken, and any kind other than Entered counts
    // as a refusal.
    const RowEntry entry = enterField(*row.field, CodeplugImage, 0, edit->text().toStdString());
    const bool taken = entry.kind == RowEntry::Entered;
    if (!taken) showEntryReason(edit, row.reason(fieldPageLabel(*row.field), LanguageFlag));
    // The edit is rewritten from the image either way: a taken entry shows its stored form, and a
    // refused one shows the value that was kept, such as the previous Radio ID.
    edit->setText(QString::fromStdString(fieldText(*row.field, CodeplugImage, 0, LanguageFlag)));
    // The Radio ID counts as changed even when the entry was refused.
    if (taken || row.field == &settingsField(DigitalField::RadioId)) MarkModified();
    return;
  }
}

void GeneralSettingsPage::onNumericCommitted(const NumericFieldRule& rule, int value, CommitTrigger trigger) {
  if (trigger == CommitTrigger::Enter) m_commitSuppressed = true;
  // Reading the raw stored value before the write lets a markOnlyWhenChanged rule skip
  // MarkModified when the stored value does not change.
  const unsigned before = readPlace(*rule.field, CodeplugImage, 0);
  enterSetting(*rule.field, CodeplugImage, value);
  // A warningOf of zero or more marks a timer that owns a warning row, and that row's enabled
  // state depends on this value.
  if (rule.warningOf >= 0) updateGreying();
  // Arrow steps always mark; otherwise a rule with markOnlyWhenChanged marks only when the stored
  // value changed, so typing a value that stores the same as before leaves the codeplug
  // unmodified.
  if (trigger == CommitTrigger::Arrow || !rule.markOnlyWhenChanged || readPlace(*rule.field, CodeplugImage, 0) != before)
    MarkModified();
}

void GeneralSettingsPage::onNumericRefused(const NumericFieldRule& rule, CommitTrigger trigger) {
  if (trigger == CommitTrigger::Enter) m_commitSuppressed = true;
  // A refusal marks the codeplug modified only for rules without markOnlyWhenChanged.
  if (!rule.markOnlyWhenChanged) MarkModified();
}

void GeneralSettingsPage::updateGreying() {
  // The tone rows are enabled only while Disabled All Tones is clear in the image.
  const bool tones = fieldValue(settingsField(GeneralField::DisabledAllTones), CodeplugImage, 0) == 0;
  checkBox(settingsField(GeneralField::LowBatteryAlertTone))->setEnabled(tones);
  checkBox(settingsField(DigitalField::ChannelFreeIndicationTone))->setEnabled(tones);
  m_talkPermitLabel->setEnabled(tones);
  m_talkPermit->setEnabled(tones);
  numericLabel(NumericField::CallAlertDuration)->setEnabled(tones);
  numericBox(NumericField::CallAlertDuration)->setEnabled(tones);
  for (const NumericFieldRule& rule : numericFields()) {
    if (rule.warningOf < 0) continue;
    // A warning row is enabled only when its timer's stored value is non-zero, so a timer stored
    // as 0 greys out its warning.
    const bool limited = readPlace(*rule.field, CodeplugImage, 0) != 0;
    const auto warning = static_cast<std::size_t>(rule.warningOf);
    m_numeric[warning].label->setEnabled(limited);
    m_numeric[warning].box->setEnabled(limited);
  }
}

// ---- Keys ----

bool GeneralSettingsPage::isStandbyKeyPlace(QWidget* widget) const {
  // S opens the standby dialog from the page, its content widget, its viewport and its title, from
  // the three filtered lists, and from the noise-suppressor box.
  return widget == this || widget == this->widget() || widget == viewport() ||
         widget == static_cast<QWidget*>(titleBand()) || widget == m_digitalSaver || widget == m_mic ||
         widget == m_rxEqualizer || widget == checkBox(settingsField(DigitalField::NoiseSuppressor));
}

void GeneralSettingsPage::openStandbyDialog() {
  // The dialog runs modally on the stack and is gone once exec returns.
  StandbyCurrentDialog dialog(this);
  dialog.exec();
}

void GeneralSettingsPage::keyPressEvent(QKeyEvent* event) {
  // Shift is allowed with S, but S with Ctrl or Alt is passed on.
  if (event->key() == Qt::Key_S && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
      isStandbyKeyPlace(QApplication::focusWidget())) {
    openStandbyDialog();
    return;
  }
  // Return, Enter and Escape are accepted and go no further, so they never reach the page's parent
  // widgets.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  CPageView::keyPressEvent(event);
}

bool GeneralSettingsPage::eventFilter(QObject* watched, QEvent* event) {
  // The three lists and the check box would take S as a key of their own.
  if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
      isStandbyKeyPlace(static_cast<QWidget*>(watched)) && watched != widget()) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_S && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      openStandbyDialog();
      return true;
    }
  }
  // A click on these first moves the focus to the title, committing the
  // field being edited; the click then has its ordinary effect.
  if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() && watched != widget() &&
      isStandbyKeyPlace(static_cast<QWidget*>(watched)))
    titleBand()->setFocus(Qt::MouseFocusReason);
  // Every other event, and each click after its focus move, goes on to the base class filter.
  return CPageView::eventFilter(watched, event);
}
