/*
 * Provides the measuring and painting that the printed pages share. PageCanvas converts points to
 * device pixels and paints texts and header blocks; most sizes are computed from font metrics of
 * the same device that is painted on. Tables take two steps: FitTable chooses a font size and
 * column widths, and PaintTable uses that layout for a range of rows, so one layout can serve
 * several pages. The painting methods change the painter's pen, brush or font without restoring
 * them, so code that draws afterwards sets its own.
 */
#include "ui/print/page_painter.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// In points, so a cell is 8 points wider than its text.
constexpr double kCellPadPoints = 4;  // left and right inside every cell
constexpr double kMinTablePoints = 6;

}  // namespace

PageCanvas::PageCanvas(QPainter& painter, const PrintLook& look) : painter_(painter), look_(look) {
  const QPaintDevice* device = painter.device();
  // Without a device a point equals a pixel and the area is empty. Otherwise the vertical
  // resolution converts widths as well as heights.
  dpi_ = device ? device->logicalDpiY() : 72;
  area_ = device ? QRectF(0, 0, device->width(), device->height()) : QRectF();
}

QFont PageCanvas::Font(double points, bool bold) const {
  QFont font(look_.font_family);
  font.setStyleHint(QFont::SansSerif);
  // Pixel sizes of this device, so that measuring and painting agree on every device.
  font.setPixelSize(std::max(1, static_cast<int>(Pt(points) + 0.5)));
  font.setBold(bold);
  // No ligatures: a PDF's text reads "takeoff", not "takeo" + "ff".
  font.setStyleStrategy(QFont::PreferNoShaping);
  return font;
}

QFontMetricsF PageCanvas::Metrics(const QFont& font) const {
  return QFontMetricsF(font, painter_.device());
}

void PageCanvas::Text(const QRectF& rect, int flags, const QString& text, const QFont& font,
                      const QColor& colour) {
  painter_.setFont(font);
  painter_.setPen(colour);
  // Elided with the metrics of the same font that paints it, so the text does not run out of the
  // rectangle's width into a neighbouring cell.
  const QString shown =
      QFontMetricsF(font, painter_.device()).elidedText(text, Qt::ElideRight, rect.width());
  painter_.drawText(rect, flags | Qt::TextSingleLine, shown);
}

double PageCanvas::WrappedHeight(double width, const QString& text, const QFont& font) const {
  // The height of 1e6 stands for no limit, so the width alone decides where lines break.
  return QFontMetricsF(font, painter_.device())
      .boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text)
      .height();
}

double PageCanvas::WrappedText(double x, double y, double width, const QString& text,
                               const QFont& font, const QColor& colour) {
  // Uses the same measurement that callers can make beforehand, so a frame sized with
  // WrappedHeight fits the text painted here.
  const double height = WrappedHeight(width, text, font);
  painter_.setFont(font);
  painter_.setPen(colour);
  painter_.drawText(QRectF(x, y, width, height), Qt::TextWordWrap | Qt::AlignLeft, text);
  return height;
}

double PageCanvas::TitleLine(double y, const QString& title, const QString& note) {
  const QFont title_font = Font(look_.title_points, true);
  const double h = QFontMetricsF(title_font, painter_.device()).height();
  const QRectF line(area_.left(), y, area_.width(), h);
  Text(line, Qt::AlignLeft | Qt::AlignVCenter, title, title_font, look_.ink);
  Text(line, Qt::AlignRight | Qt::AlignVCenter, note, Font(look_.label_points), look_.muted);
  const double rule_y = y + h + Pt(3);
  painter_.setPen(QPen(look_.ink, Pt(1.5)));
  painter_.drawLine(QPointF(area_.left(), rule_y), QPointF(area_.right(), rule_y));
  // The height is the title's line plus 9 points: 3 down to the rule and 6 below it.
  return rule_y - y + Pt(6);
}

