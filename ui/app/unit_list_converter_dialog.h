#pragma once
#include "ui/base/keypad_dialog.h"

class CNimbrelApp;
struct UnitListConversion;
class QComboBox;
class QLabel;
class QLineEdit;

// "Distance Conversion" and "Gallons-Litres": a value in the unit chosen from a list, converted
// to the two other units.
class CUnitListConverterDialog : public CKeypadDialog {
  Q_OBJECT
 public:
  CUnitListConverterDialog(CNimbrelApp& app, int command, QWidget* parent = nullptr);

  QLineEdit* input() const { return input_; }
  QComboBox* units() const { return units_; }
  QLabel* first_result() const { return first_; }
  QLabel* second_result() const { return second_; }
  QLabel* first_label() const { return first_label_; }
  QLabel* second_label() const { return second_label_; }

 protected:
  QLayout* CreateFieldsLayout(ScreenShape shape) override;

 private:
  void UpdateLabels();
  void Convert();

  const UnitListConversion& table_;
  QLineEdit* input_;
  QComboBox* units_;
  QPushButton* convert_;
  QLabel* first_;
  QLabel* second_;
  QLabel* first_label_;
  QLabel* second_label_;
  QLabel* from_label_;
};
