#pragma once
#include "core/navdata/lat_lon.h"

// Navigation computations on degrees (latitude north, longitude west positive).
//
// Arc-cosine and arc-sine arguments pushed outside -1..1 by rounding are clamped to that range,
// |cos(lat1) x sin(d)| below 1e-12 counts as 0, and an arc below 1e-7 radians counts as identical
// points, so identical points give 0 nm and course 0 and a start at a pole gives course 0.

// Distance in whole nautical miles (rounded half up).
int GreatCircleDistance(double lat1, double lon1, double lat2, double lon2);
int GreatCircleDistance(const LatLon& from, const LatLon& to);

// Initial true course in whole degrees, 0..360: due north gives 360, identical points 0.
int InitialCourse(double lat1, double lon1, double lat2, double lon2);
int InitialCourse(const LatLon& from, const LatLon& to);

// An angle brought into 0..360 as repeated steps would (above 360 subtract 360, below 0 add 360),
// by arithmetic, so that any finite angle takes the same short time: 720 gives 360, -360 gives 0.
double WrapDegrees(double degrees);

// Ground speeds below this show as 0 ("%u" of the speed plus 0.5): there is no ground speed.
inline constexpr double kLeastGroundSpeed = 0.5;

struct WindSolution {
  double heading = 0.0;       // true heading, degrees (not rounded)
  double ground_speed = 0.0;  // in the unit of the speeds
  double time = 0.0;          // distance / ground speed; 0 when the ground speed is 0
  // The crosswind component exceeds the true airspeed: no real solution exists. The arc-sine
  // argument was clamped, so heading is course +/- 90 and the values are finite but not flyable.
  bool crosswind_exceeds_tas = false;

  bool operator==(const WindSolution&) const = default;
};

// Course and wind direction in degrees true (the wind blows from its direction).
WindSolution WindTriangle(double course, double distance, double true_airspeed, double wind_speed,
                          double wind_direction);
