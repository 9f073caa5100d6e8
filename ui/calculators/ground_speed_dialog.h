#pragma once
#include "ui/base/app_host.h"
#include "ui/calculators/wind_dialog.h"

class CWindTriangleView;
class QComboBox;
class QLabel;

// "Ground Speed": the heading to fly and the ground speed from the wind, the course and the
// true airspeed, with the diagram of the aircraft at that heading, the wind and the course.
class CGroundSpeedDialog : public CWindDialog {
  Q_OBJECT
 public:
  CGroundSpeedDialog(AppHost& app, int command, QWidget* parent = nullptr);

  void Calculate() override;

  QComboBox* wind_direction_list() const { return wind_direction_; }
  QComboBox* wind_speed_list() const { return wind_speed_; }
  QComboBox* course_list() const { return course_; }
  QComboBox* tas_list() const { return tas_; }
  QLabel* heading_result() const { return heading_; }
  QLabel* ground_speed_result() const { return ground_speed_; }
  QLabel* ground_speed_label() const { return result_label(1); }
  CWindTriangleView* diagram() const { return diagram_; }
  QLabel* legend() const { return legend_; }

 protected:
  QLayout* CreateFieldsLayout(ScreenShape shape) override;

 private:
  QComboBox* wind_direction_;
  QComboBox* wind_speed_;
  QComboBox* course_;
  QComboBox* tas_;
  QLabel* heading_;
  QLabel* ground_speed_;
  CWindTriangleView* diagram_;
  QLabel* legend_;
};
