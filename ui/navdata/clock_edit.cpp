/*
 * Passes a time to the clock model, then refreshes the field.
 */
#include "ui/navdata/clock_edit.h"

ClockEdit::ClockEdit(QWidget* parent) : SegmentedEdit(std::make_unique<ClockEditModel>(), parent) {}

void ClockEdit::SetTime(int hours, int minutes) {
  clock().SetTime(hours, minutes);
  Refresh();
}
