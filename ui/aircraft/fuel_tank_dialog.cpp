/*
 * Shows one fuel tank as text fields and reads it back, by way of a FuelTankForm in each
 * direction. The arm is either a single number or a table of capacity and arm, and the mode box
 * decides which of the two is visible. Hidden controls keep their contents and are still read on
 * OK; the arm mode and the rotary flag go along with them to ApplyFuelTankForm. The tank held by
 * the dialog changes only after that call reports no problem.
 */
#include "ui/aircraft/fuel_tank_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/aircraft/fuel_tank_form.h"
#include "core/aircraft/type_editor_form.h"
#include "ui/aircraft/editor_grid.h"
#include "ui/base/field_style.h"
#include "ui/base/qt_text.h"
#include "ui/base/whole_text.h"

// `type` is read only during construction: its unit goes into a label and its rotary flag into
// rotary_, so no reference to it is kept.
CFuelTankDialog::CFuelTankDialog(AircraftHost& app, const FuelTank& tank, const AircraftType& type,
                                 QWidget* parent)
    : CEditorDialog(app, QStringLiteral("Fuel Tank"), parent),
      tank_(tank),
      rotary_(type.Has(TypeFlags::Rotary)) {
  name_ = new QLineEdit(this);
  name_->setObjectName(QStringLiteral("name"));
  name_->setMaxLength(kMaxNameChars);
  capacity_ = MakeNumberField(this);
  capacity_->setObjectName(QStringLiteral("capacity"));
  unit_ = new QLabel(QString::fromUtf8(TankCapacityUnit(type)), this);
  unit_->setObjectName(QStringLiteral("capacityUnit"));
  mode_ = new QComboBox(this);
  mode_->setObjectName(QStringLiteral("armMode"));
  for (const char* mode : kTankArmModeNames) mode_->addItem(QString::fromUtf8(mode));
  arm_ = MakeNumberField(this);
  arm_->setObjectName(QStringLiteral("arm"));
  table_ = MakeEditorGrid(this,
                          {{"Capacity", "0000.0", Qt::AlignRight, false, 0, true},
                           {"Arm", "000.0", Qt::AlignRight, false, 0, true}},
                          kMaxTankRows);
  table_->setObjectName(QStringLiteral("table"));
  lateral_ = MakeNumberField(this);
  lateral_->setObjectName(QStringLiteral("lateral"));
  name_label_ = new QLabel(QStringLiteral("Name"), this);
  capacity_label_ = new QLabel(QStringLiteral("Capacity"), this);
  arm_label_ = new QLabel(QStringLiteral("Arm"), this);
  lateral_label_ = new QLabel(QStringLiteral("Lateral"), this);
  for (QLineEdit* field : {capacity_, arm_, lateral_}) AddNumericField(field);
  AddNumericGrid(table_);

  const FuelTankForm form = MakeFuelTankForm(tank);
  SetWholeText(name_, QText(form.name));
  capacity_->setText(QText(form.capacity));
  mode_->setCurrentIndex(form.arm_mode);
  arm_->setText(QText(form.arm));
  FillGridRows(table_, form.rows);
  lateral_->setText(QText(form.lateral));
  // The lateral field is filled even for a type that isn't rotary, then hidden together with its
  // label.
  lateral_->setVisible(rotary_);
  lateral_label_->setVisible(rotary_);

  // Connected after the fields are filled, and followed by a direct call: setting the combo box to
  // the index it already has emits no signal, so a tank in the first mode would otherwise open
  // with both the arm and the table showing.
  connect(mode_, &QComboBox::currentIndexChanged, this, &CFuelTankDialog::ShowArmMode);
  ShowArmMode();
  InitEditorDialog();
}

QLayout* CFuelTankDialog::CreateFieldsLayout(ScreenShape shape) {
  auto* grid = new QGridLayout;
  grid->addItem(new QSpacerItem(FieldsMinimumWidth(shape), 0, QSizePolicy::Fixed), 9, 0, 1, 3);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(3);
  grid->addWidget(name_label_, 0, 0);
  grid->addWidget(name_, 0, 1, 1, 2);
  grid->addWidget(capacity_label_, 1, 0);
  grid->addWidget(capacity_, 1, 1);
  grid->addWidget(unit_, 1, 2);
  grid->addWidget(mode_, 2, 0);
  grid->addWidget(arm_label_, 2, 1, Qt::AlignRight);
  grid->addWidget(arm_, 2, 2);
  grid->addWidget(lateral_label_, 3, 0);
  grid->addWidget(lateral_, 3, 1);
  grid->addWidget(table_, 4, 0, 1, 3);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(2, 1);
  // Spare height goes to the table's row; the rows of single fields keep their natural height.
  grid->setRowStretch(4, 1);
  return grid;
}

void CFuelTankDialog::ShowArmMode() {
  const bool variable = mode_->currentIndex() == kVariableArm;
  arm_->setVisible(!variable);
  arm_label_->setVisible(!variable);
  table_->setVisible(variable);
}

void CFuelTankDialog::accept() {
  // An open cell editor holds text the grid doesn't have yet, so it is closed before the rows are
  // read.
  table_->EndEdit();
  FuelTankForm form;
  form.name = name_->text().toStdString();
  form.capacity = capacity_->text().toStdString();
  form.arm_mode = mode_->currentIndex();
  form.arm = arm_->text().toStdString();
  ReadGridRows(table_, form.rows);
  form.lateral = lateral_->text().toStdString();
  // Applied to a copy, so a form that fails halfway through the checks can't leave tank_ partly
  // changed.
  FuelTank edited = tank_;
  const FormCheck problem = ApplyFuelTankForm(form, rotary_, edited);
  if (problem) {
    // Leads the user to the control that failed; only the table needs a row and column as well.
    switch (static_cast<FuelTankField>(problem->field)) {
      case FuelTankField::Name:
        ReportProblem(problem->message, name_);
        break;
      case FuelTankField::Capacity:
        ReportProblem(problem->message, capacity_);
        break;
      case FuelTankField::Arm:
        ReportProblem(problem->message, arm_);
        break;
      case FuelTankField::Lateral:
        ReportProblem(problem->message, lateral_);
        break;
      case FuelTankField::Table:
        ReportProblem(problem->message, table_, problem->row, problem->column);
        break;
    }
    return;
  }
  tank_ = edited;
  CEditorDialog::accept();
}
