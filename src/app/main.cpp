#include <QApplication>

#include "CSarvik_CPSApp.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  CSarvik_CPSApp cps;
  // QApplication has taken its own options out of argv by now.
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  if (!cps.InitInstance(arguments)) return cps.exitCode();
  return app.exec();
}
