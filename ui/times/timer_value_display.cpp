/*
 * Shows one timer's time as large centred text and reports taps by half. SetLook stores the look
 * that paintEvent draws, and the fixed size comes from sizeHint.
 */
#include "ui/times/timer_value_display.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/base/night_mode.h"
#include "ui/times/time_value_box.h"

CTimerValueDisplay::CTimerValueDisplay(int pixels, QWidget* parent) : QWidget(parent) {
  font_.setFamilies(
      {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  font_.setPixelSize(pixels);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void CTimerValueDisplay::SetLook(const ValueLook& look) {
  if (look == look_) return;
  look_ = look;
  update();
}

QSize CTimerValueDisplay::sizeHint() const {
  // Measured on a sample, not on the current text, so the widget keeps its size while the digits
  // run.
  const QFontMetrics metrics(font_);
  return {metrics.horizontalAdvance(QStringLiteral("00:00")) + 8, metrics.height() + 4};
}

void CTimerValueDisplay::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), look_.inverted ? InkColor(look_.ink) : ShadeOf(Shade::Paper));
  if (look_.framed) {
    // The frame takes the look's own ink, whatever it is, unlike that of DrawValueBox.
    painter.setPen(InkColor(look_.ink));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
  painter.setFont(font_);
  painter.setPen(look_.inverted ? ShadeOf(Shade::Paper) : InkColor(look_.ink));
  painter.drawText(rect(), Qt::AlignCenter, QString::fromStdString(look_.text));
}

void CTimerValueDisplay::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  // With a width of 120, x 59 reports minutes and x 60 seconds.
  if (rect().contains(at)) emit tapped(at.x() >= width() / 2);
}
