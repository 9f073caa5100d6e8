/*
 * Reads the wind, the inbound course, TAS, the inbound time and a correction choice, and shows the
 * headings, outbound time and distance that CalculateHoldTimes returns as ready texts. Labels and
 * entry widgets are two parallel sequences in LabelIndex order, and CreateFieldsLayout places them
 * by arithmetic on that index. Nothing is calculated on opening; the results come with the first
 * press of "Calculate".
 */
#include "ui/calculators/hold_times_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/calculators/hold_times.h"
#include "ui/base/entry_filters.h"
#include "ui/base/field_style.h"
#include "ui/base/qt_text.h"
#include "ui/base/whole_text.h"
#include "ui/calculators/calc_fields.h"

namespace {

// The order fixes three things at once: the texts in kLabelTexts, the `inputs` table in
// CreateFieldsLayout and the place of each pair in the grid. A new entry has to go into both
// tables at the same position.
enum LabelIndex {
  kWindDir,
  kWindSpeed,
  kCourse,
  kTas,
  kTime,
  kCorrection,
  kInboundHeading,
  kOutboundHeading,
  kOutboundTime,
  kDistance,
  kLabelCount
};

const char* const kLabelTexts[kLabelCount] = {"Wind\nDirection",  "Wind\nSpeed",
                                              "Inbound\nCourse",  "TAS",
                                              "Inbound\nTime",    "Outbound\nCorrection",
                                              "Inbound\nHeading", "Outbound\nHeading",
                                              "Outbound\nTime",   "Distance"};

}  // namespace

CHoldTimesDialog::CHoldTimesDialog(AppHost& app, int /*command*/, QWidget* parent)
    : CKeypadDialog(app, app.store(), QStringLiteral("Hold"), parent) {
  labels_ = MakeScaledLabels(this, {std::begin(kLabelTexts), std::end(kLabelTexts)}, 0.75);
  const HoldTimesChoices choices = MakeHoldTimesChoices();
  wind_dir_ = MakeList("wind_direction", choices.wind_direction, kHoldNumberLimit);
  wind_speed_ = MakeList("wind_speed", choices.wind_speed, kHoldNumberLimit);
  course_ = MakeList("inbound_course", choices.inbound_course, kHoldNumberLimit);
  tas_ = MakeList("tas", choices.tas, kHoldNumberLimit);
  time_ = MakeList("inbound_time", choices.inbound_time, kHoldTimeLimit);
  // The inbound time starts with its first item selected, unlike the four number lists, which are
  // cleared below.
  time_->setCurrentIndex(0);
  correction_ = new QComboBox(this);
  correction_->setObjectName(QStringLiteral("outbound_correction"));
  for (const std::string& item : choices.correction) correction_->addItem(QText(item));
  correction_->setCurrentIndex(0);
  // The wind and course lists start empty; their items are offered in the drop-down.
  for (QComboBox* list : {wind_dir_, wind_speed_, course_, tas_}) list->setEditText(QString());
  inbound_heading_ = MakeResultLabel(this);
  outbound_heading_ = MakeResultLabel(this);
  outbound_time_ = MakeResultLabel(this);
  distance_ = MakeResultLabel(this);
  inbound_heading_->setObjectName(QStringLiteral("inbound_heading"));
  outbound_heading_->setObjectName(QStringLiteral("outbound_heading"));
  outbound_time_->setObjectName(QStringLiteral("outbound_time"));
  distance_->setObjectName(QStringLiteral("distance"));
  calculate_ = new QPushButton(QStringLiteral("Calculate"), this);
  calculate_->setObjectName(QStringLiteral("calculate"));
  // Qt makes push buttons in a dialog auto-default, so Enter in a field could press this one; here
  // that is turned off.
  calculate_->setAutoDefault(false);
  connect(calculate_, &QPushButton::clicked, this, &CHoldTimesDialog::Calculate);
  InitDialog();
}

// The limit also selects the kind of list: kHoldNumberLimit gives a plain number list, another
// limit an entry that accepts time characters. Both kinds can be typed into, unlike the correction
// list, which is built separately.
QComboBox* CHoldTimesDialog::MakeList(const char* name, const std::vector<std::string>& items,
                                      int limit) {
  if (limit == kHoldNumberLimit) return MakeKeypadNumberList(*this, name, items, limit);
  // The inbound time takes its ':'.
  QComboBox* list = MakeEditableList(this, name, items, limit);
  AcceptTimeCharsOnly(list->lineEdit());
  AddNumericField(list->lineEdit());
  return list;
}

