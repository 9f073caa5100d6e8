#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/planning/flight_plan.h"

// Routes in the files other navigation programs read and write:
// - GPX 1.1 (or 1.0): the first <rte> with its <rtept>s; a file without a route gives its <wpt>s
//   in document order. A point's identifier is its <name>, its description <desc> (else <cmt>).
// - Garmin flight plans (.fpl, FlightPlan v1): the <route-point>s of <route>, each found in the
//   <waypoint-table> by identifier, type and country code; the comment is the description.
// Both are read with the safe XML reader (no DTD, no entities); a file over kRouteFileMaxBytes
// or with more than kRouteFileMaxPoints points is refused, as are positions out of range and
// numbers that are not finite.

inline constexpr size_t kRouteFileMaxBytes = 10 * 1024 * 1024;
inline constexpr size_t kRouteFileMaxPoints = 100;

enum class RouteFileFormat { Gpx, Fpl, Text };

struct RoutePoint {
  std::string identifier;   // as in the file (UTF-8), blanks trimmed
  std::string description;  // may be empty
  std::string type;         // the flight plan's waypoint type ("AIRPORT", "VOR", ...) or GPX <type>
  double latitude = 0;      // degrees, north positive
  double longitude = 0;     // degrees, east positive (as both formats write them)

  bool operator==(const RoutePoint&) const = default;
};

struct RouteFileRead {
  bool ok = false;
  std::string error;  // "line 3, column 7: ..." or what is wrong with the file, when not ok
  RouteFileFormat format = RouteFileFormat::Gpx;
  std::string name;  // the route's name, when the file gives one
  std::vector<RoutePoint> points;
};

// Reads a GPX or flight plan text; the root element decides which.
RouteFileRead ReadRouteText(std::string_view text);
// The file's size is checked before it is read.
RouteFileRead ReadRouteFile(const std::string& path);

// A computed plan as a Garmin flight plan: each distinct waypoint once in the waypoint table
// (airports "AIRPORT", navigation aids "VOR", user waypoints "USER WAYPOINT", country code
// empty), the route points in order. `route_name` empty gives the identifiers joined by spaces.
std::string FlightPlanFpl(const std::vector<PlanLeg>& legs, std::string_view route_name = "");

// The route words joined by single spaces, with a line end.
std::string FlightPlanRouteLine(const std::vector<PlanLeg>& legs);

// The export in a format: GPX 1.1, flight plan or the text line.
std::string FlightPlanExport(const std::vector<PlanLeg>& legs, RouteFileFormat format);

// "gpx", "fpl", "text" (also "txt"), or false.
bool ParseRouteFileFormat(std::string_view text, RouteFileFormat* format);
// The format a file name's extension names: ".fpl" a flight plan, ".txt" the text line, any
// other GPX.
RouteFileFormat RouteFileFormatOfPath(std::string_view path);
