#pragma once
#include "ui/base/app_host.h"
#include "ui/base/keypad_dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

// "Descent Rate": the distance before the target at which a descent must start, and its time,
// from the current and desired altitude, the ground speed and the rate of descent.
class CDescentDialog : public CKeypadDialog {
  Q_OBJECT
 public:
  CDescentDialog(AppHost& app, int command, QWidget* parent = nullptr);

  QLineEdit* current_altitude_field() const { return fields_[0]; }
  QLineEdit* desired_altitude_field() const { return fields_[1]; }
  QLineEdit* ground_speed_field() const { return fields_[2]; }
  QLineEdit* rate_field() const { return fields_[3]; }
  QLabel* distance() const { return distance_; }
  QLabel* time() const { return time_; }
  QPushButton* calculate_button() const { return calculate_; }

  void Calculate();

 protected:
  QLayout* CreateFieldsLayout(ScreenShape shape) override;

 private:
  QLabel* labels_[6] = {};  // the four fields', then Distance and Time
  QLineEdit* fields_[4] = {};
  QLabel* distance_ = nullptr;
  QLabel* time_ = nullptr;
  QPushButton* calculate_ = nullptr;
};
