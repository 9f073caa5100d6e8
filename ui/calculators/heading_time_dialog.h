#pragma once
#include "core/base/commands.h"
#include "core/calculators/heading_time.h"
#include "ui/base/app_host.h"
#include "ui/base/keypad_dialog.h"

class ClockEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// "Heading && Time": ground speed, true and magnetic heading, time en route and arrival from a
// true track, distance, TAS, variation, wind and departure time. Its inputs are kept in the
// "Track." settings after each successful Calculate; it starts with the track and distance of
// the last "Distance && Track" calculation. Its "Distance && Track" button closes it; the opener
// then runs hand_over_command().
class CHeadingTimeDialog : public CKeypadDialog {
  Q_OBJECT
 public:
  CHeadingTimeDialog(AppHost& app, int command, QWidget* parent = nullptr);

  void Calculate();
  // ID_CALC_DISTANCE_TRACK when that button closed the dialog, else 0.
  int hand_over_command() const { return hand_over_ ? ID_CALC_DISTANCE_TRACK : 0; }

  HeadingTimeInputs CurrentInputs() const;
  void SetDeparture(int hours, int minutes);

  QComboBox* track_list() const { return track_; }
  QComboBox* tas_list() const { return tas_; }
  QComboBox* distance_list() const { return distance_; }
  QComboBox* variation_list() const { return variation_; }
  QCheckBox* east_check() const { return east_; }
  QComboBox* wind_direction_list() const { return wind_dir_; }
  QComboBox* wind_speed_list() const { return wind_speed_; }
  ClockEdit* departure_field() const { return departure_; }
  QWidget* departure_spin() const { return spin_; }
  QLabel* ground_speed_result() const { return ground_speed_; }
  QLabel* true_heading_result() const { return true_heading_; }
  QLabel* mag_heading_result() const { return mag_heading_; }
  QLabel* estimated_time_result() const { return estimated_time_; }
  QLabel* arrival_result() const { return arrival_; }
  QPushButton* calculate_button() const { return calculate_; }
  QPushButton* distance_track_button() const { return distance_track_; }

 protected:
  QLayout* CreateFieldsLayout(ScreenShape shape) override;

 private:
  QLayout* CreateNarrowLayout();
  // The entry and result fields' font, a share of the dialog's, and widths that follow it.
  void ApplyFieldFont(double scale);
  QComboBox* MakeList(const char* name, const std::vector<std::string>& items);
  void ApplyInputs(const HeadingTimeInputs& inputs);

  QComboBox* track_;
  QComboBox* tas_;
  QComboBox* distance_;
  QComboBox* variation_;
  QCheckBox* east_;
  QComboBox* wind_dir_;
  QComboBox* wind_speed_;
  ClockEdit* departure_;
  QWidget* spin_;
  QLabel* ground_speed_;
  QLabel* true_heading_;
  QLabel* mag_heading_;
  QLabel* estimated_time_;
  QLabel* arrival_;
  QPushButton* calculate_;
  QPushButton* distance_track_;
  std::vector<QLabel*> labels_;  // by field: the seven inputs, then the five results
  bool hand_over_ = false;
  bool opening_ = true;  // the note of the first Calculate shows on screen only, without a box
};
