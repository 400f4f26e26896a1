/*
 * printReport() routes the drawing. A real printer gets the pages painted directly. A PDF file
 * target is checked first, rendered to bytes and then written through writeFileSafely, with each
 * failure showing kReportNotWritten. The preview and print commands each build one ReportJob when
 * they start. The preview's job and printer are held by shared pointers captured in its
 * connections, so they outlive the function that opened it.
 */
#include "ReportCommands.h"

#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <memory>

#include "ReportJob.h"
#include "MainFrameTexts.h"
#include "MessageBox.h"
#include "SafeOutput.h"

namespace {
// A printer that writes a PDF file rather than to a printer. While the
// preview draws its pages no file name is set.
bool writesPdfFile(const QPrinter& printer) {
  // While the preview draws, the format may be PDF but the name is empty. That case goes to
  // report.print().
  return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

// kReportNotWritten, with the reason below it when the file was the trouble.
void showReportNotWritten(QWidget* parent, const WriteResult& why) {
  QString text = fromUtf8(MainFrameTexts::kReportNotWritten.text());
  // An ok result means the trouble was in the rendering, so only the headline is shown.
  if (!why.ok()) text += "\r\n\r\n" + QString::fromStdString(why.message(LanguageFlag.load()));
  showMessage(parent, text, QMessageBox::Critical);
}
}  // namespace

void printReport(QWidget* parent, const ReportJob& report, QPrinter* printer, const QString& codeplugPath) {
  if (!writesPdfFile(*printer)) {
    report.print(printer);
    return;
  }
  std::vector<std::string> inputs;
  // The codeplug's own file is passed as an input, so the target may not be it.
  if (!codeplugPath.isEmpty()) inputs.push_back(codeplugPath.toStdString());
  const std::string target = printer->outputFileName().toStdString();
  // Refused before the pages are drawn; the write checks again.
  if (const WriteResult checked = checkOutputTarget(target, inputs); !checked)
    return showReportNotWritten(parent, checked);
  const QByteArray pdf = report.pdf(*printer);
  // An empty PDF counts as a failure and is reported with an empty result.
  if (pdf.isEmpty()) return showReportNotWritten(parent, {});
  const WriteResult written =
      writeFileSafely(target, std::string_view(pdf.constData(), std::size_t(pdf.size())), inputs);
  if (!written) showReportNotWritten(parent, written);
}

void openPrintPreview(QWidget* parent, const ImageBytes& image, const QString& documentTitle,
                      const QString& codeplugPath, const std::function<void()>& closed) {
  PrintingActive = 1;
  // The language is read once, so a later language switch leaves this preview as it was laid out.
  auto report = std::make_shared<const ReportJob>(image, LanguageFlag.load(), documentTitle);
  // The printer lives as long as the dialog that draws on it.
  auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
  printer->setDocName(documentTitle);
  auto* dialog = new QPrintPreviewDialog(printer.get(), parent);
  dialog->setObjectName("ReportPreview");
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(MainFrameTexts::dialogTitle(MainFrameTexts::kPrintPreview));
  QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog,
                   [dialog, report, codeplugPath](QPrinter* target) { printReport(dialog, *report, target, codeplugPath); });
  // The printer is captured only to keep it alive until the dialog finishes. WA_DeleteOnClose then
  // deletes the dialog and with it these lambdas.
  QObject::connect(dialog, &QDialog::finished, dialog, [printer, closed] {
    PrintingActive = 0;
    if (closed) closed();
  });
  // open() returns at once, so PrintingActive stays 1 until the finished handler runs.
  dialog->open();
}

void printWithDialog(QWidget* parent, const ImageBytes& image, const QString& documentTitle,
                     const QString& codeplugPath) {
  const ReportJob report(image, LanguageFlag.load(), documentTitle);
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(documentTitle);
  QPrintDialog dialog(&printer, parent);
  dialog.setObjectName("ReportPrintDialog");
  // The dialog offers page numbers from 1 to the report's page count.
  dialog.setMinMax(1, report.pageCount());
  // exec() blocks, so the stack-held report and printer outlive the printing.
  if (dialog.exec() == QDialog::Accepted) printReport(parent, report, &printer, codeplugPath);
}
