/*
 * Works out where a descent must start and how long it takes. Four number fields feed
 * CalculateDescent, and its distance and time texts go to two result labels. The arrays of labels,
 * fields and object names share one order, which the constructor, the layout and Calculate all
 * rely on.
 */
#include "ui/calculators/descent_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/calculators/descent.h"
#include "ui/base/entry_filters.h"
#include "ui/base/field_style.h"

namespace {

// The first four label the input fields in the order of kFieldNames; the last two label the
// distance and the time.
const char* const kLabels[6] = {"Current Alt",   "Desired Alt", "Ground Speed",
                                "Rate (ft/min)", "Distance",    "Time (mm:ss)"};
const char* const kFieldNames[4] = {"current_altitude", "desired_altitude", "ground_speed", "rate"};

}  // namespace

CDescentDialog::CDescentDialog(AppHost& app, int, QWidget* parent)
    : CKeypadDialog(app, app.store(), QStringLiteral("Descent Rate"), parent) {
  for (int i = 0; i < 6; ++i) labels_[i] = new QLabel(QString::fromLatin1(kLabels[i]), this);
  for (int i = 0; i < 4; ++i) {
    fields_[i] = MakeNumberField(this, 9);
    fields_[i]->setObjectName(QString::fromLatin1(kFieldNames[i]));
    AcceptNumberCharsOnly(fields_[i]);
    AddNumericField(fields_[i]);
  }
  // The rate starts with the one a default DescentInputs holds; the other three fields are given
  // no text here.
  fields_[3]->setText(QString::fromStdString(DescentInputs().rate));
  distance_ = MakeResultLabel(this);
  distance_->setObjectName(QStringLiteral("distance"));
  time_ = MakeResultLabel(this);
  time_->setObjectName(QStringLiteral("time"));
  calculate_ = new QPushButton(QStringLiteral("Calculate"), this);
  calculate_->setObjectName(QStringLiteral("calculate"));
  calculate_->setAutoDefault(false);
  FitButtonToText(calculate_);
  connect(calculate_, &QPushButton::clicked, this, &CDescentDialog::Calculate);
  // Must follow the creation of the controls, since CreateFieldsLayout places them all.
  InitDialog();
}

QLayout* CDescentDialog::CreateFieldsLayout(ScreenShape) {
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(2);
  for (int i = 0; i < 4; ++i) {
    grid->addWidget(labels_[i], i, 0);
    grid->addWidget(fields_[i], i, 1);
  }
  // The button takes row 4 between inputs and results, so from here a label sits one row below its
  // index: labels_[4] in row 5, labels_[5] in row 6.
  grid->addWidget(calculate_, 4, 1, Qt::AlignRight);
  grid->addWidget(labels_[4], 5, 0);
  grid->addWidget(distance_, 5, 1);
  grid->addWidget(labels_[5], 6, 0);
  grid->addWidget(time_, 6, 1);
  grid->setColumnStretch(1, 1);
  auto* outer = new QVBoxLayout;
  outer->addLayout(grid);
  outer->addStretch(1);
  return outer;
}

void CDescentDialog::Calculate() {
  // The texts are passed by position: current altitude, desired altitude, ground speed, rate.
  // Reordering the fields means reordering these too.
  const DescentResult r =
      CalculateDescent({fields_[0]->text().toStdString(), fields_[1]->text().toStdString(),
                        fields_[2]->text().toStdString(), fields_[3]->text().toStdString()});
  // With a message nothing is written, so the distance and time of an earlier calculation stay on
  // screen.
  if (!r.message.empty()) {
    ShowMessage(QString::fromStdString(r.message));
    return;
  }
  distance_->setText(QString::fromStdString(r.distance));
  time_->setText(QString::fromStdString(r.time));
}
