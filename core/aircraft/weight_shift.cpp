/*
 * Solves the proportion for whichever of weight and distance is 0. ComputeWeightShift turns away
 * missing or surplus inputs first, so both divisors are nonzero when it divides. Result then
 * formats the number, and Fail builds each refusal with the field to focus.
 */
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

// `weight` and `distance` are the weight to move and the CG shift, one of them the result.
WeightShiftResult Result(WeightShiftField field, double value, double w_total, double arm,
                         double weight, double distance) {
  if (!std::isfinite(value)) return Fail(kResultTooLargeMessage, WeightShiftField::None);
  WeightShiftResult r;
  r.ok = true;
  r.field = field;
  r.value = value;
  r.text = FormatNumber("%.1f", value);
  // Sizes are compared without their signs, so a negative shift is judged by its magnitude; the
  // result stays ok beside the warning.
  if (std::fabs(weight) > std::fabs(w_total) || std::fabs(distance) > std::fabs(arm)) {
    r.warning = kShiftBeyondCarriedMessage;
  }
  return r;
}

}  // namespace

WeightShiftResult ComputeWeightShift(double w_total, double arm, double weight, double distance) {
  if (w_total == 0) return Fail(kEnterAircraftWeightMessage, WeightShiftField::AircraftWeight);
  if (arm == 0) return Fail(kEnterArmDistanceMessage, WeightShiftField::ArmDistance);
  if (weight == 0 && distance == 0) return Fail(kEnterEitherMessage, WeightShiftField::None);
  if (weight == 0) {
    // For 2400, arm 50 and shift 0.5: 0.5 / 50 * 2400 = 24.
    const double w = (distance / arm) * w_total;
    return Result(WeightShiftField::WeightToMove, w, w_total, arm, w, distance);
  }
  if (distance != 0) return Fail(kLeaveEitherEmptyMessage, WeightShiftField::None);
  const double d = (weight / w_total) * arm;
  return Result(WeightShiftField::DistanceToMove, d, w_total, arm, weight, d);
}
