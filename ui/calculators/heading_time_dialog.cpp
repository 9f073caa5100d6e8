#include "ui/calculators/heading_time_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app/commands.h"
#include "ui/app/field_style.h"
#include "ui/app/main_frame.h"
#include "ui/app/nimbrel_app.h"

#if __has_include("ui/navdata/clock_edit.h")
#include "ui/navdata/clock_edit.h"
#include "ui/navdata/spin_button.h"
#define NIMBREL_HAS_CLOCK_EDIT 1
#endif

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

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

const char* const kLabelTexts[kLabelCount] = {
    "Track",     "TAS",           "Distance",      "Mag Var",      "Wind\nDirection", "Wind\nSpeed",
    "Departure", "Ground\nSpeed", "True\nHeading", "Mag\nHeading", "Estimated\nTime", "Arrival"};

}  // namespace

CHeadingTimeDialog::CHeadingTimeDialog(CNimbrelApp& app, int /*command*/, QWidget* parent)
    : CKeypadDialog(app, QStringLiteral("Heading && Time"), parent) {
  for (const char* text : kLabelTexts)
    labels_.push_back(new QLabel(QString::fromLatin1(text), this));
  const HeadingTimeChoices choices = MakeHeadingTimeChoices();
  track_ = MakeList("track", choices.track);
  tas_ = MakeList("tas", choices.tas);
  distance_ = MakeList("distance", choices.distance);
  variation_ = MakeList("variation", choices.variation);
  east_ = new QCheckBox(QStringLiteral("East"), this);
  east_->setObjectName(QStringLiteral("east"));
  wind_dir_ = MakeList("wind_direction", choices.wind_direction);
  wind_speed_ = MakeList("wind_speed", choices.wind_speed);
#ifdef NIMBREL_HAS_CLOCK_EDIT
  departure_ = new ClockEdit(this);
  spin_ = new CSpinButton(departure_, this);
#else
  departure_ = new QLineEdit(QStringLiteral("00:00"), this);
  departure_->setInputMask(QStringLiteral("99:99"));
  spin_ = new QWidget(this);
#endif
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
  connect(distance_track_, &QPushButton::clicked, this, [this] {
    hand_over_ = true;
    accept();
  });

  InitDialog();
  ApplyInputs(LoadHeadingTimeInputs(app.store()));
  Calculate();
}

QComboBox* CHeadingTimeDialog::MakeList(const char* name, const std::vector<std::string>& items) {
  auto* list = new QComboBox(this);
  list->setObjectName(QString::fromLatin1(name));
  list->setEditable(true);
  list->setInsertPolicy(QComboBox::NoInsert);
  for (const std::string& item : items) list->addItem(Q(item));
  list->lineEdit()->setMaxLength(kHeadingTimeTextLimit);
  list->lineEdit()->setAlignment(Qt::AlignRight);
  list->setMinimumContentsLength(3);
  list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  AddNumericField(list->lineEdit());
  return list;
}

