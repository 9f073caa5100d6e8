#pragma once
#include "ui/base/app_host.h"
#include "ui/calculators/wind_dialog.h"

class CWindTriangleView;
class QComboBox;
class QLabel;

// "Wind" (Find Wind): the wind direction and speed from the heading flown, the ground speed, the
// course made good and the true airspeed, with the diagram of the aircraft at that heading, the
// wind and the course.
class CFindWindDialog : public CWindDialog {
  Q_OBJECT
 public:
  CFindWindDialog(AppHost& app, int command, QWidget* parent = nullptr);

  void Calculate() override;

  QComboBox* heading_list() const { return heading_; }
  QComboBox* ground_speed_list() const { return ground_speed_; }
  QComboBox* course_list() const { return course_; }
  QComboBox* tas_list() const { return tas_; }
  QLabel* wind_direction_result() const { return wind_direction_; }
  QLabel* wind_speed_result() const { return wind_speed_; }
  CWindTriangleView* diagram() const { return diagram_; }
  QLabel* legend() const { return legend_; }

 protected:
  QLayout* CreateFieldsLayout(ScreenShape shape) override;

 private:
  QComboBox* heading_;
  QComboBox* ground_speed_;
  QComboBox* course_;
  QComboBox* tas_;
  QLabel* wind_direction_;
  QLabel* wind_speed_;
  CWindTriangleView* diagram_;
  QLabel* legend_;
};
