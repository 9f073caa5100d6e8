#pragma once
#include "ui/base/custom_form_view.h"
#include "ui/navdata/nav_host.h"

class CAirportInfoList;
class QComboBox;
class QLabel;
class QPushButton;
class QTabBar;

// The "Airport Directory" view: an airport's information, runways and frequencies on three
// tabs, the recent airports in the identifier list, the Airport Search dialog ("Find") and the
// runways drawing ("View runways").
class CAirportView : public CCustomFormView {
  Q_OBJECT
 public:
  explicit CAirportView(NavHost& app, QWidget* parent = nullptr);

  QComboBox* ident_box() const { return ident_; }
  QPushButton* show_button() const { return show_; }
  QPushButton* find_button() const { return find_; }
  QTabBar* tabs() const { return tabs_; }
  CAirportInfoList* info_list() const { return info_list_; }
  CAirportInfoList* runway_list() const { return runway_list_; }
  QPushButton* view_runways_button() const { return view_runways_; }
  // "No airport file: <path>" or the sample data notice; hidden otherwise.
  QLabel* file_notice() const { return notice_; }

  // "Show": checks the typed identifier, then shows the airport.
  void OnShow();
  // "Find": the Airport Search dialog; its identifier, if any, is shown.
  void OnFind();
  void OnViewRunways();
  // Shows an airport (an empty identifier clears the current one); an airport not found is
  // reported unless `report_not_found` is false.
  void ShowAirport(const QString& ident, bool report_not_found = true);
  // Shows the airport file's state and the current airport again, in the units and format the
  // preferences now ask for (after the preferences or the airport file changed).
  void Refresh();

 protected:
  QLayout* CreateFormLayout(ScreenShape shape) override;

 private:
  void FillIdentList();
  void FillRunwayList();
  void ShowFileNotice();
  void DrawCurrentTab();

  NavHost& host_;
  QLabel* ident_label_;
  QComboBox* ident_;
  QPushButton* show_;
  QPushButton* find_;
  QLabel* notice_;
  QTabBar* tabs_;
  CAirportInfoList* info_list_;
  CAirportInfoList* runway_list_;
  QPushButton* view_runways_;
};
