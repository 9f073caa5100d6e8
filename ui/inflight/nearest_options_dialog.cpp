/*
 * Edits a NearestOptions as text: the constructor fills the fields from the options given,
 * options() reads them back, and accept() goes on to the base class only when CheckNearestOptions
 * reports no problem. The dialog does not store the result itself; its caller reads options()
 * after an accepted run. The constructor makes the widgets and CreateFieldsLayout only arranges
 * them, so they must exist before a layout is asked for.
 */
#include "ui/inflight/nearest_options_dialog.h"

#include <QCheckBox>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "core/base/number_text.h"
#include "ui/base/app_host.h"
#include "ui/base/entry_filters.h"
#include "ui/base/field_style.h"
#include "ui/base/qt_text.h"
#include "ui/base/whole_text.h"

CNearestOptionsDialog::CNearestOptionsDialog(AppHost& app, const NearestOptions& options,
                                             QWidget* parent)
    : CKeypadDialog(app, app.store(), QStringLiteral("Nearest Options"), parent) {
  setObjectName(QStringLiteral("nearestOptionsDialog"));
  runway_label_ = new QLabel(QStringLiteral("Shortest rwy"), this);
  runway_ = MakeNumberField(this, 5);
  runway_->setObjectName(QStringLiteral("minRunway"));
  AcceptDigitsOnly(runway_);
  feet_label_ = new QLabel(QStringLiteral("ft"), this);
  navaids_ = new QCheckBox(QStringLiteral("List nav aids too"), this);
  navaids_->setObjectName(QStringLiteral("navaids"));
  wind_label_ = new QLabel(QStringLiteral("Wind (mag)"), this);
  wind_dir_ = MakeNumberField(this, 3);
  wind_dir_->setObjectName(QStringLiteral("windDirection"));
  AcceptNumberCharsOnly(wind_dir_);
  at_label_ = new QLabel(QStringLiteral("@"), this);
  wind_speed_ = MakeNumberField(this, 3);
  wind_speed_->setObjectName(QStringLiteral("windSpeed"));
  AcceptNumberCharsOnly(wind_speed_);
  wind_note_ = new QLabel(QStringLiteral("Empty: the plan's wind."), this);
  from_label_ = new QLabel(QStringLiteral("From"), this);
  from_ = new QLineEdit(this);
  from_->setObjectName(QStringLiteral("from"));
  from_->setMaxLength(40);
  TypeUpperCase(from_);
  from_note_ = new QLabel(QStringLiteral("Without a fix: an identifier, or a latitude and a "
                                         "longitude."),
                          this);
  from_note_->setWordWrap(true);
  for (QLabel* note : {wind_note_, from_note_}) {
    QFont small = note->font();
    // The notes are a tenth smaller than the labels: 10 pt becomes 9 pt.
    small.setPointSizeF(small.pointSizeF() * 0.9);
    note->setFont(small);
  }

  // No minimum is shown as an empty field, which options() reads back as 0, so an untouched field
  // keeps its meaning.
  SetWholeText(runway_, options.min_runway_ft > 0 ? QString::number(options.min_runway_ft)
                                                  : QString());
  navaids_->setChecked(options.include_navaids);
  SetWholeText(wind_dir_, QText(options.wind_direction));
  SetWholeText(wind_speed_, QText(options.wind_speed));
  SetWholeText(from_, QText(options.from));
  // The "From" field is left out because it also takes identifiers, which need letters.
  for (QLineEdit* f : {runway_, wind_dir_, wind_speed_}) AddNumericField(f);

  SetButtons(kOk | kCancel);
  SetKeypadShown(false);
  InitDialog();
  runway_->setFocus();
}

QLayout* CNearestOptionsDialog::CreateFieldsLayout(ScreenShape /*shape*/) {
  auto* grid = new QGridLayout;
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(4);
  grid->addWidget(runway_label_, 0, 0);
  auto* runway = new QHBoxLayout;
  runway->addWidget(runway_);
  runway->addWidget(feet_label_);
  runway->addStretch();
  grid->addLayout(runway, 0, 1);
  grid->addWidget(navaids_, 1, 0, 1, 2);
  grid->addWidget(wind_label_, 2, 0);
  auto* wind = new QHBoxLayout;
  wind->addWidget(wind_dir_);
  wind->addWidget(at_label_);
  wind->addWidget(wind_speed_);
  wind->addStretch();
  grid->addLayout(wind, 2, 1);
  grid->addWidget(wind_note_, 3, 1);
  grid->addWidget(from_label_, 4, 0);
  grid->addWidget(from_, 4, 1);
  grid->addWidget(from_note_, 5, 0, 1, 2);
  grid->setColumnStretch(1, 1);
  // The fields use rows 0 to 5; the empty row 6 takes the spare height and keeps them together at
  // the top.
  grid->setRowStretch(6, 1);
  return grid;
}

NearestOptions CNearestOptionsDialog::options() const {
  NearestOptions o;
  int32_t runway = 0;
  const std::string runway_text = runway_->text().toStdString();
  // Empty gives 0 (no minimum), "2500" gives 2500, and text that does not parse as a whole 32-bit
  // number gives -1, so a bad entry is not mistaken for an empty one.
  o.min_runway_ft = runway_text.empty() ? 0 : (ParseWholeInt32(runway_text, &runway) ? runway : -1);
  o.include_navaids = navaids_->isChecked();
  o.wind_direction = wind_dir_->text().trimmed().toStdString();
  o.wind_speed = wind_speed_->text().trimmed().toStdString();
  o.from = from_->text().trimmed().toStdString();
  return o;
}

void CNearestOptionsDialog::accept() {
  const std::string problem = CheckNearestOptions(options());
  if (!problem.empty()) {
    ShowMessage(QText(problem));
    // Returning without the base class's accept() leaves the dialog open with the entries as
    // typed, so they can be corrected.
    return;
  }
  CKeypadDialog::accept();
}
