#pragma once
#include "ui/base/app_host.h"
#include "ui/base/keypad_dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

// "Time": "h:mm" durations added ("+") to or taken ("-") from a running total that lives while
// the dialog is open and never goes below 0:00.
class CTimeDialog : public CKeypadDialog {
  Q_OBJECT
 public:
  CTimeDialog(AppHost& app, int command, QWidget* parent = nullptr);

  QLineEdit* time_field() const { return time_; }
  QPushButton* add_button() const { return add_; }
  QPushButton* subtract_button() const { return subtract_; }
  QLabel* total() const { return total_text_; }

 protected:
  QLayout* CreateFieldsLayout(ScreenShape shape) override;

 private:
  void Step(bool add);

  QLabel* time_label_ = nullptr;
  QLineEdit* time_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* subtract_ = nullptr;
  QLabel* total_label_ = nullptr;
  QLabel* total_text_ = nullptr;
  unsigned total_ = 0;  // minutes
};
