#pragma once
#include "core/calculators/fuel_quantity.h"
#include "ui/base/app_host.h"
#include "ui/base/keypad_dialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Fuel Quantity" of the Calc menu (the type editor's is CFuelQuantityDialog): a quantity converted
// between volume and weight for a fuel type. The three selections are kept in the "Fuel units",
// "Fuel type" and "Fuel result" settings after each calculation; a change of any list calculates.
class CFuelQuantityCalcDialog : public CKeypadDialog {
  Q_OBJECT
 public:
  CFuelQuantityCalcDialog(AppHost& app, int command, QWidget* parent = nullptr);

  QLineEdit* quantity_field() const { return quantity_; }
  QComboBox* units_list() const { return units_; }
  QComboBox* fuel_type_list() const { return fuel_type_; }
  QComboBox* result_list() const { return result_units_; }
  QLabel* result() const { return result_; }
  QPushButton* calculate_button() const { return calculate_; }

  void Calculate();

 protected:
  QLayout* CreateFieldsLayout(ScreenShape shape) override;

 private:
  QComboBox* MakeList(const char* name);
  // Refills the result list for the selected units and selects `selection` (or the first item).
  void FillResultList(const std::string& selection);
  FuelQuantityInputs CurrentInputs() const;

  QLabel* quantity_label_ = nullptr;
  QLineEdit* quantity_ = nullptr;
  QComboBox* units_ = nullptr;
  QLabel* fuel_type_label_ = nullptr;
  QComboBox* fuel_type_ = nullptr;
  QPushButton* calculate_ = nullptr;
  QComboBox* result_units_ = nullptr;
  QLabel* result_ = nullptr;
  QLabel* note_ = nullptr;
  bool filling_ = false;  // list changes made by the dialog itself do not calculate
};
