/*
 * Edits one call record: a call ID, typed or stepped, and a receive-tone box. Key presses reach
 * eventFilter first and are checked by callIdKeyRule; pasted or edited text is checked in
 * textEdited. A commit stores the typed ID and a step stores a number. m_committed holds the last
 * stored text, which every refused change puts back. The record is CurrentCallNumber, and each
 * action checks it against kCallCount first.
 */
#include "CallPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

#include "CallFields.h"
#include "CallId.h"
#include "CodeplugImage.h"
#include "EntryReason.h"
#include "EntryReasons.h"
#include "GeneralSettings.h"
#include "MessageBox.h"
#include "NumericRange.h"
#include "StepEdit.h"

namespace {
const BiText kTitle{"Call ", "呼叫"};
const BiText& kCallIdLabel = callField(CallField::CallId).label;
const FieldDeclaration& kReceiveTone = callField(CallField::ReceiveTone);
const BiText kInvalidFormat{"WARNING: Invalid Call ID format. ", "警告：无效呼叫ID格式."};
constexpr int kBoxWidth = 110;

int record() { return CurrentCallNumber; }
bool validRecord() { return record() >= 0 && record() < static_cast<int>(kCallCount); }

// The character a key stands for in the ID rules, or 0 for any other key.
char ruleKey(const QKeyEvent* event) {
  // Backspace and Delete become '\b' and 0x7F, so the ID rules treat them like typed characters.
  // Any other key counts only if it yields a single printable ASCII character.
  if (event->key() == Qt::Key_Backspace) return '\b';
  if (event->key() == Qt::Key_Delete) return 0x7F;
  const QString text = event->text();
  return text.size() == 1 && text[0].unicode() < 0x80 && text[0].isPrint() ? static_cast<char>(text[0].unicode()) : 0;
}
}  // namespace

CallPage::CallPage(QWidget* parent) : CPageView(kTitle, parent, &CurrentCallNumber) {
  // The box accepts digits and '*', up to kCallIdDigits characters.
  m_id = new CStepEdit(QStringLiteral("0123456789*"), kCallIdDigits);
  m_id->setObjectName(QStringLiteral("callId"));
  m_id->setFixedWidth(kBoxWidth);
  // The filter sits on the inner line edit, so key presses reach eventFilter before the edit acts
  // on them.
  m_id->edit()->installEventFilter(this);
  connect(m_id->edit(), &CCommitLineEdit::commitRequested, this, [this] { commitTyped(); });
  connect(m_id->edit(), &QLineEdit::textEdited, this, &CallPage::textEdited);
  connect(m_id, &CStepEdit::stepRequested, this, &CallPage::step);

  m_receiveTone = new QCheckBox(shownText(kReceiveTone.label));
  m_receiveTone->setObjectName(QStringLiteral("receiveTone"));
  connect(m_receiveTone, &QCheckBox::clicked, this, [](bool on) {
    if (!validRecord()) return;
    // The field's record numbers run one above the call index; record 0 is used to read the
    // general setting below.
    enterField(kReceiveTone, CodeplugImage, record() + 1, checkText(on, LanguageFlag));
    MarkModified();
  });

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(16);
  grid->setVerticalSpacing(8);
  grid->addWidget(new QLabel(shownText(kCallIdLabel)), 0, 0);
  grid->addWidget(m_id, 0, 1);
  grid->addWidget(m_receiveTone, 1, 0, 1, 2);
  grid->setColumnStretch(2, 1);
  bodyLayout()->addLayout(grid);
}

bool CallPage::individual() const {
  return validRecord() && callRecordTypeOf(CodeplugImage, record()) == CallRecordType::Individual;
}

void CallPage::loadFromImage() {
  if (!validRecord()) return;
  m_receiveTone->setChecked(fieldValue(kReceiveTone, CodeplugImage, record() + 1) != 0);
  // The receive-tone box is disabled while the general setting that disables all tones is nonzero.
  m_receiveTone->setEnabled(fieldValue(settingsField(GeneralField::DisabledAllTones), CodeplugImage, 0) == 0);
  const bool all = callRecordTypeOf(CodeplugImage, record()) == CallRecordType::All;
  m_id->setEnabled(!all);
  // A call of type All has its ID box disabled and its ID left unrepaired.
  if (!all) repairReservedCallId(CodeplugImage, record());   // an opening repair: not an edit
  m_committed = QString::fromStdString(callIdText(CodeplugImage, record()));
  m_id->edit()->setText(m_committed);
  m_id->edit()->setJustCommitted(true);
}

void CallPage::restoreCommitted() { m_id->edit()->setText(m_committed); }

bool CallPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_id->edit() && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const char c = ruleKey(key);
    // Only digits, '*', Backspace and Delete go to the rule. Key combinations with Ctrl, Alt or
    // Meta pass through unchecked, and textEdited catches what they change.
    const bool ruled = c == '*' || c == '\b' || c == 0x7F || (c >= '0' && c <= '9');
    if (ruled && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
      QLineEdit* edit = m_id->edit();
      // The range the key replaces is the selection, or an empty range at the cursor. Typing '5'
      // with the cursor after "12" of "1234" gives start = end = 2.
      const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
      const int end = edit->hasSelectedText() ? start + int(edit->selectedText().size()) : start;
      switch (callIdKeyRule(edit->text().toStdString(), start, end, c, individual())) {
        case CallIdKey::Accept:
          break;
        case CallIdKey::Ignore:
          sayWhyRefused();
          // Returning true swallows the key, so the text does not change.
          return true;
        case CallIdKey::Warn:
          showMessage(this, kInvalidFormat, QMessageBox::Warning);
          restoreCommitted();
          return true;
      }
    }
  }
  return CPageView::eventFilter(watched, event);
}

// After any change by the user (typing or pasting): a text that is no ID
// of this call, or a reserved number, goes back to the last committed ID.
void CallPage::textEdited(const QString& text) {
  const std::string typed = text.toStdString();
  // A reserved ID is always refused. An empty text is allowed so that the user can clear the box
  // and retype; any other text must be a valid ID for this call's type.
  if (isReservedCallId(typed) || (!typed.empty() && !isValidCallIdText(typed, individual()))) {
    restoreCommitted();
    sayWhyRefused();
  }
}

void CallPage::sayWhyRefused() const { showEntryReason(m_id, callIdEntryReason(kCallIdLabel, individual(), LanguageFlag)); }

void CallPage::commitTyped() {
  if (!validRecord() || !m_id->isEnabled()) return;
  const std::string typed = m_id->edit()->text().toStdString();
  // When the store fails, the image is left unchanged and the box goes back to the last committed
  // ID.
  if (!storeCallIdText(CodeplugImage, record(), typed)) {
    restoreCommitted();
    sayWhyRefused();
    return;
  }
  // The box shows the committed form of the ID that committedCallIdText returns, not the raw typed
  // text.
  m_committed = QString::fromStdString(committedCallIdText(typed));
  m_id->edit()->setText(m_committed);
  MarkModified();
}

void CallPage::step(bool up) {
  if (!validRecord() || !m_id->isEnabled()) return;
  // Steps from the number at the start of the current text. The new number is stored at once and
  // becomes the committed text.
  const int number = stepCallId(leadingNumber(m_id->edit()->text().toStdString()), up);
  storeCallIdNumber(CodeplugImage, record(), number);
  m_committed = QString::number(number);
  m_id->edit()->setText(m_committed);
  m_id->edit()->setJustCommitted(true);
  MarkModified();
}

// detachFields runs before the base class is destroyed.
CallPage::~CallPage() { detachFields(); }
