/*
 * Draws the CG and lateral graphs with whole-pixel coordinates. Both drawing functions run the
 * same way: measure the label font, let the geometry functions turn the aircraft type and options
 * into pixel positions, then paint those positions. Measuring and painting must use the same font
 * and device, or labels would miss the room reserved for them. Line widths and offsets are
 * multiples of PenUnit, so they grow with the device's resolution. The painter's state is saved at
 * the start and restored on each exit after that.
 */
#include "ui/print/wb_graph_drawing.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QPolygon>
#include <algorithm>

#include "core/aircraft/graph_options.h"

namespace {

// Right and bottom are left plus width and top plus height, not QRect::right() and bottom(), which
// are one less: a rectangle at 0 that is 100 wide ends at 100 here, not 99.
GraphRect ToGraphRect(const QRect& r) {
  return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

QPen SolidPen(const QColor& colour, int width) {
  return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QString Text(const std::string& s) { return QString::fromStdString(s); }

// Text with its top-left corner at (x, top), in the painter's font and pen colour.
void TextAt(QPainter& p, int x, int top, const QString& text) {
  // drawText() places the baseline at the point, so the ascent is added to move from the text's
  // top to its baseline.
  p.drawText(QPoint(x, top + p.fontMetrics().ascent()), text);
}

void TextCentredAt(QPainter& p, int centre_x, int top, const QString& text) {
  TextAt(p, centre_x - p.fontMetrics().horizontalAdvance(text) / 2, top, text);
}

// The labels of an arm axis with their ticks, placed by PlaceArmLabels.
void DrawArmTicks(QPainter& p, const QRect& rect, const std::vector<AxisTick>& ticks, int line_y,
                  int u) {
  // The three vectors run in step with `ticks`: index i is the same tick in all of them.
  std::vector<int> centres, widths;
  for (const AxisTick& t : ticks) {
    centres.push_back(t.pixel);
    widths.push_back(p.fontMetrics().horizontalAdvance(Text(t.label)));
  }
  const std::vector<std::optional<int>> lefts =
      PlaceArmLabels(centres, widths, rect.left(), rect.left() + rect.width());
  for (size_t i = 0; i < ticks.size(); ++i) {
    // A label without a place is left out, but its tick is still drawn, so the scale stays
    // complete where labels would crowd.
    if (lefts[i]) TextAt(p, *lefts[i], line_y + 5 * u, Text(ticks[i].label));
    p.drawLine(ticks[i].pixel, line_y - 5 * u, ticks[i].pixel, line_y + 5 * u);
  }
}

// Right-aligned to end at `right`, vertically centred on `centre_y`.
void TextRightAt(QPainter& p, int right, int centre_y, const QString& text) {
  const QFontMetrics fm = p.fontMetrics();
  TextAt(p, right - fm.horizontalAdvance(text), centre_y - fm.height() / 2, text);
}

// Fills the rectangle, picks the label font and returns the label measures.
LabelMetrics BeginGraph(QPainter& p, const QRect& rect, const GraphLook& look,
                        const char* room_text) {
  // Turned off for the graph even if the caller had it on; the caller's save() and restore() bring
  // the old setting back.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.fillRect(rect, look.background);
  // This font stays on the painter and is the one the label helpers measure and paint with, so it
  // must match the one GraphLabelMetrics uses.
  p.setFont(GraphFont(look, look.label_points, look.label_weight, p.device()));
  return GraphLabelMetrics(look, p.device(), room_text);
}

void DrawMissingEnvelope(QPainter& p, const QRect& rect, const GraphLook& look) {
  p.setFont(GraphFont(look, look.missing_points, look.missing_weight, p.device()));
  p.setBackgroundMode(Qt::TransparentMode);
  p.setPen(look.missing_text);
  // The text is centred across, while its top edge, not its middle, lies at half the height.
  TextCentredAt(p, rect.left() + rect.width() / 2, rect.top() + rect.height() / 2,
                QString::fromLatin1(kMissingEnvelopeText));
}

void DrawEnvelope(QPainter& p, const std::vector<PixelPoint>& points, const GraphLook& look,
                  int u) {
  QPolygon polygon;
  for (const PixelPoint& pt : points) polygon << QPoint(pt.x, pt.y);
  p.setPen(SolidPen(look.envelope_outline, 2 * u));
  p.setBrush(look.envelope_fill);
  p.drawPolygon(polygon);
  // Cleared so that shapes drawn later are not filled with the envelope's colour.
  p.setBrush(Qt::NoBrush);
}

// Diamond, optional guide lines to the vertical axis and to the line at `base_y`, and the letter.
void DrawMarker(QPainter& p, const GraphPoint& point, const GraphLook& look, int u, int axis_x,
                int base_y, bool lines) {
  const QColor colour = look.ColourOf(point);
  const int x = point.pixel.x, y = point.pixel.y;
  p.setPen(SolidPen(colour, u));
  p.setBrush(colour);
  // The corners lie 3 units from the point, the same distance GraphLabelMetrics reports as
  // `marker`; change both together. At 300 dpi that is 12 pixels.
  const QPoint diamond[] = {{x - 3 * u, y}, {x, y - 3 * u}, {x + 3 * u, y}, {x, y + 3 * u}};
  p.drawPolygon(diamond, 4);
  p.setBrush(Qt::NoBrush);
  if (lines) {
    // One bent line: from the vertical axis across to the point, then on to `base_y`, so both
    // values can be read off the scales.
    const QPoint guide[] = {{axis_x, y}, {x, y}, {x, base_y}};
    p.drawPolyline(guide, 3);
  }
  TextAt(p, point.label.x, point.label.y, QString(QLatin1Char(point.letter)));
  // Back to the ink colour, so that the marker's colour does not carry over to what is drawn next.
  p.setPen(look.ink);
}

}  // namespace

QColor GraphLook::ColourOf(const GraphPoint& point) const {
  // Being out of limits goes before the condition, so such a point loses its own colour and is
  // told apart by its letter.
  if (!point.within) return out_of_limits;
  switch (point.condition) {
    case GraphCondition::Ramp:
      return ramp;
    case GraphCondition::Takeoff:
      return takeoff;
    case GraphCondition::Landing:
      return landing;
    case GraphCondition::ZeroFuel:
      return zero_fuel;
  }
  // Reached for a value that is none of the four conditions.
  return ink;
}

int PenUnit(const QPaintDevice* device) {
  // Whole-number division: 300 dpi gives 4 and 96 dpi gives 1. Below 72 dpi it would give 0, so
  // the result is raised to 1 to keep lines and offsets visible.
  return std::max(1, (device ? device->logicalDpiY() : 96) / 72);
}

QFont GraphFont(const GraphLook& look, int points, int weight, const QPaintDevice* device) {
  const int dpi = device ? device->logicalDpiY() : 96;
  QFont font(look.font_family);
  font.setStyleHint(QFont::SansSerif);
  // The multiplication comes first to keep precision, and the division cuts off the fraction: 9
  // points at 300 dpi are 37.5, so 37 pixels.
  font.setPixelSize(std::max(1, points * dpi / 72));
  font.setWeight(static_cast<QFont::Weight>(weight));
  return font;
}

LabelMetrics GraphLabelMetrics(const GraphLook& look, const QPaintDevice* device,
                               const char* room_text) {
  // Metrics for the target device, since the same font can measure differently on a screen and on
  // a printer.
  const QFontMetrics fm(GraphFont(look, look.label_points, look.label_weight, device),
                        const_cast<QPaintDevice*>(device));
  LabelMetrics metrics;
  metrics.room_width = fm.horizontalAdvance(QString::fromLatin1(room_text));
  metrics.height = fm.height();
  metrics.digit_width = fm.horizontalAdvance(QLatin1Char('0'));
  // Makes room for the widest of the four marker letters, so that one width serves all points.
  for (const char letter : {'R', 'T', 'L', 'Z'}) {
    metrics.letter_width =
        std::max(metrics.letter_width, fm.horizontalAdvance(QLatin1Char(letter)));
  }
  metrics.marker = 3 * PenUnit(device);
  return metrics;
}

// The route's path: a line through its points, a dot at each waypoint, and the first point
// outside the envelope ringed in the out-of-limits colour with its waypoint's identifier.
void DrawRoutePath(QPainter& p, const RoutePathGeometry& path, const GraphLook& look, int u) {
  // A path needs two points; with fewer, neither the dot nor the ring is drawn.
  if (path.points.size() < 2) return;
  QPolygon line;
  for (const PixelPoint& pt : path.points) line << QPoint(pt.x, pt.y);
  p.setPen(SolidPen(look.route, u));
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(line);
  p.setBrush(look.route);
  for (const PixelPoint& pt : path.points) p.drawEllipse(QPoint(pt.x, pt.y), u + 1, u + 1);
  // A negative index means there is no point to ring; the upper bound protects the access below.
  if (path.first_out < 0 || path.first_out >= static_cast<int>(path.points.size())) return;
  const PixelPoint out = path.points[path.first_out];
  p.setPen(SolidPen(look.out_of_limits, std::max(1, u)));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPoint(out.x, out.y), 4 * u + 1, 4 * u + 1);
  // The stored position is the label's top-left corner, so the ascent is added as in TextAt. The
  // label takes the ring's colour from the pen.
  p.drawText(QPoint(path.out_label_pos.x, path.out_label_pos.y + p.fontMetrics().ascent()),
             Text(path.out_label));
  p.setPen(SolidPen(look.ink, 1));
}

void DrawCgGraph(QPainter& p, const QRect& rect, const GraphLook& look, const AircraftType* type,
                 int32_t options) {
  // Without a type nothing is painted, not even the background, and the painter's state is
  // untouched.
  if (!type) return;
  p.save();
  const int u = PenUnit(p.device());
  const LabelMetrics metrics = BeginGraph(p, rect, look, kCgLabelRoomText);
  // The metrics go into the layout because the room for the labels depends on their measured size.
  const CgGraphGeometry g = ComputeCgGraph(*type, options, ToGraphRect(rect), metrics);
  if (!g.has_envelope) {
    DrawMissingEnvelope(p, rect, look);
    // This early exit needs its own restore() to match the save() above.
    p.restore();
    return;
  }
  p.setBackgroundMode(Qt::TransparentMode);
  const int axis_x = ToPixel(g.axis_x), axis_y = ToPixel(g.axis_y);
  p.setPen(SolidPen(look.ink, 1));
  p.drawLine(axis_x, g.plot_top, axis_x, axis_y);
  p.drawLine(axis_x, axis_y, g.plot_right, axis_y);

  // Painted before the ticks, limit lines, path and points, which the fill would otherwise cover.
  DrawEnvelope(p, g.envelope, look, u);

  p.setPen(SolidPen(look.ink, 1));
  for (const AxisTick& t : g.weight_ticks) {
    TextRightAt(p, axis_x - 5 * u, t.pixel, Text(t.label));
    p.drawLine(axis_x - 3 * u, t.pixel, axis_x + 3 * u, t.pixel);
  }
  DrawArmTicks(p, rect, g.arm_ticks, axis_y, u);
  for (const LimitLine& line : g.limit_lines) {
    p.drawLine(line.x_forward, line.y, line.x_aft, line.y);
    // The label sits one text height above its line, centred between the forward and aft ends.
    TextCentredAt(p, (line.x_forward + line.x_aft) / 2, line.y - p.fontMetrics().height(),
                  Text(line.label));
  }

  // The path goes under the markers, so that their diamonds and letters stay readable where they
  // meet.
  DrawRoutePath(p, g.path, look, u);
  const bool lines = HasGraphOption(options, kGraphLines);
  for (const GraphPoint& point : g.points) DrawMarker(p, point, look, u, axis_x, axis_y, lines);
  p.restore();
}

void DrawLateralGraph(QPainter& p, const QRect& rect, const GraphLook& look,
                      const AircraftType* type, int32_t options) {
  if (!type) return;
  p.save();
  const int u = PenUnit(p.device());
  const LabelMetrics metrics = BeginGraph(p, rect, look, kLateralLabelRoomText);
  const LateralGraphGeometry g = ComputeLateralGraph(*type, options, ToGraphRect(rect), metrics);
  if (!g.has_envelope) {
    DrawMissingEnvelope(p, rect, look);
    p.restore();
    return;
  }
  p.setBackgroundMode(Qt::TransparentMode);
  DrawEnvelope(p, g.envelope, look, u);

  // The centre line (lateral 0) across the plot; the arm axis with its scale below the plot.
  const int axis_x = ToPixel(g.axis_x), centre_y = g.centre_y;
  // The axis ends at the last arm tick, or at the rectangle's right edge when there are no ticks.
  const int right = g.arm_ticks.empty() ? rect.left() + rect.width() : g.arm_ticks.back().pixel;
  p.setPen(SolidPen(look.ink, 1));
  p.drawLine(axis_x, centre_y, right, centre_y);
  p.drawLine(axis_x, g.plot_top, axis_x, g.axis_y);
  p.drawLine(axis_x, g.axis_y, right, g.axis_y);

  for (const AxisTick& t : g.lateral_ticks) {
    // These ticks reach from the axis to the right alone, so the labels can end 2 units from it;
    // the CG graph's ticks cross the axis and its labels keep 5.
    TextRightAt(p, axis_x - 2 * u, t.pixel, Text(t.label));
    p.drawLine(axis_x, t.pixel, axis_x + 5 * u, t.pixel);
  }
  DrawArmTicks(p, rect, g.arm_ticks, g.axis_y, u);

  DrawRoutePath(p, g.path, look, u);
  const bool lines = HasGraphOption(options, kGraphLines);
  // The guide lines run to the arm axis below the plot, not to the centre line, because the arm
  // scale is there.
  for (const GraphPoint& point : g.points) DrawMarker(p, point, look, u, axis_x, g.axis_y, lines);
  p.restore();
}
