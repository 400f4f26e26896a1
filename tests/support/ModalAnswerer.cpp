#include "ModalAnswerer.h"

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QTimer>

namespace {
constexpr int kTickMs = 25;

// Only the newest living answerer acts, so an earlier one still in scope
// never takes a window meant for the next.
QList<ModalAnswerer*>& liveAnswerers() {
  static QList<ModalAnswerer*> live;
  return live;
}

QString describe(QWidget* w) {
  QString text = QString::fromLatin1(w->metaObject()->className());
  const QString message = exactMessageText(w);
  if (!message.isEmpty()) text += QStringLiteral(" \"%1\"").arg(message.toHtmlEscaped().replace("\r\n", "\\r\\n"));
  return text;
}

// Presses `button` of the message box `w`, or cancels a box without it.
void pressButton(QWidget* w, QMessageBox::StandardButton button) {
  auto* box = qobject_cast<QMessageBox*>(w);
  if (QAbstractButton* b = box->button(button)) b->click();
  else box->done(QMessageBox::Cancel);
}

void closeWidget(QWidget* w) {
  if (auto* dialog = qobject_cast<QDialog*>(w)) dialog->done(QDialog::Rejected);
  else w->close();
}
}  // namespace

QString exactMessageText(QWidget* box) {
  const QVariant exact = box->property("keltraText");
  if (exact.isValid()) return exact.toString();
  if (auto* mb = qobject_cast<QMessageBox*>(box)) return mb->text();
  return {};
}

ModalAnswerer::ModalAnswerer(QObject* parent) : QObject(parent) {
  m_timer = new QTimer(this);
  connect(m_timer, &QTimer::timeout, this, &ModalAnswerer::tick);
  m_timer->start(kTickMs);
  liveAnswerers().append(this);
}

ModalAnswerer::~ModalAnswerer() { liveAnswerers().removeAll(this); }

bool ModalAnswerer::anyAlive() { return !liveAnswerers().isEmpty(); }

ModalAnswerer& ModalAnswerer::message(const QString& exactText, QMessageBox::StandardButton button) {
  Step step;
  step.description = QStringLiteral("message \"%1\"").arg(QString(exactText).replace("\r\n", "\\r\\n"));
  step.matches = [exactText](QWidget* w, QString* why) {
    if (!qobject_cast<QMessageBox*>(w)) return false;
    const QString shown = exactMessageText(w);
    if (shown == exactText) return true;
    *why = QStringLiteral("text differs");
    return false;
  };
  step.answer = [button](QWidget* w) { pressButton(w, button); };
  m_steps.push_back(step);
  return *this;
}

ModalAnswerer& ModalAnswerer::anyMessage(QMessageBox::StandardButton button, QString* shown) {
  Step step;
  step.description = QStringLiteral("any message box");
  step.matches = [](QWidget* w, QString*) { return qobject_cast<QMessageBox*>(w) != nullptr; };
  step.answer = [button, shown](QWidget* w) {
    if (shown) *shown = exactMessageText(w);
    pressButton(w, button);
  };
  m_steps.push_back(step);
  return *this;
}

ModalAnswerer& ModalAnswerer::fileDialog(const QString& path) {
  Step step;
  step.description = QStringLiteral("file dialog -> %1").arg(path.isEmpty() ? QStringLiteral("Cancel") : path);
  step.matches = [](QWidget* w, QString*) { return qobject_cast<QFileDialog*>(w) != nullptr; };
  step.answer = [path](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    if (path.isEmpty()) {
      dialog->reject();
      return;
    }
    // The folder first, then the name typed into the name box, which is
    // what the dialog reads on OK (selectFile leaves a focused box alone).
    dialog->setDirectory(QFileInfo(path).absolutePath());
    if (auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
      nameBox->setText(QFileInfo(path).fileName());
    else
      dialog->selectFile(QFileInfo(path).fileName());
    static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept by the virtual call
  };
  m_steps.push_back(step);
  return *this;
}

ModalAnswerer& ModalAnswerer::textInput(const char* className, const QString& text, bool cancel) {
  Step step;
  step.description = QStringLiteral("%1 <- \"%2\"%3").arg(QString::fromLatin1(className), text,
                                                            cancel ? QStringLiteral(" (Cancel)") : QString());
  const QByteArray name(className);
  step.matches = [name](QWidget* w, QString*) { return w->inherits(name.constData()); };
  step.answer = [text, cancel](QWidget* w) {
    if (auto* edit = w->findChild<QLineEdit*>()) edit->setText(text);
    auto* buttons = w->findChild<QDialogButtonBox*>();
    QPushButton* button =
        buttons ? buttons->button(cancel ? QDialogButtonBox::Cancel : QDialogButtonBox::Ok) : nullptr;
    if (button) button->click();
    else closeWidget(w);
  };
  m_steps.push_back(step);
  return *this;
}

ModalAnswerer& ModalAnswerer::widget(const char* className, Action action) {
  Step step;
  step.description = QString::fromLatin1(className);
  const QByteArray name(className);
  step.matches = [name](QWidget* w, QString*) { return w->inherits(name.constData()); };
  step.answer = std::move(action);
  m_steps.push_back(step);
  return *this;
}

ModalAnswerer& ModalAnswerer::leaveAlone(QWidget* window) {
  m_leftAlone << window;
  return *this;
}

void ModalAnswerer::closeUnexpected(QWidget* widget, const QString& why) {
  m_failures << why;
  QPointer<QWidget> guard(widget);
  QMetaObject::invokeMethod(
      this, [guard] { if (guard) closeWidget(guard); }, Qt::QueuedConnection);
}

void ModalAnswerer::tick() {
  if (liveAnswerers().last() != this) return;
  QWidget* w = QApplication::activeModalWidget();
  if (!w || w == m_current || !w->isVisible() || m_leftAlone.contains(w)) return;
  // A window answered before is the active modal one again once the box it
  // opened has closed. It may be about to close itself (a transfer dialog
  // after its error message) or wait for another answer (the password
  // prompt after a wrong password): it counts only when it is still there
  // at the next tick.
  const bool seenBefore = std::any_of(m_seen.begin(), m_seen.end(), [w](const QPointer<QWidget>& s) { return s == w; });
  if (seenBefore && m_recheck != w) {
    m_recheck = w;
    return;
  }
  m_recheck = nullptr;
  m_current = w;
  m_seen << w;
  if (m_steps.empty()) {
    closeUnexpected(w, QStringLiteral("unexpected %1").arg(describe(w)));
    return;
  }
  Step step = m_steps.front();
  m_steps.pop_front();
  QString why;
  if (!step.matches(w, &why)) {
    closeUnexpected(w, QStringLiteral("expected %1, got %2 %3").arg(step.description, describe(w), why));
    return;
  }
  ++m_answered;
  // Answer from the event loop, not from inside the timer: the answer may
  // open the next modal window, which this timer must be free to see.
  QPointer<QWidget> guard(w);
  Action answer = step.answer;
  QMetaObject::invokeMethod(
      this, [guard, answer] { if (guard) answer(guard); }, Qt::QueuedConnection);
}

bool ModalAnswerer::waitDone(int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  while (!done() && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  return done();
}

QString ModalAnswerer::report() const {
  QStringList lines = m_failures;
  for (const Step& step : m_steps) lines << QStringLiteral("not seen: %1").arg(step.description);
  return lines.join(QStringLiteral("; "));
}
