#pragma once
#include <QWidget>

// The holding pattern with its entry: the racetrack (up is the inbound course), the outbound
// arrow, the fix, the approach line in blue and, for Offset and Parallel, the entry path with
// its turn. Geometry from MakeHoldDiagram.
class HoldDiagramView : public QWidget {
  Q_OBJECT
 public:
  explicit HoldDiagramView(QWidget* parent = nullptr);

  // Courses in degrees; `wide_screen` for the landscape screen's shorter racetrack.
  void SetHold(int inbound, int approach, bool left_hand, bool wide_screen);

  QSize sizeHint() const override { return {200, 170}; }
  QSize minimumSizeHint() const override { return {110, 150}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int inbound_ = 360;
  int approach_ = 0;
  bool left_hand_ = false;
  bool wide_screen_ = false;
};
