#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/planning/flight_plan.h"

// A computed plan as a GPX 1.1 route: one <rtept lat lon> per waypoint in route order, with the
// route word as <name>, the place's name as <desc> (when it has one) and its kind as <type>.
// Positions are decimal degrees with GPX's signs (longitude east positive), written with a
// point whatever the locale. `route_name` names the route; empty gives the identifiers joined
// by spaces.
std::string FlightPlanGpx(const std::vector<PlanLeg>& legs, std::string_view route_name = "");
