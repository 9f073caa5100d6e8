#pragma once
#include "core/base/commands.h"
#include "core/planning/distance_track.h"
#include "ui/base/elided_label.h"
#include "ui/base/keypad_dialog.h"
#include "ui/navdata/nav_host.h"

class QComboBox;
class QLabel;
class QPushButton;

// "Distance && Track": great-circle distance, true track and return track between two places.
// In plan mode it also offers "Create new flight plan" and "Add \"To\" to flight plan", which
// close it with OK and report the button used. Its "Heading && Time" button closes it; the
// opener then runs hand_over_command().
class CDistanceTrackDialog : public CKeypadDialog {
  Q_OBJECT
 public:
  CDistanceTrackDialog(NavHost& app, bool plan_mode, QWidget* parent = nullptr);
  // The Calc menu's command (not in plan mode).
  CDistanceTrackDialog(NavHost& app, int command, QWidget* parent = nullptr);

  DistanceTrackPlanButton plan_button() const { return plan_button_; }
  // ID_CALC_HEADING_TIME when that button closed the dialog, else 0.
  int hand_over_command() const { return hand_over_ ? ID_CALC_HEADING_TIME : 0; }

  void Calculate();
  // "<-": To moves into From.
  void MoveTo();
  // "...": the search (airports and navigation aids) or the user waypoint list; side 0 From.
  void Browse(int side);
  DistanceTrackPlaces CurrentPlaces() const;

  QComboBox* kind_list(int side) const { return sides_[side].kind; }
  QComboBox* location(int side) const { return sides_[side].location; }
  QPushButton* browse_button(int side) const { return sides_[side].browse; }
  ElidedLabel* name_line(int side) const { return sides_[side].name; }
  QPushButton* move_button() const { return move_; }
  QPushButton* calculate_button() const { return calculate_; }
  QLabel* distance_result() const { return distance_; }
  QLabel* track_result() const { return track_; }
  QLabel* return_result() const { return return_; }
  QPushButton* heading_time_button() const { return heading_time_; }
  QPushButton* create_plan_button() const { return create_plan_; }
  QPushButton* add_to_plan_button() const { return add_to_plan_; }

 public slots:
  void done(int result) override;

 protected:
  QLayout* CreateFieldsLayout(ScreenShape shape) override;

 private:
  struct Side {
    QLabel* label = nullptr;
    QComboBox* kind = nullptr;
    QComboBox* location = nullptr;
    QPushButton* browse = nullptr;
    ElidedLabel* name = nullptr;
  };

  // Fills the location drop-down for the side's kind and clears its name line.
  void FillLocations(int side);
  void SetLocationText(int side, const std::string& text);
  void SetKind(int side, LocationKind kind);
  void ClearResults();
  void ClosePlan(DistanceTrackPlanButton button);

  NavHost& host_;
  bool plan_mode_;
  Side sides_[2];
  QPushButton* move_;
  QPushButton* calculate_;
  QLabel* distance_label_;
  QLabel* track_label_;
  QLabel* return_label_;
  QLabel* distance_;
  QLabel* track_;
  QLabel* return_;
  QPushButton* heading_time_;
  QPushButton* create_plan_;
  QPushButton* add_to_plan_;
  DistanceTrackPlanButton plan_button_ = DistanceTrackPlanButton::None;
  bool hand_over_ = false;
};
