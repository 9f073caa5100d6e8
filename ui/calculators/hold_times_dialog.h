#pragma once
#include <vector>

#include "ui/base/app_host.h"
#include "ui/base/keypad_dialog.h"

class QComboBox;
class QLabel;
class QPushButton;

// "Hold" times: wind-corrected inbound and outbound headings, the outbound leg time and the leg
// length of a holding pattern. Nothing is kept between openings.
class CHoldTimesDialog : public CKeypadDialog {
  Q_OBJECT
 public:
  CHoldTimesDialog(AppHost& app, int command, QWidget* parent = nullptr);

  void Calculate();

  QComboBox* wind_direction_list() const { return wind_dir_; }
  QComboBox* wind_speed_list() const { return wind_speed_; }
  QComboBox* inbound_course_list() const { return course_; }
  QComboBox* tas_list() const { return tas_; }
  QComboBox* inbound_time_list() const { return time_; }
  QComboBox* correction_list() const { return correction_; }
  QLabel* inbound_heading_result() const { return inbound_heading_; }
  QLabel* outbound_heading_result() const { return outbound_heading_; }
  QLabel* outbound_time_result() const { return outbound_time_; }
  QLabel* distance_result() const { return distance_; }
  QPushButton* calculate_button() const { return calculate_; }

 protected:
  QLayout* CreateFieldsLayout(ScreenShape shape) override;

 private:
  QComboBox* MakeList(const char* name, const std::vector<std::string>& items, int limit);

  QComboBox* wind_dir_;
  QComboBox* wind_speed_;
  QComboBox* course_;
  QComboBox* tas_;
  QComboBox* time_;
  QComboBox* correction_;
  QLabel* inbound_heading_;
  QLabel* outbound_heading_;
  QLabel* outbound_time_;
  QLabel* distance_;
  QPushButton* calculate_;
  std::vector<QLabel*> labels_;  // the six inputs, then the four results
};
