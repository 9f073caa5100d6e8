/*
 * Draws an airport's runways in two separate steps. LayoutRunways measures text with the look's
 * font and turns the header and runway list into a RunwayDrawing of strokes, labels, a reference
 * point and a note. DrawRunways only puts that result on a painter, so both need the same
 * rectangle and look or the text no longer fits its boxes.
 */
#include "ui/navdata/runway_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace {

QRectF ToQt(const DrawRect& r) { return {r.left, r.top, r.width, r.height}; }
QPointF ToQt(const DrawPoint& p) { return {p.x, p.y}; }

}  // namespace

RunwayDrawing LayoutRunways(const AirportHeader& header, const std::vector<Runway>& runways,
                            const QRect& rect, const RunwayLook& look) {
  const QFontMetricsF metrics(look.font);
  // Text sizes are rounded up to whole pixels, so a width of 20.3 is laid out as 21 and the text
  // is not cut. The lambda refers to the local metrics and must not outlive this call.
  const TextMeasure measure = [&](std::string_view text) {
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return TextExtent{std::ceil(metrics.horizontalAdvance(s)), std::ceil(metrics.height())};
  };
  return LayoutRunwayDrawing(
      header, runways,
      {double(rect.left()), double(rect.top()), double(rect.width()), double(rect.height())},
      measure);
}

void DrawRunways(QPainter& painter, const QRect& rect, const RunwayLook& look,
                 const RunwayDrawing& drawing) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.fillRect(rect, look.background);
  // From here on, strokes that reach past the rectangle are cut at its edge.
  painter.setClipRect(rect);

  // A message takes the place of the whole drawing: runways, cross and note are skipped, and the
  // painter is restored before leaving.
  if (!drawing.message.empty()) {
    painter.setFont(look.font);
    painter.setPen(look.label);
    painter.drawText(rect, Qt::AlignCenter | Qt::TextWordWrap,
                     QString::fromStdString(drawing.message));
    painter.restore();
    return;
  }

  for (const RunwayStroke& s : drawing.runways) {
    // A flat cap ends the stroke exactly at its two points; a square or round cap would lengthen a
    // runway by its pen width.
    QPen pen(look.runway, s.pen_width, Qt::SolidLine, Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(ToQt(s.first), ToQt(s.second));
  }

  QPen cross(look.reference, kReferenceCrossPen);
  painter.setPen(cross);
  const QPointF c = ToQt(drawing.reference);
  painter.drawLine(c - QPointF(kReferenceCrossHalf, 0), c + QPointF(kReferenceCrossHalf, 0));
  painter.drawLine(c - QPointF(0, kReferenceCrossHalf), c + QPointF(0, kReferenceCrossHalf));

  painter.setFont(look.font);
  painter.setPen(look.label);
  // Labels get a second pass after all strokes, so a crossing runway can't cover a designator.
  for (const RunwayStroke& s : drawing.runways) {
    for (const RunwayLabel* label : {&s.first_label, &s.second_label}) {
      if (label->text.empty()) continue;
      painter.drawText(ToQt(label->rect), Qt::AlignCenter, QString::fromStdString(label->text));
    }
  }

  if (!drawing.note.empty()) {
    painter.setFont(look.font);
    painter.setPen(look.note);
    painter.drawText(ToQt(drawing.note_rect), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromStdString(drawing.note));
  }
  painter.restore();
}
