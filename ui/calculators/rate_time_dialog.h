#pragma once
#include "core/calculators/rate_time.h"
#include "ui/base/app_host.h"
#include "ui/base/keypad_dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

// A dialog solving amount = rate x time for the field left empty: three fields, each with a "CE"
// button that empties it, "Calculate" and the notes below. The solved value goes into its field.
class CRateTimeDialog : public CKeypadDialog {
  Q_OBJECT
 public:
  struct Texts {
    const char* title;
    const char* rate_label;
    const char* amount_label;
    const char* notes;
  };
  using Solver = RateTimeResult (*)(const RateTimeFields&);

  CRateTimeDialog(AppHost& app, const Texts& texts, Solver solver, QWidget* parent);

  QLineEdit* rate_field() const { return fields_[0]; }
  QLineEdit* amount_field() const { return fields_[1]; }
  QLineEdit* time_field() const { return fields_[2]; }
  // The "CE" button beside field 0 (rate), 1 (amount) or 2 (time).
  QPushButton* clear_button(int field) const { return clears_[field]; }
  QPushButton* calculate_button() const { return calculate_; }

  void Calculate();

 protected:
  QLayout* CreateFieldsLayout(ScreenShape shape) override;

 private:
  Solver solver_;
  QLabel* labels_[3] = {};
  QLineEdit* fields_[3] = {};
  QPushButton* clears_[3] = {};
  QPushButton* calculate_ = nullptr;
  QLabel* notes_ = nullptr;
};

// "Time/Speed/Distance": speed = distance / time.
class CTimeSpeedDistanceDialog : public CRateTimeDialog {
  Q_OBJECT
 public:
  CTimeSpeedDistanceDialog(AppHost& app, int command, QWidget* parent = nullptr);
};

// "Fuel Burn": fuel quantity = fuel burn x time.
class CFuelBurnDialog : public CRateTimeDialog {
  Q_OBJECT
 public:
  CFuelBurnDialog(AppHost& app, int command, QWidget* parent = nullptr);
};