// Lays the fields out row by row from the left, label above value, and returns 0 for an empty
// list. `per_row` must be above 0, as it divides the width and advances the loop.
double PageCanvas::FieldGrid(double y, const std::vector<PageField>& fields, int per_row) {
  const QFont label_font = Font(look_.label_points, true);
  const QFont value_font = Font(look_.value_points);
  const double label_h = QFontMetricsF(label_font, painter_.device()).height();
  const double value_h = QFontMetricsF(value_font, painter_.device()).height();
  const double pad = Pt(kCellPadPoints);
  const double cell_h = label_h + value_h + 2 * pad;
  const double cell_w = area_.width() / per_row;
  const QPen rule(look_.grid, Pt(0.5));
  const QFontMetricsF value_metrics(value_font, painter_.device());
  // A last field too long for its cell gets a row of its own and wraps.
  size_t in_cells = fields.size();
  // Tested for the last field alone; a long value in an earlier field is elided by Text(). The
  // empty check must come first, because back() needs an element.
  const bool wide_last =
      in_cells > 0 && value_metrics.horizontalAdvance(Q(fields.back().value)) > cell_w - 2 * pad;
  if (wide_last) --in_cells;
  double top = y;
  // With 7 fields and 3 per row the rows start at 0, 3 and 6. If the seventh is too wide,
  // `in_cells` is 6 and the loop ends after two full rows.
  for (size_t i = 0; i < in_cells; i += per_row) {
    for (size_t c = 0; c < static_cast<size_t>(per_row) && i + c < in_cells; ++c) {
      const QRectF cell(area_.left() + c * cell_w, top, cell_w, cell_h);
      painter_.setPen(rule);
      painter_.setBrush(Qt::NoBrush);
      painter_.drawRect(cell);
      const PageField& f = fields[i + c];
      Text(QRectF(cell.left() + pad, top + pad, cell_w - 2 * pad, label_h), Qt::AlignLeft,
           Q(f.label).toUpper(), label_font, look_.muted);
      Text(QRectF(cell.left() + pad, top + pad + label_h, cell_w - 2 * pad, value_h), Qt::AlignLeft,
           Q(f.value), value_font, look_.ink);
    }
    top += cell_h;
  }
  // The cell grows with the wrapped value, so its height is measured before the box is drawn.
  if (wide_last) {
    const PageField& f = fields.back();
    const double width = area_.width() - 2 * pad;
    const double wrapped = WrappedHeight(width, Q(f.value), value_font);
    const QRectF cell(area_.left(), top, area_.width(), label_h + wrapped + 2 * pad);
    painter_.setPen(rule);
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(cell);
    Text(QRectF(cell.left() + pad, top + pad, width, label_h), Qt::AlignLeft, Q(f.label).toUpper(),
         label_font, look_.muted);
    WrappedText(cell.left() + pad, top + pad + label_h, width, Q(f.value), value_font, look_.ink);
    top += cell.height();
  }
  return top - y;
}

void PageCanvas::Footer(int page, int pages) {
  const QFont font = Font(look_.label_points);
  const double h = QFontMetricsF(font, painter_.device()).height();
  Text(QRectF(area_.left(), area_.bottom() - h, area_.width(), h), Qt::AlignHCenter,
       QStringLiteral("Page %1 of %2").arg(page).arg(pages), font, look_.muted);
}

double TableLayout::width() const {
  double w = 0;
  for (double c : widths) w += c;
  return w;
}

// Measures all rows, not just those of one page, and repeats this at smaller sizes until the
// columns fit. The result is in device pixels and holds for this canvas's resolution.
TableLayout FitTable(const PageCanvas& canvas, const PageTable& table, double width,
                     double row_points, const std::vector<size_t>& grow) {
  TableLayout layout;
  const size_t n = table.columns.size();
  const double pad = canvas.Pt(kCellPadPoints);
  const double slack = canvas.Pt(1);  // rounding of measured and painted texts
  // With the default look this tries 8.5, 8, 7.5, 7, 6.5 and 6 points and keeps the first size
  // that fits. The smallest size ends the loop whether it fits or not.
  for (double points = canvas.look().table_points;; points -= 0.5) {
    const QFontMetricsF plain = canvas.Metrics(canvas.Font(points));
    const QFontMetricsF bold = canvas.Metrics(canvas.Font(points, true));
    layout.widths.assign(n, 0);
    for (size_t c = 0; c < n; ++c) {
      // The title sets the least width of its column, so a column without cell texts still shows
      // its heading.
      layout.widths[c] = bold.horizontalAdvance(Q(table.columns[c].title)) + 2 * pad + slack;
      for (const PageRow& row : table.rows) {
        // A row may have fewer cells than the table has columns; the missing ones do not count
        // here and stay blank when painted.
        if (c >= row.cells.size()) continue;
        // Must match PaintTable, which paints rows of other styles in bold; measured in the plain
        // font, those wider texts could be elided.
        const QFontMetricsF& m = row.style == PageRowStyle::Plain ? plain : bold;
        layout.widths[c] =
            std::max(layout.widths[c], m.horizontalAdvance(Q(row.cells[c])) + 2 * pad + slack);
      }
    }
    layout.font_points = points;
    if (layout.width() <= width || points <= kMinTablePoints) break;
  }
  // Extra room goes to the growing columns; texts too wide even so are elided in their cells.
  const double extra = std::max(0.0, width - layout.width());
  for (size_t c : grow) {
    // Equal shares: 90 spare pixels and three growing columns give 30 each. An index beyond the
    // columns is skipped and its share stays unused, leaving the table narrower than `width`.
    if (c < n) layout.widths[c] += extra / grow.size();
  }
  // The row height asked for is a minimum: at 8.5 points the text needs 13.6, so 14 points stay
  // 14. A larger font would raise the row instead of being cut.
  layout.row_height = std::max(canvas.Pt(row_points), canvas.Pt(layout.font_points * 1.6));
  layout.header_height = canvas.Pt(layout.font_points * 2.0);
  return layout;
}

