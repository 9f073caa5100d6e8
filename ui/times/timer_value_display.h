#pragma once
#include <QWidget>

#include "core/times/times_display.h"
#include "ui/base/up_down.h"

// The large value of the Timers dialog: minutes and seconds in the timer's ink on the paper shade
// (an alerting timer flashes: framed in its ink, then inverted).
// A tap reports which half it fell on (left: minutes, right: seconds).
class CTimerValueDisplay : public QWidget {
  Q_OBJECT
 public:
  // `pixels`: the height of the face (45, or 30 on a square screen).
  CTimerValueDisplay(int pixels, QWidget* parent);

  void SetLook(const ValueLook& look);
  const ValueLook& look() const { return look_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 signals:
  void tapped(bool seconds_half);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QFont font_;
  ValueLook look_;
};