QLayout* CHoldTimesDialog::CreateFieldsLayout(ScreenShape shape) {
  QFont fields = font();
  // Scaled from the dialog's font on each call, so a repeated layout does not shrink the text
  // again. The minimum widths below are measured in this scaled font.
  fields.setPointSizeF(fields.pointSizeF() * (shape == ScreenShape::Landscape ? 0.75 : 0.85));
  const QFontMetrics fm(fields);
  for (QLabel* result : {inbound_heading_, outbound_heading_, outbound_time_, distance_}) {
    result->setFont(fields);
    result->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("0000.0")) + 6);
  }
  for (QComboBox* list : {wind_dir_, wind_speed_, course_, tas_, time_, correction_}) {
    list->setFont(fields);
    list->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("0:00")) + 24);
  }
  calculate_->setFont(fields);
  FitButtonToText(calculate_);
  // Set for each shape, not only for Square, so that the two-line text returns when the screen
  // changes back.
  labels_[kCourse]->setText(shape == ScreenShape::Square ? QStringLiteral("Inbound Crs")
                                                         : QStringLiteral("Inbound\nCourse"));
  // Must follow LabelIndex, because one index picks both the label and the widget that belongs to
  // it.
  QWidget* const inputs[kLabelCount] = {
      wind_dir_,   wind_speed_,      course_,           tas_,           time_,
      correction_, inbound_heading_, outbound_heading_, outbound_time_, distance_};
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(3);
  grid->setVerticalSpacing(1);
  if (shape == ScreenShape::Landscape) {
    // Beside the keypad: three columns, each label above its field.
    for (int i = 0; i < kLabelCount; ++i) {
      // Three pairs fill a band of two rows, labels above fields. Outbound Heading, index 7, gets
      // pair 2 and column 1, so its label is in row 4 and its result in row 5.
      const int pair = i / 3, column = i % 3;
      grid->addWidget(labels_[i], pair * 2, column, Qt::AlignBottom);
      grid->addWidget(inputs[i], pair * 2 + 1, column);
    }
    // Distance, index 9, stands alone in the last band with its result in row 7, column 0. The
    // button takes the two free columns beside it.
    grid->addWidget(calculate_, 7, 1, 1, 2);
    for (int c = 0; c < 3; ++c) grid->setColumnStretch(c, 1);
    grid->setRowStretch(8, 1);
    return grid;
  }
  // Two label and field pairs a row: the inputs, then the results, then "Calculate".
  for (int i = 0; i < kLabelCount; ++i) {
    // Two pairs a row, each two columns wide: index 7 gives row 3 and column 2, with the result in
    // column 3. The ten pairs end in row 4, which leaves row 5 for the button.
    const int row = i / 2, column = (i % 2) * 2;
    grid->addWidget(labels_[i], row, column);
    grid->addWidget(inputs[i], row, column + 1);
  }
  grid->addWidget(calculate_, 5, 2, 1, 2);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  grid->setRowStretch(6, 1);
  return grid;
}

void CHoldTimesDialog::Calculate() {
  HoldTimesInputs in;
  in.wind_direction = wind_dir_->currentText().toStdString();
  in.wind_speed = wind_speed_->currentText().toStdString();
  in.inbound_course = course_->currentText().toStdString();
  in.tas = tas_->currentText().toStdString();
  in.inbound_time = time_->currentText().toStdString();
  // The calculation counts the corrections from 1, the list from 0, so the first item is passed as
  // 1.
  in.correction = correction_->currentIndex() + 1;
  const HoldTimesResult r = CalculateHoldTimes(in);
  // There is no early return: the labels take the returned texts even when a message follows. Only
  // the wind direction and the course are written back to their lists.
  SetWholeEditText(wind_dir_, QText(r.inputs.wind_direction));
  SetWholeEditText(course_, QText(r.inputs.inbound_course));
  inbound_heading_->setText(QText(r.inbound_heading));
  outbound_heading_->setText(QText(r.outbound_heading));
  outbound_time_->setText(QText(r.outbound_time));
  // With distance_kept set, the distance already on screen stays as it is.
  if (!r.distance_kept) distance_->setText(QText(r.distance));
  if (!r.message.empty()) ShowMessage(QText(r.message));
  if (!r.note.empty()) ShowMessage(QText(r.note));
}
