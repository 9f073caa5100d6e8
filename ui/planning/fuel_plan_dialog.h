#pragma once
#include "core/aircraft/aircraft_records.h"
#include "core/aircraft/fuel_policy.h"
#include "ui/base/keypad_dialog.h"
#include "ui/planning/planning_host.h"

class QComboBox;
class QLabel;
class QLineEdit;

// "Fuel Plan": the fuel planning settings of one aircraft type (taxi fuel, reserve, contingency,
// alternate, tank burn order). OK checks them and keeps the dialog open on a refusal; the caller
// stores the result.
class CFuelPlanDialog : public CKeypadDialog {
  Q_OBJECT
 public:
  CFuelPlanDialog(PlanningHost& app, const AircraftType& type, const TypeFuelPolicy& policy,
                  QWidget* parent = nullptr);

  const TypeFuelPolicy& policy() const { return policy_; }
  QLineEdit* taxi_field() const { return taxi_; }
  QLineEdit* reserve_field() const { return reserve_; }
  QLineEdit* contingency_field() const { return contingency_; }
  QLineEdit* alternate_field() const { return alternate_; }
  QComboBox* order_combo() const { return order_; }

 public slots:
  void accept() override;

 protected:
  QLayout* CreateFieldsLayout(ScreenShape shape) override;

 private:
  TypeFuelPolicy policy_;
  QLabel* type_label_;
  QLabel* taxi_label_;
  QLineEdit* taxi_;
  QLabel* taxi_unit_;
  QLabel* reserve_label_;
  QLineEdit* reserve_;
  QLabel* reserve_unit_;
  QLabel* contingency_label_;
  QLineEdit* contingency_;
  QLabel* contingency_unit_;
  QLabel* alternate_label_;
  QLineEdit* alternate_;
  QLabel* order_label_;
  QComboBox* order_;
};
