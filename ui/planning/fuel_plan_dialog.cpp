/*
 * Edits the fuel policy of one aircraft type. The constructor turns the policy into a form of
 * texts plus a burn order and fills the fields from it; accept() collects the same form from the
 * fields and has ReadFuelPolicyForm check it and turn it back into a policy. policy_ changes only
 * when that succeeds, so after a refusal or Cancel policy() still returns what was passed in.
 */
#include "ui/planning/fuel_plan_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "core/planning/fuel_plan.h"
#include "ui/base/entry_filters.h"
#include "ui/base/field_style.h"
#include "ui/base/qt_text.h"
#include "ui/base/whole_text.h"

CFuelPlanDialog::CFuelPlanDialog(PlanningHost& app, const AircraftType& type,
                                 const TypeFuelPolicy& policy, QWidget* parent)
    : CKeypadDialog(app, app.store(), QStringLiteral("Fuel Plan"), parent), policy_(policy) {
  // Only the taxi fuel is an amount in the type's own unit; reserve is in minutes and contingency
  // in percent.
  const QString unit = QText(FuelUnitAbbreviation(type));
  type_label_ = new QLabel(QStringLiteral("Type: ") + QText(type.name), this);
  taxi_label_ = new QLabel(QStringLiteral("Taxi:"), this);
  taxi_ = MakeNumberField(this);
  taxi_->setObjectName(QStringLiteral("taxi"));
  // Shown only while the field is empty; it is not part of the text that accept() reads.
  taxi_->setPlaceholderText(QStringLiteral("start-up"));
  taxi_unit_ = new QLabel(unit, this);
  reserve_label_ = new QLabel(QStringLiteral("Reserve:"), this);
  reserve_ = MakeNumberField(this, 3);
  reserve_->setObjectName(QStringLiteral("reserve"));
  reserve_unit_ = new QLabel(QStringLiteral("min"), this);
  contingency_label_ = new QLabel(QStringLiteral("Contingency:"), this);
  contingency_ = MakeNumberField(this, 3);
  contingency_->setObjectName(QStringLiteral("contingency"));
  contingency_unit_ = new QLabel(QStringLiteral("%"), this);
  alternate_label_ = new QLabel(QStringLiteral("Alternate:"), this);
  alternate_ = new QLineEdit(this);
  alternate_->setObjectName(QStringLiteral("alternate"));
  alternate_->setMaxLength(static_cast<int>(kMaxAlternateChars));
  order_label_ = new QLabel(QStringLiteral("Tanks burn:"), this);
  order_ = new QComboBox(this);
  order_->setObjectName(QStringLiteral("burnOrder"));
  // Each entry carries its BurnOrder value as data. Filling and reading go through that data, so
  // the rows can be reordered without changing what is stored.
  order_->addItem(QText(BurnOrderName(BurnOrder::Proportional)),
                  static_cast<int>(BurnOrder::Proportional));
  order_->addItem(QText(BurnOrderName(BurnOrder::Sequence)), static_cast<int>(BurnOrder::Sequence));
  // The alternate is left out, since it takes letters; its length limit is set above.
  for (QLineEdit* f : {taxi_, reserve_, contingency_}) {
    AcceptNumberCharsOnly(f);
    AddNumericField(f);
  }

  const FuelPolicyForm form = MakeFuelPolicyForm(policy);
  SetWholeText(taxi_, QText(form.taxi));
  SetWholeText(reserve_, QText(form.reserve));
  SetWholeText(contingency_, QText(form.contingency));
  SetWholeText(alternate_, QText(form.alternate));
  order_->setCurrentIndex(order_->findData(static_cast<int>(form.burn_order)));
  SetButtons(kOk | kCancel);
  InitDialog();
}

QLayout* CFuelPlanDialog::CreateFieldsLayout(ScreenShape) {
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(3);
  grid->addWidget(type_label_, 0, 0, 1, 3);
  grid->addWidget(taxi_label_, 1, 0);
  grid->addWidget(taxi_, 1, 1);
  grid->addWidget(taxi_unit_, 1, 2);
  grid->addWidget(reserve_label_, 2, 0);
  grid->addWidget(reserve_, 2, 1);
  grid->addWidget(reserve_unit_, 2, 2);
  grid->addWidget(contingency_label_, 3, 0);
  grid->addWidget(contingency_, 3, 1);
  grid->addWidget(contingency_unit_, 3, 2);
  grid->addWidget(alternate_label_, 4, 0);
  grid->addWidget(alternate_, 4, 1, 1, 2);
  // The burn order has its label on a row of its own, so the combo box below can use the full
  // width.
  grid->addWidget(order_label_, 5, 0, 1, 3);
  grid->addWidget(order_, 6, 0, 1, 3);
  grid->setColumnStretch(1, 1);
  // The empty row 7 takes up the spare height and keeps the fields together at the top.
  grid->setRowStretch(7, 1);
  return grid;
}

void CFuelPlanDialog::accept() {
  FuelPolicyForm form;
  form.taxi = taxi_->text().toStdString();
  form.reserve = reserve_->text().toStdString();
  form.contingency = contingency_->text().toStdString();
  form.alternate = alternate_->text().toStdString();
  form.burn_order = static_cast<BurnOrder>(order_->currentData().toInt());
  // The form filled above names no aircraft type, so the type id comes from the policy being
  // edited.
  const FuelPolicyFormRead read = ReadFuelPolicyForm(policy_.type_id, form);
  if (!read.status) {
    ShowMessage(QText(read.status.message), MessageStyle::Error);
    // Returning without calling the base accept() keeps the dialog open with the entries as typed.
    return;
  }
  policy_ = read.policy;
  CKeypadDialog::accept();
}
