/*
 * Gathers the flight inputs from lists, a check box and a clock field into one HeadingTimeInputs,
 * runs CalculateHeadingTime on it and spreads the texts over five result labels. The constructor
 * builds the widgets, lays them out, loads the stored inputs and calculates once, so the dialog
 * opens with results when those inputs are valid. Each successful calculation stores its inputs
 * again. The same widgets serve two layouts, a wide grid and a narrow one beside the keypad.
 */
#include "ui/calculators/heading_time_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/commands.h"
#include "ui/base/field_style.h"
#include "ui/base/qt_text.h"
#include "ui/base/whole_text.h"
#include "ui/calculators/calc_fields.h"
#include "ui/navdata/clock_edit.h"
#include "ui/navdata/spin_button.h"

namespace {

// Indexes labels_, so the order must match kLabelTexts. "East" has no entry because the check box
// carries its own text. kLabelCount stays last to give the number of labels, 12.
enum LabelIndex {
  kTrack,
  kTas,
  kDistance,
  kVar,
  kWindDir,
  kWindSpeed,
  kDeparture,
  kGroundSpeed,
  kTrueHeading,
  kMagHeading,
  kEstimatedTime,
  kArrival,
  kLabelCount
};

// One text per LabelIndex value, in the same order. A text left out would still compile and leave
// a null pointer at the end of the table.
const char* const kLabelTexts[kLabelCount] = {
    "Track",     "TAS",           "Distance",      "Mag Var",      "Wind\nDirection", "Wind\nSpeed",
    "Departure", "Ground\nSpeed", "True\nHeading", "Mag\nHeading", "Estimated\nTime", "Arrival"};

}  // namespace

CHeadingTimeDialog::CHeadingTimeDialog(AppHost& app, int /*command*/, QWidget* parent)
    : CKeypadDialog(app, app.store(), QStringLiteral("Heading && Time"), parent) {
  labels_ = MakeScaledLabels(this, {std::begin(kLabelTexts), std::end(kLabelTexts)}, 0.75);
  const HeadingTimeChoices choices = MakeHeadingTimeChoices();
  track_ = MakeList("track", choices.track);
  tas_ = MakeList("tas", choices.tas);
  distance_ = MakeList("distance", choices.distance);
  variation_ = MakeList("variation", choices.variation);
  east_ = new QCheckBox(QStringLiteral("East"), this);
  east_->setObjectName(QStringLiteral("east"));
  wind_dir_ = MakeList("wind_direction", choices.wind_direction);
  wind_speed_ = MakeList("wind_speed", choices.wind_speed);
  departure_ = new ClockEdit(this);
  spin_ = new CSpinButton(departure_, this);
  departure_->setObjectName(QStringLiteral("departure"));
  AddNumericField(departure_);
  ground_speed_ = MakeResultLabel(this);
  true_heading_ = MakeResultLabel(this);
  mag_heading_ = MakeResultLabel(this);
  estimated_time_ = MakeResultLabel(this);
  arrival_ = MakeResultLabel(this);
  ground_speed_->setObjectName(QStringLiteral("ground_speed"));
  true_heading_->setObjectName(QStringLiteral("true_heading"));
  mag_heading_->setObjectName(QStringLiteral("mag_heading"));
  estimated_time_->setObjectName(QStringLiteral("estimated_time"));
  arrival_->setObjectName(QStringLiteral("arrival"));
  calculate_ = new QPushButton(QStringLiteral("Calculate"), this);
  calculate_->setObjectName(QStringLiteral("calculate"));
  distance_track_ = new QPushButton(QStringLiteral("Distance && Track"), this);
  distance_track_->setObjectName(QStringLiteral("distance_track"));
  connect(calculate_, &QPushButton::clicked, this, &CHeadingTimeDialog::Calculate);
  // The flag is set before accept(), since the opener asks hand_over_command() once the dialog has
  // closed. Closing it in another way leaves the flag false and the command 0.
  connect(distance_track_, &QPushButton::clicked, this, [this] {
    hand_over_ = true;
    accept();
  });

  InitDialog();
  // The stored inputs must be in the widgets before Calculate, which reads them back from there.
  // opening_ is still true during this first run, which holds back the note but not the message of
  // a failed calculation.
  ApplyInputs(LoadHeadingTimeInputs(app.store()));
  Calculate();
  opening_ = false;
}

