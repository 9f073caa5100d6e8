/*
 * Paints the load sheet from top to bottom with a running `y`: a block is painted at `y`, returns
 * the height it used, and `y` moves on by that and a gap. Tables are first fitted to their width
 * and then painted with the resulting layout. The graphs come last because they take whatever
 * height the text blocks leave. The canvas keeps references to the painter and the look, so both
 * are declared before it and outlive it.
 */
#include "ui/print/load_sheet_printer.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include "ui/print/page_painter.h"
#include "ui/print/wb_graph_drawing.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Both sizes are in points and must go through Pt() or FitTable before they are used as pixels.
constexpr double kGapPoints = 10;
constexpr double kRowPoints = 14;

// A small bold caption above a block; returns the height used.
double Caption(PageCanvas& canvas, double x, double y, double width, const QString& text) {
  const QFont font = canvas.Font(canvas.look().label_points, true);
  const double h = QFontMetricsF(font, canvas.painter().device()).height();
  canvas.Text(QRectF(x, y, width, h), Qt::AlignLeft, text, font, canvas.look().muted);
  return h + canvas.Pt(2);
}

// The verdict in a frame of its colour: the headline large, the messages under it.
double Verdict(PageCanvas& canvas, double y, const LoadSheetPage& page) {
  // Heights are measured before anything is painted, because the frame has to be drawn around
  // texts whose wrapped height depends on the page width.
  const PrintLook& look = canvas.look();
  const QColor colour = page.within_limits ? look.within : look.outside;
  const QRectF area = canvas.area();
  const double pad = canvas.Pt(6);
  const QFont headline = canvas.Font(14, true);
  const QFont body = canvas.Font(9.5);
  const double head_h = QFontMetricsF(headline, canvas.painter().device()).height();
  QStringList lines;
  // Entry 0 is the headline, so the messages start at 1; with one entry or none the text stays
  // empty and adds no height.
  for (size_t i = 1; i < page.verdict.size(); ++i) lines << Q(page.verdict[i]);
  const QString text = lines.join(QLatin1Char('\n'));
  const double width = area.width() - 2 * pad;
  const double body_h = text.isEmpty() ? 0 : canvas.WrappedHeight(width, text, body);
  // The pad counts twice, above the headline and below the messages. The texts below start at the
  // same `y + pad`, so a change to one needs the other.
  const QRectF frame(area.left(), y, area.width(), head_h + body_h + 2 * pad);
  QPainter& p = canvas.painter();
  p.setPen(QPen(colour, canvas.Pt(2)));
  p.setBrush(Qt::NoBrush);
  p.drawRect(frame);
  // front() must not be called on an empty vector; an empty verdict still gets its coloured frame,
  // with a blank headline.
  const QString head = page.verdict.empty() ? QString() : Q(page.verdict.front());
  canvas.Text(QRectF(frame.left() + pad, y + pad, width, head_h), Qt::AlignLeft, head, headline,
              colour);
  if (!text.isEmpty())
    canvas.WrappedText(frame.left() + pad, y + pad + head_h, width, text, body, look.ink);
  return frame.height();
}

// One graph in a frame, drawn in its own coordinates (origin at the frame's corner).
void Graph(PageCanvas& canvas, const QRectF& frame, const AircraftType& type, int32_t options,
           bool lateral) {
  QPainter& p = canvas.painter();
  const double inset = canvas.Pt(6);  // room for labels that reach past the graph's edges
  // The graph code works in whole pixels, so the size is cut down to an integer. At 300 dpi the
  // inset is 25 pixels, which makes the graph 50 pixels narrower and lower than its frame.
  const QRect rect(0, 0, static_cast<int>(frame.width() - 2 * inset),
                   static_cast<int>(frame.height() - 2 * inset));
  // The shift of the origin must not reach the frame below, which is drawn in page coordinates;
  // restore() also brings back the pen, brush and font.
  p.save();
  p.translate(frame.topLeft() + QPointF(inset, inset));
  const GraphLook look;
  if (lateral) {
    DrawLateralGraph(p, rect, look, &type, options);
  } else {
    DrawCgGraph(p, rect, look, &type, options);
  }
  p.restore();
  p.setPen(QPen(canvas.look().grid, canvas.Pt(0.5)));
  p.setBrush(Qt::NoBrush);
  p.drawRect(frame);
}

}  // namespace

