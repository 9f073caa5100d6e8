#include "ui/aircraft/editor_dialog.h"

#include <QLineEdit>
#include <QPushButton>

#include "ui/aircraft/cell_edit.h"
#include "ui/aircraft/grid_list_ctrl.h"

namespace {

// Beside the header's "Cancel" (which spans 52 to 2 pixels left of the right edge).
constexpr int kNarrowButtonWidth = 50;

}  // namespace

CEditorDialog::CEditorDialog(AircraftHost& app, const QString& title, QWidget* parent)
    : CKeypadDialog(app, app.store(), title, parent), host_(app) {
  SetButtons(kOk | kCancel);
}

void CEditorDialog::InitEditorDialog() {
  InitDialog();
  // OK and Cancel may be narrower than a push button's usual minimum, so that in landscape the
  // column beside the fields is no wider than the keypad.
  for (const char* name : {"okButton", "cancelButton"}) {
    if (auto* button = findChild<QPushButton*>(QString::fromUtf8(name))) {
      button->setMinimumWidth(kNarrowButtonWidth);
    }
  }
}

void CEditorDialog::AddNumericGrid(CGridListCtrl* grid) { AddNumericField(grid->cell_edit()); }

void CEditorDialog::ReportProblem(const std::string& message, QLineEdit* field) {
  ShowMessage(QString::fromStdString(message));
  field->setFocus(Qt::OtherFocusReason);
  field->selectAll();
}

void CEditorDialog::ReportProblem(const std::string& message, CGridListCtrl* grid, int row,
                                  int column) {
  grid->setCurrentCell(row, column);
  grid->scrollToItem(grid->item(row, column));
  ShowMessage(QString::fromStdString(message));
  grid->EditCell(row, column);
}
