/*
 * Shows the three scan timings in numeric arrow boxes and Talkback in a check box, each bound to a
 * settings field of CodeplugImage. A box commits on Enter. On losing focus it commits only if a
 * key was typed since the last Enter and no read transfer is running. Every commit or click goes
 * through store, which enters the value and marks the codeplug modified. Loading clears the typed
 * flag, reads every value back and enables the priority interval only when some scan list has a
 * priority channel.
 */
#include "ScanSettingsPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

#include "CodeplugImage.h"
#include "MessageBox.h"
#include "NumericArrowBox.h"
#include "ScanSettings.h"
#include "TitleBand.h"

namespace {
const BiText kTitle{"Scan", "扫描"};
constexpr int kBoxWidth = 90;
// Position of PriorityInterval in kTimings; it must follow that array's order.
constexpr int kPriorityRow = 2;

// Row order of the boxes; m_boxes and m_labels hold one entry per element here.
constexpr ScanField kTimings[] = {ScanField::DigitalHangTime, ScanField::AnalogHangTime, ScanField::PriorityInterval};

}  // namespace

ScanSettingsPage::ScanSettingsPage(QWidget* parent) : CPageView(kTitle, parent) {
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(16);
  grid->setVerticalSpacing(8);
  for (std::size_t row = 0; row < m_boxes.size(); ++row) {
    const FieldDeclaration& field = settingsField(kTimings[row]);
    m_labels[row] = new QLabel(shownText(fieldPageLabel(field)));
    // Each of these fields must declare a range, as it is dereferenced here.
    auto* box = new CNumericArrowBox(*field.range);
    box->setObjectName(QStringLiteral("timingBox%1").arg(row));
    box->setFixedWidth(kBoxWidth);
    box->setArrowFocusTarget(titleBand());
    box->setFieldLabel(fieldPageLabel(field));
    // Leaving focus alone writes nothing: tabbing through untouched boxes commits nothing, and no
    // box commits while TransferKind is kTransferRead.
    box->setFocusOutCommitGate([this] { return m_typedSinceEnter && TransferKind != kTransferRead; });
    connect(box, &CNumericArrowBox::edited, this, [this] { m_typedSinceEnter = true; });
    connect(box, &CNumericArrowBox::valueCommitted, this, [this, &field](int value, CommitTrigger trigger) {
      // Enter clears the flag, so leaving the box afterwards does not commit the same value again;
      // a focus-out commit leaves it set.
      if (trigger == CommitTrigger::Enter) m_typedSinceEnter = false;
      store(field, value);
    });
    // A refused Enter clears the flag too, so leaving the box does not retry the refused entry.
    connect(box, &CNumericArrowBox::entryRefused, this, [this](CommitTrigger trigger) {
      if (trigger == CommitTrigger::Enter) m_typedSinceEnter = false;
    });
    m_boxes[row] = box;
    grid->addWidget(m_labels[row], int(row), 0);
    grid->addWidget(box, int(row), 1);
  }
  const FieldDeclaration& talkback = settingsField(ScanField::Talkback);
  m_talkback = new QCheckBox(shownText(fieldPageLabel(talkback)));
  m_talkback->setObjectName(QStringLiteral("talkback"));
  connect(m_talkback, &QCheckBox::clicked, this, [this, &talkback](bool on) { store(talkback, on); });
  // Talkback spans both columns on the row below the last timing box.
  grid->addWidget(m_talkback, int(m_boxes.size()), 0, 1, 2);
  // The empty third column takes the spare width, keeping labels and boxes at the left.
  grid->setColumnStretch(2, 1);
  bodyLayout()->addLayout(grid);
}

void ScanSettingsPage::loadFromImage() {
  m_typedSinceEnter = false;
  for (std::size_t row = 0; row < m_boxes.size(); ++row)
    m_boxes[row]->setValue(fieldValue(settingsField(kTimings[row]), CodeplugImage, 0));
  const bool priority = anyScanPriority(CodeplugImage);
  // The interval and its label are enabled only when anyScanPriority finds a priority channel in
  // some list.
  m_boxes[kPriorityRow]->setEnabled(priority);
  m_labels[kPriorityRow]->setEnabled(priority);
  m_talkback->setChecked(fieldValue(settingsField(ScanField::Talkback), CodeplugImage, 0) != 0);
}

void ScanSettingsPage::store(const FieldDeclaration& field, int value) {
  enterSetting(field, CodeplugImage, value);
  MarkModified();
}

ScanSettingsPage::~ScanSettingsPage() {
  // Before the boxes go with the page, their gate is made to refuse, so a focus loss during
  // teardown cannot commit through this page.
  for (CNumericArrowBox* box : m_boxes) box->setFocusOutCommitGate([] { return false; });
  detachFields();
}
