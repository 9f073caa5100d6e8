#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/navdata/nav_data.h"
#include "core/navdata/user_waypoint.h"

// The three kinds of place a route or the distance and track calculator names, with the indexes
// of the calculator's kind lists.
enum class LocationKind : int { Airport = 0, NavAid = 1, User = 2 };

// "Airport", "Nav aid", "User".
const char* LocationKindText(LocationKind kind);

// A place found by its identifier.
struct Location {
  LocationKind kind = LocationKind::Airport;
  std::string name;       // the airport's, navigation aid's or waypoint's name (UTF-8)
  int32_t latitude = 0;   // arc-seconds, north positive
  int32_t longitude = 0;  // arc-seconds, west positive
  double variation = 0;   // degrees, west positive (whole degrees for a user waypoint)

  bool operator==(const Location&) const = default;
};

// Identifier lookups over the document's airport file and user waypoints. Airports and
// navigation aids are found by the first four characters of the identifier; user waypoints by
// the whole identifier, ignoring letter case, first in list order. A navigation aid found moves
// to the front of the recent navigation aids (setting "Nav").
//
// Several navigation aids may share an identifier. The lookups without a neighbour take the first
// in the table; the `...All` lookups give every one, for ChooseNearest to pick from.
class LocationLookup {
 public:
  LocationLookup(NavData& nav, const std::vector<UserWaypoint>& waypoints)
      : nav_(nav), waypoints_(waypoints) {}

  std::optional<Location> FindUser(std::string_view identifier) const;
  std::optional<Location> FindAirport(std::string_view identifier) const;
  std::optional<Location> FindNavAid(std::string_view identifier);
  std::optional<Location> Find(LocationKind kind, std::string_view identifier);

  // Every navigation aid with the identifier, in table order.
  std::vector<Location> FindNavAids(std::string_view identifier);
  // The places an identifier names for a kind: the user waypoint or the airport, or every
  // navigation aid with the identifier. Empty when not found.
  std::vector<Location> FindAll(LocationKind kind, std::string_view identifier);
  // A route word: a user waypoint first, then an airport, then every navigation aid with the
  // identifier. Empty when not found.
  std::vector<Location> ResolveAll(std::string_view identifier);

 private:
  NavData& nav_;
  const std::vector<UserWaypoint>& waypoints_;
};

// One place for each point of a route, from each point's candidates (none of them empty), in
// route order. A single candidate is taken as it is. Of several, a point takes the one nearest the
// point chosen before it; the first point takes the one nearest the first later point that has a
// single candidate, or, when no later point has one, the one nearest any candidate of the second
// point. A route of one point takes its first candidate. Ties go to the earlier candidate.
std::vector<Location> ChooseNearest(const std::vector<std::vector<Location>>& candidates);
