/*
 * Paints the lines and texts of the calculators' diagrams. The colours are asked of ShadeOf at
 * each call instead of being kept, so a repaint takes the shades then in force.
 */
#include "ui/calculators/diagram_painter.h"

#include <QFontMetrics>
#include <QPainter>

#include "ui/base/night_mode.h"

QColor DiagramInk() { return ShadeOf(Shade::Ink); }
QColor DiagramGreen() { return ShadeOf(Shade::Green); }
QColor DiagramBlue() { return ShadeOf(Shade::Blue); }
QColor DiagramRed() { return ShadeOf(Shade::Warning); }

void PaintDiagramLine(QPainter& painter, const DiagramLine& line, const QColor& colour, int width) {
  painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(line.from.x, line.from.y, line.to.x, line.to.y);
}

void PaintDiagramText(QPainter& painter, const DiagramText& text, const QColor& colour) {
  const QString s = QString::fromStdString(text.text);
  const QFontMetrics fm(painter.font());
  const int w = fm.horizontalAdvance(s);
  const int h = fm.height();
  QRect box;
  // The anchor names the point of the text box that lies on text.at. For a text 40 wide and 12
  // high at (100, 50), the box starts at (100, 44) for LeftMiddle, (60, 44) for RightMiddle and
  // (80, 38) for BottomCentre.
  switch (text.anchor) {
    case DiagramTextAnchor::LeftMiddle:
      box = {text.at.x, text.at.y - h / 2, w, h};
      break;
    case DiagramTextAnchor::RightMiddle:
      box = {text.at.x - w, text.at.y - h / 2, w, h};
      break;
    case DiagramTextAnchor::BottomCentre:
      box = {text.at.x - w / 2, text.at.y - h, w, h};
      break;
  }
  painter.setPen(colour);
  painter.drawText(box, Qt::AlignCenter, s);
}
