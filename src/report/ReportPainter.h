// Draws the report pages of ReportLayout on any paged device (a printer, the
// print preview, a PDF file), scaled from logical units to the device's
// paintable area, so the same pages come out on A4 or Letter at any
// resolution. A text wider than its column is squeezed horizontally to fit;
// one that would have to shrink below kMinimumSqueeze is cut with an
// ellipsis instead (only the one-touch column can get there: its message is
// printed whole under Text Messages).
#pragma once
#include <QByteArray>
#include <QFont>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <vector>

#include "ReportLayout.h"

class QPagedPaintDevice;
class QPainter;

constexpr double kMinimumSqueeze = 0.6;

// The face of a report text in a language: the dialog family of the desktop
// with a CJK family behind it, sized in logical units.
QFont reportFont(ReportFace face, int language);

// A text as drawn: the (possibly cut) text, its font, its horizontal squeeze
// (1 = none) and its box in logical units.
struct PlacedText {
  QString text;
  QFont font;
  double squeeze;
  QRectF box;
  double baseline;   // y of the baseline in logical units
};
std::vector<PlacedText> placeTexts(const ReportPage& page, int language);

// Logical page units to device units of `area`: the logical page scaled to
// fit the area whole, aspect kept, at its top and centred across.
QTransform reportPageTransform(const QRectF& area);

// Draws one page into `area` (device coordinates of `painter`): the logical
// page scaled to fit, centred across.
void paintReportPage(QPainter& painter, const QRectF& area, const ReportPage& page, int language);

// Draws pages `from` to `to` (from 1) on `device`, a new device page for
// each; false when the device cannot be painted on.
bool paintReport(QPagedPaintDevice& device, const std::vector<ReportPage>& pages, int language, int from, int to);

// The page layout of the report's own PDF: A4 portrait, 10 mm margins.
QPageLayout reportPdfLayout();

// The report's pages `from` to `to` (from 1) as a PDF document with its fonts
// embedded, on pages of `layout`; empty when it cannot be drawn. It is made
// in memory, so the caller writes the file whole or not at all. Needs a
// QGuiApplication.
QByteArray reportPdf(const std::vector<ReportPage>& pages, int language, const QString& title,
                     const QPageLayout& layout, int from, int to);
