/*
 * Forwards each change to the coordinate model that the base class holds, then calls Refresh so
 * that the field follows it; the model does the parsing and range handling.
 */
#include "ui/navdata/coordinate_edit.h"

CoordinateEdit::CoordinateEdit(QWidget* parent)
    : SegmentedEdit(std::make_unique<CoordinateEditModel>(), parent) {}

void CoordinateEdit::SetLongitude() {
  coordinate().SetLongitude();
  updateGeometry();  // three-digit degrees
  Refresh();
}

void CoordinateEdit::SetSecondsMode(bool on) {
  coordinate().SetSecondsMode(on);
  Refresh();
}

void CoordinateEdit::SetSeconds(int32_t s) {
  coordinate().SetSeconds(s);
  Refresh();
}

void CoordinateEdit::SetText(const QString& text) {
  coordinate().SetText(text.toStdString());
  Refresh();
}
