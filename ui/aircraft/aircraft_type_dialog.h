#pragma once
#include <string>

#include "core/aircraft/aircraft_records.h"
#include "core/aircraft/editor_fields.h"
#include "core/aircraft/type_editor_form.h"
#include "ui/aircraft/aircraft_host.h"
#include "ui/aircraft/editor_dialog.h"
#include "ui/aircraft/type_graph.h"

class CGridListCtrl;
class CPageChooser;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QTabWidget;

// "Aircraft Type": everything an aircraft type holds, on ten tabs. Works on a copy of the type;
// OK checks the tabs in order, and at the first failure shows its message, switches to the tab
// of the failing control and puts the focus on it. The copy is handed back only after OK.
class CAircraftTypeDialog : public CEditorDialog {
  Q_OBJECT
 public:
  CAircraftTypeDialog(AircraftHost& app, const AircraftType& type, EditMode mode,
                      QWidget* parent = nullptr);

  // The edited copy (the type as given until OK succeeds; tank and preset edits show at once).
  const AircraftType& type() const { return type_; }
  // What the "Graph" buttons open (by default the graph dialog).
  void SetGraphOpener(TypeGraphOpener opener) { graph_opener_ = std::move(opener); }
  // The help topic of the current tab.
  QString help_topic() const;

  QTabWidget* tabs() const { return tabs_; }
  CPageChooser* page_chooser() const { return page_chooser_; }
  QLineEdit* name() const { return name_; }
  QCheckBox* rotary() const { return rotary_; }
  QComboBox* weight_units() const { return weight_units_; }
  QComboBox* arm_units() const { return arm_units_; }
  QLineEdit* max_ramp() const { return max_ramp_; }
  QLineEdit* max_zero_fuel() const { return max_zero_fuel_; }
  QLineEdit* max_takeoff() const { return max_takeoff_; }
  QLineEdit* max_landing() const { return max_landing_; }
  CGridListCtrl* envelope_grid() const { return envelope_; }
  QPushButton* envelope_graph() const { return envelope_graph_; }
  QCheckBox* calculate_mac() const { return calculate_mac_; }
  QLineEdit* leading_edge() const { return leading_edge_; }
  QLineEdit* mac_length() const { return mac_length_; }
  QLabel* mac_note() const { return mac_note_; }
  CGridListCtrl* lateral_grid() const { return lateral_; }
  QPushButton* lateral_graph() const { return lateral_graph_; }
  QLabel* lateral_note() const { return lateral_note_; }
  CGridListCtrl* station_grid() const { return stations_; }
  QComboBox* fuel_units() const { return fuel_units_; }
  QComboBox* fuel_type() const { return fuel_type_; }
  QListWidget* tank_list() const { return tank_list_; }
  QListWidget* preset_list() const { return preset_list_; }
  CGridListCtrl* startup_grid() const { return startup_; }
  QLineEdit* fuel_burn() const { return fuel_burn_; }
  QLabel* fuel_burn_unit() const { return fuel_burn_unit_; }
  QLineEdit* tas() const { return tas_; }

 public slots:
  void accept() override;
  void AddTank();
  void EditTank();
  void DeleteTank();
  void AddPreset();
  void EditPreset();
  void DeletePreset();

 protected:
  QLayout* CreateFieldsLayout(ScreenShape shape) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QWidget* BuildInfoPage();
  QWidget* BuildWeightsPage();
  QWidget* BuildCgPage();
  QWidget* BuildMacPage();
  QWidget* BuildLateralPage();
  QWidget* BuildStationsPage();
  QWidget* BuildFuelTanksPage();
  QWidget* BuildFuelQuantitiesPage();
  QWidget* BuildStartUpPage();
  QWidget* BuildPerformancePage();

  void FillControls(const TypeEditorForm& form);
  TypeEditorForm ReadControls() const;
  void EndGridEdits();
  // The rotary flag, fuel choices and start-up quantities into the copy (before a sub-dialog).
  void SyncCopy();
  void ShowRotaryControls();
  void UpdateMacFields();
  void UpdateFuelBurnUnit();
  void RefreshTanks(int select);
  void RefreshPresets(int select);
  void OpenGraph(bool lateral);
  void Report(const FieldProblem& problem);

  AircraftType type_;
  TypeNameRule name_rule_;
  TypeGraphOpener graph_opener_ = OpenTypeGraph;

  QTabWidget* tabs_ = nullptr;
  CPageChooser* page_chooser_ = nullptr;
  QLineEdit* name_ = nullptr;
  QCheckBox* rotary_ = nullptr;
  QComboBox* weight_units_ = nullptr;
  QComboBox* arm_units_ = nullptr;
  QLineEdit* max_ramp_ = nullptr;
  QLineEdit* max_zero_fuel_ = nullptr;
  QLineEdit* max_takeoff_ = nullptr;
  QLineEdit* max_landing_ = nullptr;
  CGridListCtrl* envelope_ = nullptr;
  QPushButton* envelope_graph_ = nullptr;
  QCheckBox* calculate_mac_ = nullptr;
  QLineEdit* leading_edge_ = nullptr;
  QLineEdit* mac_length_ = nullptr;
  QWidget* mac_controls_ = nullptr;
  QLabel* mac_note_ = nullptr;
  CGridListCtrl* lateral_ = nullptr;
  QPushButton* lateral_graph_ = nullptr;
  QWidget* lateral_controls_ = nullptr;
  QLabel* lateral_note_ = nullptr;
  CGridListCtrl* stations_ = nullptr;
  QComboBox* fuel_units_ = nullptr;
  QComboBox* fuel_type_ = nullptr;
  QListWidget* tank_list_ = nullptr;
  QListWidget* preset_list_ = nullptr;
  CGridListCtrl* startup_ = nullptr;
  QLineEdit* fuel_burn_ = nullptr;
  QLabel* fuel_burn_unit_ = nullptr;
  QLineEdit* tas_ = nullptr;
};
