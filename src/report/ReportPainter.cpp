#include "ReportPainter.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace {
// A face's height is its cell height (ascent and descent); the em is about
// this part of it.
constexpr double kEmPerCell = 0.85;
constexpr int kTableHeaderWeight = 600;
constexpr double kPdfMarginMm = 10.0;
constexpr double kNoLigatureSpacing = 1.0 / 64;   // the smallest step Qt keeps

QStringList reportFamilies(int language) {
  const QStringList latin{"MS Shell Dlg", "DejaVu Sans", "Liberation Sans", "Arial"};
  const QStringList cjk{"Noto Sans CJK SC", "WenQuanYi Micro Hei", "Source Han Sans SC"};
  // Chinese text takes its Latin letters from the CJK family too, so a line
  // keeps one look; English falls back to the CJK family only for glyphs.
  return language == 1 ? cjk + latin : latin + cjk;
}
}  // namespace

QFont reportFont(ReportFace face, int language) {
  QFont font;
  font.setFamilies(reportFamilies(language));
  font.setStyleHint(QFont::SansSerif);
  // Widths measured here must hold at every resolution the page is drawn.
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setPixelSize(std::max(1, static_cast<int>(reportFaceHeight(face) * kEmPerCell)));
  font.setWeight(face == ReportFace::TableHeader ? QFont::Weight(kTableHeaderWeight) : QFont::Normal);
  // Any letter spacing turns ligatures off: "fi" stays two letters, so the
  // text of the PDF is the text of `keltra-cli show`.
  font.setLetterSpacing(QFont::AbsoluteSpacing, kNoLigatureSpacing);
  return font;
}

std::vector<PlacedText> placeTexts(const ReportPage& page, int language) {
  std::vector<PlacedText> placed;
  placed.reserve(page.texts.size());
  for (const ReportText& t : page.texts) {
    const QFont font = reportFont(t.face, language);
    const QFontMetricsF metrics(font);
    QString text = QString::fromUtf8(t.text.data(), static_cast<qsizetype>(t.text.size()));
    const double room = std::max(1, t.limit - t.x);
    double width = metrics.horizontalAdvance(text);
    if (width * kMinimumSqueeze > room) {
      text = metrics.elidedText(text, Qt::ElideRight, room / kMinimumSqueeze);
      width = metrics.horizontalAdvance(text);
    }
    const double squeeze = width > room ? room / width : 1.0;
    placed.push_back({text, font, squeeze, QRectF(t.x, t.y, width * squeeze, metrics.height()),
                      t.y + metrics.ascent()});
  }
  return placed;
}

QTransform reportPageTransform(const QRectF& area) {
  const double scale = std::min(area.width() / kReportPageWidth, area.height() / kReportPageHeight);
  QTransform transform;
  transform.translate(area.left() + (area.width() - kReportPageWidth * scale) / 2, area.top());
  transform.scale(scale, scale);
  return transform;
}

void paintReportPage(QPainter& painter, const QRectF& area, const ReportPage& page, int language) {
  painter.save();
  painter.setTransform(reportPageTransform(area), true);
  painter.setPen(Qt::black);
  for (const PlacedText& t : placeTexts(page, language)) {
    painter.setFont(t.font);
    painter.save();
    painter.translate(t.box.left(), t.baseline);
    painter.scale(t.squeeze, 1.0);
    painter.drawText(QPointF(0, 0), t.text);
    painter.restore();
  }
  painter.restore();
}

bool paintReport(QPagedPaintDevice& device, const std::vector<ReportPage>& pages, int language, int from, int to) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  const QRectF area(0, 0, device.width(), device.height());
  from = std::max(from, 1);
  to = std::min(to, static_cast<int>(pages.size()));
  for (int page = from; page <= to; ++page) {
    if (page > from) device.newPage();
    paintReportPage(painter, area, pages[page - 1], language);
  }
  return painter.end();
}

QPageLayout reportPdfLayout() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                     QMarginsF(kPdfMarginMm, kPdfMarginMm, kPdfMarginMm, kPdfMarginMm), QPageLayout::Millimeter);
}

QByteArray reportPdf(const std::vector<ReportPage>& pages, int language, const QString& title,
                     const QPageLayout& layout, int from, int to) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    // The writer finishes the document when it is destroyed.
    QPdfWriter writer(&buffer);
    writer.setPageLayout(layout);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Keltra V6k/V6M CPS"));
    if (!paintReport(writer, pages, language, from, to)) return {};
  }
  return buffer.data();
}
