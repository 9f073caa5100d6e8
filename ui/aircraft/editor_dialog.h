#pragma once
#include "ui/aircraft/aircraft_host.h"
#include "ui/base/keypad_dialog.h"

class CGridListCtrl;
class QPushButton;

// Base of the aircraft editors: a keypad dialog with OK and Cancel whose OK checks the entries
// (accept() is overridden by each editor). On square screens, where the base hides the button
// row, an "OK" button joins the header's "Cancel".
class CEditorDialog : public CKeypadDialog {
  Q_OBJECT
 public:
 protected:
  CEditorDialog(AircraftHost& app, const QString& title, QWidget* parent);

  AircraftHost& host() { return host_; }

  // Lays out the dialog; each editor's constructor calls it once its controls exist.
  void InitEditorDialog();
  // Registers a grid's cell editor with the keypad.
  void AddNumericGrid(CGridListCtrl* grid);
  // Shows a failed check's message; afterwards the focus goes to the failing control.
  void ReportProblem(const std::string& message, QLineEdit* field);
  void ReportProblem(const std::string& message, CGridListCtrl* grid, int row, int column);

  // In landscape the fields get the width the keypad beside them leaves free.
  static constexpr int kLandscapeFieldsWidth = 198;
  static int FieldsMinimumWidth(ScreenShape shape) {
    return shape == ScreenShape::Landscape ? kLandscapeFieldsWidth : 0;
  }

 private:
  AircraftHost& host_;
};
