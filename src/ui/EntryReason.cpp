#include "EntryReason.h"

#include <QMainWindow>
#include <QStatusBar>

void showEntryReason(const QWidget* field, const std::string& reason) {
  auto* main = qobject_cast<QMainWindow*>(field->window());
  if (!main) return;   // a page shown on its own has no status bar
  main->statusBar()->showMessage(QString::fromStdString(reason), kEntryReasonMs);
}
