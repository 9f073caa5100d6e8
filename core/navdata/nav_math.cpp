/*
 * Computes great-circle distances, initial courses and wind triangles on a sphere, keeping no
 * state between calls. Distance and course convert degrees to radians on entry and share
 * CentralAngle, so both agree on when two points are identical. Longitude counts west as positive,
 * which decides the sign test in InitialCourse. Distance and course come out in whole units, while
 * the wind triangle keeps fractions.
 */
#include "core/navdata/nav_math.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kZeroCourseDivisor = 1e-12;
// An arc below this (about half a metre) is identical points: the cosine sum of a point with
// itself can round to the double just below 1, whose arc-cosine is about 1.5e-8.
constexpr double kIdenticalPointsArc = 1e-7;

double ClampUnit(double x) { return std::clamp(x, -1.0, 1.0); }

// Central angle between two points in radians; 0 for identical points.
double CentralAngle(double lat1, double lon1, double lat2, double lon2) {
  const double c =
      std::cos(lon2 - lon1) * std::cos(lat2) * std::cos(lat1) + std::sin(lat2) * std::sin(lat1);
  const double d = std::acos(ClampUnit(c));
  // Not-a-number coordinates count as identical points too.
  return !(d >= kIdenticalPointsArc) ? 0.0 : d;
}

}  // namespace

int GreatCircleDistance(double lat1, double lon1, double lat2, double lon2) {
  const double d = CentralAngle(lat1 * kDegreesToRadians, lon1 * kDegreesToRadians,
                                lat2 * kDegreesToRadians, lon2 * kDegreesToRadians);
  // The angle is 0 or more, so adding 0.5 and truncating rounds half up: 12.5 gives 13.
  return static_cast<int>(static_cast<unsigned>(d * kNauticalMilesPerRadian + 0.5));
}

int GreatCircleDistance(const LatLon& from, const LatLon& to) {
  return GreatCircleDistance(from.lat, from.lon, to.lat, to.lon);
}

int InitialCourse(double lat1, double lon1, double lat2, double lon2) {
  lat1 *= kDegreesToRadians;
  lon1 *= kDegreesToRadians;
  lat2 *= kDegreesToRadians;
  lon2 *= kDegreesToRadians;
  const double d = CentralAngle(lat1, lon1, lat2, lon2);
  if (d == 0) return 0;
  // Nears zero for a start at a pole, where cos(lat1) vanishes, and for opposite points, where
  // sin(d) does; dividing would then magnify rounding noise.
  const double divisor = std::cos(lat1) * std::sin(d);
  if (std::fabs(divisor) < kZeroCourseDivisor) return 0;
  const double x = ClampUnit((std::sin(lat2) - std::cos(d) * std::sin(lat1)) / divisor);
  // With west positive, a negative sine means the target lies east and the arc-cosine is the
  // course; otherwise it is mirrored. From 0,0 to 0,-10 x is 0, giving 90; to 0,10 it gives 270.
  const double course = std::sin(lon2 - lon1) < 0 ? std::acos(x) : kFullTurn - std::acos(x);
  return static_cast<int>(static_cast<unsigned>(course * kRadiansToDegrees + 0.5));
}

int InitialCourse(const LatLon& from, const LatLon& to) {
  return InitialCourse(from.lat, from.lon, to.lat, to.lon);
}

double WrapDegrees(double degrees) {
  if (degrees > 360) {
    const double r = std::fmod(degrees, 360.0);
    return r == 0 ? 360.0 : r;
  }
  if (degrees < 0) {
    const double r = std::fmod(degrees, 360.0);
    // Adding 0.0 turns the negative zero that fmod yields for -360 into plain 0.
    return (r < 0 ? r + 360.0 : r) + 0.0;
  }
  return degrees;
}

WindSolution WindTriangle(double course, double distance, double true_airspeed, double wind_speed,
                          double wind_direction) {
  WindSolution out;
  if (wind_direction == course) {
    out.ground_speed = true_airspeed - wind_speed;
    out.heading = course;
  } else if (true_airspeed != 0) {
    const double crs = course * kDegreesToRadians;
    const double delta = wind_direction * kDegreesToRadians - crs;
    // Course 360, airspeed 100, wind 20 from 90: swc is 0.2, the heading 371.5 wraps to 11.5 and
    // the ground speed is about 98.
    double swc = (wind_speed / true_airspeed) * std::sin(delta);
    if (swc > 1.0 || swc < -1.0) {
      out.crosswind_exceeds_tas = true;
      swc = ClampUnit(swc);
    }
    double h = std::asin(swc) + crs;
    if (h < 0) h += kFullTurn;
    if (h > kFullTurn) h -= kFullTurn;
    out.heading = h * kRadiansToDegrees;
    out.ground_speed =
        true_airspeed * std::sqrt(1 - std::pow(swc, 2.0)) - wind_speed * std::cos(delta);
  } else {
    out.ground_speed = 0;
    out.heading = course;
  }
  out.time = out.ground_speed != 0 ? distance / out.ground_speed : 0;
  return out;
}
