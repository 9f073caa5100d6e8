/*
 * Draws the wind triangle as coloured lines. SetState stores the values and schedules a repaint,
 * and paintEvent then asks Layout for the line positions at the widget's present size, so a resize
 * needs no state of its own. Without a result the painting stops after the aircraft.
 */
#include "ui/calculators/wind_triangle_view.h"

#include <QPainter>

#include "ui/calculators/diagram_painter.h"

CWindTriangleView::CWindTriangleView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("windTriangleDiagram"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setMinimumSize(60, 60);
}

void CWindTriangleView::SetState(const WindTriangleState& state) {
  state_ = state;
  update();
}

WindTriangleDiagram CWindTriangleView::Layout() const {
  return LayoutWindTriangleDiagram(width(), height(), state_);
}

void CWindTriangleView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Window));
  painter.setRenderHint(QPainter::Antialiasing, true);
  const WindTriangleDiagram d = Layout();
  for (const DiagramLine& line : d.aircraft) PaintDiagramLine(painter, line, DiagramInk(), 3);
  if (!d.has_result) return;
  PaintDiagramLine(painter, d.wind, DiagramGreen(), 3);
  PaintDiagramLine(painter, d.course, DiagramBlue(), 3);
}
