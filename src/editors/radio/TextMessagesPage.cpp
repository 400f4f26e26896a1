#include "TextMessagesPage.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "CGridCtrl.h"
#include "CodeplugImage.h"
#include "EntryReason.h"
#include "MessageBox.h"
#include "StoredText.h"
#include "ReferenceChanges.h"
#include "TextMessages.h"

namespace {
const BiText kTitle{"Text Messages", "短信"};
const BiText kAdd{"Add", "添加"};
const BiText kDelete{"Delete", "删除"};
constexpr int kGridExtra = 5;
}  // namespace

TextMessagesPage::TextMessagesPage(QWidget* parent) : CPageView(kTitle, parent) {
  m_add = new QPushButton;
  m_delete = new QPushButton;
  for (QPushButton* b : {m_add, m_delete}) {
    b->setAutoDefault(false);
    b->setMinimumWidth(80);
  }
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_add);
  buttons->addWidget(m_delete);
  buttons->addStretch(1);

  m_grid = new CGridCtrl;
  m_grid->setObjectName(QStringLiteral("textMessageGrid"));
  bodyLayout()->addLayout(buttons);
  bodyLayout()->addWidget(m_grid, 0, Qt::AlignLeft | Qt::AlignTop);

  connect(m_add, &QPushButton::clicked, this, &TextMessagesPage::add);
  connect(m_delete, &QPushButton::clicked, this, &TextMessagesPage::remove);
  connect(m_grid, &CGridCtrl::textEdited, this, [this](int row, int, const QString& text) { messageEdited(row, text); });
  connect(m_grid, &QTableWidget::cellPressed, this, [this] { m_cellClicked = true; });
}

// An editor still open while the window is taken apart ends its edit; by
// then the page is gone and nothing may be stored.
TextMessagesPage::~TextMessagesPage() { detachFields(); }

void TextMessagesPage::loadFromImage() {
  openTextMessages(CodeplugImage);
  m_add->setText(fromUtf8(kAdd.text()));
  m_delete->setText(fromUtf8(kDelete.text()));
  m_delete->setEnabled(true);
  m_cellClicked = false;
  rebuildGrid();
}

void TextMessagesPage::backgroundClicked() {
  if (!m_cellClicked) CPageView::backgroundClicked();
}

void TextMessagesPage::rebuildGrid() {
  const int count = textMessageCount(CodeplugImage);
  m_grid->setGridSize(count + 1, 2, 1, 1);
  m_grid->setColumnWidth(0, kNumberColumnWidth);
  m_grid->setColumnWidth(1, kMessageColumnWidth);
  // A key or a paste that would make a message the slot cannot store is
  // refused, and the status bar tells why.
  m_grid->setTextEditable(1, [this](const QString& text) {
    const std::optional<BiString> refusal = textMessageRefusal(text.toStdString());
    if (refusal) showEntryReason(m_grid, refusal->in(LanguageFlag));
    return !refusal;
  });
  m_grid->setCellText(0, 1, fromUtf8(TextMessageTexts::kHeader.text()), Qt::AlignCenter);
  for (int row = 0; row <= count; ++row) m_grid->setRowHeight(row, kTextMessageRowHeight);
  for (int row = 1; row <= count; ++row) showRow(row);
  m_grid->fitToContents(kGridExtra);
}

// A message row: its number and its text, on one line.
void TextMessagesPage::showRow(int row) {
  m_grid->setCellText(row, 0, QString::number(row), Qt::AlignCenter);
  m_grid->setCellText(row, 1, QString::fromStdString(textMessage(CodeplugImage, row - 1)));
}

void TextMessagesPage::add() {
  m_delete->setEnabled(true);
  if (!addTextMessage(CodeplugImage)) {
    showMessage(this, TextMessageTexts::kAddLimit, QMessageBox::Warning);
    return;
  }
  // The new slot is already empty; the first edit of the message marks the
  // codeplug modified.
  const int row = m_grid->rowCount();
  m_grid->setRowCount(row + 1);
  m_grid->setRowHeight(row, kTextMessageRowHeight);
  showRow(row);
  m_grid->fitToContents(kGridExtra);
}

void TextMessagesPage::remove() {
  const int count = textMessageCount(CodeplugImage);
  if (count == 0) {
    m_delete->setEnabled(false);
    MarkModified();
    return;
  }
  const int current = m_grid->currentRow();
  const int row = current >= 1 && current <= count ? current : count;
  const std::vector<BiString> named = removeTextMessage(CodeplugImage, row - 1);
  rebuildGrid();
  if (textMessageCount(CodeplugImage) == 0) m_delete->setEnabled(false);
  MarkModified();
  showNamedChanges(this, named);
}

void TextMessagesPage::messageEdited(int row, const QString& text) {
  if (row < 1 || row > textMessageCount(CodeplugImage)) return;
  // The editor takes only texts that fit; should one not, the slot keeps
  // its message and the row shows it again.
  storeTextMessage(CodeplugImage, row - 1, text.toStdString());
  showRow(row);
  MarkModified();
}
