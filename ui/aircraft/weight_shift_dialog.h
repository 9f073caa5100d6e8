#pragma once
#include "ui/base/app_host.h"
#include "ui/base/keypad_dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

// "Weight Shift": the weight to move for a CG shift, or the CG shift a moved weight gives.
class CWeightShiftDialog : public CKeypadDialog {
  Q_OBJECT
 public:
  CWeightShiftDialog(AppHost& app, int command, QWidget* parent = nullptr);

  QLineEdit* aircraft_weight() const { return aircraft_weight_; }
  QLineEdit* arm_distance() const { return arm_distance_; }
  QLineEdit* weight_to_move() const { return weight_to_move_; }
  QLineEdit* distance_to_move() const { return distance_to_move_; }
  QPushButton* calculate_button() const { return calculate_; }
  QPushButton* clear_weight_button() const { return clear_weight_; }
  QPushButton* clear_distance_button() const { return clear_distance_; }
  // The hint under each field, in layout order: what it is, with an example.
  QLabel* hint(int index) const { return hints_[index]; }

  // "Calculate": fills the empty one of weight to move and distance to move.
  void Calculate();

 protected:
  QLayout* CreateFieldsLayout(ScreenShape shape) override;

 private:
  QLineEdit* AddField(const char* name);

  QLabel* labels_[4] = {};
  QLabel* hints_[4] = {};
  QLineEdit* aircraft_weight_ = nullptr;
  QLineEdit* arm_distance_ = nullptr;
  QLineEdit* weight_to_move_ = nullptr;
  QLineEdit* distance_to_move_ = nullptr;
  QPushButton* clear_weight_ = nullptr;
  QPushButton* clear_distance_ = nullptr;
  QPushButton* calculate_ = nullptr;
};
