/*
 * Works out the fuel a computed route needs and puts the result into three text forms.
 * ComputeFuelPlan takes the trip totals from the legs, runs ComputeFlightPlan again for the way to
 * the alternate, and adds contingency, reserve and taxi fuel. A plan is either complete with ok
 * set or carries just a message. FuelPlanLines, FuelPlanFields and FuelPlanRows read that plan and
 * test ok first.
 */
#include "core/planning/fuel_plan.h"

#include <cmath>

#include "core/aircraft/load_sheet_page.h"
#include "core/base/clock_text.h"
#include "core/base/format.h"

namespace {

FuelPlan Refused(std::string message) {
  FuelPlan plan;
  plan.message = std::move(message);
  return plan;
}

std::string Fuel(double value) { return FormatNumber("%.1f", value); }

// "00:20" of a time in hours (whole minutes, as the leg list's times without the seconds).
std::string HoursMinutes(double hours) {
  const HoursMinutesSeconds parts = SplitHours(hours);
  return Format("%02llu:%02u", static_cast<unsigned long long>(parts.hours), parts.minutes);
}

}  // namespace

// Fuel by weight is tested first, so the litres flag has no effect on such a type.
std::string FuelUnitAbbreviation(const AircraftType& type) {
  if (type.Has(TypeFlags::FuelByWeight)) return WeightUnit(type);
  return type.Has(TypeFlags::FuelLitres) ? "L" : "gal";
}

// The trip fuel comes from the legs as they stand, while alternate and reserve use the type's
// burn, so the legs must have been computed with that same burn.
FuelPlan ComputeFuelPlan(const FlightPlanInputs& inputs, const std::vector<PlanLeg>& legs,
                         const AircraftType& type, const TypeFuelPolicy& policy,
                         LocationLookup& lookup, std::optional<double> ramp_fuel) {
  // Also guards the legs.size() - 2 index further down.
  if (legs.size() < 2) return Refused("No fuel plan: the route has no legs.");
  for (size_t i = 0; i + 1 < legs.size(); ++i) {
    // A leg with a problem adds time 0 to the totals, so the trip fuel would come out too low.
    if (legs[i].problem != LegProblem::None || !std::isfinite(legs[i].time)) {
      return Refused("No fuel plan: the leg " + legs[i].identifier + " - " +
                     legs[i + 1].identifier + " has no time.");
    }
  }
  const double burn = type.fuel_burn;
  // The negated comparison also refuses a NaN burn.
  if (!(burn > 0) || !std::isfinite(burn)) {
    return Refused("No fuel plan: the type " + type.name + " has no fuel burn per hour.");
  }
  FuelPlan plan;
  plan.unit = FuelUnitAbbreviation(type);
  const PlanLeg& last_leg = legs[legs.size() - 2];
  plan.trip_fuel = last_leg.fuel;
  plan.trip_time = last_leg.total_time;
  plan.contingency_percent = policy.contingency_percent;
  // The base is the trip fuel alone: 12.0 at 5 percent gives 0.6.
  plan.contingency = plan.trip_fuel * policy.contingency_percent / 100;
  if (!policy.alternate.empty()) {
    // The copy keeps TAS, wind and the magnetic flag; route and burn are replaced.
    FlightPlanInputs alternate = inputs;
    alternate.route = legs.back().identifier + " " + policy.alternate;
    alternate.fuel_burn = burn;
    const FlightPlanResult r = ComputeFlightPlan(alternate, lookup);
    // A refused computation leaves no legs, and an alternate of several words gives more than two
    // entries. With exactly two, legs[0] is the way from the destination to the alternate.
    if (r.legs.size() != 2) {
      return Refused("No fuel plan: the alternate " + policy.alternate + " is not found.");
    }
    const PlanLeg& leg = r.legs[0];
    if (leg.problem != LegProblem::None || !std::isfinite(leg.time)) {
      return Refused("No fuel plan: the leg to the alternate " + policy.alternate +
                     " has no time.");
    }
    plan.alternate = policy.alternate;
    plan.alternate_distance = leg.distance;
    plan.alternate_time = leg.time;
    plan.alternate_fuel = leg.time * burn;
    plan.alternate_course = leg.course;
    plan.alternate_heading = leg.heading;
    plan.alternate_ground_speed = leg.ground_speed;
  }
  plan.reserve_minutes = policy.reserve_minutes;
  // Minutes over 60 are hours: a burn of 8 and 45 minutes give 6.
  plan.reserve = burn * policy.reserve_minutes / 60;
  plan.taxi = TaxiFuel(policy, type);
  // Without an alternate its fuel is still 0 and adds nothing. For example, 1.0 + 12.0 + 0.6 + 4.1
  // + 6.8 gives 24.5.
  plan.minimum_ramp =
      plan.taxi + plan.trip_fuel + plan.contingency + plan.alternate_fuel + plan.reserve;
  // A loaded quantity that is not finite counts as none.
  plan.ramp_from_loading = ramp_fuel.has_value() && std::isfinite(*ramp_fuel);
  plan.ramp_fuel = plan.ramp_from_loading ? *ramp_fuel : plan.minimum_ramp;
  // With the minimum as ramp fuel, what remains is contingency, alternate and reserve: 24.5 - 1.0
  // - 12.0 gives 11.5.
  plan.landing_fuel = plan.ramp_fuel - plan.taxi - plan.trip_fuel;
  // A NaN or infinity in any part carries through these sums, so testing the two results is
  // enough. Refused starts from a fresh plan, so no partial values go out.
  if (!std::isfinite(plan.minimum_ramp) || !std::isfinite(plan.landing_fuel)) {
    return Refused("No fuel plan: the fuel cannot be computed.");
  }
  plan.ok = true;
  return plan;
}

