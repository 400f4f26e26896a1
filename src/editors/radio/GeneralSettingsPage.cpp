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

const BiText kTitle{"General Settings", "常规设置"};
const BiText kAnalogHeading{"Analog Settings", "模拟设置"};
const BiText kDigitalHeading{"Digital Settings", "数字设置"};
const BiText kPasswordLabel{"Codeplug Password", "写频数据密码"};
const BiText kBatteryTypeLabel{"Battery Type", "电池类型"};
const BiText kTalkPermitLabel{"Talk Permit Tone", "通话许可音"};
const BiText kMicLabel{"Mic Sensitivity Level", "麦克风灵敏度"};
const BiText kAnalogSaverLabel{"Analog Battery Saver", "模拟电池节能器"};
const BiText kRadioIdLabel{"Radio ID", "对讲机ID"};
const BiText kDigitalSaverLabel{"Digital Battery Saver", "数字电池节能器"};
const BiText kRxEqualizerLabel{"RX Equalizer", "接收均衡器"};
const BiText kAnalogTotGroup{" Analog Time Out Timer ", " 模拟超时计时器 "};
const BiText kTplGroup{" User Defined TPL ", " 用户定义的音调私线 "};
const BiText kDigitalTotGroup{" Digital Time Out Timer ", " 数字超时计时器 "};
const BiText kTplLabels[kUserTplCount] = {{"TPL 1 (Hz)", "用户定义的音调私线 1 (Hz)"},
                                          {"TPL 2 (Hz)", "用户定义的音调私线 2 (Hz)"},
                                          {"TPL 3 (Hz)", "用户定义的音调私线 3 (Hz)"}};

constexpr int kFieldWidth = 150;
constexpr int kNumberWidth = 96;
constexpr int kGroupMargin = 10;

QString tr8(const BiText& text) { return QString::fromUtf8(text.text()); }

void fillList(QComboBox* list, const std::vector<BiText>& items) {
  const QSignalBlocker block(list);
  list->clear();
  for (const BiText& item : items) list->addItem(tr8(item));
}

void selectPosition(QComboBox* list, int position) {
  const QSignalBlocker block(list);
  list->setCurrentIndex(position < list->count() ? position : -1);
}

// A grid of label / field rows.
QGridLayout* formGrid() {
  auto* grid = new QGridLayout;
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(6);
  grid->setColumnStretch(2, 1);
  return grid;
}

void addRow(QGridLayout* grid, QLabel* label, QWidget* field) {
  const int row = grid->rowCount();
  grid->addWidget(label, row, 0);
  grid->addWidget(field, row, 1, Qt::AlignLeft);
}

void addWide(QGridLayout* grid, QWidget* widget) { grid->addWidget(widget, grid->rowCount(), 0, 1, 3); }

QGroupBox* group(QGridLayout* grid) {
  auto* box = new QGroupBox;
  auto* inner = new QVBoxLayout(box);
  inner->setContentsMargins(kGroupMargin, 8, kGroupMargin, 8);
  inner->addLayout(grid);
  return box;
}

}  // namespace

GeneralSettingsPage::GeneralSettingsPage(QWidget* parent) : CPageView(kTitle, parent) {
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
  retranslate();
}

// The fields lose the focus while the window is taken apart; by then the
// page is gone and nothing may be committed.
GeneralSettingsPage::~GeneralSettingsPage() {
  for (const NumericRow& row : m_numeric) row.box->setFocusOutCommitGate([] { return false; });
  detachFields();
}

// ---- Building ----

void GeneralSettingsPage::buildNumericRows() {
  for (const NumericFieldRule& rule : numericFields()) {
    NumericRow& row = m_numeric[static_cast<std::size_t>(rule.id)];
    row.label = new QLabel;
    row.box = new CNumericArrowBox(rule.range);
    row.box->setFixedWidth(kNumberWidth);
    row.box->setArrowFocusTarget(titleBand());
    row.box->setFieldLabel(rule.label);
    if (rule.guarded) row.box->setFocusOutCommitGate([this] { return mayCommitOnLeaving(); });
    connect(row.box, &CNumericArrowBox::valueCommitted, this,
            [this, &rule](int value, CommitTrigger trigger) { onNumericCommitted(rule, value, trigger); });
    connect(row.box, &CNumericArrowBox::entryRefused, this,
            [this, &rule](CommitTrigger trigger) { onNumericRefused(rule, trigger); });
    connect(row.box, &CNumericArrowBox::edited, this, [this] { m_commitSuppressed = false; });
  }
}

