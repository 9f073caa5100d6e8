#pragma once
#include <QWidget>

#include "core/calculators/cross_wind.h"

// The Cross Wind diagram: the aircraft nose up and, after a calculation, the head or tail wind
// arrow with its number, the red wind line and the green cross wind line with its number.
class CCrossWindDiagram : public QWidget {
  Q_OBJECT
 public:
  // `square_screen`: the screen is as wide as it is tall (a shorter aircraft).
  CCrossWindDiagram(bool square_screen, QWidget* parent);

  void SetState(const CrossWindState& state);
  void SetSquareScreen(bool square_screen);
  const CrossWindState& state() const { return state_; }
  // The drawing at the control's present size.
  CrossWindDiagram Layout() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool square_screen_;
  CrossWindState state_;
};
