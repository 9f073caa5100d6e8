// nimbrel-tool calc: the time, speed, distance and fuel calculators.
#include <sstream>

#include "core/calculators/fuel_quantity.h"
#include "core/calculators/rate_time.h"
#include "core/calculators/time_total.h"
#include "tools/tool_calc.h"

namespace {

// Registers four calculators for speed and distance, fuel burn, fuel units and running time
// totals. The first two share one relation, amount = rate x time, so both return through this
// function, which puts their own names on the common fields and returns all three, the solved one
// included. The fuel quantity calculator checks its choices against lists before it calculates,
// and the time calculator folds a line of steps into a total. All four return their result names
// even beside an error message.
CalcOutput RateTimeOutput(const RateTimeResult& r, const char* rate, const char* amount) {
  return {{{rate, r.fields.rate}, {amount, r.fields.amount}, {"time", r.fields.time}}, r.message};
}

const CalculatorRegistrar kTimeSpeedDistance({
    "time-speed-distance",
    "speed = distance / time, solved for the one field left empty (or 0)",
    {{"speed", "knots, mph or km/h (the same unit as the distance)"},
     {"distance", "nm, miles or km"},
     {"time", "h:mm (hours and minutes, 1:75 is 2.25 hours)"}},
    [](const CalcInputs& in) {
      // The struct is filled by position as rate, amount, time, and the two names after it must
      // keep that order too: the rate's first, then the amount's.
      return RateTimeOutput(CalculateTimeSpeedDistance({in["speed"], in["distance"], in["time"]}),
                            "speed", "distance");
    },
});

const CalculatorRegistrar kFuelBurn({
    "fuel-burn",
    "fuel quantity = fuel burn x time, solved for the one field left empty (or 0)",
    {{"fuel_burn", "quantity per hour"},
     {"fuel_quantity", "the same unit as the burn"},
     {"time", "h:mm (hours and minutes, 1:75 is 2.25 hours)"}},
    [](const CalcInputs& in) {
      return RateTimeOutput(CalculateFuelBurn({in["fuel_burn"], in["fuel_quantity"], in["time"]}),
                            "fuel_burn", "fuel_quantity");
    },
});

// Every item of the list, quoted, for a help text or a message.
std::string ItemList(const std::vector<std::string>& items) {
  std::string out;
  // The separator depends on whether anything has been written yet, so the first item gets no
  // comma before it.
  for (const std::string& item : items) out += (out.empty() ? "\"" : ", \"") + item + "\"";
  return out;
}

// The comparison is exact, letter case included: "avgas" does not match "AVGas".
bool IsItem(const std::vector<std::string>& items, const std::string& text) {
  for (const std::string& item : items) {
    if (item == text) return true;
  }
  return false;
}

// Works in three stages: fill the empty choices, check each choice against its list, then
// calculate. The quantity itself is not checked here but passed on as typed.
CalcOutput RunFuelQuantity(const CalcInputs& in) {
  FuelQuantityInputs inputs{in["fuel_quantity"], in["units"], in["fuel_type"], in["result_units"]};
  // An empty choice takes the list's first item, as the dialog does at first; a mistyped one is
  // reported rather than replaced.
  if (inputs.units.empty()) inputs.units = FuelUnitItems().front();
  if (inputs.fuel_type.empty()) inputs.fuel_type = FuelTypeItems().front();
  // The result units on offer depend on the source units, so this must come after the default for
  // units is filled in.
  const std::vector<std::string> results = FuelResultItems(inputs.units);
  if (inputs.result_units.empty()) inputs.result_units = results.front();
  // A refusal keeps the result entry, empty, so it has the same shape as an answer.
  const auto unknown = [](const char* field, const std::vector<std::string>& items) {
    return CalcOutput{{{"result", ""}}, std::string(field) + " must be one of " + ItemList(items)};
  };
  // The checks stop at the first unknown field, so a second mistake is reported only after the
  // first is corrected.
  if (!IsItem(FuelUnitItems(), inputs.units)) return unknown("units", FuelUnitItems());
  if (!IsItem(FuelTypeItems(), inputs.fuel_type)) return unknown("fuel_type", FuelTypeItems());
  if (!IsItem(results, inputs.result_units)) return unknown("result_units", results);
  const FuelQuantityResult r = CalculateFuelQuantity(inputs);
  return {{{"result", r.result}}, r.message};
}

const CalculatorRegistrar kFuelQuantity({
    "fuel-quantity",
    "a fuel quantity converted between volume and weight (weights at 15 C)",
    {{"fuel_quantity", "in the units"},
     {"units", "\"U.S. Gallons\" (default), \"Imp. Gallons\", \"Litres\", \"Pounds\", \"Kilos\""},
     {"fuel_type", "\"AVGas\" (default), \"Jet A\", \"Jet B\""},
     {"result_units", "a weight for a volume, a volume for a weight; default the first"}},
    RunFuelQuantity,
});

// Steps such as "+1:45 +0:30 -3:00" applied in order to a total starting at 0:00; a step without
// a sign adds. The first step that fails stops with its message.
CalcOutput RunTime(const CalcInputs& in) {
  // Splitting at white space means a sign must touch its duration: "- 0:30" is read as two steps,
  // and the first is empty once its sign is removed.
  std::istringstream words(in["time"]);
  unsigned total = 0;
  std::string message;
  // The message is tested before the next word is read, so no step runs after a failing one. With
  // an empty input the body does not run and the total stays 0.
  for (std::string step; message.empty() && words >> step;) {
    // A word read by >> has at least one character, so step[0] exists.
    const bool subtract = step[0] == '-';
    // The sign is cut off because the direction goes to ApplyTimeStep as a flag: "-3:00" becomes
    // "3:00" with the flag false.
    if (subtract || step[0] == '+') step.erase(0, 1);
    const TimeStepResult r = ApplyTimeStep(total, step, !subtract);
    // The total is taken over even from a failing step, so what is shown beside the message is the
    // total that ApplyTimeStep returned with it.
    total = r.total;
    message = r.message;
  }
  return {{{"total", TimeTotalText(total)}}, message};
}

const CalculatorRegistrar kTime({
    "time",
    "a running total of h:mm durations, added with + and taken away with -",
    {{"time", "steps applied in order from 0:00, e.g. \"+1:45 +0:30 -3:00\" (no sign adds)"}},
    RunTime,
});

}  // namespace
