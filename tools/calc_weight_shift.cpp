// The weight shift calculator of "nimbrel-tool calc".
#include "core/aircraft/weight_shift.h"
#include "core/base/number_text.h"
#include "tools/tool_calc.h"

namespace {

// Registers the calculator for moving weight to shift a centre of gravity. Run reads the four
// inputs as numbers, and ComputeWeightShift reports which field its answer belongs to, so a
// success returns a single result named by this function. A refused calculation returns its
// message alone.
const char* FieldName(WeightShiftField field) {
  switch (field) {
    case WeightShiftField::AircraftWeight:
      return "aircraft_weight";
    case WeightShiftField::ArmDistance:
      return "arm_distance";
    case WeightShiftField::WeightToMove:
      return "weight_to_move";
    case WeightShiftField::DistanceToMove:
      return "distance_to_move";
    case WeightShiftField::None:
      // There is no default case, so a compiler that warns of unhandled enum values can point out
      // a newly added field.
      break;
  }
  return "";
}

CalcOutput Run(const CalcInputs& in) {
  const WeightShiftResult r = ComputeWeightShift(
      ParseLeadingNumber(in["aircraft_weight"]), ParseLeadingNumber(in["arm_distance"]),
      ParseLeadingNumber(in["weight_to_move"]), ParseLeadingNumber(in["distance_to_move"]));
  if (!r.ok) return {{}, r.message};
  // The warning comes beside a valid result, so a message here does not mean failure.
  return {{{FieldName(r.field), r.text}}, r.warning};
}

const CalculatorRegistrar kRegister(
    {"weight-shift",
     "the weight to move, or how far to move it, for a CG shift (leave one of the two empty)",
     {{"aircraft_weight", "lb or kg"},
      {"arm_distance", "how far the weight is carried, in or cm"},
      {"weight_to_move", "same unit as the aircraft weight"},
      {"distance_to_move", "the CG shift, same unit as the arm distance"}},
     Run});

}  // namespace
