#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/aircraft/aircraft_database.h"
#include "core/planning/flight_plan.h"
#include "core/planning/fuel_plan.h"

// The route's fuel as the burn of the weight and balance loading, so that its landing weight and
// CG follow the plan. The loading's takeoff step already takes off each tank's start-up fuel, so
// the burn is the route's fuel alone.
struct PlanFuelResult {
  bool ok = false;
  std::string message;       // why it was refused
  std::string loading_text;  // on success: the new loading text (UTF-8)
};

// `loading_text` is the weight and balance view's current loading (empty when it has none). A
// loading of another type is moved to the plan's type (its first aircraft, by ident), carrying
// station weights and tank loads by name, as the view does on a type change. The burn is shared
// among the tanks in proportion to the fuel each holds after start-up, in tenths, and never
// exceeds it. Refused: fewer than two waypoints, a leg without time, a type without fuel burn or
// aircraft, or more fuel than is on board after start-up.
//
// With a fuel plan, a loading whose ramp fuel (all tanks) is below its minimum at ramp is
// refused with how much is missing, in the fuel unit; a fuel plan that is not ok is refused with
// its message. With `order` Sequence the burn is taken from the tanks in tank order, each down
// to its start-up fuel, instead of in proportion. The new loading carries the route's waypoints
// with the plan's fuel to each (its "Route" line), for the CG along the route.
PlanFuelResult UsePlanFuelInLoading(std::string_view loading_text, const AircraftDatabase& db,
                                    int32_t plan_type_id, const std::vector<PlanLeg>& legs,
                                    const FuelPlan* fuel_plan = nullptr,
                                    BurnOrder order = BurnOrder::Proportional);
