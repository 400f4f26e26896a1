#include "ReportCommands.h"

#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <memory>

#include "NavigationTree.h"
#include "CodeplugImage.h"
#include "MainFrameTexts.h"
#include "MessageBox.h"
#include "SafeOutput.h"

namespace {
// A printer that writes a PDF file rather than to a printer. While the
// preview draws its pages no file name is set.
bool writesPdfFile(const QPrinter& printer) {
  return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

// kReportNotWritten, with the reason below it when the file was the trouble.
void showReportNotWritten(QWidget* parent, const WriteResult& why) {
  QString text = fromUtf8(MainFrameTexts::kReportNotWritten.text());
  if (!why.ok()) text += "\r\n\r\n" + QString::fromStdString(why.message(LanguageFlag.load()));
  showMessage(parent, text, QMessageBox::Critical);
}
}  // namespace

void printReport(QWidget* parent, NavigationTree* view, QPrinter* printer, const QString& codeplugPath) {
  if (!writesPdfFile(*printer)) {
    view->printPages(printer);
    return;
  }
  std::vector<std::string> inputs;
  if (!codeplugPath.isEmpty()) inputs.push_back(codeplugPath.toStdString());
  const std::string target = printer->outputFileName().toStdString();
  // Refused before the pages are drawn; the write checks again.
  if (const WriteResult checked = checkOutputTarget(target, inputs); !checked)
    return showReportNotWritten(parent, checked);
  const QByteArray pdf = view->reportPdf(*printer);
  if (pdf.isEmpty()) return showReportNotWritten(parent, {});
  const WriteResult written =
      writeFileSafely(target, std::string_view(pdf.constData(), std::size_t(pdf.size())), inputs);
  if (!written) showReportNotWritten(parent, written);
}

void openPrintPreview(QWidget* parent, NavigationTree* view, const QString& documentTitle, const QString& codeplugPath,
                      const std::function<void()>& closed) {
  PrintingActive = 1;
  view->preparePrinting(documentTitle);
  // The printer lives as long as the dialog that draws on it.
  auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
  printer->setDocName(documentTitle);
  auto* dialog = new QPrintPreviewDialog(printer.get(), parent);
  dialog->setObjectName("ReportPreview");
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(MainFrameTexts::dialogTitle(MainFrameTexts::kPrintPreview));
  QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, view,
                   [dialog, view, codeplugPath](QPrinter* target) { printReport(dialog, view, target, codeplugPath); });
  QPointer<NavigationTree> tree(view);
  QObject::connect(dialog, &QDialog::finished, dialog, [printer, tree, closed] {
    if (tree) tree->endPrinting();
    PrintingActive = 0;
    if (closed) closed();
  });
  dialog->open();
}

void printWithDialog(QWidget* parent, NavigationTree* view, const QString& documentTitle, const QString& codeplugPath) {
  const int pages = view->preparePrinting(documentTitle);
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(documentTitle);
  QPrintDialog dialog(&printer, parent);
  dialog.setObjectName("ReportPrintDialog");
  dialog.setMinMax(1, pages);
  if (dialog.exec() == QDialog::Accepted) printReport(parent, view, &printer, codeplugPath);
  view->endPrinting();
}
