#pragma once
#include "core/timezones/clock_locations.h"
#include "ui/base/app_host.h"
#include "ui/base/keypad_dialog.h"

class QComboBox;
class QLabel;
class QLineEdit;

// "Time Zone": a location's name and its zone, chosen from the 75 zones sorted by name. After OK,
// location() holds the name and the chosen zone's (positive) id.
class CTimeZoneDialog : public CKeypadDialog {
  Q_OBJECT
 public:
  CTimeZoneDialog(AppHost& app, const QString& name, int64_t zone, QWidget* parent = nullptr);

  const ClockLocation& location() const { return location_; }
  QLineEdit* name_field() const { return name_; }
  QComboBox* zone_box() const { return zone_; }

  void accept() override;

 protected:
  QLayout* CreateFieldsLayout(ScreenShape shape) override;

 private:
  ClockLocation location_;
  QLabel* name_label_;
  QLineEdit* name_;
  QLabel* zone_label_;
  QComboBox* zone_;
};
