#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/navdata/lat_lon.h"
#include "core/planning/flight_plan.h"

// The leg of a computed plan being flown, from live positions: the leg from waypoint `leg` to
// waypoint `leg + 1`. It moves on when the aircraft passes abeam the next waypoint (or comes
// within kWaypointCaptureNm of it, for a turn so sharp that the aircraft turns on it), never
// back, and stays on the last leg at the destination.

inline constexpr double kWaypointCaptureNm = 0.2;

class ActiveLeg {
 public:
  // A new plan of `waypoints` waypoints: the first leg.
  void Reset(size_t waypoints);
  // Moves on past every waypoint the position has passed; returns the active leg. The route
  // must have the waypoints given to Reset; a position that is not finite changes nothing.
  size_t Update(const std::vector<LatLon>& route, const LatLon& position);
  size_t leg() const { return leg_; }

 private:
  size_t leg_ = 0;
  size_t waypoints_ = 0;
};

// The route's waypoints of a plan as positions.
std::vector<LatLon> RoutePositions(const std::vector<PlanLeg>& legs);

// What the band over the plan shows for the active leg.
struct ActiveLegStatus {
  std::string next;                    // the next waypoint's identifier
  double bearing = 0;                  // magnetic, degrees 1..360, to the next waypoint
  double distance_nm = 0;              // to the next waypoint
  std::optional<double> minutes;       // to the next waypoint at the ground speed
  double cross_track_nm = 0;           // off the leg: positive right of it, negative left
  std::string destination;             // the last waypoint's identifier
  double destination_nm = 0;           // to the next waypoint, then along the route
  std::optional<double> destination_minutes;
  std::optional<double> fuel_on_arrival;  // fuel now less the burn to the destination
};

// `ground_speed` in knots (no times when below 0.5 or not finite); `fuel_now` the fuel on board
// (none: no fuel on arrival); `burn` per hour.
ActiveLegStatus DescribeActiveLeg(const std::vector<PlanLeg>& legs, size_t leg,
                                  const LatLon& position, double ground_speed,
                                  std::optional<double> fuel_now, double burn);

// The band's two lines: the next waypoint and the distance off the leg, right or left ("BTG 123°
// 12.3 nm 0:07 1432Z · 0.4R", or "· on track" under 0.05 nm) and the
// destination ("KTIW 45 nm 0:25 1450Z · 12.3 Gallons left", or "... short" when the fuel does not
// last). Clock times are UTC arrival times from `utc_now`; "---" where there is no time.
std::array<std::string, 2> ActiveLegTexts(const ActiveLegStatus& status, int64_t utc_now,
                                          const std::string& fuel_unit);
