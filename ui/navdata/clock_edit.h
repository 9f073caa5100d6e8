#pragma once
#include "ui/navdata/segmented_edit.h"

// Hours and minutes of a clock time (00:00).
class ClockEdit : public SegmentedEdit {
  Q_OBJECT
 public:
  explicit ClockEdit(QWidget* parent = nullptr);

  // Out-of-range parts leave their segment unchanged.
  void SetTime(int hours, int minutes);
  ClockEditModel::Time GetTime() const { return model().GetTime(); }

  const ClockEditModel& model() const {
    return static_cast<const ClockEditModel&>(SegmentedEdit::model());
  }

 private:
  ClockEditModel& clock() { return static_cast<ClockEditModel&>(mutable_model()); }
};
