// nimbrel-tool calc: the descent calculator.
#include "core/calculators/descent.h"
#include "tools/tool_calc.h"

namespace {

// Registers the descent calculator, whose lambda fills the input struct by position with four
// texts and returns distance and time beside the message, so both names are present even when the
// calculation is refused.
const CalculatorRegistrar kDescent({
    "descent",
    "where a descent must start and how long it takes",
    {{"current_alt", "feet"},
     {"desired_alt", "feet (0 is accepted; empty is missing)"},
     {"ground_speed", "knots"},
     {"rate", "feet per minute (the dialog starts with 500)"}},
    [](const CalcInputs& in) {
      const DescentResult r =
          CalculateDescent({in["current_alt"], in["desired_alt"], in["ground_speed"], in["rate"]});
      return CalcOutput{{{"distance", r.distance}, {"time", r.time}}, r.message};
    },
});

}  // namespace
