/*
 * Turns the texts of four lists into a heading and a ground speed through CalculateGroundSpeed and
 * shows them as labels and as a wind triangle. Calculate checks nothing itself; the directions the
 * calculation returns go back into their lists. The constructor creates the legend and both
 * results before InitDialog, because CreateFieldsLayout sets their texts for the screen shape.
 */
#include "ui/calculators/ground_speed_dialog.h"

#include <QComboBox>
#include <QLabel>

#include "core/calculators/ground_speed.h"
#include "core/calculators/wind_fields.h"
#include "ui/base/qt_text.h"
#include "ui/base/whole_text.h"
#include "ui/calculators/wind_triangle_view.h"

CGroundSpeedDialog::CGroundSpeedDialog(AppHost& app, int /*command*/, QWidget* parent)
    : CWindDialog(app, QStringLiteral("Ground Speed"), parent) {
  wind_direction_ =
      AddList(QStringLiteral("Wind Direction"), "wind_direction", WindDirectionItems());
  wind_speed_ = AddList(QStringLiteral("Wind Speed"), "wind_speed", WindSpeedItems());
  course_ = AddList(QStringLiteral("Course"), "course", WindDirectionItems());
  tas_ = AddList(QStringLiteral("TAS"), "tas", AirSpeedItems());
  heading_ = AddResult(QStringLiteral("Heading"), "heading");
  ground_speed_ = AddResult(QStringLiteral("Ground Speed"), "ground_speed");
  diagram_ = new CWindTriangleView(this);
  legend_ = new QLabel(this);
  legend_->setObjectName(QStringLiteral("legend"));
  SetDiagram(diagram_, new QLabel(QStringLiteral("North"), this), legend_);
  InitDialog();
}

QLayout* CGroundSpeedDialog::CreateFieldsLayout(ScreenShape shape) {
  legend_->setText(WindTriangleLegend(shape));
  // Result labels count from 0 in the order of the AddResult calls: Heading is 0, Ground Speed is
  // 1.
  result_label(1)->setText(shape == ScreenShape::Square ? QStringLiteral("GS")
                                                        : QStringLiteral("Ground Speed"));
  return CWindDialog::CreateFieldsLayout(shape);
}

void CGroundSpeedDialog::Calculate() {
  const GroundSpeedResult r = CalculateGroundSpeed(
      {wind_direction_->currentText().toStdString(), wind_speed_->currentText().toStdString(),
       course_->currentText().toStdString(), tas_->currentText().toStdString()});
  SetWholeEditText(wind_direction_, QText(r.inputs.wind_direction));
  SetWholeEditText(course_, QText(r.inputs.course));
  heading_->setText(QText(r.heading_text));
  ground_speed_->setText(QText(r.ground_speed_text));
  diagram_->SetState(r.state);
  // The results and the diagram are already replaced here, so a message does not leave figures
  // from an earlier calculation on screen.
  if (!r.message.empty()) {
    ShowMessage(QText(r.message));
    return;
  }
  ShowNote(r.note);
}
