/*
 * Declares a converter that keeps one unit pair and two rows of widgets, where a row's index also
 * gives its direction.
 */
#pragma once
#include "ui/base/keypad_dialog.h"

class CNimbrelApp;
struct TwoWayConversion;
class QLabel;
class QLineEdit;
class QPushButton;

// "Convert": a pair of units converted both ways, one row each way.
class CConvertDialog : public CKeypadDialog {
  Q_OBJECT
 public:
  CConvertDialog(CNimbrelApp& app, int command, QWidget* parent = nullptr);

  struct Row {
    QLabel* from_unit;
    QLineEdit* input;
    QPushButton* convert;
    QLabel* to_unit;
    QLabel* result;
  };
  const Row& row(int index) const { return rows_[index]; }

 protected:
  QLayout* CreateFieldsLayout(ScreenShape shape) override;

 private:
  void Convert(int index);

  // Chosen once in the constructor; both rows convert with it.
  const TwoWayConversion* pair_;
  Row rows_[2];
};
