/*
 * Shows the codeplug's device information as nine read-only label and field rows, each filled by a
 * reader function from a table. loadFromImage first repairs the band word, then fills every row
 * from CodeplugImage and hides the last two rows. Ctrl+H, whether the page or one of the fields
 * has the focus, shows those two rows until the next load.
 */
#include "DeviceInfoPage.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "CodeplugImage.h"
#include "DeviceInfo.h"
#include "KeyRules.h"

namespace {

const BiText kTitle{"Device Information", "设备信息"};

// Pairs a row's bilingual label with the function that formats its value from the image bytes.
struct RowSpec {
  BiText label;
  std::string (*text)(const ImageBytes&);
};

// Top to bottom; the last two rows start hidden.
const RowSpec kRows[DeviceInfoPage::kRowCount] = {
    {{"Model Number", "型号"}, modelNumberText},
    {{"Ovrel Number", "Ovrel 编号"}, ovrelNumberText},
    {{"Serial Number", "序列号"}, serialNumberText},
    {{"Firmware Version", "固件版本"}, firmwareVersionText},
    {{"Codeplug Version", "Codeplug 版本"}, codeplugVersionText},
    {{"Frequency Range (MHz)", "频率范围 (MHz)"}, frequencyRangeText},
    {{"Last Programmed Date and Time", "最后编程日期和时间"}, lastProgrammedText},
    {{"SCT3258 SW Version", "SCT3258 软件版本"}, sct3258SwVersionText},
    {{"SCT3258 HW Version", "SCT3258 硬件版本"}, sct3258HwVersionText},
};

// Fixed width of every value field, so all fields line up whatever their text.
constexpr int kFieldWidth = 240;

}  // namespace

DeviceInfoPage::DeviceInfoPage(QWidget* parent) : CPageView(kTitle, parent) {
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(24);
  grid->setVerticalSpacing(10);
  for (int row = 0; row < kRowCount; ++row) {
    Row& r = m_rows[row];
    r.label = new QLabel;
    r.field = new QLineEdit;
    r.field->setReadOnly(true);
    r.field->setFixedWidth(kFieldWidth);
    // The page filters each field's key presses, so Ctrl+H works even while a field has the focus.
    r.field->installEventFilter(this);
    grid->addWidget(r.label, row, 0);
    grid->addWidget(r.field, row, 1);
  }
  // Column 2 stays empty and takes the spare width, which keeps the fields next to their labels.
  grid->setColumnStretch(2, 1);
  bodyLayout()->addLayout(grid);
}

void DeviceInfoPage::loadFromImage() {
  // The band word follows the band bit every time the page is set up; this
  // is a repair, not an edit, so the codeplug is not marked modified.
  applyInfoBandWord(CodeplugImage);
  for (int row = 0; row < kRowCount; ++row) {
    // Labels are set on each load rather than once in the constructor, so they are taken from
    // their BiText every time the page opens.
    m_rows[row].label->setText(QString::fromUtf8(kRows[row].label.text()));
    m_rows[row].field->setText(QString::fromStdString(kRows[row].text(CodeplugImage)));
    // The cursor at 0 shows the start of a value that is longer than the field is wide.
    m_rows[row].field->setCursorPosition(0);
  }
  // Each load hides the SCT3258 rows again, even after Ctrl+H has shown them.
  showSct3258Rows(false);
}

// The first SCT3258 field stands for both rows, since showSct3258Rows always changes the two
// together.
bool DeviceInfoPage::sct3258RowsShown() const { return !m_rows[kVisibleRows].field->isHidden(); }

void DeviceInfoPage::showSct3258Rows(bool shown) {
  for (int row = kVisibleRows; row < kRowCount; ++row) {
    m_rows[row].label->setVisible(shown);
    m_rows[row].field->setVisible(shown);
  }
}

bool DeviceInfoPage::handleKey(QKeyEvent* event) {
  // Any key that isKeyWithExactly rejects returns false and goes on to the usual handling.
  if (!isKeyWithExactly(event, Qt::Key_H, Qt::ControlModifier)) return false;
  showSct3258Rows(true);
  return true;
}

void DeviceInfoPage::keyPressEvent(QKeyEvent* event) {
  if (handleKey(event)) return;
  CPageView::keyPressEvent(event);
}

bool DeviceInfoPage::eventFilter(QObject* watched, QEvent* event) {
  // A read-only field would otherwise take Ctrl+H as an editing key.
  if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(event))) return true;
  return CPageView::eventFilter(watched, event);
}