QCheckBox* GeneralSettingsPage::addCheck(const CheckField& field) {
  auto* box = new QCheckBox;
  m_checks.push_back({&field, box});
  connect(box, &QCheckBox::clicked, this, [this, &field](bool on) {
    storeCheck(CodeplugImage, field, on);
    if (&field == &Checks::kDisabledAllTones) updateGreying();
    MarkModified();
  });
  return box;
}

QCheckBox* GeneralSettingsPage::checkBox(const CheckField& field) const {
  for (const CheckRow& row : m_checks)
    if (row.field == &field) return row.box;
  return nullptr;
}

QComboBox* GeneralSettingsPage::addList(void (*store)(ImageBytes&, int)) {
  auto* list = new QComboBox;
  list->setFixedWidth(kFieldWidth);
  connect(list, &QComboBox::activated, this, [store](int position) {
    if (position < 0) return;
    store(CodeplugImage, position);
    MarkModified();
  });
  return list;
}

CCommitLineEdit* GeneralSettingsPage::addTextField(int maxLength, const QString& pattern, bool guarded) {
  auto* edit = new CCommitLineEdit;
  edit->setMaxLength(maxLength);
  edit->setFixedWidth(kNumberWidth);
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
  connect(edit, &CCommitLineEdit::edited, this, [this] { m_commitSuppressed = false; });
  connect(edit, &CCommitLineEdit::commitRequested, this, [this, edit, guarded](CommitTrigger trigger) {
    if (trigger == CommitTrigger::FocusOut && guarded && !mayCommitOnLeaving()) return;
    onTextCommitted(edit, trigger);
  });
  return edit;
}

QWidget* GeneralSettingsPage::buildCommonArea() {
  m_passwordLabel = new QLabel;
  m_password = addTextField(static_cast<int>(kPasswordSize), QStringLiteral("[\\x20-\\x7E\\xA0-\\xFF]*"), false);
  m_password->setEchoMode(QLineEdit::Password);
  m_password->setFixedWidth(kFieldWidth);
  m_batteryTypeLabel = new QLabel;
  m_batteryType = addList(storeBatteryType);
  m_talkPermitLabel = new QLabel;
  m_talkPermit = addList(storeTalkPermitTone);
  m_micLabel = new QLabel;
  m_mic = addList(storeMicSensitivity);
  m_mic->installEventFilter(this);

  auto* left = formGrid();
  addRow(left, m_passwordLabel, m_password);
  addRow(left, m_batteryTypeLabel, m_batteryType);
  addRow(left, m_talkPermitLabel, m_talkPermit);
  addRow(left, m_micLabel, m_mic);
  m_commonLabels = {m_passwordLabel, m_batteryTypeLabel, m_talkPermitLabel, m_micLabel};

  auto* right = new QGridLayout;
  right->setContentsMargins(0, 0, 0, 0);
  right->setVerticalSpacing(6);
  right->setHorizontalSpacing(24);
  right->addWidget(addCheck(Checks::kChannelAnnouncement), 0, 0);
  right->addWidget(addCheck(Checks::kVoiceAnnouncement), 1, 0);
  right->addWidget(addCheck(Checks::kQuickKeyOverride), 2, 0);
  right->addWidget(addCheck(Checks::kLowBatteryAlertTone), 0, 1);
  right->addWidget(addCheck(Checks::kDisabledAllTones), 1, 1);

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
  m_analogSaver = addList(storeAnalogSaver);
  addRow(top, m_analogSaverLabel, m_analogSaver);
  layout->addLayout(top);

  auto* tot = formGrid();
  for (NumericField f : {NumericField::AnalogTot, NumericField::AnalogTotWarning})
    addRow(tot, numericLabel(f), numericBox(f));
  m_analogTotGroup = group(tot);
  layout->addWidget(m_analogTotGroup);

  auto* tpl = formGrid();
  for (std::size_t i = 0; i < kUserTplCount; ++i) {
    m_tplLabels[i] = new QLabel;
    m_tpl[i] = addTextField(5, QStringLiteral("[0-9.]*"), true);
    addRow(tpl, m_tplLabels[i], m_tpl[i]);
  }
  m_tplGroup = group(tpl);
  layout->addWidget(m_tplGroup);
  layout->addStretch(1);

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
  m_radioId = addTextField(7, QStringLiteral("[0-9]*"), true);
  addRow(top, m_radioIdLabel, m_radioId);
  for (const CheckField* f : {&Checks::kIndividualCalls, &Checks::kRadioEnableDisableDecode, &Checks::kRadioCheckDecode,
                              &Checks::kRemoteMonitorDecode})
    addWide(top, addCheck(*f));
  m_digitalSaverLabel = new QLabel;
  m_digitalSaver = addList(storeDigitalSaver);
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
  addWide(rest, addCheck(Checks::kChannelFreeIndicationTone));
  for (NumericField f : {NumericField::CallAlertDuration, NumericField::GroupCallHangTime,
                         NumericField::IndividualCallHangTime, NumericField::AnalogHangTime,
                         NumericField::PreambleDuration})
    addRow(rest, numericLabel(f), numericBox(f));
  QCheckBox* noise = addCheck(Checks::kNoiseSuppressor);
  noise->installEventFilter(this);
  addWide(rest, noise);
  m_rxEqualizerLabel = new QLabel;
  m_rxEqualizer = addList(storeRxEqualizer);
  m_rxEqualizer->installEventFilter(this);
  addRow(rest, m_rxEqualizerLabel, m_rxEqualizer);
  layout->addLayout(rest);
  layout->addStretch(1);

  m_digitalLabels = {m_radioIdLabel, m_digitalSaverLabel, m_rxEqualizerLabel};
  for (NumericField f : {NumericField::VoiceCallTot, NumericField::VoiceCallTotWarning, NumericField::DataTot,
                         NumericField::DataTotWarning, NumericField::CallAlertDuration, NumericField::GroupCallHangTime,
                         NumericField::IndividualCallHangTime, NumericField::AnalogHangTime,
                         NumericField::PreambleDuration})
    m_digitalLabels.push_back(numericLabel(f));
  return column;
}

