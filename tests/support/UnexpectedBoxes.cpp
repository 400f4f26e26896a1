/*
 * Installs, once per process, a timer on the application that fails the running test and cancels
 * any visible modal message box while no ModalAnswerer is alive.
 */
#include "UnexpectedBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include "ModalAnswerer.h"

namespace {
constexpr int kTickMs = 25;

void watch() {
  auto* timer = new QTimer(qApp);
  auto* failed = new QPointer<QWidget>;
  QObject::connect(timer, &QObject::destroyed, [failed] { delete failed; });
  QObject::connect(timer, &QTimer::timeout, [failed] {
    if (ModalAnswerer::anyAlive()) return;
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // failed holds the box already reported, so a box that is still closing is not reported again
    // at the next tick.
    if (!box || !box->isVisible() || *failed == box) return;
    *failed = box;
    const QString text = exactMessageText(box).replace(QStringLiteral("\r\n"), QStringLiteral("\\r\\n"));
    QTest::qFail(qPrintable(QStringLiteral("unexpected message box \"%1\"").arg(text)), __FILE__, __LINE__);
    box->done(QMessageBox::Cancel);
  });
  timer->start(kTickMs);
}
}  // namespace

void failOnUnexpectedMessageBoxes() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  qAddPreRoutine(watch);
}
