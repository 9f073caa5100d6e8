/*
 * Solves for one of three linked values, a rate, an amount and a time, from the other two.
 * CRateTimeDialog holds the fields, buttons and layout, while the solver passed to its constructor
 * does the arithmetic. The two dialogs at the end differ only in their texts and their solver.
 * Calculate sends all three fields to the solver and writes all three back.
 */
#include "ui/calculators/rate_time_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/base/entry_filters.h"
#include "ui/base/field_style.h"
#include "ui/base/qt_text.h"
#include "ui/base/whole_text.h"

namespace {

constexpr const char* kLeaveOneEmptyNote = "Leave one item empty, the value you wish to calculate.";
// Index 0 is the rate, 1 the amount and 2 the time, in this table as in labels_, fields_ and
// clears_. The names also form the object names, such as "clear_rate".
constexpr const char* kFieldNames[3] = {"rate", "amount", "time"};

}  // namespace

CRateTimeDialog::CRateTimeDialog(AppHost& app, const Texts& texts, Solver solver, QWidget* parent)
    : CKeypadDialog(app, app.store(), QString::fromUtf8(texts.title), parent), solver_(solver) {
  const char* const labels[3] = {texts.rate_label, texts.amount_label, "Time (hh:mm)"};
  for (int i = 0; i < 3; ++i) {
    labels_[i] = new QLabel(QString::fromUtf8(labels[i]), this);
    fields_[i] = MakeNumberField(this, 9);
    fields_[i]->setObjectName(QString::fromLatin1(kFieldNames[i]));
    clears_[i] = new QPushButton(QStringLiteral("CE"), this);
    clears_[i]->setObjectName(QStringLiteral("clear_") + QString::fromLatin1(kFieldNames[i]));
    // Without focus of its own, "CE" leaves the cursor in the field being typed in, even when it
    // clears a different one.
    clears_[i]->setFocusPolicy(Qt::NoFocus);
    clears_[i]->setAutoDefault(false);
    clears_[i]->setFixedWidth(clears_[i]->fontMetrics().horizontalAdvance(QStringLiteral("CE")) +
                              16);
    connect(clears_[i], &QPushButton::clicked, fields_[i], &QLineEdit::clear);
    AddNumericField(fields_[i]);
  }
  // The rate and the amount take number characters; the time has its own filter because it is
  // entered as hh:mm.
  AcceptNumberCharsOnly(fields_[0]);
  AcceptNumberCharsOnly(fields_[1]);
  AcceptTimeCharsOnly(fields_[2]);
  calculate_ = new QPushButton(QStringLiteral("Calculate"), this);
  calculate_->setObjectName(QStringLiteral("calculate"));
  calculate_->setAutoDefault(false);
  FitButtonToText(calculate_);
  connect(calculate_, &QPushButton::clicked, this, &CRateTimeDialog::Calculate);
  QString notes = QString::fromUtf8(kLeaveOneEmptyNote);
  // The extra notes are optional. The null check also keeps an empty line from being added below
  // the first note.
  if (texts.notes) notes += QLatin1Char('\n') + QString::fromUtf8(texts.notes);
  notes_ = new QLabel(notes, this);
  notes_->setWordWrap(true);
  QFont small = font();
  small.setPointSizeF(small.pointSizeF() * 0.8);
  notes_->setFont(small);
  InitDialog();
}

// The shape is ignored: the same three rows of label, field and "CE" serve every screen.
QLayout* CRateTimeDialog::CreateFieldsLayout(ScreenShape) {
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(2);
  for (int i = 0; i < 3; ++i) {
    grid->addWidget(labels_[i], i, 0);
    grid->addWidget(fields_[i], i, 1);
    grid->addWidget(clears_[i], i, 2);
  }
  grid->setColumnStretch(1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(calculate_);
  auto* outer = new QVBoxLayout;
  outer->setSpacing(3);
  outer->addLayout(grid);
  outer->addLayout(buttons);
  outer->addWidget(notes_);
  outer->addStretch(1);
  return outer;
}

void CRateTimeDialog::Calculate() {
  const RateTimeResult r =
      solver_({fields_[0]->text().toStdString(), fields_[1]->text().toStdString(),
               fields_[2]->text().toStdString()});
  // On a message the fields stay as typed, so the entry can be corrected and calculated again.
  if (!r.message.empty()) {
    ShowMessage(QText(r.message));
    return;
  }
  SetWholeText(fields_[0], QText(r.fields.rate));
  SetWholeText(fields_[1], QText(r.fields.amount));
  SetWholeText(fields_[2], QText(r.fields.time));
}

CTimeSpeedDistanceDialog::CTimeSpeedDistanceDialog(AppHost& app, int, QWidget* parent)
    : CRateTimeDialog(app,
                      {"Time/Speed/Distance", "Speed", "Distance",
                       "Speed and Distance must be the same units, either knots, miles or km."},
                      &CalculateTimeSpeedDistance, parent) {}

// The null stands for no extra notes, so only the general one is shown.
CFuelBurnDialog::CFuelBurnDialog(AppHost& app, int, QWidget* parent)
    : CRateTimeDialog(app, {"Fuel Burn", "Fuel burn", "Fuel quantity", nullptr}, &CalculateFuelBurn,
                      parent) {}
