// Route files (GPX routes and waypoints, Garmin flight plans): the reader on any bytes, the
// import of what it reads, and the round trip of what it reads through both writers.
#include "core/planning/route_file.h"

#include <cmath>

#include "core/base/settings_store.h"
#include "core/navdata/nav_data.h"
#include "core/planning/route_import.h"
#include "fuzz/fuzz_target.h"

NIMBREL_FUZZ_TARGET(route_file) {
  const RouteFileRead r = ReadRouteText(FuzzText(data, size));
  FUZZ_CHECK(r.ok == r.error.empty());
  FUZZ_CHECK(r.ok || r.points.empty());
  FUZZ_CHECK(r.points.size() <= kRouteFileMaxPoints);
  bool named = true;
  for (const RoutePoint& p : r.points) {
    FUZZ_CHECK(std::isfinite(p.latitude) && std::fabs(p.latitude) <= 90);
    FUZZ_CHECK(std::isfinite(p.longitude) && std::fabs(p.longitude) <= 180);
    named = named && !p.identifier.empty();
  }
  if (!r.ok) return 0;

  // Every point becomes a word; new waypoints have distinct identifiers of at most 6 characters.
  MemorySettingsStore settings;
  NavData nav(settings);
  const std::vector<UserWaypoint> none;
  LocationLookup lookup(nav, none);
  const RouteImport route = ImportRoute(r.points, lookup, nav.file());
  FUZZ_CHECK(route.ok == (r.points.size() <= kMaxPlanWaypoints));
  if (route.ok) {
    FUZZ_CHECK(route.words.size() == r.points.size());
    for (size_t i = 0; i < route.new_waypoints.size(); ++i) {
      FUZZ_CHECK(!route.new_waypoints[i].identifier.empty() &&
                 route.new_waypoints[i].identifier.size() <= 6);
      for (size_t k = 0; k < i; ++k) {
        FUZZ_CHECK(route.new_waypoints[k].identifier != route.new_waypoints[i].identifier);
      }
    }
  }

  // Written again, the points read back the same (positions to the written 6 decimals).
  std::vector<PlanLeg> legs;
  for (const RoutePoint& p : r.points) {
    PlanLeg leg;
    leg.identifier = p.identifier;
    leg.kind = LocationKind::User;
    leg.name = p.description;
    leg.latitude = p.latitude * 3600;
    leg.longitude = -p.longitude * 3600;
    legs.push_back(leg);
  }
  for (const RouteFileFormat format : {RouteFileFormat::Gpx, RouteFileFormat::Fpl}) {
    if (format == RouteFileFormat::Fpl && !named) continue;  // a flight plan needs identifiers
    const RouteFileRead back = ReadRouteText(FlightPlanExport(legs, format));
    FUZZ_CHECK(back.ok);
    FUZZ_CHECK(back.points.size() == r.points.size());
    for (size_t i = 0; i < back.points.size(); ++i) {
      FUZZ_CHECK(back.points[i].identifier == r.points[i].identifier);
      FUZZ_CHECK(std::fabs(back.points[i].latitude - r.points[i].latitude) <= 1e-6);
      const double dlon = std::fabs(back.points[i].longitude - r.points[i].longitude);
      FUZZ_CHECK(dlon <= 1e-6 || std::fabs(dlon - 360) <= 1e-6);
    }
  }
  return 0;
}
