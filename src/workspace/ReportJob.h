// One printing of the report: the codeplug's report laid out once, in the
// language shown when it was asked for, then drawn on a printer's page range
// or made into a PDF document as often as the preview asks. It holds its own
// pages, so the image may change or its window close while a preview is open.
#pragma once
#include <QByteArray>
#include <utility>
#include <vector>

#include "CodeplugImage.h"
#include "ReportLayout.h"

class QPrinter;
class QString;

class ReportJob {
 public:
  ReportJob(const ImageBytes& image, int language, const QString& documentTitle);

  int pageCount() const { return static_cast<int>(m_pages.size()); }
  // Draws the printer's page range (all pages when it names none).
  void print(QPrinter* printer) const;
  // The same pages as a PDF document on the printer's page layout.
  QByteArray pdf(const QPrinter& printer) const;

 private:
  // The first and last report page of the printer's page range.
  std::pair<int, int> printedPages(const QPrinter& printer) const;

  std::vector<ReportPage> m_pages;
  int m_language = 0;
};
