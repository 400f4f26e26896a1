#include "ReportCommands.h"

#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <memory>

#include "CLeftView.h"
#include "CodeplugImage.h"
#include "MainFrameTexts.h"

namespace {
QString shown(const BiText& text) { return QString::fromUtf8(text.text()).remove('&'); }
}  // namespace

void openPrintPreview(QWidget* parent, CLeftView* view, const QString& documentTitle,
                      const std::function<void()>& closed) {
  PrintingActive = 1;
  view->preparePrinting(documentTitle);
  // The printer lives as long as the dialog that draws on it.
  auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
  printer->setDocName(documentTitle);
  auto* dialog = new QPrintPreviewDialog(printer.get(), parent);
  dialog->setObjectName("ReportPreview");
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(shown(MainFrameTexts::kPrintPreview));
  QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, view, &CLeftView::printPages);
  QPointer<CLeftView> tree(view);
  QObject::connect(dialog, &QDialog::finished, dialog, [printer, tree, closed] {
    if (tree) tree->endPrinting();
    PrintingActive = 0;
    if (closed) closed();
  });
  dialog->open();
}

void printWithDialog(QWidget* parent, CLeftView* view, const QString& documentTitle) {
  const int pages = view->preparePrinting(documentTitle);
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(documentTitle);
  QPrintDialog dialog(&printer, parent);
  dialog.setObjectName("ReportPrintDialog");
  dialog.setMinMax(1, pages);
  if (dialog.exec() == QDialog::Accepted) view->printPages(&printer);
  view->endPrinting();
}
