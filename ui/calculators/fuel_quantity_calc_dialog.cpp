/*
 * Converts a fuel quantity between units for a fuel type. The constructor fills the lists from the
 * stored selections before it connects their signals, then calculates once. After that the button
 * or a change in any list runs Calculate, which shows the result and stores the selections. The
 * result units on offer depend on the chosen units, so a change of units rebuilds that list first,
 * with filling_ holding back the calculations its own changes would start.
 */
#include "ui/calculators/fuel_quantity_calc_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/base/entry_filters.h"
#include "ui/base/field_style.h"
#include "ui/base/qt_text.h"

namespace {

// A text that is not among the items, such as a stored selection no longer offered, selects the
// first item.
void SelectText(QComboBox* list, const std::string& text) {
  const int index = list->findText(QText(text));
  list->setCurrentIndex(index < 0 ? 0 : index);
}

}  // namespace

CFuelQuantityCalcDialog::CFuelQuantityCalcDialog(AppHost& app, int, QWidget* parent)
    : CKeypadDialog(app, app.store(), QStringLiteral("Fuel Quantity"), parent) {
  quantity_label_ = new QLabel(QStringLiteral("Fuel quantity"), this);
  quantity_ = MakeNumberField(this, 9);
  quantity_->setObjectName(QStringLiteral("quantity"));
  AcceptNumberCharsOnly(quantity_);
  AddNumericField(quantity_);
  units_ = MakeList("units");
  fuel_type_label_ = new QLabel(QStringLiteral("Fuel type"), this);
  fuel_type_ = MakeList("fuel_type");
  result_units_ = MakeList("result_units");
  calculate_ = new QPushButton(QStringLiteral("Calculate"), this);
  calculate_->setObjectName(QStringLiteral("calculate"));
  calculate_->setAutoDefault(false);
  FitButtonToText(calculate_);
  result_ = MakeResultLabel(this);
  result_->setObjectName(QStringLiteral("result"));
  note_ = new QLabel(QStringLiteral("Weights at 15\u00B0C."), this);
  QFont small = font();
  small.setPointSizeF(small.pointSizeF() * 0.8);
  note_->setFont(small);

  const FuelQuantityInputs start = LoadFuelQuantitySelections(app.store());
  filling_ = true;
  for (const std::string& item : FuelUnitItems()) units_->addItem(QText(item));
  SelectText(units_, start.units);
  // FillResultList reads the units list's current text, so the stored units must be selected
  // before this.
  FillResultList(start.result_units);
  for (const std::string& item : FuelTypeItems()) fuel_type_->addItem(QText(item));
  SelectText(fuel_type_, start.fuel_type);
  filling_ = false;

  connect(calculate_, &QPushButton::clicked, this, &CFuelQuantityCalcDialog::Calculate);
  connect(units_, &QComboBox::currentIndexChanged, this, [this] {
    if (filling_) return;
    // The rebuild comes before the calculation, so that Calculate reads a result unit offered for
    // the new units and not one left from the old.
    FillResultList("");
    Calculate();
  });
  for (QComboBox* list : {fuel_type_, result_units_}) {
    connect(list, &QComboBox::currentIndexChanged, this, [this] {
      if (!filling_) Calculate();
    });
  }
  InitDialog();
  Calculate();
}

QComboBox* CFuelQuantityCalcDialog::MakeList(const char* name) {
  auto* list = new QComboBox(this);
  list->setObjectName(QString::fromLatin1(name));
  list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  return list;
}

void CFuelQuantityCalcDialog::FillResultList(const std::string& selection) {
  // The earlier value is put back at the end instead of a plain false: the constructor calls this
  // while filling_ is already true, and it must still be true when control returns there.
  const bool was_filling = filling_;
  filling_ = true;
  // Clearing the list and adding its first item both change the current index. Without the flag
  // each change would run Calculate on a half-built list.
  result_units_->clear();
  for (const std::string& item : FuelResultItems(units_->currentText().toStdString())) {
    result_units_->addItem(QText(item));
  }
  SelectText(result_units_, selection);
  filling_ = was_filling;
}

QLayout* CFuelQuantityCalcDialog::CreateFieldsLayout(ScreenShape) {
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(3);
  grid->addWidget(quantity_label_, 0, 0, 1, 2);
  grid->addWidget(quantity_, 1, 0);
  grid->addWidget(units_, 1, 1);
  grid->addWidget(fuel_type_label_, 2, 0);
  grid->addWidget(fuel_type_, 2, 1);
  grid->addWidget(calculate_, 3, 1, Qt::AlignLeft);
  grid->addWidget(result_, 4, 0);
  grid->addWidget(result_units_, 4, 1);
  grid->addWidget(note_, 5, 0, 1, 2);
  grid->setColumnStretch(0, 1);
  auto* outer = new QVBoxLayout;
  outer->addLayout(grid);
  outer->addStretch(1);
  return outer;
}

FuelQuantityInputs CFuelQuantityCalcDialog::CurrentInputs() const {
  return {quantity_->text().toStdString(), units_->currentText().toStdString(),
          fuel_type_->currentText().toStdString(), result_units_->currentText().toStdString()};
}

void CFuelQuantityCalcDialog::Calculate() {
  const FuelQuantityInputs in = CurrentInputs();
  const FuelQuantityResult r = CalculateFuelQuantity(in);
  // A refused input replaces the result with dashes, so no old number stands beside the new
  // selections, and it returns before anything is stored.
  if (!r.message.empty()) {
    result_->setText(QStringLiteral("---"));
    ShowMessage(QText(r.message));
    return;
  }
  result_->setText(QText(r.result));
  // Stores the same inputs that were just calculated, so only selections that gave a result are
  // kept for the next start.
  SaveFuelQuantitySelections(app().store(), in);
}
