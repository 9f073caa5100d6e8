#pragma once
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/aircraft/aircraft_records.h"
#include "core/inflight/active_leg.h"
#include "core/planning/flight_plan.h"
#include "core/planning/fuel_plan.h"
#include "core/planning/plan_fields.h"
#include "ui/base/custom_form_view.h"
#include "ui/planning/planning_host.h"

class AircraftDbWatch;

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidget;

// The "Flight Planning" view: aircraft, TAS, route and wind; "Calc" computes the legs into the
// list and the summary line. Entries are kept in the "Plan." settings and in ".fp" files.
class CPlanningView : public CCustomFormView {
  Q_OBJECT
 public:
  explicit CPlanningView(PlanningHost& app, QWidget* parent = nullptr);
  ~CPlanningView() override;

  void AddFileMenuItems(QMenu* file_menu) override;
  void AddEditMenuItems(QMenu* edit_menu) override;
  void OnCloseView() override;

  // Runs the computation over the fields and shows its result.
  void Calc();
  // The fields' texts, and putting texts into them.
  PlanFields CurrentFields() const;
  // Selects the aircraft type (making it the plan's and the document's type) and, when it has
  // a true airspeed, puts it into TAS; then computes.
  void SelectType(int type_id);
  // Appends an identifier to the route (after a space when not empty).
  void AppendIdentifier(const QString& identifier);
  // The route menu's "Search": "Search Location", then append and compute.
  void SearchAndAppend();
  // "Distance/Track..." in plan mode; returns the command its dialog hands over to, or 0.
  int RunDistanceTrack();

  // File operations behind the File menu items (the items ask for the path first).
  bool SavePlanTo(const QString& path);
  void OpenPlanFrom(const QString& path);
  // The route as GPX, a Garmin flight plan (.fpl) or a text line (.txt), by the extension.
  bool ExportRouteTo(const QString& path);
  // Reads a GPX or flight plan file into the route, creating the user waypoints it needs after
  // asking; false when nothing changed.
  bool ImportRouteFrom(const QString& path);
  void SavePlan();
  void OpenPlan();
  void ExportRoute();
  void ImportRoute();
  // The route's fuel as the weight and balance burn, with the route's waypoints; refused when
  // the loading holds less than the fuel plan's minimum at ramp. Then shows that view.
  void UseFuelInWeightBalance();
  // "Fuel plan settings...": the plan's type's taxi fuel, reserve, contingency, alternate and
  // tank burn order; the fuel plan is computed again.
  void EditFuelPlanSettings();
  // "Print navigation log...": to a printer, or to a PDF file when the system has no printer.
  void PrintNavLog();

  // Asks for a file path ("" when cancelled); the file dialogs unless replaced (tests).
  using FileChooser = std::function<QString(bool save, const QString& caption,
                                            const QString& initial, const QString& filter)>;
  void set_file_chooser(FileChooser chooser) { choose_file_ = std::move(chooser); }

  // The pop-up menus of the context gesture (owned by the caller).
  QMenu* BuildRouteMenu(QWidget* parent);
  QMenu* BuildQuickPickMenu(QLineEdit* field, QWidget* parent);

  const std::vector<PlanLeg>& legs() const { return legs_; }
  const AircraftType& plan_type() const { return plan_type_; }
  QComboBox* aircraft_list() const { return aircraft_; }
  QLineEdit* tas_field() const { return tas_; }
  QLineEdit* route_field() const { return route_; }
  QLineEdit* wind_direction_field() const { return wind_dir_; }
  QLineEdit* wind_speed_field() const { return wind_speed_; }
  QCheckBox* mag_check() const { return mag_; }
  QPushButton* calc_button() const { return calc_; }
  QTreeWidget* leg_list() const { return list_; }
  QLabel* summary_label() const { return summary_; }
  QLabel* fuel_plan_label() const { return fuel_plan_label_; }
  // Rows of the leg list that are legs (the fuel plan's rows follow them).
  int leg_row_count() const;
  const FuelPlan& fuel_plan() const { return fuel_plan_; }
  // The active leg's band over the list (hidden without a computed plan and a fresh fix).
  QLabel* active_leg_band() const { return band_; }
  size_t active_leg() const { return active_.leg(); }
  void OnTick() override;

 protected:
  QLayout* CreateFormLayout(ScreenShape shape) override;

 private:
  // The type list again after the database changed: the plan's type by id, else the first; the
  // plan is computed again with its fuel burn, without messages.
  void ReloadTypes();
  void Compute(bool report);
  void FillAircraftList();
  void ApplyFields(const PlanFields& fields);
  void ShowDisplay(const PlanDisplay& display);
  // The fuel plan of the legs with the plan type's settings and the weight and balance
  // loading's fuel when it is of the plan's type; shown as rows after the legs.
  FuelPlan ComputeFuelPlanNow(LocationLookup& lookup);
  void ShowFuelPlan();
  void ShowContextMenu(QWidget* field, const QPoint& pos);
  void ShowUserMessage(const UserMessage& message);
  // The band from the fix now: shown with a computed plan and a fresh fix, else hidden.
  void UpdateActiveLeg();

  PlanningHost& host_;
  QLabel* aircraft_label_;
  QComboBox* aircraft_;
  QLabel* tas_label_;
  QLineEdit* tas_;
  QLabel* kts_label_;
  QLabel* route_label_;
  QLineEdit* route_;
  QLabel* wind_label_;
  QLineEdit* wind_dir_;
  QLabel* at_label_;
  QLineEdit* wind_speed_;
  QCheckBox* mag_;
  QPushButton* calc_;
  QTreeWidget* list_;
  QLabel* summary_;
  QLabel* fuel_plan_label_;
  QLabel* band_;
  ActiveLeg active_;

  AircraftType plan_type_;
  std::vector<PlanLeg> legs_;
  FuelPlan fuel_plan_;
  bool fields_exist_ = false;
  FileChooser choose_file_;
  // Set last: refills the type list and the plan's type after a change of the database.
  std::unique_ptr<AircraftDbWatch> db_watch_;
};
