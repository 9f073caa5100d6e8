/*
 * Follows the aircraft along a plan and puts its progress into words. ActiveLeg holds the one
 * piece of lasting state, the leg index, which Update moves on from live positions.
 * DescribeActiveLeg takes that index with the plan's legs and works out distances, times and fuel,
 * and ActiveLegTexts turns the result into two lines. Reset must be given the new waypoint count
 * when the plan changes, or Update ignores the route.
 */
#include "core/inflight/active_leg.h"

#include <algorithm>
#include <cmath>

#include "core/base/format.h"
#include "core/navdata/route_geometry.h"

void ActiveLeg::Reset(size_t waypoints) {
  leg_ = 0;
  waypoints_ = waypoints;
}

size_t ActiveLeg::Update(const std::vector<LatLon>& route, const LatLon& position) {
  if (route.size() != waypoints_ || route.size() < 2 || !std::isfinite(position.lat) ||
      !std::isfinite(position.lon)) {
    return leg_;
  }
  // Leg n ends at waypoint n + 1, so with 4 waypoints the index stops at 2. As a loop it can pass
  // several waypoints in one call, for example after a gap in the positions.
  while (leg_ + 2 < route.size()) {
    const LatLon& from = route[leg_];
    const LatLon& to = route[leg_ + 1];
    const bool abeam = OffsetFromTrack(from, to, position).along_nm >= DistanceNm(from, to);
    // On a 10 nm leg, a position 9.9 nm along and 0.1 nm off is not yet abeam, but it is about
    // 0.14 nm from the waypoint and so counts as reached.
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
  // Without a waypoint after `leg` the status keeps its defaults: empty names, zero distances and
  // no times.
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
  // Adds the legs beyond the next waypoint. With 4 waypoints and leg 1 that is just the stretch
  // from 2 to 3; on the last leg nothing is added.
  for (size_t i = leg + 1; i + 1 < route.size(); ++i) {
    s.destination_nm += DistanceNm(route[i], route[i + 1]);
  }
  if (std::isfinite(ground_speed) && ground_speed >= 0.5) {
    s.minutes = s.distance_nm / ground_speed * 60;
    s.destination_minutes = s.destination_nm / ground_speed * 60;
    if (fuel_now && std::isfinite(*fuel_now) && std::isfinite(burn) && burn >= 0) {
      // Burn is per hour and the time in minutes: 10 on board, 9 an hour and 40 minutes leave 4. A
      // negative result is kept, and means the fuel runs short.
      s.fuel_on_arrival = *fuel_now - burn * *s.destination_minutes / 60;
    }
  }
  return s;
}

namespace {

std::string DistanceText(double nm) {
  // From 9.95 up, one decimal would round to "10.0", so the whole-number form takes over there.
  return nm < 9.95 ? Format("%.1f nm", nm) : Format("%.0f nm", nm);
}

// "0:07 1432Z": the time to go and the UTC clock time of arrival.
std::string ArrivalText(std::optional<double> minutes, int64_t utc_now) {
  if (!minutes || !std::isfinite(*minutes) || *minutes < 0 || *minutes > 99 * 60) {
    return kNoNumberText;
  }
  const long whole = std::lround(*minutes);
  // Rounded to the second, apart from the minutes shown: 7.4 minutes from 14:25:00 reads "0:07"
  // and arrives at 14:32:24, shown as 1432Z.
  const int64_t at = utc_now + static_cast<int64_t>(std::lround(*minutes * 60));
  // The second modulo keeps times before 1970 within the day: -60 becomes 86340, which is 2359Z.
  const int64_t of_day = ((at % 86400) + 86400) % 86400;
  return Format("%ld:%02ld %02d%02dZ", whole / 60, whole % 60, static_cast<int>(of_day / 3600),
                static_cast<int>(of_day / 60 % 60));
}

}  // namespace

std::array<std::string, 2> ActiveLegTexts(const ActiveLegStatus& s, int64_t utc_now,
                                          const std::string& fuel_unit) {
  std::array<std::string, 2> lines;
  // Rounding can bring back a 0 that DescribeActiveLeg had ruled out: a bearing of 0.3 is shown as
  // 360.
  const long bearing = std::lround(s.bearing) == 0 ? 360 : std::lround(s.bearing);
  std::string off = "on track";
  if (std::abs(s.cross_track_nm) >= 0.05) {
    off = FormatNumber("%.1f", std::abs(s.cross_track_nm)) + (s.cross_track_nm > 0 ? "R" : "L");
  }
  lines[0] = Format("%s %03ld° ", s.next.c_str(), bearing) + DistanceText(s.distance_nm) + " " +
             ArrivalText(s.minutes, utc_now) + " · " + off;
  lines[1] = s.destination + " " + DistanceText(s.destination_nm) + " " +
             ArrivalText(s.destination_minutes, utc_now);
  if (s.fuel_on_arrival) {
    const double left = *s.fuel_on_arrival;
    lines[1] += " · " + FormatNumber("%.1f", std::abs(left)) + " " + fuel_unit +
                (left >= 0 ? " left" : " short");
  }
  return lines;
}
