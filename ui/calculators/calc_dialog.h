#pragma once
#include <optional>

#include "core/calculators/altitude_airspeed.h"
#include "ui/base/app_host.h"
#include "ui/base/keypad_dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The altitude and airspeed calculator of the five "Altitude" commands (density altitude,
// pressure altitude, standard temperature, true airspeed, Mach): up to three typed numbers, one
// result, which also becomes the last calculator result (LastCalcResult).
class CCalcDialog : public CKeypadDialog {
  Q_OBJECT
 public:
  CCalcDialog(AppHost& app, int command, QWidget* parent = nullptr);

  // "Calculate": `asked` when the pilot pressed the button (an empty first field then gets its
  // message); the calculation at start asks for nothing.
  void Calculate(bool asked = true);

  QLineEdit* field(int i) const { return fields_[i]; }  // 0..3; the fourth is always hidden
  QLabel* label(int i) const { return labels_[i]; }
  QLabel* result() const { return result_; }
  QLabel* result_label() const { return result_label_; }
  QPushButton* calculate_button() const { return calculate_; }

 protected:
  QLayout* CreateFieldsLayout(ScreenShape shape) override;

 private:
  std::optional<AltitudeCalc> calc_;
  QLineEdit* fields_[4];
  QLabel* labels_[4];
  QLabel* result_;
  QLabel* result_label_;
  QPushButton* calculate_;
};

// The calculation of an "Altitude" command, or nullopt.
std::optional<AltitudeCalc> AltitudeCalcOf(int command);
