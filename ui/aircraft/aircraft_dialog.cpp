/*
 * Edits one aircraft record in a form and hands back a changed copy only when all entries pass the
 * checks. The constructor turns the record into texts with MakeAircraftForm and fills the fields;
 * accept() gathers the texts into the same kind of form and lets ApplyAircraftForm check and
 * convert them. The type list drives the rest through its item data: the selected id decides
 * whether the lateral arm is shown and which type the record gets. Until accept() succeeds,
 * aircraft_ keeps the record as it was passed in.
 */
#include "ui/aircraft/aircraft_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "core/aircraft/aircraft_form.h"
#include "ui/base/entry_filters.h"
#include "ui/base/field_style.h"
#include "ui/base/qt_text.h"
#include "ui/base/whole_text.h"

// opened_ident_ holds the registration the record had on opening, but only in Edit mode; in any
// other mode it is empty. accept() passes it on with the mode, so the check can tell the record's
// own registration from a new one.
CAircraftDialog::CAircraftDialog(AircraftHost& app, const Aircraft& aircraft, EditMode mode,
                                 QWidget* parent)
    : CEditorDialog(app, QStringLiteral("Aircraft"), parent),
      aircraft_(aircraft),
      mode_(mode),
      opened_ident_(mode == EditMode::Edit ? aircraft.ident : std::string()) {
  const AircraftDatabase& db = app.aircraft().aircraft_db();
  type_ = new QComboBox(this);
  type_->setObjectName(QStringLiteral("type"));
  // The id travels as the item's data, so SelectedTypeId does not depend on the order of the list
  // or on the names.
  for (const auto& [name, id] : db.TypeNames()) type_->addItem(QText(name), id);
  // findData returns -1 for a type that is not in the list; max turns that into 0, so the first
  // type is selected instead of none.
  type_->setCurrentIndex(std::max(0, type_->findData(aircraft.type_id)));

  ident_ = new QLineEdit(this);
  ident_->setObjectName(QStringLiteral("registration"));
  ident_->setMaxLength(kMaxIdentChars);
  TypeUpperCase(ident_);
  weight_ = MakeNumberField(this);
  weight_->setObjectName(QStringLiteral("emptyWeight"));
  AcceptDigitsOnly(weight_);
  arm_ = MakeNumberField(this);
  arm_->setObjectName(QStringLiteral("emptyArm"));
  lateral_ = MakeNumberField(this);
  lateral_->setObjectName(QStringLiteral("lateral"));

  const AircraftForm form = MakeAircraftForm(aircraft);
  SetWholeText(ident_, QText(form.ident));
  weight_->setText(QText(form.empty_weight));
  arm_->setText(QText(form.empty_arm));
  lateral_->setText(QText(form.lateral));
  for (QLineEdit* field : {weight_, arm_, lateral_}) AddNumericField(field);

  // The unit labels stay those of the type the dialog opened with.
  const AircraftType* type = db.FindType(aircraft.type_id);
  // A default-built type supplies the units when the record's type is not in the database, which
  // avoids a null dereference. It is a named local because units may refer to it until the labels
  // are made.
  const AircraftType none;
  const AircraftType& units = type ? *type : none;
  type_label_ = new QLabel(QStringLiteral("Type:"), this);
  ident_label_ = new QLabel(QStringLiteral("Registration:"), this);
  weight_label_ = new QLabel(QStringLiteral("Empty Weight:"), this);
  arm_label_ = new QLabel(QStringLiteral("Empty Arm:"), this);
  lateral_label_ = new QLabel(QStringLiteral("Lateral"), this);
  weight_unit_ = new QLabel(QString::fromUtf8(EmptyWeightUnit(units)), this);
  arm_unit_ = new QLabel(QString::fromUtf8(ArmUnit(units)), this);
  lateral_unit_ = new QLabel(QString::fromUtf8(ArmUnit(units)), this);

  // Connected after the list is filled and the index set, so the slot does not run before the
  // lateral widgets exist. The signal for the first selection has then passed, which is why the
  // slot is called once by hand.
  connect(type_, &QComboBox::currentIndexChanged, this, &CAircraftDialog::ShowLateralForType);
  ShowLateralForType();
  // Kept last because CreateFieldsLayout places the widgets and labels made above. A virtual call
  // from the base constructor would not reach this class's override.
  InitEditorDialog();
}

QLayout* CAircraftDialog::CreateFieldsLayout(ScreenShape shape) {
  auto* grid = new QGridLayout;
  // An item of zero height across all three columns gives the grid its minimum width. Row 9 lies
  // below the field rows 0 to 4, so it collides with none of them; the grid takes ownership of it.
  grid->addItem(new QSpacerItem(FieldsMinimumWidth(shape), 0, QSizePolicy::Fixed), 9, 0, 1, 3);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(3);
  grid->addWidget(type_label_, 0, 0);
  grid->addWidget(type_, 0, 1, 1, 2);
  grid->addWidget(ident_label_, 1, 0);
  grid->addWidget(ident_, 1, 1, 1, 2);
  grid->addWidget(weight_label_, 2, 0);
  grid->addWidget(weight_, 2, 1);
  grid->addWidget(weight_unit_, 2, 2);
  grid->addWidget(arm_label_, 3, 0);
  grid->addWidget(arm_, 3, 1);
  grid->addWidget(arm_unit_, 3, 2);
  grid->addWidget(lateral_label_, 4, 0);
  grid->addWidget(lateral_, 4, 1);
  grid->addWidget(lateral_unit_, 4, 2);
  grid->setColumnStretch(1, 1);
  return grid;
}

// With nothing selected currentData is an invalid QVariant, and the result is 0.
int32_t CAircraftDialog::SelectedTypeId() const { return type_->currentData().value<int32_t>(); }

// An id that is not in the database counts as not rotary and hides the row. Hiding does not clear
// the field: its text is still sent to the check in accept().
void CAircraftDialog::ShowLateralForType() {
  const AircraftType* type = host().aircraft().aircraft_db().FindType(SelectedTypeId());
  const bool rotary = type && type->Has(TypeFlags::Rotary);
  // The casts give the list elements one common type, without which the braced list of QLabel and
  // QLineEdit pointers would not compile.
  for (QWidget* w : {static_cast<QWidget*>(lateral_label_), static_cast<QWidget*>(lateral_),
                     static_cast<QWidget*>(lateral_unit_)}) {
    w->setVisible(rotary);
  }
}

void CAircraftDialog::accept() {
  const AircraftForm form{SelectedTypeId(), ident_->text().toStdString(),
                          weight_->text().toStdString(), arm_->text().toStdString(),
                          lateral_->text().toStdString()};
  // The check writes into a second copy, so a failure part of the way through cannot leave
  // aircraft_ half changed.
  Aircraft edited = aircraft_;
  const FormCheck problem =
      ApplyAircraftForm(form, host().aircraft().aircraft_db(), mode_, opened_ident_, edited);
  if (problem) {
    // The order must match the field numbers ApplyAircraftForm reports: 0 is the registration, 1
    // the weight, 2 the arm and 3 the lateral arm. A new field has to be added at the same
    // position on both sides, or the wrong entry is pointed out.
    QLineEdit* fields[] = {ident_, weight_, arm_, lateral_};
    ReportProblem(problem->message, fields[problem->field]);
    return;
  }
  // Stored before the base class accepts, so code that reacts to the acceptance already reads the
  // edited record from aircraft().
  aircraft_ = edited;
  CEditorDialog::accept();
}
