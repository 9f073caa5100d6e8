#pragma once
#include "core/calculators/sun_times.h"
#include "core/navdata/nav_file_format.h"
#include "ui/base/keypad_dialog.h"
#include "ui/navdata/nav_host.h"

class CoordinateEdit;
class CSpinButton;
class ElidedLabel;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

// "Sun Rise - Sun Set": sunrise, sunset and the official day and night for a date at an airport,
// a typed latitude and longitude, or a user waypoint, in UTC and local time. OK keeps the
// location choice, the position and the UTC offset in the "SunTimes." settings.
class CSunTimesDialog : public CKeypadDialog {
  Q_OBJECT
 public:
  enum Location { kAirport = 0, kLatLon = 1, kWaypoint = 2 };

  CSunTimesDialog(NavHost& app, int command, QWidget* parent = nullptr);

  // The three calculations of the panels.
  void CalculateAirport(bool report_not_found = true);
  void CalculateLatLon();
  void CalculateWaypoint();
  void Lookup();

  QComboBox* location_list() const { return location_; }
  QComboBox* airport_list() const { return airport_; }
  QPushButton* lookup_button() const { return lookup_; }
  QPushButton* airport_calculate() const { return airport_calculate_; }
  ElidedLabel* name_line() const { return name_; }
  // Where the airport's UTC offset came from: "Time zone: Europe/Paris" and the like.
  ElidedLabel* zone_line() const { return zone_note_; }
  CoordinateEdit* latitude() const { return latitude_; }
  CoordinateEdit* longitude() const { return longitude_; }
  CSpinButton* latitude_spin() const { return latitude_spin_; }
  CSpinButton* longitude_spin() const { return longitude_spin_; }
  QPushButton* north_south() const { return north_south_; }
  QPushButton* east_west() const { return east_west_; }
  QComboBox* format() const { return format_; }
  QPushButton* lat_lon_calculate() const { return lat_lon_calculate_; }
  QComboBox* waypoint_list() const { return waypoint_; }
  QPushButton* waypoint_calculate() const { return waypoint_calculate_; }
  ElidedLabel* waypoint_name() const { return waypoint_name_; }
  QDateEdit* date() const { return date_; }
  QLineEdit* utc_offset() const { return utc_; }
  CSpinButton* utc_spin() const { return utc_spin_; }
  QLabel* zulu_result(int row) const { return zulu_[row]; }
  QLabel* local_result(int row) const { return local_[row]; }
  bool south() const { return south_; }
  bool east() const { return east_; }

  void accept() override;

 protected:
  QLayout* CreateFieldsLayout(ScreenShape shape) override;

 private:
  // Each panel's own layout, made again with the dialog's.
  void LayOutPanels();
  void FillAirports();
  void FillWaypoints();
  void LoadSettings();
  void LoadCoordinate(CoordinateEdit* field, const SavedCoordinate& saved);
  void ShowLetters();
  void ClearResults();
  void ShowResults(const SunTimesResult& result);
  // Runs SunTimes for a position in degrees (north and west positive).
  void RunSunTimes(double latitude, double longitude);
  void StepUtc(int step);
  // The airport's UTC offset for the date into "UTC Offset:" (the file's, else the time zone's
  // from the database), unless an offset was typed for this airport.
  void FillAirportOffset(const QString& ident, const AirportHeader& header);
  void ApplyFieldFont(double scale);

  NavHost& host_;
  QLabel* location_label_;
  QLabel* airport_label_;
  QLabel* latitude_label_;
  QLabel* longitude_label_;
  QLabel* format_label_;
  QLabel* waypoint_label_;
  QComboBox* location_;
  QStackedWidget* panels_;
  QWidget* page_[3];
  QComboBox* airport_;
  QPushButton* lookup_;
  QPushButton* airport_calculate_;
  ElidedLabel* name_;
  ElidedLabel* zone_note_;
  QString offset_airport_;  // the airport whose offset "UTC Offset:" was filled for
  QString filled_offset_;   // the text filled then
  CoordinateEdit* latitude_;
  CoordinateEdit* longitude_;
  CSpinButton* latitude_spin_;
  CSpinButton* longitude_spin_;
  QPushButton* north_south_;
  QPushButton* east_west_;
  QComboBox* format_;
  QPushButton* lat_lon_calculate_;
  QComboBox* waypoint_;
  QPushButton* waypoint_calculate_;
  ElidedLabel* waypoint_name_;
  QLabel* date_label_;
  QDateEdit* date_;
  QLabel* utc_label_;
  QLineEdit* utc_;
  CSpinButton* utc_spin_;
  QLabel* row_label_[kSunRowCount];
  QLabel* zulu_[kSunRowCount];
  QLabel* local_[kSunRowCount];
  QGridLayout* results_ = nullptr;  // the current layout's results grid
  bool south_ = false;
  bool east_ = false;
};
