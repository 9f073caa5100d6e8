#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/aircraft/aircraft_records.h"
#include "core/aircraft/fuel_policy.h"
#include "core/base/page_table.h"
#include "core/planning/flight_plan.h"

// The full fuel plan of a computed route for its aircraft type: trip fuel, contingency, the
// alternate from the destination (same TAS and wind), reserve, taxi, the minimum fuel required
// at ramp and the fuel expected on landing. Quantities are in the type's fuel unit.
struct FuelPlan {
  bool ok = false;
  std::string message;  // why there is no fuel plan
  std::string unit;     // "gal", "L", "lbs" or "kg"
  double trip_fuel = 0;
  double trip_time = 0;  // hours
  double contingency_percent = 0;
  double contingency = 0;
  std::string alternate;  // empty: none
  double alternate_distance = 0;
  double alternate_time = 0;  // hours
  double alternate_fuel = 0;
  double alternate_course = 0;  // magnetic, of the leg from the destination
  double alternate_heading = 0;
  double alternate_ground_speed = 0;
  double reserve_minutes = 0;
  double reserve = 0;
  double taxi = 0;
  double minimum_ramp = 0;         // taxi + trip + contingency + alternate + reserve
  bool ramp_from_loading = false;  // else the minimum is taken as the ramp fuel
  double ramp_fuel = 0;
  double landing_fuel = 0;  // ramp fuel - taxi - trip
  bool operator==(const FuelPlan&) const = default;
};

// `inputs` are the plan's (the alternate leg is computed with its TAS and wind); `legs` the
// computed route; `ramp_fuel` the fuel of the weight and balance loading when it is of this
// type. Refused: fewer than 2 waypoints, a leg without time, a type without fuel burn, an
// alternate that is not found or has no time.
FuelPlan ComputeFuelPlan(const FlightPlanInputs& inputs, const std::vector<PlanLeg>& legs,
                         const AircraftType& type, const TypeFuelPolicy& policy,
                         LocationLookup& lookup, std::optional<double> ramp_fuel);

// "gal", "L", or the weight unit for fuel by weight.
std::string FuelUnitAbbreviation(const AircraftType& type);

// The plan summary's fuel lines, e.g. "Trip 12.0, cont. 5% 0.6, alt. KPDX 45 NM 00:20 4.1" and
// "Reserve 45 min 6.8, taxi 1.0: min. at ramp 24.5 gal; landing 11.5". One line with the
// reason when there is no fuel plan.
std::vector<std::string> FuelPlanLines(const FuelPlan& plan);

// The fuel plan as rows under the leg list, in its columns (short enough for its widths):
// "Trip" (Time, Fuel), "Cont" (Fuel), the alternate as a leg from the destination (its
// identifier, NM, MT, MH, GS, Time, Fuel; only with an alternate), "Resv" (Time, Fuel), "Taxi",
// "Min" (the minimum at ramp) and "Land" (expected on landing); none without a fuel plan.
std::vector<PlanRowTexts> FuelPlanRows(const FuelPlan& plan);

// The printed rows: "Trip fuel", "Contingency", "Alternate", "Reserve", "Taxi fuel", "Minimum
// at ramp", "Expected on landing".
std::vector<PageField> FuelPlanFields(const FuelPlan& plan);
