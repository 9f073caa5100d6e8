#pragma once
#include <string>
#include <vector>

#include "core/navdata/airport_file.h"
#include "core/navdata/user_waypoint.h"
#include "core/planning/location_lookup.h"
#include "core/planning/route_file.h"

// A route read from a file made into route words.
//
// A point whose identifier, as a route word, names a place (a user waypoint, else an airport,
// else navigation aids, as the plan looks them up) within kRouteImportMatchNm of the point's
// position keeps that word. Any other point needs a user waypoint at its position: its
// identifier is made of the point's letters and digits (at most 6, upper case; "WPT" when it has
// none) and must name nothing yet, so that it never hides an airport or navigation aid nor
// changes an existing waypoint: a taken identifier gets a number ("LAKEH1", "LAKEH2", ...). Its
// name is the point's name (15 characters), its variation that of the nearest airport of the
// file (0 without one). Those waypoints are only proposed: the caller asks before it adds them.
//
// A route of more points than a plan holds (25) is refused whole, never cut.

inline constexpr double kRouteImportMatchNm = 1.0;

struct RouteImport {
  bool ok = false;
  std::string message;  // why the route was refused
  std::vector<std::string> words;
  std::vector<UserWaypoint> new_waypoints;  // to add before the route is used
  std::string route;                        // the words joined by spaces
};

RouteImport ImportRoute(const std::vector<RoutePoint>& points, LocationLookup& lookup,
                        const AirportFile& airports);

// "The route needs 2 new user waypoints:\nLAKEH Lake house 47:30.00 N 122:10.00 W\n...\n
// Create them?" (positions as the preferences show them).
std::string NewWaypointsQuestion(const std::vector<UserWaypoint>& waypoints, bool with_seconds);

// The message for a route file that cannot be read: "Unable to import the route from FILE:\n" and
// the reason.
std::string RouteFileErrorMessage(const std::string& file_name, const std::string& reason);