QLayout* CHeadingTimeDialog::CreateFieldsLayout(ScreenShape shape) {
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(3);
  grid->setVerticalSpacing(1);
  auto* departure = new QHBoxLayout;
  departure->setSpacing(1);
  departure->addWidget(departure_, 1);
  departure->addWidget(spin_);
  auto* variation = new QHBoxLayout;
  variation->setSpacing(2);
  variation->addWidget(variation_, 1);
  variation->addWidget(east_);
  QWidget* inputs[] = {track_, tas_, distance_, nullptr, wind_dir_, wind_speed_, nullptr};
  QLayout* input_layouts[] = {nullptr, nullptr, nullptr, variation, nullptr, nullptr, departure};
  QLabel* results[] = {ground_speed_, true_heading_, mag_heading_, estimated_time_, arrival_};
  auto place_input = [&](int i, int row, int column) {
    grid->addWidget(labels_[i], row, column);
    if (inputs[i])
      grid->addWidget(inputs[i], row, column + 1);
    else
      grid->addLayout(input_layouts[i], row, column + 1);
  };
  auto place_result = [&](int i, int row, int column) {
    grid->addWidget(labels_[kGroundSpeed + i], row, column);
    grid->addWidget(results[i], row, column + 1);
  };
  // Inputs on the left, results on the right; Mag Var and Departure take a whole row.
  place_input(kTrack, 0, 0);
  place_input(kTas, 0, 2);
  place_input(kDistance, 1, 0);
  place_input(kWindDir, 1, 2);
  place_input(kWindSpeed, 2, 0);
  place_input(kVar, 2, 2);
  place_input(kDeparture, 3, 0);
  grid->addWidget(calculate_, 3, 2, 1, 2);
  place_result(0, 4, 0);
  place_result(1, 4, 2);
  place_result(2, 5, 2);
  place_result(3, 5, 0);
  place_result(4, 6, 0);
  grid->addWidget(distance_track_, 6, 2, 1, 2);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  (void)shape;
  return grid;
}

void CHeadingTimeDialog::SetDeparture(int hours, int minutes) {
#ifdef NIMBREL_HAS_CLOCK_EDIT
  static_cast<ClockEdit*>(departure_)->SetTime(hours, minutes);
#else
  departure_->setText(QString::asprintf("%02d:%02d", hours, minutes));
#endif
}

HeadingTimeInputs CHeadingTimeDialog::CurrentInputs() const {
  HeadingTimeInputs in;
  in.track = track_->currentText().toStdString();
  in.tas = tas_->currentText().toStdString();
  in.distance = distance_->currentText().toStdString();
  in.variation = variation_->currentText().toStdString();
  in.east = east_->isChecked();
  in.wind_direction = wind_dir_->currentText().toStdString();
  in.wind_speed = wind_speed_->currentText().toStdString();
#ifdef NIMBREL_HAS_CLOCK_EDIT
  const auto time = static_cast<const ClockEdit*>(departure_)->GetTime();
  in.departure_hours = time.hours;
  in.departure_minutes = time.minutes;
#else
  const QStringList parts = departure_->text().split(QLatin1Char(':'));
  in.departure_hours = parts.value(0).toInt();
  in.departure_minutes = parts.value(1).toInt();
#endif
  return in;
}

void CHeadingTimeDialog::ApplyInputs(const HeadingTimeInputs& in) {
  track_->setEditText(Q(in.track));
  tas_->setEditText(Q(in.tas));
  distance_->setEditText(Q(in.distance));
  variation_->setEditText(Q(in.variation));
  east_->setChecked(in.east);
  wind_dir_->setEditText(Q(in.wind_direction));
  wind_speed_->setEditText(Q(in.wind_speed));
  SetDeparture(in.departure_hours, in.departure_minutes);
}

void CHeadingTimeDialog::Calculate() {
  const HeadingTimeResult r = CalculateHeadingTime(CurrentInputs());
  // "0" in Track or Wind Direction shows as "360", also when a later field stops it.
  track_->setEditText(Q(r.inputs.track));
  wind_dir_->setEditText(Q(r.inputs.wind_direction));
  if (!r.ok) {
    ShowMessage(Q(r.message));
    return;
  }
  ground_speed_->setText(Q(r.texts.ground_speed));
  true_heading_->setText(Q(r.texts.true_heading));
  mag_heading_->setText(Q(r.texts.mag_heading));
  estimated_time_->setText(Q(r.texts.estimated_time));
  arrival_->setText(Q(r.texts.arrival));
  SaveHeadingTimeSettings(app().store(), r.inputs);
  if (!r.note.empty()) ShowMessage(Q(r.note));
}

void CHeadingTimeDialog::RunHandOver() {
  if (!hand_over_) return;
  hand_over_ = false;
  if (CMainFrame* frame = app().frame()) frame->RunCommand(ID_CALC_DISTANCE_TRACK);
}
