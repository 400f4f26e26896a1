#include "CommandLine.h"

QString commandLinePath(const QStringList& arguments) {
  QString text = arguments.join(QLatin1Char(' '));
  text.remove(QLatin1Char('"'));
  return text.trimmed();
}