double PaintTable(PageCanvas& canvas, double x, double y, const TableLayout& layout,
                  const PageTable& table, size_t first, size_t count) {
  QPainter& p = canvas.painter();
  const PrintLook& look = canvas.look();
  const double pad = canvas.Pt(kCellPadPoints);
  const QFont plain = canvas.Font(layout.font_points);
  const QFont bold = canvas.Font(layout.font_points, true);
  const double width = layout.width();
  // Limits the range to the existing rows; a `first` past the end paints the header and frame
  // without rows.
  const size_t last = std::min(table.rows.size(), first + count);

  // Paints one line of texts for the header and the rows alike. The left edge moves on even where
  // a text is missing, so later columns keep their place.
  auto cells = [&](double top, double height, const std::vector<std::string>& texts,
                   const QFont& font) {
    double left = x;
    for (size_t c = 0; c < layout.widths.size(); ++c) {
      const QRectF cell(left + pad, top, layout.widths[c] - 2 * pad, height);
      const bool right = table.columns[c].right_aligned;
      if (c < texts.size()) {
        canvas.Text(cell, (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, Q(texts[c]),
                    font, look.ink);
      }
      left += layout.widths[c];
    }
  };

  // Header row.
  p.setPen(Qt::NoPen);
  p.setBrush(look.header_fill);
  p.drawRect(QRectF(x, y, width, layout.header_height));
  std::vector<std::string> titles;
  for (const PageColumn& c : table.columns) titles.push_back(c.title);
  cells(y, layout.header_height, titles, bold);
  double top = y + layout.header_height;

  for (size_t r = first; r < last; ++r) {
    const PageRow& row = table.rows[r];
    // The fill goes first, since painting it after the texts would cover them.
    if (row.style != PageRowStyle::Plain) {
      p.setPen(Qt::NoPen);
      p.setBrush(row.style == PageRowStyle::Alert ? look.alert_fill : look.total_fill);
      p.drawRect(QRectF(x, top, width, layout.row_height));
    }
    cells(top, layout.row_height, row.cells, row.style == PageRowStyle::Plain ? plain : bold);
    p.setPen(QPen(look.grid, canvas.Pt(row.style == PageRowStyle::Total ? 1.0 : 0.5)));
    // The line lies on the row's top edge, so a total row is set off from the rows above it by a
    // darker line. This pen replaces the one just set.
    if (row.style == PageRowStyle::Total) p.setPen(QPen(look.ink, canvas.Pt(1.0)));
    p.drawLine(QPointF(x, top), QPointF(x + width, top));
    top += layout.row_height;
  }

  // Column rules and the frame.
  p.setPen(QPen(look.grid, canvas.Pt(0.5)));
  double left = x;
  // One rule fewer than columns. Comparing `c + 1` avoids subtracting from an unsigned size, which
  // would wrap for a table without columns.
  for (size_t c = 0; c + 1 < layout.widths.size(); ++c) {
    left += layout.widths[c];
    p.drawLine(QPointF(left, y), QPointF(left, top));
  }
  p.setPen(QPen(look.ink, canvas.Pt(1.0)));
  // A brush left from the header or a filled row would paint the frame's inside over the finished
  // table.
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(x, y, width, top - y));
  p.drawLine(QPointF(x, y + layout.header_height), QPointF(x + width, y + layout.header_height));
  return top - y;
}
