/*
 * Draws the cross wind diagram from a stored state. The setters store their value and ask for a
 * repaint; the paint handler then has Layout work out the lines and texts from the present size,
 * screen shape and state. No geometry is kept between paints, so a resized widget needs no
 * recalculation elsewhere.
 */
#include "ui/calculators/cross_wind_diagram.h"

#include <QPainter>

#include "ui/calculators/diagram_painter.h"

CCrossWindDiagram::CCrossWindDiagram(bool square_screen, QWidget* parent)
    : QWidget(parent), square_screen_(square_screen) {
  setObjectName(QStringLiteral("crossWindDiagram"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setMinimumSize(60, 60);
}

void CCrossWindDiagram::SetState(const CrossWindState& state) {
  state_ = state;
  update();
}

void CCrossWindDiagram::SetSquareScreen(bool square_screen) {
  square_screen_ = square_screen;
  update();
}

CrossWindDiagram CCrossWindDiagram::Layout() const {
  return LayoutCrossWindDiagram(width(), height(), square_screen_, state_);
}

void CCrossWindDiagram::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Window));
  painter.setRenderHint(QPainter::Antialiasing, true);
  const CrossWindDiagram d = Layout();
  for (const DiagramLine& line : d.aircraft) PaintDiagramLine(painter, line, DiagramInk(), 3);
  // Without a result only the aircraft is painted; the arrow, wind and cross wind parts belong to
  // a calculation.
  if (!d.has_result) return;
  painter.setFont(font());
  for (const DiagramLine& line : d.arrow) PaintDiagramLine(painter, line, DiagramBlue(), 2);
  PaintDiagramText(painter, d.arrow_text, DiagramBlue());
  PaintDiagramLine(painter, d.wind, DiagramRed(), 2);
  PaintDiagramLine(painter, d.cross, DiagramGreen(), 2);
  PaintDiagramText(painter, d.cross_text, DiagramGreen());
}
