/*
 * Editing form for one user waypoint. The opener constructs it with a record, runs exec() and, on
 * Accepted, takes the edited record from waypoint(); CUserWaypointsDialog uses it this way both
 * for a new, default-constructed waypoint and for an existing one.
 */
#pragma once
#include "core/navdata/user_waypoint.h"
#include "ui/base/app_host.h"
#include "ui/base/keypad_dialog.h"

class CoordinateEdit;
class CSpinButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// "User Waypoint": edits a copy of one waypoint; after OK, waypoint() is the edited record and
// "Waypoint.Seconds" holds the chosen format.
class CUserWaypointDialog : public CKeypadDialog {
  Q_OBJECT
 public:
  CUserWaypointDialog(AppHost& app, const UserWaypoint& waypoint, QWidget* parent = nullptr);

  // Refers to a member of the dialog, so it is valid only while the dialog lives; callers pass it
  // on before their local dialog goes out of scope.
  const UserWaypoint& waypoint() const { return waypoint_; }

  QLineEdit* id_field() const { return id_; }
  QLineEdit* name_field() const { return name_; }
  QComboBox* format() const { return format_; }
  CoordinateEdit* latitude() const { return latitude_; }
  CoordinateEdit* longitude() const { return longitude_; }
  CSpinButton* latitude_spin() const { return latitude_spin_; }
  CSpinButton* longitude_spin() const { return longitude_spin_; }
  QComboBox* north_south() const { return north_south_; }
  QComboBox* east_west() const { return east_west_; }
  QComboBox* mag_var() const { return mag_var_; }
  QCheckBox* var_east() const { return var_east_; }

  void accept() override;

 protected:
  QLayout* CreateFieldsLayout(ScreenShape shape) override;

 private:
  QLabel* MakeLabel(const QString& text);

  // Held by value: the store's record changes only when the caller writes this one back.
  UserWaypoint waypoint_;
  QLineEdit* id_;
  QLineEdit* name_;
  QComboBox* format_;
  CoordinateEdit* latitude_;
  CoordinateEdit* longitude_;
  CSpinButton* latitude_spin_;
  CSpinButton* longitude_spin_;
  QComboBox* north_south_;
  QComboBox* east_west_;
  QComboBox* mag_var_;
  QCheckBox* var_east_;
  QLabel* id_label_;
  QLabel* name_label_;
  QLabel* format_label_;
  QLabel* latitude_label_;
  QLabel* longitude_label_;
  QLabel* mag_var_label_;
};
