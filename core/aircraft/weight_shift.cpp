#include "core/aircraft/weight_shift.h"

#include <cmath>

#include "core/base/format.h"

namespace {

WeightShiftResult Fail(const char* message, WeightShiftField focus) {
  WeightShiftResult r;
  r.message = message;
  r.focus = focus;
  return r;
}

WeightShiftResult Result(WeightShiftField field, double value) {
  if (!std::isfinite(value)) return Fail(kResultTooLargeMessage, WeightShiftField::None);
  WeightShiftResult r;
  r.ok = true;
  r.field = field;
  r.value = value;
  r.text = FormatNumber("%.1f", value);
  return r;
}

}  // namespace

WeightShiftResult ComputeWeightShift(double w_total, double arm, double weight, double distance) {
  if (w_total == 0) return Fail(kEnterAircraftWeightMessage, WeightShiftField::AircraftWeight);
  if (arm == 0) return Fail(kEnterArmDistanceMessage, WeightShiftField::ArmDistance);
  if (weight == 0 && distance == 0) return Fail(kEnterEitherMessage, WeightShiftField::None);
  if (weight == 0) return Result(WeightShiftField::WeightToMove, (distance / arm) * w_total);
  if (distance != 0) return Fail(kLeaveEitherEmptyMessage, WeightShiftField::None);
  return Result(WeightShiftField::DistanceToMove, (weight / w_total) * arm);
}