void GeneralSettingsPage::retranslate() {
  m_analogHeading->refreshFont();
  m_digitalHeading->refreshFont();
  m_analogHeading->setText(tr8(kAnalogHeading));
  m_digitalHeading->setText(tr8(kDigitalHeading));
  m_passwordLabel->setText(tr8(kPasswordLabel));
  m_batteryTypeLabel->setText(tr8(kBatteryTypeLabel));
  m_talkPermitLabel->setText(tr8(kTalkPermitLabel));
  m_micLabel->setText(tr8(kMicLabel));
  m_analogSaverLabel->setText(tr8(kAnalogSaverLabel));
  m_radioIdLabel->setText(tr8(kRadioIdLabel));
  m_digitalSaverLabel->setText(tr8(kDigitalSaverLabel));
  m_rxEqualizerLabel->setText(tr8(kRxEqualizerLabel));
  m_analogTotGroup->setTitle(tr8(kAnalogTotGroup));
  m_tplGroup->setTitle(tr8(kTplGroup));
  m_digitalTotGroup->setTitle(tr8(kDigitalTotGroup));
  for (std::size_t i = 0; i < kUserTplCount; ++i) m_tplLabels[i]->setText(tr8(kTplLabels[i]));
  for (const NumericFieldRule& rule : numericFields()) numericLabel(rule.id)->setText(tr8(rule.label));
  for (const CheckRow& row : m_checks) row.box->setText(tr8(row.field->label));
  alignLabelColumns();
}

// Labels of one column share one width, so that the fields of the plain
// rows and of the framed groups start at the same x: rows inside a group
// start further right by the group's margin and frame, so their labels are
// narrower by as much.
void GeneralSettingsPage::alignLabelColumns() {
  const auto indent = [](QLabel* label) {
    auto* box = qobject_cast<QGroupBox*>(label->parentWidget());
    return box ? box->contentsMargins().left() + kGroupMargin : 0;
  };
  for (auto* labels : {&m_commonLabels, &m_analogLabels, &m_digitalLabels}) {
    int width = 0;
    for (QLabel* label : *labels) width = std::max(width, label->sizeHint().width() + indent(label));
    for (QLabel* label : *labels) label->setFixedWidth(width - indent(label));
  }
}

// ---- Opening ----

void GeneralSettingsPage::loadFromImage() {
  ImageBytes& image = CodeplugImage;
  retranslate();
  fillList(m_batteryType, batteryTypeItems());
  fillList(m_talkPermit, talkPermitToneItems());
  fillList(m_analogSaver, analogSaverItems());
  fillList(m_digitalSaver, digitalSaverItems());
  if (m_mic->count() == 0) fillList(m_mic, micSensitivityItems());
  const bool v6k = modelOf(image) == Model::V6k;
  if (v6k) fillList(m_rxEqualizer, rxEqualizerItems());
  for (QWidget* w : std::initializer_list<QWidget*>{m_micLabel, m_mic, m_rxEqualizerLabel, m_rxEqualizer})
    w->setVisible(v6k);

  openGeneralSettings(image);

  selectPosition(m_batteryType, batteryTypePosition(image));
  selectPosition(m_talkPermit, talkPermitTonePosition(image));
  if (v6k) {
    selectPosition(m_mic, micSensitivityPosition(image));
    selectPosition(m_rxEqualizer, rxEqualizerPosition(image));
  }
  selectPosition(m_analogSaver, analogSaverPosition(image));
  selectPosition(m_digitalSaver, digitalSaverPosition(image));
  for (const CheckRow& row : m_checks) row.box->setChecked(checkValue(image, *row.field));
  for (const NumericFieldRule& rule : numericFields()) numericBox(rule.id)->setValue(numericValue(image, rule));
  for (std::size_t i = 0; i < kUserTplCount; ++i) m_tpl[i]->setText(QString::fromStdString(tplText(image, static_cast<int>(i))));
  m_lastRadioId = QString::fromStdString(radioIdText(image));
  m_radioId->setText(m_lastRadioId);
  const std::string password = storedPassword(image);
  m_password->setText(QString::fromLatin1(password.data(), static_cast<qsizetype>(password.size())));
  updateGreying();
  m_commitSuppressed = true;
}

