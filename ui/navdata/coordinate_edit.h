#pragma once
#include <QString>
#include <cstdint>

#include "ui/navdata/segmented_edit.h"

// Degrees, minutes and hundredths of a minute (00:00.00) or seconds (00:00:00) of a latitude,
// or of a longitude after SetLongitude (000:00.00). The hemisphere is chosen beside it.
class CoordinateEdit : public SegmentedEdit {
  Q_OBJECT
 public:
  explicit CoordinateEdit(QWidget* parent = nullptr);

  // Longitude kind; call once after creation, before any mode change.
  void SetLongitude();
  void SetSecondsMode(bool on);
  bool seconds_mode() const { return model().seconds_mode(); }
  bool is_longitude() const { return model().is_longitude(); }

  // Loads |s| arc-seconds.
  void SetSeconds(int32_t s);
  int32_t GetSeconds() const { return model().GetSeconds(); }
  double GetDegrees() const { return model().GetDegrees(); }
  // Loads "degrees:minutes:third"; nothing changes when a ':' is missing.
  void SetText(const QString& text);

  const CoordinateEditModel& model() const {
    return static_cast<const CoordinateEditModel&>(SegmentedEdit::model());
  }

 private:
  CoordinateEditModel& coordinate() { return static_cast<CoordinateEditModel&>(mutable_model()); }
};
