#pragma once
#include <vector>

#include "core/timezones/clock_locations.h"
#include "ui/base/app_host.h"
#include "ui/base/keypad_dialog.h"

class QLabel;
class QListWidget;
class QPushButton;

// "Time Zones": the world clock's locations with a check box each (shown or hidden), "Add",
// "Remove" and "Edit". It works on a copy of the list; closing it (with "Close" or otherwise)
// ends with OK and locations() holds the list with each id's sign from its check box.
class CTimeZonesDialog : public CKeypadDialog {
  Q_OBJECT
 public:
  CTimeZonesDialog(AppHost& app, std::vector<ClockLocation> locations, QWidget* parent = nullptr);

  const std::vector<ClockLocation>& locations() const { return locations_; }
  QListWidget* list() const { return list_; }
  QPushButton* add_button() const { return add_; }
  QPushButton* remove_button() const { return remove_; }
  QPushButton* edit_button() const { return edit_; }

  // Every way of closing the dialog is "Close".
  void reject() override;

 protected:
  QLayout* CreateFieldsLayout(ScreenShape shape) override;

 private:
  void FillList(int selected);
  void Add();
  void Remove();
  void Edit();
  void UpdateButtons();
  // Each location's sign from its row's check box.
  void TakeChecks();

  std::vector<ClockLocation> locations_;
  QLabel* list_label_;
  QListWidget* list_;
  QPushButton* add_;
  QPushButton* remove_;
  QPushButton* edit_;
};
