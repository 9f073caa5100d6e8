/*
 * Paints a value's text in the ink and frame its look asks for, and turns a left-button release
 * inside the box into clicked. SetLook and SetValueFont store what paintEvent later hands to
 * DrawValueBox, which keeps no state of its own.
 */
#include "ui/times/time_value_box.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/base/night_mode.h"

QColor InkColor(ValueInk ink) {
  switch (ink) {
    case ValueInk::Blue:
      return ShadeOf(Shade::Blue);
    case ValueInk::Red:
      return ShadeOf(Shade::Warning);
    case ValueInk::Purple:
      return ShadeOf(Shade::Purple);
    case ValueInk::Black:
      break;
  }
  return ShadeOf(Shade::Ink);
}

void DrawValueBox(QPainter& painter, const QRect& rect, const ValueLook& look, const QFont& font,
                  Qt::Alignment alignment) {
  painter.fillRect(rect, look.inverted ? InkColor(look.ink) : ShadeOf(Shade::Paper));
  if (look.framed) {
    // Running values have an ink frame; only an alerting timer has a red one.
    painter.setPen(look.ink == ValueInk::Red ? InkColor(look.ink) : ShadeOf(Shade::Ink));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws the right and lower lines at x + width and y + height, so the
    // rectangle is made one smaller: a 60 by 20 box gets them at 59 and 19, inside its area.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
  }
  painter.setFont(font);
  painter.setPen(look.inverted ? ShadeOf(Shade::Paper) : InkColor(look.ink));
  const QRect text = rect.adjusted(2, 2, -2, 0);
  painter.drawText(text, static_cast<int>(alignment | Qt::AlignTop),
                   QString::fromStdString(look.text));
}

CTimeValueBox::CTimeValueBox(Qt::Alignment alignment, QWidget* parent)
    : QWidget(parent), alignment_(alignment) {}

void CTimeValueBox::SetLook(const ValueLook& look) {
  // An equal look asks for no repaint, so a tick that changes nothing costs little.
  if (look == look_) return;
  look_ = look;
  update();
}

void CTimeValueBox::SetValueFont(const QFont& font) {
  font_ = font;
  update();
}

void CTimeValueBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  DrawValueBox(painter, rect(), look_, font_, alignment_);
}

void CTimeValueBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit clicked();
  }
}
