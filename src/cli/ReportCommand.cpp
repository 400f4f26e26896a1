#include "ReportCommand.h"

#include <QGuiApplication>
#include <cstdio>
#include <filesystem>

#include "CliSupport.h"
#include "ReportLayout.h"
#include "ReportPainter.h"

int runReportCommand(const CliArgs& args) {
  if (args.positional.size() != 1 || !args.output) return usageError(args, "report needs FILE and -o OUT.pdf");
  const int language = args.lang && *args.lang == "zh" ? 1 : 0;
  const std::string& file = args.positional[0];
  ImageBytes image{};
  if (!openCodeplugChecked(file, args.password, image)) return kExitFileError;
  if (!outputAllowed(*args.output, {file})) return kExitFileError;

  // Fonts and the PDF writer need a GUI application; the offscreen platform
  // needs no display.
  char program[] = "keltra-cli";
  char platformOption[] = "-platform";
  char platform[] = "offscreen";
  char* qtArgv[] = {program, platformOption, platform, nullptr};
  int qtArgc = 3;
  // Qt's own notes (a missing runtime folder and the like) are no business
  // of the command's output; only its failures are.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
  });
  QGuiApplication app(qtArgc, qtArgv);

  // The header names the codeplug as the window title does: its file name.
  const std::string title = std::filesystem::path(file).filename().string();
  const std::vector<ReportPage> pages = layoutReport(image, language, title);
  const QByteArray pdf = reportPdf(pages, language, QString::fromStdString(title), reportPdfLayout(), 1,
                                   static_cast<int>(pages.size()));
  if (pdf.isEmpty()) {
    printError("cannot draw the report of " + file);
    return kExitFileError;
  }
  return writeOutputFile(*args.output, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())), {file})
             ? kExitOk
             : kExitFileError;
}
