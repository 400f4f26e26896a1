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
constexpr int kPriorityRow = 2;

const ScanTiming* const kTimings[] = {&kDigitalHangTiming, &kAnalogHangTiming, &kPriorityIntervalTiming};

}  // namespace

ScanSettingsPage::ScanSettingsPage(QWidget* parent) : CPageView(kTitle, parent) {
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(16);
  grid->setVerticalSpacing(8);
  for (std::size_t row = 0; row < m_boxes.size(); ++row) {
    const ScanTiming& timing = *kTimings[row];
    m_labels[row] = new QLabel(shownText(timing.label));
    auto* box = new CNumericArrowBox(timing.range);
    box->setObjectName(QStringLiteral("timingBox%1").arg(row));
    box->setFixedWidth(kBoxWidth);
    box->setArrowFocusTarget(titleBand());
    box->setFieldLabel(timing.label);
    box->setFocusOutCommitGate([this] { return m_typedSinceEnter && TransferKind != kTransferRead; });
    connect(box, &CNumericArrowBox::edited, this, [this] { m_typedSinceEnter = true; });
    connect(box, &CNumericArrowBox::valueCommitted, this, [this, &timing](int value, CommitTrigger trigger) {
      if (trigger == CommitTrigger::Enter) m_typedSinceEnter = false;
      store(timing, value);
    });
    connect(box, &CNumericArrowBox::entryRefused, this, [this](CommitTrigger trigger) {
      if (trigger == CommitTrigger::Enter) m_typedSinceEnter = false;
    });
    m_boxes[row] = box;
    grid->addWidget(m_labels[row], int(row), 0);
    grid->addWidget(box, int(row), 1);
  }
  m_talkback = new QCheckBox(shownText(kTalkback.label));
  m_talkback->setObjectName(QStringLiteral("talkback"));
  connect(m_talkback, &QCheckBox::clicked, this, [](bool on) {
    storeCheck(CodeplugImage, kTalkback, on);
    MarkModified();
  });
  grid->addWidget(m_talkback, int(m_boxes.size()), 0, 1, 2);
  grid->setColumnStretch(2, 1);
  bodyLayout()->addLayout(grid);
}

void ScanSettingsPage::loadFromImage() {
  m_typedSinceEnter = false;
  for (std::size_t row = 0; row < m_boxes.size(); ++row)
    m_boxes[row]->setValue(scanTimingShown(CodeplugImage, *kTimings[row]));
  const bool priority = anyScanPriority(CodeplugImage);
  m_boxes[kPriorityRow]->setEnabled(priority);
  m_labels[kPriorityRow]->setEnabled(priority);
  m_talkback->setChecked(checkValue(CodeplugImage, kTalkback));
}

void ScanSettingsPage::store(const ScanTiming& timing, int milliseconds) {
  storeScanTiming(CodeplugImage, timing, milliseconds);
  MarkModified();
}

ScanSettingsPage::~ScanSettingsPage() {
  for (CNumericArrowBox* box : m_boxes) box->setFocusOutCommitGate([] { return false; });
  detachFields();
}
