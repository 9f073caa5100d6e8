/*
 * Puts the fuel a computed route needs into a weight and balance loading as burned fuel, and
 * returns the new loading as text. UsePlanFuelInLoading checks the plan, picks the aircraft,
 * applies the old loading to a copy of the plan's type, checks the fuel on board, shares out the
 * burn and writes the text again. The burn is counted in whole tenths, so the tanks' parts add up
 * exactly to the rounded route fuel. Each refusal returns early with a message and no loading
 * text.
 */
#include "core/planning/plan_fuel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/aircraft/loading_text.h"
#include "core/base/format.h"

namespace {

PlanFuelResult Refused(std::string message) { return {false, std::move(message), {}}; }

// The aircraft the loading goes to: the loading's own when it is of the plan's type, else the
// type's first aircraft by ident.
const Aircraft* TargetAircraft(const AircraftDatabase& db, int32_t type_id,
                               const Aircraft* current) {
  // The result is borrowed and may be `current` itself, so the caller has to keep that aircraft
  // alive while using it.
  if (current && current->type_id == type_id) return current;
  std::vector<const Aircraft*> of_type = db.AircraftOfType(type_id);
  if (of_type.empty()) return nullptr;
  return *std::min_element(
      of_type.begin(), of_type.end(),
      [](const Aircraft* a, const Aircraft* b) { return a->ident < b->ident; });
}

// Shares `tenths` among the tanks in proportion to `room` (tenths each), largest remainders
// first, never above a tank's room.
std::vector<int64_t> ShareTenths(int64_t tenths, const std::vector<int64_t>& room) {
  // For example, 100 tenths over rooms of 200 and 100 come to 66.67 and 33.33. The floors 66 and
  // 33 leave one tenth, which goes to the larger remainder, giving 67 and 33.
  int64_t total_room = 0;
  for (int64_t r : room) total_room += r;
  std::vector<int64_t> share(room.size(), 0);
  // Also keeps the division below from meeting a total of zero.
  if (tenths <= 0 || total_room <= 0) return share;
  std::vector<std::pair<double, size_t>> remainders;
  int64_t given = 0;
  for (size_t i = 0; i < room.size(); ++i) {
    const double exact = static_cast<double>(tenths) * room[i] / total_room;
    share[i] = std::min(static_cast<int64_t>(std::floor(exact)), room[i]);
    given += share[i];
    remainders.push_back({exact - share[i], i});
  }
  // A stable sort leaves equal remainders in tank order, so ties go to the earlier tank.
  std::stable_sort(remainders.begin(), remainders.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  // Hands out the tenths lost by rounding down, one per tank and pass, skipping full tanks. The
  // bound of two passes ends the loop even if the rooms cannot hold the whole amount.
  for (size_t k = 0; given < tenths && k < remainders.size() * 2; ++k) {
    const size_t i = remainders[k % remainders.size()].second;
    if (share[i] < room[i]) {
      ++share[i];
      ++given;
    }
  }
  return share;
}

// Takes `tenths` from the tanks in order, each up to its room.
std::vector<int64_t> SequenceTenths(int64_t tenths, const std::vector<int64_t>& room) {
  std::vector<int64_t> share(room.size(), 0);
  for (size_t i = 0; i < room.size() && tenths > 0; ++i) {
    // 80 tenths over rooms of 50 and 60 give 50 and 30. Whatever exceeds all rooms is dropped, so
    // the caller compares the totals first.
    share[i] = std::min(tenths, room[i]);
    tenths -= share[i];
  }
  return share;
}

}  // namespace

PlanFuelResult UsePlanFuelInLoading(std::string_view loading_text, const AircraftDatabase& db,
                                    int32_t plan_type_id, const std::vector<PlanLeg>& legs,
                                    const FuelPlan* fuel_plan, BurnOrder order) {
  const AircraftType* plan_type = db.FindType(plan_type_id);
  if (!plan_type) return Refused("Choose the plan's aircraft type first.");
  if (legs.size() < 2) return Refused("The plan has no legs: enter a route and tap Calc first.");
  // Entry i describes the flight from waypoint i to the next one, so the last waypoint is left
  // out. Writing the test as !(time > 0) refuses NaN along with zero and negative times.
  for (size_t i = 0; i + 1 < legs.size(); ++i) {
    const PlanLeg& leg = legs[i];
    if (leg.problem != LegProblem::None || !(leg.time > 0) || !std::isfinite(leg.time)) {
      return Refused(Format("The leg %s - %s has no time, so the route's fuel is not known.",
                            leg.identifier.c_str(), legs[i + 1].identifier.c_str()));
    }
  }
  // The fuel values run up along the route, so the entry before the last waypoint holds the total.
  const double fuel = legs[legs.size() - 2].fuel;
  if (!(plan_type->fuel_burn > 0) || !std::isfinite(fuel) || !(fuel > 0)) {
    return Refused(Format("The type %s has no fuel burn per hour.", plan_type->name.c_str()));
  }

  AircraftType type = FreshTypeCopy(*plan_type);
  Aircraft aircraft;
  AircraftType loaded_type;
  Aircraft loaded_aircraft;
  // This first pass only finds out which aircraft the loading names. A text that cannot be applied
  // is treated as no loading at all.
  const bool has_loading =
      !loading_text.empty() && ApplyLoadingText(loading_text, db, loaded_type, loaded_aircraft).ok;
  const Aircraft* target =
      TargetAircraft(db, plan_type_id, has_loading ? &loaded_aircraft : nullptr);
  if (!target) {
    return Refused(Format("There is no aircraft of the type %s.", plan_type->name.c_str()));
  }
  // The old aircraft key is taken out and a line for the target put in front, so the second pass
  // applies the same weights and tank loads to the plan's type.
  std::string text = has_loading ? WithoutAircraftKey(std::string(loading_text)) : std::string();
  text = AircraftLine(target->ident) + text;
  if (!ApplyLoadingText(text, db, type, aircraft).ok) {
    return Refused("The weight and balance loading could not be read.");
  }

  if (fuel_plan) {
    if (!fuel_plan->ok) return Refused(fuel_plan->message);
    const double ramp = LoadedFuel(type);
    // Compared in the tenths the loading holds.
    const double minimum = std::ceil(fuel_plan->minimum_ramp * 10 - 1e-6) / 10;
    const double missing = minimum - ramp;
    if (!std::isfinite(ramp) || missing > 1e-9) {
      const std::string& u = fuel_plan->unit;
      return Refused(
          Format("The loading holds %.1f %s at ramp: %.1f %s less than the minimum of "
                 "%.1f %s. Load more fuel in Weight & Balance first.",
                 ramp, u.c_str(), missing, u.c_str(), minimum, u.c_str()));
    }
  }

  // Everything in tenths, as the loading text holds the values.
  const int tanks = TankCount(type);
  std::vector<int64_t> room(tanks, 0);
  int64_t on_board = 0;
  for (int t = 0; t < tanks; ++t) {
    const FuelTank& tank = type.tanks[t];
    const double after_startup = tank.loaded_quantity - tank.startup_fuel;
    // A tank with nothing left after start-up, or with a value that is not finite, keeps a room of
    // 0. The upper bound keeps the conversion to int64_t in range.
    if (std::isfinite(after_startup) && after_startup > 0 && after_startup < 1e12) {
      // Rounds down so the burn cannot exceed what the tank holds; the 1e-6 lets a tenfold just
      // under 123 still count as 123.
      room[t] = static_cast<int64_t>(std::floor(after_startup * 10 + 1e-6));
    }
    on_board += room[t];
  }
  // Rounds to the nearest tenth, 18.26 to 183 tenths. Both ways of sharing place the whole amount
  // only because the total is checked against the tanks here.
  const double needed = std::round(fuel * 10);
  if (needed > static_cast<double>(on_board)) {
    return Refused(
        Format("The route needs %.1f of fuel, but only %.1f is on board after start-up "
               "in %s: load the fuel in Weight & Balance first.",
               needed / 10, on_board / 10.0, aircraft.ident.c_str()));
  }
  const std::vector<int64_t> burn = order == BurnOrder::Sequence
                                        ? SequenceTenths(static_cast<int64_t>(needed), room)
                                        : ShareTenths(static_cast<int64_t>(needed), room);
  for (int t = 0; t < tanks; ++t) type.tanks[t].fuel_burned = burn[t] / 10.0;
  // Drops any route the old loading text brought along. With leg fuels of 5.0 and 12.0, the three
  // waypoints get 0, 5.0 and 12.0.
  type.route.clear();
  for (size_t i = 0; i < legs.size(); ++i) {
    type.route.push_back({legs[i].identifier, i == 0 ? 0.0 : legs[i - 1].fuel});
  }
  return {true, {}, BuildLoadingText(type, aircraft)};
}
