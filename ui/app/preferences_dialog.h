#pragma once
#include "core/app/preferences_form.h"
#include "ui/base/keypad_dialog.h"

class CNimbrelApp;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QTabWidget;

// "Preferences": the application's settings on three tabs. "Airport Directory": the airport file
// (chosen and loaded at once, whatever closes the dialog), the latitude/longitude format and
// metric values; "Flight Planning": the fuel densities and their unit; "Time Zone": the system's
// zone or a custom offset from zulu. OK checks the entries and writes them into the application's
// settings; the frame saves them after the dialog closes.
class CPreferencesDialog : public CKeypadDialog {
  Q_OBJECT
 public:
  // Opens on "Flight Planning" when `planning_view`, else on "Airport Directory".
  CPreferencesDialog(CNimbrelApp& app, bool planning_view, QWidget* parent = nullptr);

  // "Preferences" with the index of the tab shown.
  QString help_topic() const;
  // The system's zone as shown after "System time zone: " (its name and the abbreviation of its
  // standard time, for example "Europe/Berlin (CET)").
  static QString SystemZoneName();

  QTabWidget* tabs() const { return tabs_; }
  QLabel* airport_file_line() const { return airport_file_line_; }
  QLabel* valid_until_line() const { return valid_until_line_; }
  QPushButton* select_airport_file() const { return select_airport_file_; }
  QComboBox* lat_lon_format() const { return lat_lon_format_; }
  QCheckBox* metric() const { return metric_; }
  QLineEdit* avgas() const { return avgas_; }
  QLineEdit* jet() const { return jet_; }
  QComboBox* density_unit() const { return density_unit_; }
  QRadioButton* system_zone() const { return system_zone_; }
  QRadioButton* custom_zone() const { return custom_zone_; }
  QLineEdit* offset() const { return offset_; }
  // "System time zone: " and the zone's name.
  QLabel* system_zone_line() const { return system_zone_line_; }

 public slots:
  void accept() override;

 protected:
  QLayout* CreateFieldsLayout(ScreenShape shape) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QWidget* BuildAirportPage();
  QWidget* BuildPlanningPage();
  QWidget* BuildTimeZonePage();
  void FillControls(const PreferencesForm& form);
  PreferencesForm ReadControls() const;
  void RefreshAirportLines();
  void ChooseAirportFile();
  void SwitchDensityUnit(int unit);
  void ShowKeypadForTab();

  CNimbrelApp& nimbrel_app_;
  QTabWidget* tabs_ = nullptr;
  QLabel* airport_file_line_ = nullptr;
  QLabel* valid_until_line_ = nullptr;
  QPushButton* select_airport_file_ = nullptr;
  QComboBox* lat_lon_format_ = nullptr;
  QCheckBox* metric_ = nullptr;
  QLineEdit* avgas_ = nullptr;
  QLineEdit* jet_ = nullptr;
  QComboBox* density_unit_ = nullptr;
  QRadioButton* system_zone_ = nullptr;
  QRadioButton* custom_zone_ = nullptr;
  QLineEdit* offset_ = nullptr;
  QLabel* system_zone_line_ = nullptr;
  int shown_unit_ = 0;  // the density unit the fields hold
};
