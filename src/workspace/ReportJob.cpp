/*
 * The pages are laid out once in the constructor. print() and pdf() take the same from/to range
 * from printedPages() and hand the stored pages to the painter or the PDF maker. An empty layout
 * yields nothing drawn and empty bytes.
 */
#include "ReportJob.h"

#include <QPrinter>
#include <algorithm>

#include "ReportPainter.h"

ReportJob::ReportJob(const ImageBytes& image, int language, const QString& documentTitle)
    : m_pages(layoutReport(image, language, documentTitle.toStdString())), m_language(language) {}

std::pair<int, int> ReportJob::printedPages(const QPrinter& printer) const {
  // A fromPage of 0 means no range was chosen. Pages 2–9 asked of a 5-page report give {2, 5}.
  const bool range = printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0;
  const int last = pageCount();
  return {range ? printer.fromPage() : 1, range ? std::min(printer.toPage(), last) : last};
}

void ReportJob::print(QPrinter* printer) const {
  if (m_pages.empty()) return;
  const auto [from, to] = printedPages(*printer);
  paintReport(*printer, m_pages, m_language, from, to);
}

QByteArray ReportJob::pdf(const QPrinter& printer) const {
  if (m_pages.empty()) return {};
  const auto [from, to] = printedPages(printer);
  return reportPdf(m_pages, m_language, printer.docName(), printer.pageLayout(), from, to);
}
