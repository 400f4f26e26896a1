/*
 * Reads the scripted-run switches from the environment. It also gives two ways to end such a run:
 * a delayed grab of a window into a PNG, or an exit right after a window's first paint.
 */
#include "TestHooks.h"

#include <QCoreApplication>
#include <QDialog>
#include <QTimer>
#include <QTreeView>
#include <QWidget>
#include <QWindow>

namespace {
// Delay before the grab, leaving the event loop time to lay out and paint the window.
constexpr int kSettleMs = 600;

// Watches a window for its first expose, which the widget answers by
// painting itself; the exit is queued, so it comes after that paint.
class QuitAfterExpose : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
      // Removed at the first real expose so the exit is queued only once; returning false lets the
      // expose still reach the window.
      watched->removeEventFilter(this);
      QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    }
    return false;
  }
};
}  // namespace

std::optional<int> presetLanguage() {
  // Surrounding blanks and case are ignored: " EN " gives 0; any value other than en or zh gives
  // no preset.
  const QString value = qEnvironmentVariable("KELTRA_CPS_LANGUAGE").trimmed().toLower();
  if (value == QLatin1String("en")) return 0;
  if (value == QLatin1String("zh")) return 1;
  return std::nullopt;
}

QString screenshotPath() { return qEnvironmentVariable("KELTRA_CPS_SCREENSHOT"); }

void scheduleScreenshot(QWidget* window, const QString& path) {
  // The window is the timer's context, so the grab does not run once the window is gone.
  QTimer::singleShot(kSettleMs, window, [window, path] {
    for (QTreeView* tree : window->findChildren<QTreeView*>()) tree->expandAll();
    QCoreApplication::processEvents();
    const bool saved = window->grab().save(path, "PNG");
    // Ends a dialog's own exec loop with -1; the exit code is 0 when the PNG was written, else 1.
    if (auto* dialog = qobject_cast<QDialog*>(window)) dialog->done(-1);
    QCoreApplication::exit(saved ? 0 : 1);
  });
}

bool quitWhenShownRequested() { return qEnvironmentVariable("KELTRA_CPS_QUIT_WHEN_SHOWN") == QLatin1String("1"); }

void quitWhenPainted(QWidget* window) {
  window->winId();   // makes the window handle the filter watches
  window->windowHandle()->installEventFilter(new QuitAfterExpose(window));
}