// ---- Commits ----

bool GeneralSettingsPage::mayCommitOnLeaving() const { return !m_commitSuppressed && TransferKind != kTransferRead; }

void GeneralSettingsPage::onTextCommitted(CCommitLineEdit* edit, CommitTrigger trigger) {
  if (trigger == CommitTrigger::Enter) m_commitSuppressed = true;
  const std::string text = edit->text().toStdString();
  if (edit == m_password) {
    storePassword(CodeplugImage, edit->text().toLatin1().toStdString());
    MarkModified();
    return;
  }
  if (edit == m_radioId) {
    if (const auto shown = commitRadioId(CodeplugImage, text)) m_lastRadioId = QString::fromStdString(*shown);
    else showEntryReason(edit, radioIdEntryReason(kRadioIdLabel, LanguageFlag));
    m_radioId->setText(m_lastRadioId);
    MarkModified();
    return;
  }
  for (std::size_t i = 0; i < kUserTplCount; ++i) {
    if (edit != m_tpl[i]) continue;
    const auto hz = parseTpl(text);
    if (hz) storeTpl(CodeplugImage, static_cast<int>(i), *hz);
    else showEntryReason(edit, userToneEntryReason(kTplLabels[i], LanguageFlag));
    edit->setText(QString::fromStdString(tplText(CodeplugImage, static_cast<int>(i))));
    if (hz) MarkModified();
    return;
  }
}

void GeneralSettingsPage::onNumericCommitted(const NumericFieldRule& rule, int value, CommitTrigger trigger) {
  if (trigger == CommitTrigger::Enter) m_commitSuppressed = true;
  const std::uint8_t before = CodeplugImage[rule.offset];
  storeNumeric(CodeplugImage, rule, value);
  if (rule.warningOf >= 0) updateGreying();
  if (trigger == CommitTrigger::Arrow || !rule.markOnlyWhenChanged || CodeplugImage[rule.offset] != before)
    MarkModified();
}

void GeneralSettingsPage::onNumericRefused(const NumericFieldRule& rule, CommitTrigger trigger) {
  if (trigger == CommitTrigger::Enter) m_commitSuppressed = true;
  if (!rule.markOnlyWhenChanged) MarkModified();
}

void GeneralSettingsPage::updateGreying() {
  const bool tones = !checkValue(CodeplugImage, Checks::kDisabledAllTones);
  checkBox(Checks::kLowBatteryAlertTone)->setEnabled(tones);
  checkBox(Checks::kChannelFreeIndicationTone)->setEnabled(tones);
  m_talkPermitLabel->setEnabled(tones);
  m_talkPermit->setEnabled(tones);
  numericLabel(NumericField::CallAlertDuration)->setEnabled(tones);
  numericBox(NumericField::CallAlertDuration)->setEnabled(tones);
  for (const NumericFieldRule& rule : numericFields()) {
    if (rule.warningOf < 0) continue;
    const bool limited = CodeplugImage[rule.offset] != 0;
    const auto warning = static_cast<std::size_t>(rule.warningOf);
    m_numeric[warning].label->setEnabled(limited);
    m_numeric[warning].box->setEnabled(limited);
  }
}

// ---- Keys ----

bool GeneralSettingsPage::isStandbyKeyPlace(QWidget* widget) const {
  return widget == this || widget == this->widget() || widget == viewport() ||
         widget == static_cast<QWidget*>(titleBand()) || widget == m_digitalSaver || widget == m_mic ||
         widget == m_rxEqualizer || widget == checkBox(Checks::kNoiseSuppressor);
}

void GeneralSettingsPage::openStandbyDialog() {
  StandbyCurrentDialog dialog(this);
  dialog.exec();
}

void GeneralSettingsPage::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_S && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
      isStandbyKeyPlace(QApplication::focusWidget())) {
    openStandbyDialog();
    return;
  }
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
  return CPageView::eventFilter(watched, event);
}
