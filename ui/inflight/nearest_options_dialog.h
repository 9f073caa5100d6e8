#pragma once
#include "core/inflight/nearest_options.h"
#include "ui/base/keypad_dialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;

// "Nearest Options": the shortest runway listed, navigation aids too, the wind (magnetic; empty
// for the plan's) and the place to list from without a fix. OK checks the entries first.
class CNearestOptionsDialog : public CKeypadDialog {
  Q_OBJECT
 public:
  CNearestOptionsDialog(AppHost& app, const NearestOptions& options, QWidget* parent);

  NearestOptions options() const;
  QLineEdit* runway_field() const { return runway_; }
  QCheckBox* navaids_box() const { return navaids_; }
  QLineEdit* wind_direction_field() const { return wind_dir_; }
  QLineEdit* wind_speed_field() const { return wind_speed_; }
  QLineEdit* from_field() const { return from_; }

  void accept() override;

 protected:
  QLayout* CreateFieldsLayout(ScreenShape shape) override;

 private:
  QLabel* runway_label_;
  QLineEdit* runway_;
  QLabel* feet_label_;
  QCheckBox* navaids_;
  QLabel* wind_label_;
  QLineEdit* wind_dir_;
  QLabel* at_label_;
  QLineEdit* wind_speed_;
  QLabel* wind_note_;
  QLabel* from_label_;
  QLineEdit* from_;
  QLabel* from_note_;
};
