/*
 * Asks for an aircraft weight, an arm distance, a weight to move and a distance to move, and fills
 * in one of the last two from the others. The constructor builds the labels, hints, fields and
 * buttons, and CreateFieldsLayout only arranges those existing widgets, so it must not run before
 * they are created. Calculate passes the four field values to ComputeWeightShift, which does the
 * arithmetic and decides which field receives the answer, and then shows the result or message.
 */
#include "ui/aircraft/weight_shift_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/aircraft/weight_shift.h"
#include "ui/base/field_style.h"

namespace {

// Same order as kHints and the fields array in CreateFieldsLayout: one index selects the label,
// hint and field of a row, so reorder all three together.
const char* const kLabels[4] = {
    "Aircraft weight:", "Arm distance:", "Weight to move:", "Distance to move:"};
const char* const kHints[4] = {kAircraftWeightHint, kArmDistanceHint, kWeightToMoveHint,
                               kDistanceToMoveHint};

// A hint in a smaller, dimmer type than the labels.
QLabel* MakeHint(QWidget* parent, const char* text, int index) {
  auto* hint = new QLabel(QString::fromUtf8(text), parent);
  hint->setObjectName(QStringLiteral("hint%1").arg(index));
  QFont font = hint->font();
  font.setPointSizeF(font.pointSizeF() * 0.85);
  hint->setFont(font);
  // A palette role rather than a fixed colour, so the hint follows the palette in use.
  hint->setForegroundRole(QPalette::PlaceholderText);
  hint->setWordWrap(true);
  return hint;
}

QPushButton* MakeClearButton(QWidget* parent, const char* name) {
  auto* button = new QPushButton(QStringLiteral("CE"), parent);
  button->setObjectName(QString::fromUtf8(name));
  // Clicking the button leaves the keyboard focus in the field being edited.
  button->setFocusPolicy(Qt::NoFocus);
  button->setFixedWidth(34);
  return button;
}

}  // namespace

CWeightShiftDialog::CWeightShiftDialog(AppHost& app, int /*command*/, QWidget* parent)
    : CKeypadDialog(app, app.store(), QStringLiteral("Weight Shift"), parent) {
  for (int i = 0; i < 4; ++i) {
    labels_[i] = new QLabel(QString::fromUtf8(kLabels[i]), this);
    hints_[i] = MakeHint(this, kHints[i], i);
  }
  aircraft_weight_ = AddField("aircraftWeight");
  arm_distance_ = AddField("armDistance");
  weight_to_move_ = AddField("weightToMove");
  distance_to_move_ = AddField("distanceToMove");
  clear_weight_ = MakeClearButton(this, "clearWeight");
  clear_distance_ = MakeClearButton(this, "clearDistance");
  calculate_ = new QPushButton(QStringLiteral("Calculate"), this);
  calculate_->setObjectName(QStringLiteral("calculate"));
  connect(clear_weight_, &QPushButton::clicked, weight_to_move_, &QLineEdit::clear);
  connect(clear_distance_, &QPushButton::clicked, distance_to_move_, &QLineEdit::clear);
  connect(calculate_, &QPushButton::clicked, this, &CWeightShiftDialog::Calculate);
  // Comes after the widgets are created and connected, since the layout code uses every one of
  // them.
  InitDialog();
}

QLineEdit* CWeightShiftDialog::AddField(const char* name) {
  QLineEdit* field = MakeNumberField(this);
  field->setObjectName(QString::fromUtf8(name));
  AddNumericField(field);
  return field;
}

QLayout* CWeightShiftDialog::CreateFieldsLayout(ScreenShape) {
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(0);
  QLineEdit* fields[4] = {aircraft_weight_, arm_distance_, weight_to_move_, distance_to_move_};
  // Field i takes grid row 2i, with its hint on row 2i + 1 across all three columns. Weight to
  // move (i = 2) is thus on row 4 and distance to move (i = 3) on row 6, the rows used for the
  // clear buttons below.
  for (int i = 0; i < 4; ++i) {
    grid->addWidget(labels_[i], 2 * i, 0);
    grid->addWidget(fields[i], 2 * i, 1);
    grid->addWidget(hints_[i], 2 * i + 1, 0, 1, 3);
  }
  grid->addWidget(clear_weight_, 4, 2);
  grid->addWidget(clear_distance_, 6, 2);
  grid->setColumnStretch(1, 1);
  // Matches the fixed width of the clear buttons.
  grid->setColumnMinimumWidth(2, 34);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(calculate_);

  auto* outer = new QVBoxLayout;
  outer->setSpacing(4);
  outer->addLayout(grid);
  outer->addLayout(buttons);
  return outer;
}

void CWeightShiftDialog::Calculate() {
  const WeightShiftResult r =
      ComputeWeightShift(GetFieldNumber(aircraft_weight_), GetFieldNumber(arm_distance_),
                         GetFieldNumber(weight_to_move_), GetFieldNumber(distance_to_move_));
  // On failure no field is changed; the focus moves only when the result names the aircraft weight
  // or the arm distance.
  if (!r.ok) {
    ShowMessage(QString::fromStdString(r.message));
    if (r.focus == WeightShiftField::AircraftWeight) aircraft_weight_->setFocus();
    if (r.focus == WeightShiftField::ArmDistance) arm_distance_->setFocus();
    return;
  }
  // Any field other than WeightToMove sends the value to the distance field.
  SetFieldNumber(r.field == WeightShiftField::WeightToMove ? weight_to_move_ : distance_to_move_,
                 r.value);
  // A warning accompanies a successful result, so the value is already in its field when the
  // message appears.
  if (!r.warning.empty()) ShowMessage(QString::fromStdString(r.warning), MessageStyle::Exclamation);
}
