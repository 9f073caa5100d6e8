#pragma once
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "core/aircraft/aircraft_records.h"
#include "core/aircraft/route_cg.h"
#include "ui/aircraft/aircraft_host.h"
#include "ui/base/custom_form_view.h"

enum class LoadingColumn;

class AircraftDbWatch;

class CGraphArea;
class CGridListCtrl;
class CSummaryBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTabBar;

// The "Weight - Balance" view: the loading sheet. It works on private copies of one aircraft
// type and one aircraft of the document's database; the core computes everything it shows.
class CWeightBalanceView : public CCustomFormView {
  Q_OBJECT
 public:
  // Tab numbers; "Details" and "Graph" exist only on square screens.
  enum Tab { kLoadingTab = 0, kFuelTab = 1, kDetailsTab = 2, kGraphTab = 3 };
  static constexpr const char* kKeypadKeys = "1234567890.-<";  // '<' is backspace

  explicit CWeightBalanceView(AircraftHost& app, QWidget* parent = nullptr);
  ~CWeightBalanceView() override;

  QString title() const override { return QStringLiteral("Weight && Balance"); }
  void AddFileMenuItems(QMenu* file_menu) override;
  // "Most fuel within limits" and the "Most payload in" sub-menu of the stations.
  void AddEditMenuItems(QMenu* edit_menu) override;
  QMenu* CreateViewMenu(QWidget* parent) override;
  // Writes the loading to "weight.txt".
  void OnCloseView() override;

  // The loading files.
  void SaveWeightBalance();  // "Save weight && balance..."
  void OpenWeightBalance();  // "Open weight && balance..."
  // "Print load sheet...": to a printer, or to a PDF file when the system has no printer.
  void PrintLoadSheet();
  bool SaveLoadingTo(const QString& path);
  void OpenLoadingFrom(const QString& path);
  // Where "weight.txt" is written (the data folder).
  std::string WeightTextPath();

  // A key of the portrait keypad row ("0".."9", ".", "-", or '<' for backspace).
  void PressKeypadKey(char key);
  void ShowDetails();     // "Details" and a tap on the summary box
  void ShowGraph();       // "Graph"
  void ChooseAircraft();  // "Aircraft"
  // The most fuel (every tank at one fraction of its capacity) or the most weight in a station
  // that keeps every point of the loading and its route within limits, in a message.
  void ShowMostFuel();
  void ShowMostPayload(int station);
  // Takes new copies of the type and aircraft after the database changed: the same aircraft,
  // else the first of its type, else the first of all; the loading carries over by name. With
  // `report` the messages of the "Aircraft" button are shown on the way.
  void Reload(int32_t type_id, int32_t aircraft_id, std::string text, bool report);

  // What the view holds and shows (read by tests).
  const AircraftType& type_copy() const { return type_; }
  const Aircraft& aircraft_copy() const { return aircraft_; }
  bool limit_verdict() const { return verdict_; }
  // The route's check of the last computation (has_path false without a route).
  const RouteCheck& route_check() const { return route_check_; }
  QComboBox* type_combo() const { return type_combo_; }
  QComboBox* aircraft_combo() const { return aircraft_combo_; }
  QComboBox* fuel_combo() const { return fuel_combo_; }
  QLabel* status_label() const { return status_; }
  QLabel* units_label() const { return units_label_; }
  QTabBar* tabs() const { return tabs_; }
  CGridListCtrl* loading_list() const { return loading_list_; }
  CGridListCtrl* fuel_list() const { return fuel_list_; }
  CGridListCtrl* details_list() const { return details_list_; }
  CSummaryBox* summary_box() const { return summary_box_; }
  CGraphArea* graph_area() const { return graph_area_; }
  QPushButton* aircraft_button() const { return aircraft_button_; }
  QPushButton* details_button() const { return details_button_; }
  QPushButton* graph_button() const { return graph_button_; }
  QWidget* keypad_row() const { return keypad_row_; }
  QPushButton* keypad_button(int index) const { return keys_[index]; }
  // The number carried by the selected tab.
  int current_tab() const;

 protected:
  QLayout* CreateFormLayout(ScreenShape shape) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  void InitialUpdate();
  void SetUpTabs(bool square);
  void UpdateVisibility();

  // The combo boxes, sorted without regard to case, each item carrying its record's id.
  void FillTypeCombo();
  void FillAircraftCombo(int32_t type_id);
  void SelectTypeItem(int32_t type_id);
  void SelectAircraftItem(int32_t aircraft_id);
  void SelectFirstType();

  void OnTypeChanged(int index);
  void OnAircraftChanged(int index);
  void OnFuelChanged(int index);
  void OnTabChanged();
  void OnCellChanged(CGridListCtrl* list, int row);
  // Stores the cell's number in `value`, or refuses it with a message and shows `value` again.
  void StoreCell(CGridListCtrl* list, int row, int column, LoadingColumn kind, double& value);

  // Applies a loading text to the copies and selects its type and aircraft in the combos.
  // Unknown aircraft and types are reported in a plain message box.
  bool ApplyText(const std::string& text);
  void RefreshLists();
  void ApplyFuelSelection(int item);
  void Recompute();
  void RebuildDetails();
  void SizeColumns();
  void UpdateStatus(const std::string& message, bool ok);
  // The square layout's graph: lateral when the view's switch is on and the type has it.
  void UpdateGraphArea();

  AircraftHost& host_;
  AircraftType type_;
  Aircraft aircraft_;
  bool verdict_ = true;
  RouteCheck route_check_;
  std::string pending_message_;  // a start-up message shown once the window is up

  QComboBox* type_combo_ = nullptr;
  QComboBox* aircraft_combo_ = nullptr;
  QPushButton* aircraft_button_ = nullptr;
  QLabel* status_ = nullptr;
  QTabBar* tabs_ = nullptr;
  CGridListCtrl* loading_list_ = nullptr;
  QComboBox* fuel_combo_ = nullptr;
  QLabel* units_label_ = nullptr;
  CGridListCtrl* fuel_list_ = nullptr;
  CGridListCtrl* details_list_ = nullptr;
  CGraphArea* graph_area_ = nullptr;
  CSummaryBox* summary_box_ = nullptr;
  QPushButton* details_button_ = nullptr;
  QPushButton* graph_button_ = nullptr;
  QWidget* keypad_row_ = nullptr;
  std::vector<QPushButton*> keys_;
  // Set last: reloads the copies whenever the database changes (Edit > Aircraft...).
  std::unique_ptr<AircraftDbWatch> db_watch_;
};
