// The compare window: the differences of two codeplugs as `keltra-cli diff`
// lists them, one line a row of the list (section lines in bold), under a
// heading that names the two sides ("old -> new"). "No differences." when
// the list is empty. Enter or a double-click on a line asks for the page of
// its section, on its row's field; Copy puts the whole text on the
// clipboard, one line each.
//
// Shown on its own (Close), or before a write (Write and Cancel; exec()
// returns Accepted for Write). Enter on a line never presses a button.
#pragma once
#include <QDialog>
#include <vector>

#include "CodeplugDiff.h"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class CompareWindow : public QDialog {
  Q_OBJECT
 public:
  enum class Mode { View, BeforeWrite };

  CompareWindow(const QString& heading, std::vector<DiffLine> lines, Mode mode, QWidget* parent = nullptr);

  QListWidget* list() const { return m_list; }
  QLabel* summary() const { return m_summary; }
  QLabel* heading() const { return m_heading; }
  QPushButton* copyButton() const { return m_copy; }
  // Write (BeforeWrite) or nullptr.
  QPushButton* writeButton() const { return m_write; }
  // The lines as `keltra-cli diff` prints them, each ending in a line feed.
  QString text() const;

  // The heading's texts, in the language shown: `a` and `b` name the two
  // sides (a file name, a document title, or radioName()).
  static QString differencesHeading(const QString& a, const QString& b);
  static QString beforeWriteHeading(const QString& document);
  static QString radioName();

 signals:
  // The line's section title and, for a row, its label (empty otherwise).
  void lineOpened(const QString& section, const QString& label);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void openLine(QListWidgetItem* item);

  std::vector<DiffLine> m_lines;
  QLabel* m_heading = nullptr;
  QLabel* m_summary = nullptr;
  QListWidget* m_list = nullptr;
  QPushButton* m_copy = nullptr;
  QPushButton* m_write = nullptr;
};
