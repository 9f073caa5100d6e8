#pragma once
#include "core/aircraft/aircraft_records.h"
#include "ui/aircraft/aircraft_host.h"
#include "ui/aircraft/editor_dialog.h"

class CGridListCtrl;
class QLabel;
class QLineEdit;

// "Fuel Quantity": one named fuel load, a quantity for each tank of the type. Works on a copy of
// the preset; OK checks the entries and keeps the dialog open on the first failure.
class CFuelQuantityDialog : public CEditorDialog {
  Q_OBJECT
 public:
  CFuelQuantityDialog(AircraftHost& app, const FuelQuantityPreset& preset, const AircraftType& type,
                      bool new_preset, QWidget* parent = nullptr);

  const FuelQuantityPreset& preset() const { return preset_; }

  QLineEdit* title_field() const { return title_; }
  CGridListCtrl* quantities() const { return grid_; }

 public slots:
  void accept() override;

 protected:
  QLayout* CreateFieldsLayout(ScreenShape shape) override;

 private:
  FuelQuantityPreset preset_;
  const AircraftType& type_;
  bool new_preset_;
  QLineEdit* title_;
  QLabel* title_label_;
  CGridListCtrl* grid_;
};