std::vector<std::string> FuelPlanLines(const FuelPlan& p) {
  if (!p.ok) return {p.message};
  std::string first = "Trip " + Fuel(p.trip_fuel) + ", cont. " +
                      FormatNumber("%.0f", p.contingency_percent) + "% " + Fuel(p.contingency);
  if (!p.alternate.empty()) {
    first += ", alt. " + p.alternate + " " + FormatNumber("%.0f", p.alternate_distance) + " NM " +
             HoursMinutes(p.alternate_time) + " " + Fuel(p.alternate_fuel);
  }
  // The unit is written once, after the minimum, and holds for the quantities of both lines.
  std::string second = "Reserve " + FormatNumber("%.0f", p.reserve_minutes) + " min " +
                       Fuel(p.reserve) + ", taxi " + Fuel(p.taxi) + ": min. at ramp " +
                       Fuel(p.minimum_ramp) + " " + p.unit + "; landing " + Fuel(p.landing_fuel) +
                       (p.ramp_from_loading ? " as loaded" : "");
  return {first, second};
}

// The alternate has a field even when there is none, unlike in the lines and rows, so a finished
// plan gives seven fields.
std::vector<PageField> FuelPlanFields(const FuelPlan& p) {
  if (!p.ok) return {{"Fuel plan", p.message}};
  const std::string u = " " + p.unit;
  std::vector<PageField> fields = {
      {"Trip fuel", Fuel(p.trip_fuel) + u + " (" + FormatHoursMinutesSeconds(p.trip_time) + ")"},
      {"Contingency",
       Fuel(p.contingency) + u + " (" + FormatNumber("%.0f", p.contingency_percent) + "%)"}};
  fields.push_back({"Alternate", p.alternate.empty()
                                     ? std::string("none")
                                     : p.alternate + ": " +
                                           FormatNumber("%.0f", p.alternate_distance) + " NM, " +
                                           FormatHoursMinutesSeconds(p.alternate_time) + ", " +
                                           Fuel(p.alternate_fuel) + u});
  fields.push_back(
      {"Reserve", Fuel(p.reserve) + u + " (" + FormatNumber("%.0f", p.reserve_minutes) + " min)"});
  fields.push_back({"Taxi fuel", Fuel(p.taxi) + u});
  fields.push_back({"Minimum at ramp", Fuel(p.minimum_ramp) + u});
  fields.push_back({"Expected on landing",
                    Fuel(p.landing_fuel) + u +
                        (p.ramp_from_loading ? " (with " + Fuel(p.ramp_fuel) + u + " at ramp)"
                                             : " (with the minimum at ramp)")});
  return fields;
}

std::vector<PlanRowTexts> FuelPlanRows(const FuelPlan& p) {
  std::vector<PlanRowTexts> rows;
  if (!p.ok) return rows;
  // Columns: ID, NM, MT, MH, GS, Time, Fuel, ETE.
  auto row = [&rows](std::string id, std::string time, std::string fuel) {
    // Columns not set here stay empty strings.
    PlanRowTexts r;
    r[0] = std::move(id);
    r[5] = std::move(time);
    r[6] = std::move(fuel);
    rows.push_back(std::move(r));
  };
  row("Trip", FormatHoursMinutesSeconds(p.trip_time), Fuel(p.trip_fuel));
  row("Cont", "", Fuel(p.contingency));
  if (!p.alternate.empty()) {
    row(p.alternate, FormatHoursMinutesSeconds(p.alternate_time), Fuel(p.alternate_fuel));
    // rows.back() is the row just added, so these columns must be filled before the next call of
    // row.
    rows.back()[1] = FormatNumber("%.0f", p.alternate_distance);
    rows.back()[2] = FormatNumber("%.0f", p.alternate_course) + "\u00B0";
    rows.back()[3] = FormatNumber("%.0f", p.alternate_heading) + "\u00B0";
    rows.back()[4] = FormatNumber("%.0f", p.alternate_ground_speed);
  }
  // The formatter takes hours: 45 minutes become 0.75.
  row("Resv", FormatHoursMinutesSeconds(p.reserve_minutes / 60), Fuel(p.reserve));
  row("Taxi", "", Fuel(p.taxi));
  row("Min", "", Fuel(p.minimum_ramp));
  row("Land", "", Fuel(p.landing_fuel));
  return rows;
}
