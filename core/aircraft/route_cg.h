#pragma once
#include <string>
#include <vector>

#include "core/aircraft/aircraft_records.h"
#include "core/aircraft/weight_balance.h"
#include "core/base/page_table.h"

// Weight and CG of a loading along its planned route: the route's waypoints share the loading's
// burn in proportion to the plan's fuel from takeoff to each, so the path runs from the takeoff
// point to the landing point. Each tank's share follows the type's burn order.

// Fuel burned from each tank when `fraction` (0 at takeoff, 1 at landing) of the loading's burn
// is used: in proportion, every tank has burned that fraction of its own burn; in sequence, the
// fraction of the total burn is taken from the first tank up to its own burn, then the next.
// A tank with a burn of 0 or below counts in proportion whatever the order.
std::vector<double> TankBurnsAt(const AircraftType& type, double fraction);

// The points of the path (computed into the type's results by ComputeLoading): one per route
// waypoint; empty without a route of at least 2 waypoints. `w0`, `m0` and `n0` are the zero
// fuel weight, moment and lateral moment; `density` the fuel's weight per unit.
std::vector<RoutePathPoint> ComputeRoutePath(const AircraftType& type, double w0, double m0,
                                             double n0, double density);

enum class RouteProblem { None, NotComputable, OverWeight, Aft, Forward, NoLimits, Right, Left };

struct RoutePointCheck {
  RouteProblem problem = RouteProblem::None;
  CgLimits limits;
  LateralLimitPair lateral_limits;
  bool operator==(const RoutePointCheck&) const = default;
};

// One point of the path against the limits: its weight against the max takeoff weight (the
// last point, landing, against the max landing weight), its CG against LongitudinalLimits at
// its weight and, for a Rotary type, its lateral CG against the lateral envelope. A weight of 0
// or a value that is not finite is NotComputable, never within.
RoutePointCheck CheckRoutePoint(const AircraftType& type, size_t index);

struct RouteCheck {
  bool has_path = false;
  bool ok = true;       // every point within limits (true without a path)
  int first_out = -1;   // index into results.route_path of the first point outside
  std::string message;  // "" without a path
  bool operator==(const RouteCheck&) const = default;
};

// The whole path: "CG stays within the envelope from KSEA to KPDX." or, for the first point
// outside, e.g. "CG leaves the envelope at BTG: 47.3 in, aft limit 47.0".
RouteCheck CheckRoutePath(const AircraftType& type);

// The path as a table: "Waypoint", "Burned", "Weight", "CG" (and "Lat. CG" for a Rotary type),
// "CG limits", "Result" ("within" or "OUT", the row marked); empty without a path. Quantities
// and weights with one decimal, CGs with two.
PageTable RoutePathTable(const AircraftType& type);
