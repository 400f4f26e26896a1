// The main() of every Qt test program (KELTRA_TEST_MAIN names the test
// object). The test's own settings, runtime, data and scratch folders come
// before the application; the application is set up as the program sets
// itself up (its settings identity), on the offscreen platform unless the
// caller chose another, at 96 dots per inch as QTEST_MAIN has it, and with
// Qt's own file dialogs, which the tests' answerers drive.
#include <QApplication>
#include <QtTest>

#include "KeltraApplication.h"
#include "TestEnvironment.h"

int main(int argc, char** argv) {
  TestEnvironment environment;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  QApplication app(argc, argv);
  QApplication::setAttribute(Qt::AA_Use96Dpi);
  KeltraApplication::applySettingsIdentity();
  const std::unique_ptr<QObject> test = makeTestObject(environment);
  return QTest::qExec(test.get(), argc, argv);
}
