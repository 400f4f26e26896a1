// Answers the modal windows a widget test provokes. Each expected window is
// queued in order; a timer finds the active modal widget
// (QApplication::activeModalWidget), checks it against the next expectation
// (for a message box the exact text from its "keltraText" property),
// answers it and closes it. A window that does not match, or that comes when
// nothing more is expected, is recorded as a failure and closed, so a test
// never hangs on a box nobody answers. Of several answerers alive at once
// only the newest acts.
#pragma once
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <deque>
#include <functional>

class QTimer;

class ModalAnswerer : public QObject {
  Q_OBJECT
 public:
  using Action = std::function<void(QWidget*)>;

  explicit ModalAnswerer(QObject* parent = nullptr);
  ~ModalAnswerer() override;

  // A message box of the system with exactly this text (\r\n as in the
  // program), answered with `button`.
  ModalAnswerer& message(const QString& exactText, QMessageBox::StandardButton button = QMessageBox::Ok);
  // Any message box (the toolkit's own questions), answered with `button`;
  // its exact text goes to `shown` when given, for a test to look at.
  ModalAnswerer& anyMessage(QMessageBox::StandardButton button, QString* shown = nullptr);
  // A file dialog: selects `path` and accepts; an empty path cancels.
  ModalAnswerer& fileDialog(const QString& path);
  // A dialog with a text box (the password prompt): types `text` into its
  // first line edit and presses OK, or Cancel when `cancel` is set.
  ModalAnswerer& textInput(const char* className, const QString& text, bool cancel = false);
  // Any modal widget that inherits `className`, answered by `action`
  // (which must close it).
  ModalAnswerer& widget(const char* className, Action action);

  // A modal window the test opened and closes itself (a preview whose own
  // dialogs are answered here): never answered, never taken as unexpected.
  ModalAnswerer& leaveAlone(QWidget* window);

  // True when every expected window was answered.
  bool done() const { return m_steps.empty(); }
  // Waits (running the event loop) until done() or the time is up.
  bool waitDone(int timeoutMs = 15000);
  QStringList failures() const { return m_failures; }
  // Whether any answerer is alive (and so answers the modal windows).
  static bool anyAlive();
  // A line for QVERIFY2: the failures and the expectations left.
  QString report() const;
  int answeredCount() const { return m_answered; }

 private:
  struct Step {
    QString description;
    std::function<bool(QWidget*, QString* why)> matches;
    Action answer;
  };
  void tick();
  void closeUnexpected(QWidget* widget, const QString& why);

  std::deque<Step> m_steps;
  QStringList m_failures;
  QPointer<QWidget> m_current;
  QList<QPointer<QWidget>> m_seen;   // windows already answered or closed
  QPointer<QWidget> m_recheck;       // seen before: looked at again at the next tick
  QList<QPointer<QWidget>> m_leftAlone;
  QTimer* m_timer = nullptr;
  int m_answered = 0;
};

// The text a message box shows to the user exactly as the program gave it.
QString exactMessageText(QWidget* box);
