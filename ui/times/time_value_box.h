#pragma once
#include <QColor>
#include <QFont>
#include <QWidget>

#include "core/times/times_display.h"

class QPainter;

// The colour of an ink in the day or night look: purple is (128, 0, 128) by day.
QColor InkColor(ValueInk ink);

// Draws a value of the Times view into `rect`: the paper ground (white by day), a one-pixel frame
// in ink (black by day) when the look asks for it, the text in the look's ink, right-aligned two
// pixels from the right edge and two from the top (left-aligned for timer values). A framed red
// look (an alerting timer) has its frame in red. An inverted
// look fills the box with its ink and writes the text in the paper shade.
void DrawValueBox(QPainter& painter, const QRect& rect, const ValueLook& look, const QFont& font,
                  Qt::Alignment alignment);

// An owner-drawn value of the Times view (clock, event, duration or timer); a tap emits clicked.
class CTimeValueBox : public QWidget {
  Q_OBJECT
 public:
  CTimeValueBox(Qt::Alignment alignment, QWidget* parent);

  void SetLook(const ValueLook& look);
  const ValueLook& look() const { return look_; }
  QString text() const { return QString::fromStdString(look_.text); }
  void SetValueFont(const QFont& font);

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Qt::Alignment alignment_;
  ValueLook look_;
  QFont font_;
};
