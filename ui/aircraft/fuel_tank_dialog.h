#pragma once
#include "core/aircraft/aircraft_records.h"
#include "ui/aircraft/aircraft_host.h"
#include "ui/aircraft/editor_dialog.h"

class CGridListCtrl;
class QComboBox;
class QLabel;
class QLineEdit;

// "Fuel Tank": one tank of a type, with a fixed arm or a table of arms by quantity. Works on a
// copy of the tank; OK checks the entries and keeps the dialog open on the first failure.
class CFuelTankDialog : public CEditorDialog {
  Q_OBJECT
 public:
  // `type` gives the capacity unit and whether the lateral arm applies.
  CFuelTankDialog(AircraftHost& app, const FuelTank& tank, const AircraftType& type,
                  QWidget* parent = nullptr);

  const FuelTank& tank() const { return tank_; }

  QLineEdit* name() const { return name_; }
  QLineEdit* capacity() const { return capacity_; }
  QLabel* capacity_unit() const { return unit_; }
  QComboBox* arm_mode() const { return mode_; }
  QLineEdit* arm() const { return arm_; }
  CGridListCtrl* table() const { return table_; }
  QLineEdit* lateral() const { return lateral_; }

 public slots:
  void accept() override;

 protected:
  QLayout* CreateFieldsLayout(ScreenShape shape) override;

 private:
  void ShowArmMode();

  FuelTank tank_;
  bool rotary_;
  QLineEdit* name_;
  QLineEdit* capacity_;
  QLabel* unit_;
  QComboBox* mode_;
  QLineEdit* arm_;
  CGridListCtrl* table_;
  QLineEdit* lateral_;
  QLabel* name_label_;
  QLabel* capacity_label_;
  QLabel* arm_label_;
  QLabel* lateral_label_;
};
