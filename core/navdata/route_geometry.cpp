/*
 * Works in radians through two shared helpers, the arc and the initial course between two points;
 * the public functions convert to nautical miles and degrees at the end. Because longitudes count
 * west positive, differences are turned eastward before any course formula and turned back when a
 * longitude is returned.
 */
#include "core/navdata/route_geometry.h"

#include <algorithm>
#include <cmath>

namespace {

double Radians(double degrees) { return degrees * kDegreesToRadians; }

// Angular distance (radians) by the haversine formula, exact for short and long arcs alike.
double ArcBetween(const LatLon& a, const LatLon& b) {
  const double dlat = Radians(b.lat - a.lat);
  const double dlon = Radians(b.lon - a.lon);
  const double h = std::sin(dlat / 2) * std::sin(dlat / 2) +
                   std::cos(Radians(a.lat)) * std::cos(Radians(b.lat)) * std::sin(dlon / 2) *
                       std::sin(dlon / 2);
  return 2 * std::asin(std::sqrt(std::clamp(h, 0.0, 1.0)));
}

// Initial true course in radians, east of north (longitudes west positive).
double CourseRadians(const LatLon& from, const LatLon& to) {
  const double lat1 = Radians(from.lat);
  const double lat2 = Radians(to.lat);
  const double dlon_east = Radians(from.lon - to.lon);
  const double y = std::sin(dlon_east) * std::cos(lat2);
  const double x =
      std::cos(lat1) * std::sin(lat2) - std::sin(lat1) * std::cos(lat2) * std::cos(dlon_east);
  // Coincident points leave both terms at rounding noise, from which atan2 would give an arbitrary
  // direction.
  if (std::abs(x) < 1e-15 && std::abs(y) < 1e-15) return 0;
  return std::atan2(y, x);
}

// The remainder keeps the sign of its input, so -90 stays -90 at first and then becomes 270.
double Wrap360(double degrees) {
  double d = std::fmod(degrees, 360.0);
  if (d < 0) d += 360.0;
  return d;
}

}  // namespace

double DistanceNm(const LatLon& from, const LatLon& to) {
  return ArcBetween(from, to) * kNauticalMilesPerRadian;
}

double TrueCourse(const LatLon& from, const LatLon& to) {
  return Wrap360(CourseRadians(from, to) * kRadiansToDegrees);
}

TrackOffset OffsetFromTrack(const LatLon& start, const LatLon& end, const LatLon& position) {
  const double d13 = ArcBetween(start, position);
  const double delta = CourseRadians(start, position) - CourseRadians(start, end);
  // Right-angled spherical triangle: the sine of the offset is sin(d13) * sin(delta), positive
  // when the position bears right. The clamp keeps rounding from making the result NaN.
  const double cross = std::asin(std::clamp(std::sin(d13) * std::sin(delta), -1.0, 1.0));
  // The arc cosine yields no negative angle, so the sign has to come from the bearing difference.
  double along = std::acos(std::clamp(std::cos(d13) / std::cos(cross), -1.0, 1.0));
  if (std::cos(delta) < 0) along = -along;  // behind the start
  return {cross * kNauticalMilesPerRadian, along * kNauticalMilesPerRadian};
}

LatLon Destination(const LatLon& from, double course, double distance_nm) {
  const double d = distance_nm / kNauticalMilesPerRadian;
  const double c = Radians(course);
  const double lat1 = Radians(from.lat);
  const double lat2 =
      std::asin(std::sin(lat1) * std::cos(d) + std::cos(lat1) * std::sin(d) * std::cos(c));
  const double dlon_east = std::atan2(std::sin(c) * std::sin(d) * std::cos(lat1),
                                      std::cos(d) - std::sin(lat1) * std::sin(lat2));
  double lon = from.lon - dlon_east * kRadiansToDegrees;
  // Brings the longitude back into -180..180: 185 becomes 725, then 5, then -175.
  lon = std::fmod(lon + 540.0, 360.0) - 180.0;
  return {lat2 * kRadiansToDegrees, lon};
}

double MagneticFromTrue(double true_degrees, double variation_west) {
  return Wrap360(true_degrees + variation_west);
}
