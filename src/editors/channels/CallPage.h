// One call record of the call list: its ID (typed with the ID rules, or
// stepped with the arrows) and Call Receive Tone.
#pragma once
#include "PageView.h"

class CStepEdit;
class QCheckBox;

class CallPage : public CPageView {
  Q_OBJECT
 public:
  explicit CallPage(QWidget* parent = nullptr);
  ~CallPage() override;

  CStepEdit* idBox() const { return m_id; }
  QCheckBox* receiveToneBox() const { return m_receiveTone; }

 protected:
  void loadFromImage() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool individual() const;
  void restoreCommitted();
  // The status bar says which IDs the box takes.
  void sayWhyRefused() const;
  void commitTyped();
  void step(bool up);
  void textEdited(const QString& text);

  CStepEdit* m_id;
  QCheckBox* m_receiveTone;
  QString m_committed;   // the last committed ID text
};
