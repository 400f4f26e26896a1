// The start-up dialog that asks for the interface language. It shows the
// product picture and title, the version and release date, and the buttons
// "English" (result 1) and "Chinese" (result 0). Any other way of closing it
// (Escape, the close box) gives 0 as well, so it counts as Chinese.
// The dialog's own texts follow the system's interface language. Below the
// buttons, "Always start in this language" (unticked) makes the language
// picked with a button the one of every later start (System Configuration
// offers the choice again).
#pragma once
#include <QDialog>

class QCheckBox;
class QPushButton;

class LanguageDialog : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kResultEnglish = 1;
  static constexpr int kResultChinese = 0;

  // `chineseSystem`: the desktop's interface language is Chinese.
  explicit LanguageDialog(bool chineseSystem, QWidget* parent = nullptr);

  QPushButton* englishButton() const { return m_english; }
  QPushButton* chineseButton() const { return m_chinese; }
  QCheckBox* alwaysBox() const { return m_always; }
  // True when the dialog was closed by one of the two buttons.
  bool buttonPressed() const { return m_buttonPressed; }

  // True when the system's interface language is Chinese.
  static bool systemIsChinese();

 private:
  QPushButton* m_english = nullptr;
  QPushButton* m_chinese = nullptr;
  QCheckBox* m_always = nullptr;
  bool m_buttonPressed = false;
};

// Shows the dialog and returns the language flag it chose (0 or 1); with
// "Always start in this language" ticked and a button pressed, the choice is
// stored as the start language.
int askLanguage(QWidget* parent = nullptr);
