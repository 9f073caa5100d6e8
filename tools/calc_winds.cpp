// nimbrel-tool calc cross-wind, ground-speed and find-wind: the wind calculators.
#include "core/calculators/cross_wind.h"
#include "core/calculators/find_wind.h"
#include "core/calculators/ground_speed.h"
#include "tools/tool_calc.h"

namespace {

// The message box's text: a refused input, else the note of a missing result.
std::string MessageOrNote(const std::string& message, const std::string& note) {
  // A message hides the note, so at most one of the two is shown.
  return message.empty() ? note : message;
}

// A refused input returns its message with no results at all, while the other two calculators keep
// their result names in that case.
CalcOutput RunCrossWind(const CalcInputs& in) {
  const CrossWindResult r =
      CalculateCrossWind({in["heading"], in["wind_direction"], in["wind_speed"], false});
  CalcOutput out;
  // Set before the early return, so that a refusal still carries its message.
  out.message = MessageOrNote(r.message, r.note);
  if (!r.ok) return out;  // the dialog keeps what it showed
  // The second name follows the label: tail_wind when it equals kTailWindLabel, otherwise
  // head_wind. A script reading the output must expect either.
  out.results = {{"cross_wind", r.cross_text},
                 {r.head_label == kTailWindLabel ? "tail_wind" : "head_wind", r.head_text},
                 {"angle", r.angle_text}};
  return out;
}

// The four texts fill the input struct by position, wind first, so a wrong order would compile and
// give a wrong answer.
CalcOutput RunGroundSpeed(const CalcInputs& in) {
  const GroundSpeedResult r =
      CalculateGroundSpeed({in["wind_direction"], in["wind_speed"], in["course"], in["tas"]});
  // The outcome is not tested: both names are returned with whatever text they hold, and the
  // message or note explains a missing one.
  return {{{"heading", r.heading_text}, {"ground_speed", r.ground_speed_text}},
          MessageOrNote(r.message, r.note)};
}

// The inverse of RunGroundSpeed: the heading and ground speed found there are inputs here, and the
// wind given there is the answer. Course and true airspeed are inputs to both.
CalcOutput RunFindWind(const CalcInputs& in) {
  const FindWindResult r =
      CalculateFindWind({in["heading"], in["ground_speed"], in["course"], in["tas"]});
  return {{{"wind_direction", r.wind_direction_text}, {"wind_speed", r.wind_speed_text}},
          MessageOrNote(r.message, r.note)};
}

// The input names here and in the two registrations below are the keys the run functions look up,
// so a rename must be made in both places.
const CalculatorRegistrar kCrossWind({
    "cross-wind",
    "head or tail wind and cross wind components of a wind for a heading (a runway)",
    {{"heading", "degrees (0 reads 360)"},
     {"wind_direction", "degrees the wind blows from (0 reads 360)"},
     {"wind_speed", "knots, a whole number"}},
    RunCrossWind,
});

const CalculatorRegistrar kGroundSpeed({
    "ground-speed",
    "heading to fly and ground speed from the wind, the course and the true airspeed",
    {{"wind_direction", "degrees the wind blows from (0 reads 360)"},
     {"wind_speed", "knots"},
     {"course", "degrees true (0 reads 360)"},
     {"tas", "true airspeed, knots"}},
    RunGroundSpeed,
});

const CalculatorRegistrar kFindWind({
    "find-wind",
    "wind direction and speed from the heading, ground speed, course and true airspeed",
    {{"heading", "degrees true (0 or empty reads 360)"},
     {"ground_speed", "knots"},
     {"course", "degrees true (0 reads 360)"},
     {"tas", "true airspeed, knots"}},
    RunFindWind,
});

}  // namespace
