#include "core/inflight/active_leg.h"

#include <cmath>

#include "core/inflight/route_geometry.h"

void ActiveLeg::Reset(size_t waypoints) {
  leg_ = 0;
  waypoints_ = waypoints;
}

size_t ActiveLeg::Update(const std::vector<LatLon>& route, const LatLon& position) {
  if (route.size() != waypoints_ || route.size() < 2 || !std::isfinite(position.lat) ||
      !std::isfinite(position.lon)) {
    return leg_;
  }
  while (leg_ + 2 < route.size()) {
    const LatLon& from = route[leg_];
    const LatLon& to = route[leg_ + 1];
    const bool abeam = OffsetFromTrack(from, to, position).along_nm >= DistanceNm(from, to);
    if (!abeam && DistanceNm(position, to) > kWaypointCaptureNm) break;
    ++leg_;
  }
  return leg_;
}

std::vector<LatLon> RoutePositions(const std::vector<PlanLeg>& legs) {
  std::vector<LatLon> route;
  route.reserve(legs.size());
  for (const PlanLeg& l : legs) {
    route.push_back({l.latitude * kDegreesPerArcSecond, l.longitude * kDegreesPerArcSecond});
  }
  return route;
}

ActiveLegStatus DescribeActiveLeg(const std::vector<PlanLeg>& legs, size_t leg,
                                  const LatLon& position, double ground_speed,
                                  std::optional<double> fuel_now, double burn) {
  ActiveLegStatus s;
  if (legs.size() < 2 || leg + 1 >= legs.size()) return s;
  const std::vector<LatLon> route = RoutePositions(legs);
  const LatLon& next = route[leg + 1];
  s.next = legs[leg + 1].identifier;
  s.distance_nm = DistanceNm(position, next);
  s.bearing = MagneticFromTrue(TrueCourse(position, next), legs[leg].variation);
  if (s.bearing == 0) s.bearing = 360;
  s.cross_track_nm = OffsetFromTrack(route[leg], next, position).cross_nm;
  s.destination = legs.back().identifier;
  s.destination_nm = s.distance_nm;
  for (size_t i = leg + 1; i + 1 < route.size(); ++i) {
    s.destination_nm += DistanceNm(route[i], route[i + 1]);
  }
  if (std::isfinite(ground_speed) && ground_speed >= 0.5) {
    s.minutes = s.distance_nm / ground_speed * 60;
    s.destination_minutes = s.destination_nm / ground_speed * 60;
    if (fuel_now && std::isfinite(*fuel_now) && std::isfinite(burn) && burn >= 0) {
      s.fuel_on_arrival = *fuel_now - burn * *s.destination_minutes / 60;
    }
  }
  return s;
}
