/*
 * Keeps a running total of minutes that the plus and minus buttons change by the duration in the
 * time field. Both buttons go through Step, which hands the total and the text to ApplyTimeStep
 * and takes over the new total unless a message comes back. The total label is written from total_
 * after each change, so the number and its text stay together.
 */
#include "ui/calculators/time_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/calculators/time_total.h"
#include "ui/base/entry_filters.h"
#include "ui/base/field_style.h"

namespace {

QPushButton* MakeStepButton(const QString& text, const char* name, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  // Clicking takes no focus, so the cursor stays in the time field. The width is measured from "+"
  // for both buttons, which makes them equal.
  button->setFocusPolicy(Qt::NoFocus);
  button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("+")) + 28);
  return button;
}

}  // namespace

CTimeDialog::CTimeDialog(AppHost& app, int, QWidget* parent)
    : CKeypadDialog(app, app.store(), QStringLiteral("Time"), parent) {
  time_label_ = new QLabel(QStringLiteral("Time:"), this);
  time_ = MakeNumberField(this, 9);
  time_->setObjectName(QStringLiteral("time"));
  time_->setPlaceholderText(QStringLiteral("hh:mm"));
  AcceptTimeCharsOnly(time_);
  AddNumericField(time_);
  add_ = MakeStepButton(QStringLiteral("+"), "add", this);
  subtract_ = MakeStepButton(QStringLiteral("-"), "subtract", this);
  total_label_ = new QLabel(QStringLiteral("Total:"), this);
  total_text_ = MakeResultLabel(this);
  total_text_->setObjectName(QStringLiteral("total"));
  total_text_->setText(QString::fromStdString(TimeTotalText(total_)));
  connect(add_, &QPushButton::clicked, this, [this] { Step(true); });
  connect(subtract_, &QPushButton::clicked, this, [this] { Step(false); });
  InitDialog();
}

QLayout* CTimeDialog::CreateFieldsLayout(ScreenShape) {
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(3);
  grid->addWidget(time_label_, 0, 0);
  grid->addWidget(time_, 0, 1);
  grid->addWidget(add_, 0, 2);
  grid->addWidget(subtract_, 0, 3);
  grid->addWidget(total_label_, 1, 0);
  grid->addWidget(total_text_, 1, 1);
  grid->setColumnStretch(1, 1);
  auto* outer = new QVBoxLayout;
  outer->addLayout(grid);
  outer->addStretch(1);
  return outer;
}

// Adding "0:45" to a total of 90 minutes gives 135.
void CTimeDialog::Step(bool add) {
  const TimeStepResult r = ApplyTimeStep(total_, time_->text().toStdString(), add);
  // A refused entry leaves the total and the typed text as they were, so the text can be
  // corrected.
  if (!r.message.empty()) {
    ShowMessage(QString::fromStdString(r.message));
    return;
  }
  total_ = r.total;
  total_text_->setText(QString::fromStdString(TimeTotalText(total_)));
  // The field is emptied and focused for the next duration, so a second click cannot count the
  // same one again.
  time_->clear();
  time_->setFocus();
}
