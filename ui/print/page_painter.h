#pragma once
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QRectF>
#include <QString>
#include <vector>

#include "core/base/page_table.h"

class QPainter;

// Painting of printed pages (load sheet, navigation log) in the device's pixels, with sizes
// given in points so that a page looks the same on a PDF and on any printer.

// Fonts, lines and fills of the printed pages.
struct PrintLook {
  QString font_family = QStringLiteral("DejaVu Sans");
  double title_points = 16;
  double label_points = 7;   // the small labels of the header fields
  double value_points = 10;  // header values
  double table_points = 8.5;
  QColor ink{0, 0, 0};
  QColor muted{90, 90, 90};    // labels, footer
  QColor grid{150, 150, 150};  // table rules
  QColor header_fill{225, 228, 232};
  QColor total_fill{242, 242, 242};
  QColor alert_fill{255, 215, 215};
  QColor within{0, 110, 0};
  QColor outside{200, 0, 0};
};

// A painter on a page with the conversion from points to device pixels.
class PageCanvas {
 public:
  PageCanvas(QPainter& painter, const PrintLook& look);

  QPainter& painter() { return painter_; }
  const PrintLook& look() const { return look_; }
  // The page's paintable area (inside the margins), in device pixels, origin at its top-left.
  QRectF area() const { return area_; }
  double Pt(double points) const { return points * dpi_ / 72.0; }
  QFont Font(double points, bool bold = false) const;
  QFontMetricsF Metrics(const QFont& font) const;

  // A one-line text in `rect` with the alignment flags; elided when it does not fit.
  void Text(const QRectF& rect, int flags, const QString& text, const QFont& font,
            const QColor& colour);
  // Word-wrapped text of the width; returns the height used.
  double WrappedText(double x, double y, double width, const QString& text, const QFont& font,
                     const QColor& colour);
  double WrappedHeight(double width, const QString& text, const QFont& font) const;

  // The title left and `note` right on one line, a rule under them; returns the height used.
  double TitleLine(double y, const QString& title, const QString& note);
  // The header fields as boxed cells, `per_row` to a row; a last field whose value does not fit
  // its cell takes a whole row and wraps. Returns the height used.
  double FieldGrid(double y, const std::vector<PageField>& fields, int per_row);
  // "Page n of m" centred at the bottom of the area.
  void Footer(int page, int pages);

 private:
  QPainter& painter_;
  const PrintLook& look_;
  double dpi_ = 72;
  QRectF area_;
};

// A table's columns fitted to a width: the font shrinks (to 6 points at least) until the
// widest texts fit; extra room is shared by the `grow` columns (the first one when none given).
struct TableLayout {
  std::vector<double> widths;
  double row_height = 0;
  double header_height = 0;
  double font_points = 0;
  double width() const;
};
TableLayout FitTable(const PageCanvas& canvas, const PageTable& table, double width,
                     double row_points, const std::vector<size_t>& grow = {0});

// Paints the header row and the rows [first, first + count) of a table at (x, y); returns the
// height used.
double PaintTable(PageCanvas& canvas, double x, double y, const TableLayout& layout,
                  const PageTable& table, size_t first, size_t count);
