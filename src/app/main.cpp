#include <QApplication>
#include <cstdio>

#include "KeltraApplication.h"
#include "CommandLine.h"

namespace {
QStringList argumentsOf(int argc, char** argv) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}
}  // namespace

int main(int argc, char** argv) {
  // --help and --version are answered before the application object exists,
  // so they need no display and show no window or language dialog.
  switch (startRequest(argumentsOf(argc, argv))) {
    case StartRequest::Help: std::fputs(startHelpText().toUtf8().constData(), stdout); return 0;
    case StartRequest::Version: std::fputs(startVersionText().toUtf8().constData(), stdout); return 0;
    case StartRequest::Run: break;
  }

  QApplication app(argc, argv);
  KeltraApplication cps;
  // QApplication has taken its own options out of argv by now.
  if (!cps.InitInstance(argumentsOf(argc, argv))) return cps.exitCode();
  return app.exec();
}
