/*
 * Turns identifiers into places and settles which one is meant when several navigation aids share
 * an identifier. The Find methods bring user waypoints, airports and navigation aids into the
 * common Location form, and FindAll and ResolveAll return them as candidate lists. ChooseNearest
 * takes one such list per place, in route order, and picks by distance to the other places. Its
 * lists must not be empty, so callers have to deal with unknown identifiers first.
 */
#include "core/planning/location_lookup.h"

#include <algorithm>

#include "core/navdata/lat_lon.h"
#include "core/navdata/nav_math.h"

namespace {

Location NavAidLocation(NavAidEntry&& n) {
  return Location{LocationKind::NavAid, std::move(n.name), n.record.latitude, n.record.longitude,
                  static_cast<double>(n.record.variation)};
}

// Distances are compared as whole nautical miles, so places less than a mile apart in distance can
// tie, and then the earlier candidate wins.
int DistanceNm(const Location& a, const Location& b) {
  return GreatCircleDistance(ToLatLon(a.latitude, a.longitude), ToLatLon(b.latitude, b.longitude));
}

// The candidate nearest `to` (the first of equals).
const Location& Nearest(const std::vector<Location>& candidates, const Location& to) {
  // Needs a non-empty list, and the returned reference points into it.
  const Location* best = &candidates.front();
  int best_nm = DistanceNm(*best, to);
  for (const Location& c : candidates) {
    const int nm = DistanceNm(c, to);
    if (nm < best_nm) {
      best = &c;
      best_nm = nm;
    }
  }
  return *best;
}

// The candidate of `first` nearest any candidate of `second`.
const Location& NearestToAny(const std::vector<Location>& first,
                             const std::vector<Location>& second) {
  // Each candidate is measured to its own nearest partner, so the closest pair decides.
  const Location* best = &first.front();
  int best_nm = DistanceNm(*best, Nearest(second, *best));
  for (const Location& c : first) {
    const int nm = DistanceNm(c, Nearest(second, c));
    if (nm < best_nm) {
      best = &c;
      best_nm = nm;
    }
  }
  return *best;
}

}  // namespace

const char* LocationKindText(LocationKind kind) {
  switch (kind) {
    case LocationKind::Airport:
      return "Airport";
    case LocationKind::NavAid:
      return "Nav aid";
    case LocationKind::User:
      return "User";
  }
  return "";
}

std::optional<Location> LocationLookup::FindUser(std::string_view identifier) const {
  for (const UserWaypoint& w : waypoints_) {
    // The first match in list order wins when identifiers repeat.
    if (CompareWaypointIdentifiers(w.identifier, identifier) != 0) continue;
    return Location{LocationKind::User, w.name, w.latitude, w.longitude,
                    static_cast<double>(w.variation)};
  }
  return std::nullopt;
}

std::optional<Location> LocationLookup::FindAirport(std::string_view identifier) const {
  AirportHeader header;
  std::string name;
  if (!nav_.GetAirportSummary(identifier, &header, &name)) return std::nullopt;
  return Location{LocationKind::Airport, std::move(name), header.latitude, header.longitude,
                  static_cast<double>(header.variation)};
}

std::optional<Location> LocationLookup::FindNavAid(std::string_view identifier) {
  NavAidEntry found;
  if (!nav_.FindNavAid(identifier, &found.record, &found.name)) return std::nullopt;
  return NavAidLocation(std::move(found));
}

std::optional<Location> LocationLookup::Find(LocationKind kind, std::string_view identifier) {
  switch (kind) {
    case LocationKind::Airport:
      return FindAirport(identifier);
    case LocationKind::NavAid:
      return FindNavAid(identifier);
    case LocationKind::User:
      return FindUser(identifier);
  }
  return std::nullopt;
}

std::vector<Location> LocationLookup::FindNavAids(std::string_view identifier) {
  std::vector<Location> out;
  for (NavAidEntry& n : nav_.FindNavAids(identifier)) out.push_back(NavAidLocation(std::move(n)));
  return out;
}

std::vector<Location> LocationLookup::FindAll(LocationKind kind, std::string_view identifier) {
  // Navigation aids can share an identifier; the other kinds give one place or none.
  if (kind == LocationKind::NavAid) return FindNavAids(identifier);
  std::vector<Location> out;
  if (auto found = Find(kind, identifier)) out.push_back(std::move(*found));
  return out;
}

// A user waypoint hides an airport with the same identifier, and either hides the navigation aids,
// so several candidates can come from navigation aids alone. An unknown identifier gives an empty
// list.
std::vector<Location> LocationLookup::ResolveAll(std::string_view identifier) {
  if (auto found = FindUser(identifier)) return {std::move(*found)};
  if (auto found = FindAirport(identifier)) return {std::move(*found)};
  return FindNavAids(identifier);
}

std::vector<Location> ChooseNearest(const std::vector<std::vector<Location>>& candidates) {
  std::vector<Location> chosen;
  chosen.reserve(candidates.size());
  for (size_t i = 0; i < candidates.size(); ++i) {
    const std::vector<Location>& here = candidates[i];
    // A lone place has no neighbour to measure from, so its first candidate is taken.
    if (here.size() == 1 || candidates.size() == 1) {
      chosen.push_back(here.front());
    } else if (i > 0) {
      // Picks go left to right, so the neighbour measured from is already settled.
      chosen.push_back(Nearest(here, chosen.back()));
    } else {
      // The first place has no predecessor, so it is measured against the first later place with a
      // single candidate, adjacent or not. With 2, 3 and 1 candidates, the third place settles the
      // first, which then settles the second. The fallback can read candidates[1] because a lone
      // list was handled above.
      const auto unique = std::find_if(candidates.begin() + 1, candidates.end(),
                                       [](const auto& c) { return c.size() == 1; });
      chosen.push_back(unique != candidates.end() ? Nearest(here, unique->front())
                                                  : NearestToAny(here, candidates[1]));
    }
  }
  return chosen;
}