QComboBox* CHeadingTimeDialog::MakeList(const char* name, const std::vector<std::string>& items) {
  return MakeKeypadNumberList(*this, name, items, kHeadingTimeTextLimit);
}

// Starts from the dialog's own font each time, so laying out again does not shrink the fields
// further: with a 12 point dialog font, 0.75 gives 9 points on every call.
void CHeadingTimeDialog::ApplyFieldFont(double scale) {
  QFont fields = font();
  fields.setPointSizeF(fields.pointSizeF() * scale);
  const QFontMetrics fm(fields);
  for (QLabel* result : {ground_speed_, true_heading_, mag_heading_, estimated_time_, arrival_}) {
    result->setFont(fields);
    // Minimum widths are measured in the scaled font, so they have to be set after it is built.
    // Results get room for eight characters such as "00:00:00", the lists for three digits plus 24
    // pixels for the frame and arrow.
    result->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("00:00:00")) + 6);
  }
  for (QComboBox* list : {track_, tas_, distance_, variation_, wind_dir_, wind_speed_}) {
    list->setFont(fields);
    list->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("000")) + 24);
  }
  for (QWidget* w :
       std::initializer_list<QWidget*>{departure_, calculate_, distance_track_, east_}) {
    w->setFont(fields);
  }
}

QLayout* CHeadingTimeDialog::CreateFieldsLayout(ScreenShape shape) {
  // Beside the keypad the fields have the least room.
  ApplyFieldFont(shape == ScreenShape::Landscape ? 0.75 : 0.85);
  if (shape == ScreenShape::Landscape) return CreateNarrowLayout();
  // Two label and field pairs a row: the inputs, the results with Mag Var beside Mag Heading,
  // then the buttons with "East" under Mag Var.
  auto* outer = new QVBoxLayout;
  // The grid, the button row and a final stretch are stacked in this layout; the stretch takes the
  // spare height, so the rows stay together at the top.
  outer->setSpacing(2);
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(3);
  grid->setVerticalSpacing(1);
  auto* departure = new QHBoxLayout;
  departure->setSpacing(1);
  departure->addWidget(departure_, 1);
  departure->addWidget(spin_);
  // Puts a label at `column` and its entry one column to the right. Either `field` or `layout` is
  // given and the other is null; only the departure passes a layout, because its clock field and
  // spin button share one cell. Columns 0 and 2 therefore hold labels, and 1 and 3 hold the
  // entries that stretch.
  auto pair = [&](int label, QWidget* field, QLayout* layout, int row, int column) {
    grid->addWidget(labels_[label], row, column);
    if (field)
      grid->addWidget(field, row, column + 1);
    else
      grid->addLayout(layout, row, column + 1);
  };
  pair(kTrack, track_, nullptr, 0, 0);
  pair(kTas, tas_, nullptr, 0, 2);
  pair(kDistance, distance_, nullptr, 1, 0);
  pair(kWindDir, wind_dir_, nullptr, 1, 2);
  pair(kWindSpeed, wind_speed_, nullptr, 2, 0);
  pair(kDeparture, nullptr, departure, 2, 2);
  pair(kGroundSpeed, ground_speed_, nullptr, 3, 0);
  pair(kTrueHeading, true_heading_, nullptr, 3, 2);
  pair(kEstimatedTime, estimated_time_, nullptr, 4, 0);
  pair(kMagHeading, mag_heading_, nullptr, 4, 2);
  pair(kArrival, arrival_, nullptr, 5, 0);
  pair(kVar, variation_, nullptr, 5, 2);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  outer->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(3);
  buttons->addWidget(calculate_);
  buttons->addWidget(distance_track_);
  buttons->addStretch(1);
  buttons->addWidget(east_);
  outer->addLayout(buttons);
  outer->addStretch(1);
  return outer;
}

