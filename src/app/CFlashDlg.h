// The start-up dialog that asks for the interface language. It shows the
// product picture and title, the version and release date, and the buttons
// "English" (result 1) and "Chinese" (result 0). Any other way of closing it
// (Escape, the close box) gives 0 as well, so it counts as Chinese.
// The dialog's own texts follow the system's interface language.
#pragma once
#include <QDialog>

class QPushButton;

class CFlashDlg : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kResultEnglish = 1;
  static constexpr int kResultChinese = 0;

  // `chineseSystem`: the desktop's interface language is Chinese.
  explicit CFlashDlg(bool chineseSystem, QWidget* parent = nullptr);

  QPushButton* englishButton() const { return m_english; }
  QPushButton* chineseButton() const { return m_chinese; }

  // True when the system's interface language is Chinese.
  static bool systemIsChinese();

 private:
  QPushButton* m_english = nullptr;
  QPushButton* m_chinese = nullptr;
};

// Shows the dialog and returns the language flag it chose (0 or 1).
int askLanguage(QWidget* parent = nullptr);
