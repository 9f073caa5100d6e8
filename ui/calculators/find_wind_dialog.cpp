/*
 * Finds the wind from heading, ground speed, course and true airspeed. The constructor registers
 * four input lists, two results and the wind triangle with CWindDialog; Calculate sends the lists'
 * texts to the core calculation and shows its texts, its diagram state and its message or note.
 */
#include "ui/calculators/find_wind_dialog.h"

#include <QComboBox>
#include <QLabel>

#include "core/calculators/find_wind.h"
#include "core/calculators/wind_fields.h"
#include "ui/base/qt_text.h"
#include "ui/base/whole_text.h"
#include "ui/calculators/wind_triangle_view.h"

CFindWindDialog::CFindWindDialog(AppHost& app, int /*command*/, QWidget* parent)
    : CWindDialog(app, QStringLiteral("Wind"), parent) {
  heading_ = AddList(QStringLiteral("Heading"), "heading", WindDirectionItems());
  ground_speed_ = AddList(QStringLiteral("Ground Speed"), "ground_speed", AirSpeedItems());
  course_ = AddList(QStringLiteral("Course"), "course", WindDirectionItems());
  tas_ = AddList(QStringLiteral("TAS"), "tas", AirSpeedItems());
  wind_direction_ = AddResult(QStringLiteral("Wind Direction"), "wind_direction");
  wind_speed_ = AddResult(QStringLiteral("Wind Speed"), "wind_speed");
  diagram_ = new CWindTriangleView(this);
  legend_ = new QLabel(this);
  legend_->setObjectName(QStringLiteral("legend"));
  SetDiagram(diagram_, new QLabel(QStringLiteral("North"), this), legend_);
  InitDialog();
}

QLayout* CFindWindDialog::CreateFieldsLayout(ScreenShape shape) {
  // The legend's wording depends on the screen shape. The label is made empty and gets its text
  // here, before the base class lays it out.
  legend_->setText(WindTriangleLegend(shape));
  return CWindDialog::CreateFieldsLayout(shape);
}

void CFindWindDialog::Calculate() {
  const FindWindResult r = CalculateFindWind(
      {heading_->currentText().toStdString(), ground_speed_->currentText().toStdString(),
       course_->currentText().toStdString(), tas_->currentText().toStdString()});
  SetWholeEditText(heading_, QText(r.inputs.heading));
  SetWholeEditText(course_, QText(r.inputs.course));
  // The results and the diagram are taken over before the message is checked, so after a refusal
  // they show what the calculation returned, not the wind of earlier inputs.
  wind_direction_->setText(QText(r.wind_direction_text));
  wind_speed_->setText(QText(r.wind_speed_text));
  diagram_->SetState(r.state);
  if (!r.message.empty()) {
    ShowMessage(QText(r.message));
    return;
  }
  ShowNote(r.note);
}
