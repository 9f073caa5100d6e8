#pragma once
#include <QWidget>

#include "core/calculators/wind_triangle_diagram.h"

// The Ground Speed and Find Wind diagram: north up, the aircraft turned to its heading and,
// with a result, the green wind line and the blue course line.
class CWindTriangleView : public QWidget {
  Q_OBJECT
 public:
  explicit CWindTriangleView(QWidget* parent);

  void SetState(const WindTriangleState& state);
  const WindTriangleState& state() const { return state_; }
  // The drawing at the control's present size.
  WindTriangleDiagram Layout() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  WindTriangleState state_;
};
