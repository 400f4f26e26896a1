#include "TestHooks.h"

#include <QCoreApplication>
#include <QDialog>
#include <QTimer>
#include <QTreeView>
#include <QWidget>

namespace {
constexpr int kSettleMs = 600;
}

std::optional<int> presetLanguage() {
  const QString value = qEnvironmentVariable("KELTRA_CPS_LANGUAGE").trimmed().toLower();
  if (value == QLatin1String("en")) return 0;
  if (value == QLatin1String("zh")) return 1;
  return std::nullopt;
}

QString screenshotPath() { return qEnvironmentVariable("KELTRA_CPS_SCREENSHOT"); }

void scheduleScreenshot(QWidget* window, const QString& path) {
  QTimer::singleShot(kSettleMs, window, [window, path] {
    for (QTreeView* tree : window->findChildren<QTreeView*>()) tree->expandAll();
    QCoreApplication::processEvents();
    const bool saved = window->grab().save(path, "PNG");
    if (auto* dialog = qobject_cast<QDialog*>(window)) dialog->done(-1);
    QCoreApplication::exit(saved ? 0 : 1);
  });
}
