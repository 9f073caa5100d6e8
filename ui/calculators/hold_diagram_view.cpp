/*
 * Paints the holding pattern from four values kept by SetHold. MakeHoldDiagram works out the
 * geometry anew in each paintEvent from the current widget size, so a resize needs no stored
 * coordinates.
 */
#include "ui/calculators/hold_diagram_view.h"

#include <QPainter>

#include "core/calculators/hold_entry.h"
#include "ui/base/night_mode.h"

namespace {

QPoint P(HoldPixel p) { return {p.x, p.y}; }

}  // namespace

HoldDiagramView::HoldDiagramView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("holdDiagram"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void HoldDiagramView::SetHold(int inbound, int approach, bool left_hand, bool wide_screen) {
  inbound_ = inbound;
  approach_ = approach;
  left_hand_ = left_hand;
  wide_screen_ = wide_screen;
  update();
}

void HoldDiagramView::paintEvent(QPaintEvent*) {
  const HoldDiagram g =
      MakeHoldDiagram(width(), height(), wide_screen_, inbound_, approach_, left_hand_);
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Window));
  painter.setPen(QPen(ShadeOf(Shade::Ink), 2));
  painter.setBrush(ShadeOf(Shade::Paper));
  // QRect built from two points includes both, so 1 is taken off the right and bottom edges: left
  // 10 and right 110 give a width of 100. `corner` is a full diameter, while drawRoundedRect takes
  // radii.
  painter.drawRoundedRect(QRect(QPoint(g.left, g.top), QPoint(g.right - 1, g.bottom - 1)),
                          g.corner / 2, g.corner / 2);
  for (const HoldStroke& s : g.outbound_arrow) painter.drawLine(P(s.from), P(s.to));
  painter.drawEllipse(QRect(P(g.fix_box), QSize(10, 10)));

  const QColor blue = ShadeOf(Shade::Blue);
  // Drawn last so that the blue approach and entry lie over the racetrack.
  painter.setPen(QPen(blue, 2));
  painter.drawLine(P(g.approach.from), P(g.approach.to));
  for (const HoldStroke& s : g.entry) painter.drawLine(P(s.from), P(s.to));
  for (const HoldPixel& p : g.turn) painter.fillRect(p.x, p.y, 2, 2, blue);
}
