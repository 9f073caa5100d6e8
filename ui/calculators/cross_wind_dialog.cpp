/*
 * Splits a wind into its components for a heading. The constructor registers the input lists,
 * result labels and diagram with CWindDialog; Calculate passes the lists' texts to the core
 * calculation and spreads its answer over the lists, labels and diagram. The diagram's state is an
 * input as well as an output, because its from_right goes into the next calculation.
 */
#include "ui/calculators/cross_wind_dialog.h"

#include <QComboBox>
#include <QLabel>

#include "core/calculators/cross_wind.h"
#include "core/calculators/wind_fields.h"
#include "ui/base/qt_text.h"
#include "ui/base/whole_text.h"
#include "ui/calculators/cross_wind_diagram.h"

CCrossWindDialog::CCrossWindDialog(AppHost& app, int /*command*/, QWidget* parent)
    : CWindDialog(app, QStringLiteral("Cross Wind"), parent) {
  heading_ = AddList(QStringLiteral("Heading"), "heading", WindDirectionItems());
  wind_direction_ =
      AddList(QStringLiteral("Wind Direction"), "wind_direction", WindDirectionItems());
  wind_speed_ = AddList(QStringLiteral("Wind Speed"), "wind_speed", WindSpeedItems());
  cross_ = AddResult(QStringLiteral("Cross Wind"), "cross_wind");
  head_ = AddResult(QStringLiteral("Head Wind"), "head_wind");
  angle_ = AddResult(QStringLiteral("Angle"), "angle");
  SetResultSample(angle_, QStringLiteral("000° right"));
  diagram_ = new CCrossWindDiagram(shape() == ScreenShape::Square, this);
  // The diagram paints its numbers in its own widget font, so the font is set on the widget.
  diagram_->setFont(DiagramFont());
  SetDiagram(diagram_, nullptr, new QLabel(QStringLiteral("Red line is wind"), this));
  InitDialog();
}

QLayout* CCrossWindDialog::CreateFieldsLayout(ScreenShape shape) {
  // The shape given here can differ from the one at construction, so the diagram is told of it
  // before the rows are laid out.
  diagram_->SetSquareScreen(shape == ScreenShape::Square);
  return CWindDialog::CreateFieldsLayout(shape);
}

void CCrossWindDialog::Calculate() {
  const CrossWindResult r = CalculateCrossWind(
      {heading_->currentText().toStdString(), wind_direction_->currentText().toStdString(),
       wind_speed_->currentText().toStdString(), diagram_->state().from_right});
  // "0" shows as "360", also when a later field is refused.
  SetWholeEditText(heading_, QText(r.inputs.heading));
  SetWholeEditText(wind_direction_, QText(r.inputs.wind_direction));
  // A refusal returns before the results and the diagram are touched, so those of the last
  // accepted calculation stay, and with them the from_right used next time.
  if (!r.ok) {
    ShowMessage(QText(r.message));
    return;
  }
  cross_->setText(QText(r.cross_text));
  head_wind_label()->setText(QText(r.head_label));
  head_->setText(QText(r.head_text));
  angle_->setText(QText(r.angle_text));
  diagram_->SetState(r.state);
  ShowNote(r.note);
}
