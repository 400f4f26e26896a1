// A numeric text box with up and down arrows, driven by a NumericRange
// (codeplug/NumericRange.h): minimum, maximum, step, the digits it takes and
// an optional no-limit value shown as the infinity sign. Every numeric field
// with arrows of the editor pages is one of these, configured from a table
// of ranges; the box holds the rules, the page holds the storage.
//
// Behaviour:
// - The text box takes digits only, up to range.maxChars of them.
// - The arrows act on the value currently shown, step by range.step and
//   wrap at the ends (no limit lies below the minimum); the result is shown
//   and reported at once with valueCommitted(value, CommitTrigger::Arrow).
//   Before stepping, the focus moves to the arrow focus target, if one is
//   set, so that a field being edited commits first.
// - A typed entry is committed when the box loses the focus or on Enter: a
//   value in the range and on the grid is shown as the box shows values and
//   reported with valueCommitted; any other entry is discarded, the box
//   shows value() again and entryRefused is emitted; with a field label
//   set, the status bar says which values the field takes. A page can keep leaving
//   the box from committing (its commit-suppressed flag, a read in progress)
//   with setFocusOutCommitGate; Enter always commits.
// - With a no-limit value, a text that reads as 0 commits no limit; a digit
//   typed over the sign replaces it, Backspace clears it. Where the font has
//   no glyph for the sign, the box draws a picture of it instead and takes
//   no typing until a number is set again.
// - setValue() shows a stored value without reporting anything.
// - setEnabled(false) greys the text box and both arrows.
#pragma once
#include <QWidget>
#include <functional>

#include "BiText.h"
#include "CommitLineEdit.h"
#include "StepEdit.h"
#include "NumericRange.h"

class QLabel;
class QToolButton;

class CNumericArrowBox : public CStepEdit {
  Q_OBJECT
 public:
  explicit CNumericArrowBox(const NumericRange& range, QWidget* parent = nullptr);

  void setRange(const NumericRange& range);
  const NumericRange& range() const { return m_range; }

  void setValue(int value);
  int value() const { return m_value; }
  // The value the text box shows now (what the arrows act on).
  int shownValue() const;

  void setArrowFocusTarget(QWidget* target) { m_arrowFocusTarget = target; }
  // The page's label of the field, for the reason of a refused entry.
  void setFieldLabel(const BiText& label) { m_label = label; }
  void setFocusOutCommitGate(std::function<bool()> gate) { m_gate = std::move(gate); }

  CCommitLineEdit* lineEdit() const { return edit(); }
  // True while the picture of the infinity sign stands in for the text.
  bool showsSignPicture() const;

 signals:
  void valueCommitted(int value, CommitTrigger trigger);
  void entryRefused(CommitTrigger trigger);
  // A key other than Enter was typed in the text box.
  void edited();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void commitTyped(CommitTrigger trigger);
  void step(bool up);
  void show(int value);
  void updateSignPicture();

  NumericRange m_range;
  int m_value = 0;
  QLabel* m_signPicture;
  QWidget* m_arrowFocusTarget = nullptr;
  BiText m_label{nullptr, nullptr};
  std::function<bool()> m_gate;
};
