#include "ui/times/time_value_box.h"

#include <QMouseEvent>
#include <QPainter>

QColor InkColor(ValueInk ink) {
  switch (ink) {
    case ValueInk::Blue:
      return QColor(0, 0, 255);
    case ValueInk::Red:
      return QColor(255, 0, 0);
    case ValueInk::Purple:
      return QColor(128, 0, 128);
    case ValueInk::Black:
      break;
  }
  return QColor(0, 0, 0);
}

void DrawValueBox(QPainter& painter, const QRect& rect, const ValueLook& look, const QFont& font,
                  Qt::Alignment alignment) {
  painter.fillRect(rect, Qt::white);
  if (look.framed) {
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
  }
  painter.setFont(font);
  painter.setPen(InkColor(look.ink));
  const QRect text = rect.adjusted(2, 2, -2, 0);
  painter.drawText(text, static_cast<int>(alignment | Qt::AlignTop),
                   QString::fromStdString(look.text));
}

CTimeValueBox::CTimeValueBox(Qt::Alignment alignment, QWidget* parent)
    : QWidget(parent), alignment_(alignment) {}

void CTimeValueBox::SetLook(const ValueLook& look) {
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
