// nimbrel-tool calc: the altitude and airspeed calculators.
#include "core/calculators/altitude_airspeed.h"
#include "tools/tool_calc.h"

namespace {

// Registers five calculators, each a constant at namespace scope holding a name, a help line, its
// named inputs and a lambda that does the work. Each lambda passes the input texts on as typed,
// with an AltitudeCalc value that picks the calculation, and Output files the answer under one
// result name. CalculateAltitude takes three texts whose meaning depends on that value, so the
// order of the arguments matters as much as the names.
constexpr const char* kAltimeterHelp =
    "inches of mercury (28.0 to 31.0) or millibars (948 to 1050); empty or 0: none";

// The message travels beside the result rather than replacing it, so the named entry is there even
// when its text is empty.
CalcOutput Output(const char* result_name, const AltitudeResult& r) {
  return {{{result_name, r.result}}, r.message};
}

const CalculatorRegistrar kDensityAltitude({
    "density-altitude",
    "density altitude from altitude, altimeter setting and temperature",
    {{"altitude", "feet (the pressure altitude when no altimeter is given)"},
     {"altimeter", kAltimeterHelp},
     {"temperature", "outside air temperature, degrees Celsius"}},
    [](const CalcInputs& in) {
      // All three slots are texts, so swapping two of them would still compile.
      return Output("density_altitude",
                    CalculateAltitude(AltitudeCalc::DensityAltitude, in["altitude"],
                                      in["altimeter"], in["temperature"]));
    },
});

const CalculatorRegistrar kPressureAltitude({
    "pressure-altitude",
    "pressure altitude from altitude and altimeter setting",
    {{"altitude", "feet"}, {"altimeter", kAltimeterHelp}},
    [](const CalcInputs& in) {
      // Two inputs are enough here; the unused third slot is passed empty.
      return Output("pressure_altitude", CalculateAltitude(AltitudeCalc::PressureAltitude,
                                                           in["altitude"], in["altimeter"], ""));
    },
});

const CalculatorRegistrar kStandardTemperature({
    "standard-temp",
    "standard temperature at a pressure altitude",
    {{"pressure_altitude", "feet"}},
    [](const CalcInputs& in) {
      return Output("standard_temperature", CalculateAltitude(AltitudeCalc::StandardTemperature,
                                                              in["pressure_altitude"], "", ""));
    },
});

const CalculatorRegistrar kTrueAirspeed({
    "true-airspeed",
    "true airspeed from pressure altitude, temperature and air speed",
    {{"pressure_altitude", "feet"},
     {"temperature", "outside air temperature, degrees Celsius"},
     {"air_speed", "knots"}},
    [](const CalcInputs& in) {
      // The temperature takes the second slot here and the air speed the third, while density
      // altitude has its temperature third.
      return Output("true_air_speed",
                    CalculateAltitude(AltitudeCalc::TrueAirspeed, in["pressure_altitude"],
                                      in["temperature"], in["air_speed"]));
    },
});

const CalculatorRegistrar kMach({
    "mach",
    "Mach number from indicated air speed and pressure altitude",
    {{"indicated_air_speed", "knots"}, {"pressure_altitude", "feet"}},
    [](const CalcInputs& in) {
      // The air speed goes first and the altitude second, while true airspeed starts with the
      // altitude.
      return Output("mach", CalculateAltitude(AltitudeCalc::Mach, in["indicated_air_speed"],
                                              in["pressure_altitude"], ""));
    },
});

}  // namespace
