/*
 * Runs the altitude and airspeed calculators in one dialog: the command number picks a
 * calculation, and its texts decide the caption, the labels and which input rows show. The
 * constructor builds the controls, has InitDialog set the dialog up and then calculates once
 * without being asked. Calculate hands the texts of the first three fields to CalculateAltitude
 * and shows the value or message that comes back.
 */
#include "ui/calculators/calc_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/base/commands.h"
#include "core/base/conversions.h"
#include "ui/base/entry_filters.h"
#include "ui/base/field_style.h"

namespace {

QString Q(const char* s) { return s ? QString::fromUtf8(s) : QString(); }

// A command outside the five has no calculation, and the caption falls back to "Calc".
QString CaptionOf(std::optional<AltitudeCalc> calc) {
  return calc ? Q(TextsOf(*calc).caption) : QStringLiteral("Calc");
}

}  // namespace

std::optional<AltitudeCalc> AltitudeCalcOf(int command) {
  switch (command) {
    case ID_CALC_DENSITY_ALTITUDE:
      return AltitudeCalc::DensityAltitude;
    case ID_CALC_PRESSURE_ALTITUDE:
      return AltitudeCalc::PressureAltitude;
    case ID_CALC_STANDARD_TEMP:
      return AltitudeCalc::StandardTemperature;
    case ID_CALC_TRUE_AIRSPEED:
      return AltitudeCalc::TrueAirspeed;
    case ID_CALC_MACH:
      return AltitudeCalc::Mach;
    default:
      return std::nullopt;
  }
}

CCalcDialog::CCalcDialog(AppHost& app, int command, QWidget* parent)
    : CKeypadDialog(app, app.store(), CaptionOf(AltitudeCalcOf(command)), parent),
      calc_(AltitudeCalcOf(command)) {
  QFont small = font();
  small.setPointSizeF(small.pointSizeF() * 0.85);
  const AltitudeCalcTexts* texts = calc_ ? &TextsOf(*calc_) : nullptr;
  // All four rows are made even when fewer show, so the layout code can place every label and
  // field without null checks. The test i < 3 stands before texts->labels[i], so the fourth row
  // does not read the texts.
  for (int i = 0; i < 4; ++i) {
    labels_[i] = new QLabel(i < 3 && texts ? Q(texts->labels[i]) : QString(), this);
    labels_[i]->setFont(small);
    fields_[i] = MakeNumberField(this, kAltitudeFieldLimit);
    fields_[i]->setObjectName(QStringLiteral("field%1").arg(i + 1));
    AcceptNumberCharsOnly(fields_[i]);
    AddNumericField(fields_[i]);
    // A row without a label hides its field; the fourth field is never used.
    const bool shown = i < 3 && texts && texts->labels[i];
    labels_[i]->setVisible(shown);
    fields_[i]->setVisible(shown);
  }
  result_label_ = new QLabel(texts ? Q(texts->result_label) : QString(), this);
  result_label_->setFont(small);
  result_ = MakeResultLabel(this);
  result_->setObjectName(QStringLiteral("result"));
  calculate_ = new QPushButton(QStringLiteral("Calculate"), this);
  calculate_->setObjectName(QStringLiteral("calculate"));
  calculate_->setAutoDefault(false);
  FitButtonToText(calculate_);
  connect(calculate_, &QPushButton::clicked, this, [this] { Calculate(true); });
  // CreateFieldsLayout reads the control pointers, which have no initial values, so this call
  // stays after the last control is made.
  InitDialog();
  Calculate(false);
}

QLayout* CCalcDialog::CreateFieldsLayout(ScreenShape shape) {
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(1);
  if (shape == ScreenShape::Landscape) {
    // Beside the keypad: the inputs, then the result under its label and "Calculate".
    int row = 0;
    // Each input takes two rows, label then field, so the four inputs fill rows 0 to 7, the result
    // label goes to row 8, the result to row 9, and row 10 takes the spare height.
    for (int i = 0; i < 4; ++i) {
      grid->addWidget(labels_[i], row++, 0, 1, 2);
      grid->addWidget(fields_[i], row++, 0);
    }
    grid->addWidget(calculate_, 1, 1);
    grid->addWidget(result_label_, row++, 0, 1, 2);
    grid->addWidget(result_, row++, 0, 1, 2);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(0, 1);
    return grid;
  }
  // The inputs down the left, each under its label; the result to the right of the first input
  // under its own label, "Calculate" below it.
  for (int i = 0; i < 4; ++i) {
    grid->addWidget(labels_[i], i * 2, 0, Qt::AlignBottom);
    grid->addWidget(fields_[i], i * 2 + 1, 0);
  }
  grid->addWidget(result_label_, 0, 1, Qt::AlignBottom);
  grid->addWidget(result_, 1, 1);
  grid->addWidget(calculate_, 3, 1, Qt::AlignRight);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(8, 1);
  return grid;
}

void CCalcDialog::Calculate(bool asked) {
  // Cleared first, so a calculation that gives no value leaves the result empty instead of showing
  // the number of earlier inputs.
  result_->clear();
  const AltitudeResult r =
      CalculateAltitude(calc_, fields_[0]->text().toStdString(), fields_[1]->text().toStdString(),
                        fields_[2]->text().toStdString());
  if (!r.computed) {
    if (asked && !r.message.empty()) ShowMessage(QString::fromStdString(r.message));
    return;
  }
  // A computed value can carry a message too, and this one is shown even when the calculation was
  // not asked for.
  if (!r.message.empty()) ShowMessage(QString::fromStdString(r.message));
  // Reached only with a computed value; a refused entry keeps the last calculator result as it
  // was.
  LastCalcResult() = r.value;
  result_->setText(QString::fromStdString(r.result));
}
