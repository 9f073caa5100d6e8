/*
 * Paints the navigation log over as many pages as its legs need. The column layout is fitted once
 * for the whole table, so columns and font size agree on all pages. The first pass of the page
 * loop measures the header, works out the legs per page and with that the page count, which the
 * loop condition and the footer then use.
 */
#include "ui/print/nav_log_printer.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>

#include "ui/print/page_painter.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

constexpr double kGapPoints = 8;
constexpr double kLegRowPoints = 24;  // room to write the actual time and fuel by hand

// The header of every page; returns the height used.
double Header(PageCanvas& canvas, const NavLogPage& page) {
  const double gap = canvas.Pt(kGapPoints);
  double y = canvas.area().top();
  y += canvas.TitleLine(y, Q(page.title), QStringLiteral("Nimbrel"));
  y += canvas.FieldGrid(y, page.fields, 3) + gap;
  // One grid per airport with a single column, so that each takes the full width.
  for (const PageField& airport : page.airports) y += canvas.FieldGrid(y, {airport}, 1);
  if (!page.airports.empty()) y += gap;
  if (!page.fuel.empty()) y += canvas.FieldGrid(y, page.fuel, 4) + gap;
  return y - canvas.area().top();
}

}  // namespace

bool PrintNavLog(QPagedPaintDevice& device, const NavLogPage& page) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  painter.setRenderHint(QPainter::Antialiasing);
  const PrintLook look;
  PageCanvas canvas(painter, look);
  const QRectF area = canvas.area();
  const double gap = canvas.Pt(kGapPoints);
  // Extra room goes to the identifier and the columns written in flight.
  const size_t n = page.legs.columns.size();
  // With fewer than two columns these unsigned subtractions wrap to huge indexes, which FitTable
  // skips.
  const TableLayout layout =
      FitTable(canvas, page.legs, area.width(), kLegRowPoints, {0, n - 2, n - 1});
  const QFont summary_font = canvas.Font(look.value_points, true);
  const QFont footer_font = canvas.Font(look.label_points);
  // Room for the summary is set aside on each page, although it is printed on the last one, so
  // that it fits there whatever the number of legs.
  const double summary_h = QFontMetricsF(summary_font, painter.device()).height() + gap;
  const double footer_h = QFontMetricsF(footer_font, painter.device()).height() + gap;

  const size_t rows = page.legs.rows.size();
  size_t per_page = 0;
  int pages = 1;
  size_t first = 0;
  for (int index = 1; index <= pages; ++index) {
    // begin() has already opened the first page.
    if (index > 1) device.newPage();
    const double header_h = Header(canvas, page);
    if (index == 1) {
      // Every page has the same header, so the same room for legs.
      const double room = area.height() - header_h - layout.header_height - summary_h - footer_h;
      per_page = std::max<size_t>(1, static_cast<size_t>(room / layout.row_height));
      // Rounds up: 25 legs at 10 per page give (25 + 9) / 10 = 3 pages. No legs give 0, raised to
      // 1 so that the header and summary are still printed.
      pages = std::max<int>(1, static_cast<int>((rows + per_page - 1) / per_page));
    }
    const double y = area.top() + header_h;
    // PaintTable stops at the last row, so the final page may hold fewer than `per_page` legs.
    const double table_h = PaintTable(canvas, area.left(), y, layout, page.legs, first, per_page);
    first += per_page;
    if (index == pages && !page.summary.empty()) {
      canvas.Text(QRectF(area.left(), y + table_h + gap / 2, area.width(), summary_h),
                  Qt::AlignLeft | Qt::AlignTop, Q(page.summary), summary_font, look.ink);
    }
    canvas.Footer(index, pages);
  }
  return painter.end();
}