bool PrintLoadSheet(QPagedPaintDevice& device, const LoadSheetPage& page, const AircraftType& type,
                    int32_t graph_options) {
  QPainter painter;
  // Fails when the device cannot be opened for painting, before any measuring is done.
  if (!painter.begin(&device)) return false;
  painter.setRenderHint(QPainter::Antialiasing);
  const PrintLook look;
  PageCanvas canvas(painter, look);
  const QRectF area = canvas.area();
  const double gap = canvas.Pt(kGapPoints);

  double y = area.top();
  y += canvas.TitleLine(y, Q(page.title), QStringLiteral("Nimbrel"));
  y += canvas.FieldGrid(y, page.fields, 4) + gap;

  // Stations and fuel side by side.
  const double half = (area.width() - gap) / 2;
  const double right_x = area.left() + half + gap;
  const TableLayout stations = FitTable(canvas, page.stations, half, kRowPoints);
  const TableLayout fuel = FitTable(canvas, page.fuel, half, kRowPoints);
  // The two captions share a font and so a height; `y` moves once for both.
  const double caption = Caption(canvas, area.left(), y, half, QStringLiteral("LOADING"));
  Caption(canvas, right_x, y, half, QStringLiteral("FUEL"));
  y += caption;
  const double left_h =
      PaintTable(canvas, area.left(), y, stations, page.stations, 0, page.stations.rows.size());
  // Without fuel rows not even the table's header row is painted, and the stations table alone
  // sets the height.
  const double right_h = page.fuel.rows.empty() ? 0
                                                : PaintTable(canvas, right_x, y, fuel, page.fuel, 0,
                                                             page.fuel.rows.size());
  // The taller table decides where the next block starts, so the shorter one leaves blank space
  // under it.
  y += std::max(left_h, right_h) + gap;

  y += Caption(canvas, area.left(), y, area.width(), QStringLiteral("CONDITIONS"));
  const TableLayout conditions = FitTable(canvas, page.conditions, area.width(), kRowPoints + 2);
  y += PaintTable(canvas, area.left(), y, conditions, page.conditions, 0,
                  page.conditions.rows.size()) +
       gap;
  if (!page.route.rows.empty()) {
    y += Caption(canvas, area.left(), y, area.width(), QStringLiteral("ALONG THE ROUTE"));
    const TableLayout route = FitTable(canvas, page.route, area.width(), kRowPoints);
    y += PaintTable(canvas, area.left(), y, route, page.route, 0, page.route.rows.size()) + gap;
  }
  y += Verdict(canvas, y, page) + gap;

  // The graphs fill the rest of the page, under a caption and over a legend.
  const QFont legend_font = canvas.Font(look.label_points);
  const double legend_h = QFontMetricsF(legend_font, painter.device()).height();
  const QString heading = page.lateral_graph ? QStringLiteral("CG ENVELOPE AND LATERAL ENVELOPE")
                                             : QStringLiteral("CG ENVELOPE");
  y += Caption(canvas, area.left(), y, area.width(), heading);
  // What remains down to the bottom edge, less the legend and the 3 points that separate it from
  // the graphs. A longer table or verdict above therefore makes the graphs lower.
  const double graph_h = area.bottom() - y - legend_h - canvas.Pt(3);
  // At 60 points or less (250 pixels at 300 dpi) a graph would be too low to read, so the graphs
  // and their legend are left out.
  if (graph_h > canvas.Pt(60)) {
    if (page.lateral_graph) {
      Graph(canvas, QRectF(area.left(), y, half, graph_h), type, graph_options, false);
      Graph(canvas, QRectF(right_x, y, half, graph_h), type, graph_options, true);
    } else {
      Graph(canvas, QRectF(area.left(), y, area.width(), graph_h), type, graph_options, false);
    }
    canvas.Text(
        QRectF(area.left(), y + graph_h + canvas.Pt(3), area.width(), legend_h), Qt::AlignLeft,
        page.route.rows.empty()
            ? QStringLiteral("R ramp, T takeoff, L landing, Z zero fuel; a point in red is out of "
                             "limits.")
            : QStringLiteral("R ramp, T takeoff, L landing, Z zero fuel; the line is the path "
                             "along the route, its first point out of limits ringed in red."),
        legend_font, look.muted);
  }
  // Ending the painter explicitly finishes the output while its result can still be returned to
  // the caller.
  return painter.end();
}
