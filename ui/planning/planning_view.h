#pragma once
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/aircraft/aircraft_records.h"
#include "core/planning/flight_plan.h"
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
  // The route's fuel as the weight and balance burn; then shows that view.
  void UseFuelInWeightBalance();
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
  void ShowContextMenu(QWidget* field, const QPoint& pos);
  void ShowUserMessage(const UserMessage& message);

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

  AircraftType plan_type_;
  std::vector<PlanLeg> legs_;
  bool fields_exist_ = false;
  FileChooser choose_file_;
  // Set last: refills the type list and the plan's type after a change of the database.
  std::unique_ptr<AircraftDbWatch> db_watch_;
};
