/*
 * Turns one fuel load into text fields and back: a title and a grid with one row per tank of the
 * type. The constructor fills the controls from a FuelQuantityForm, and accept() gathers them into
 * a new form for ApplyFuelQuantityForm to check. Grid row i stands for tank i in both directions,
 * so the rows must keep the order of the type's tanks.
 */
#include "ui/aircraft/fuel_quantity_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "core/aircraft/fuel_quantity_form.h"
#include "ui/aircraft/editor_grid.h"
#include "ui/base/qt_text.h"
#include "ui/base/whole_text.h"

// `type` is kept by reference and read again in accept(), so it must outlive the dialog; the
// preset is copied.
CFuelQuantityDialog::CFuelQuantityDialog(AircraftHost& app, const FuelQuantityPreset& preset,
                                         const AircraftType& type, bool new_preset, QWidget* parent)
    : CEditorDialog(app, QStringLiteral("Fuel Quantity"), parent),
      preset_(preset),
      type_(type),
      new_preset_(new_preset) {
  title_ = new QLineEdit(this);
  title_->setObjectName(QStringLiteral("title"));
  title_->setMaxLength(kMaxNameChars);
  title_label_ = new QLabel(QStringLiteral("Title:"), this);
  grid_ = MakeEditorGrid(this,
                         {{"Tank", "Main", Qt::AlignLeft, true, 0, true},
                          {"Capacity", "0000", Qt::AlignRight, true},
                          {"Quantity", "0000"}},
                         0, false);
  grid_->setObjectName(QStringLiteral("quantities"));
  AddNumericGrid(grid_);

  const FuelQuantityForm form = MakeFuelQuantityForm(preset, type, new_preset);
  SetWholeText(title_, QText(form.title));
  for (int i = 0; i < TankCount(type); ++i) {
    const auto tank = FuelQuantityTankCells(type.tanks[i]);
    grid_->AddRow({QText(tank[0]), QText(tank[1]), QText(form.quantities[i])});
  }
  InitEditorDialog();
}

QLayout* CFuelQuantityDialog::CreateFieldsLayout(ScreenShape shape) {
  auto* grid = new QGridLayout;
  // A spacer of no height in row 9, below the rows in use, holds the fields to the minimum width
  // for this screen shape.
  grid->addItem(new QSpacerItem(FieldsMinimumWidth(shape), 0, QSizePolicy::Fixed), 9, 0, 1, 3);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(3);
  grid->addWidget(title_label_, 0, 0);
  grid->addWidget(title_, 0, 1);
  grid->addWidget(grid_, 1, 0, 1, 2);
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(1, 1);
  return grid;
}

void CFuelQuantityDialog::accept() {
  // Stores the text of a cell still being edited; ItemText() would otherwise return its old value.
  grid_->EndEdit();
  FuelQuantityForm form;
  form.title = title_->text().toStdString();
  for (int i = 0; i < grid_->rowCount() && i < kMaxTanks; ++i) {
    form.quantities[i] = grid_->ItemText(i, kPresetQuantity).toStdString();
  }
  // The form is applied to a second copy, so a failed check leaves preset_ as it was.
  FuelQuantityPreset edited = preset_;
  const FormCheck problem = ApplyFuelQuantityForm(form, type_, new_preset_, edited);
  if (problem) {
    if (static_cast<FuelQuantityField>(problem->field) == FuelQuantityField::Title) {
      ReportProblem(problem->message, title_);
    } else {
      ReportProblem(problem->message, grid_, problem->row, problem->column);
    }
    return;
  }
  preset_ = edited;
  CEditorDialog::accept();
}