QLayout* CHeadingTimeDialog::CreateNarrowLayout() {
  // Beside the keypad: four columns, each label above its field.
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(3);
  grid->setVerticalSpacing(0);
  auto* departure = new QHBoxLayout;
  departure->setSpacing(1);
  departure->addWidget(departure_, 1);
  departure->addWidget(spin_);
  // Each pair takes two grid rows, the label in the even one and its entry in the odd one below:
  // pair 1 uses rows 2 and 3. As in the wide layout, a null `field` means that `layout` fills the
  // cell.
  auto place = [&](int label, QWidget* field, QLayout* layout, int pair, int column) {
    grid->addWidget(labels_[label], pair * 2, column, Qt::AlignBottom);
    if (field)
      grid->addWidget(field, pair * 2 + 1, column);
    else
      grid->addLayout(layout, pair * 2 + 1, column);
  };
  place(kTrack, track_, nullptr, 0, 0);
  place(kTas, tas_, nullptr, 0, 1);
  place(kDistance, distance_, nullptr, 0, 2);
  place(kWindDir, wind_dir_, nullptr, 0, 3);
  place(kWindSpeed, wind_speed_, nullptr, 1, 0);
  place(kVar, variation_, nullptr, 1, 1);
  // Row 3 is the entry row of pair 1, so the check box stands level with the Mag Var list to its
  // left. The label cell above it stays empty.
  grid->addWidget(east_, 3, 2);
  place(kDeparture, nullptr, departure, 1, 3);
  place(kGroundSpeed, ground_speed_, nullptr, 2, 0);
  place(kTrueHeading, true_heading_, nullptr, 2, 1);
  place(kMagHeading, mag_heading_, nullptr, 2, 2);
  place(kEstimatedTime, estimated_time_, nullptr, 2, 3);
  place(kArrival, arrival_, nullptr, 3, 0);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(3);
  buttons->addWidget(calculate_);
  buttons->addWidget(distance_track_);
  // Pair 3 ends in row 7, so row 8 is the first free one. The buttons span all four columns, and
  // the empty row 9 takes the spare height.
  grid->addLayout(buttons, 8, 0, 1, 4);
  for (int c = 0; c < 4; ++c) grid->setColumnStretch(c, 1);
  grid->setRowStretch(9, 1);
  return grid;
}

void CHeadingTimeDialog::SetDeparture(int hours, int minutes) {
  departure_->SetTime(hours, minutes);
}

// Copies the texts as they stand, without checking them; CalculateHeadingTime decides whether they
// are usable. The clock is read once, so hours and minutes belong to the same reading.
HeadingTimeInputs CHeadingTimeDialog::CurrentInputs() const {
  HeadingTimeInputs in;
  in.track = track_->currentText().toStdString();
  in.tas = tas_->currentText().toStdString();
  in.distance = distance_->currentText().toStdString();
  in.variation = variation_->currentText().toStdString();
  in.east = east_->isChecked();
  in.wind_direction = wind_dir_->currentText().toStdString();
  in.wind_speed = wind_speed_->currentText().toStdString();
  const auto time = departure_->GetTime();
  in.departure_hours = time.hours;
  in.departure_minutes = time.minutes;
  return in;
}

void CHeadingTimeDialog::ApplyInputs(const HeadingTimeInputs& in) {
  // A distance handed over from Distance && Track can be longer than the typing limit.
  SetWholeEditText(track_, QText(in.track));
  SetWholeEditText(tas_, QText(in.tas));
  SetWholeEditText(distance_, QText(in.distance));
  SetWholeEditText(variation_, QText(in.variation));
  east_->setChecked(in.east);
  SetWholeEditText(wind_dir_, QText(in.wind_direction));
  SetWholeEditText(wind_speed_, QText(in.wind_speed));
  SetDeparture(in.departure_hours, in.departure_minutes);
}

void CHeadingTimeDialog::Calculate() {
  // Everything is read from the widgets at this point, so a change to a field has no effect on the
  // results until the next Calculate.
  const HeadingTimeResult r = CalculateHeadingTime(CurrentInputs());
  // "0" in Track or Wind Direction shows as "360", also when a later field stops it.
  SetWholeEditText(track_, QText(r.inputs.track));
  SetWholeEditText(wind_dir_, QText(r.inputs.wind_direction));
  // On failure the earlier results stay on screen and nothing is stored, so the settings keep the
  // inputs of the last successful calculation.
  if (!r.ok) {
    ShowMessage(QText(r.message));
    return;
  }
  ground_speed_->setText(QText(r.texts.ground_speed));
  true_heading_->setText(QText(r.texts.true_heading));
  mag_heading_->setText(QText(r.texts.mag_heading));
  estimated_time_->setText(QText(r.texts.estimated_time));
  arrival_->setText(QText(r.texts.arrival));
  // Stores the inputs as the calculation returned them rather than as typed, so a track entered as
  // "0" is kept as "360".
  SaveHeadingTimeSettings(app().store(), r.inputs);
  if (!r.note.empty() && !opening_) ShowMessage(QText(r.note));
}
