#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "core/navdata/nav_math.h"

namespace {

// Independent reference: haversine distance in nautical miles (one nm per minute of arc).
double HaversineNm(double lat1, double lon1, double lat2, double lon2) {
  const double r = M_PI / 180.0;
  const double dlat = (lat2 - lat1) * r;
  const double dlon = (lon2 - lon1) * r;
  const double a = std::pow(std::sin(dlat / 2), 2) +
                   std::cos(lat1 * r) * std::cos(lat2 * r) * std::pow(std::sin(dlon / 2), 2);
  return 2 * std::asin(std::sqrt(a)) * 180.0 / M_PI * 60.0;
}

// Independent reference: initial bearing with atan2, east-positive longitudes.
double BearingDeg(double lat1, double lon1_west, double lat2, double lon2_west) {
  const double r = M_PI / 180.0;
  const double l1 = -lon1_west * r;
  const double l2 = -lon2_west * r;
  const double y = std::sin(l2 - l1) * std::cos(lat2 * r);
  const double x = std::cos(lat1 * r) * std::sin(lat2 * r) -
                   std::sin(lat1 * r) * std::cos(lat2 * r) * std::cos(l2 - l1);
  return std::fmod(std::atan2(y, x) / r + 360.0, 360.0);
}

double AngleDiff(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return std::min(d, 360.0 - d);
}

}  // namespace

TEST(NavMath, IdenticalPointsGiveZeroDistanceAndCourse) {
  for (const LatLon p : {LatLon{0, 0}, LatLon{47.4498, 122.3118}, LatLon{-33.9461, -151.1772},
                         LatLon{89.99, 10}, LatLon{1e-9, -179.9999}}) {
    EXPECT_EQ(GreatCircleDistance(p, p), 0) << p.lat << " " << p.lon;
    EXPECT_EQ(InitialCourse(p, p), 0) << p.lat << " " << p.lon;
  }
}

TEST(NavMath, StartAtAPoleGivesCourseZero) {
  EXPECT_EQ(InitialCourse(90, 0, 45, 10), 0);
  EXPECT_EQ(InitialCourse(-90, 0, 45, 10), 0);
  EXPECT_EQ(GreatCircleDistance(90, 0, 45, 10), 45 * 60);
}

TEST(NavMath, CardinalCourses) {
  struct Case {
    LatLon from, to;
    int course;
  };
  const Case cases[] = {
      {{0, 0}, {1, 0}, 360},   // due north gives 360, not 0
      {{0, 0}, {-1, 0}, 180},  // due south
      {{0, 0}, {0, -1}, 90},   // one degree east (west-positive longitudes)
      {{0, 0}, {0, 1}, 270},   // one degree west
      {{45, 100}, {50, 100}, 360}, {{-30, -20}, {-35, -20}, 180},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InitialCourse(c.from, c.to), c.course)
        << c.from.lat << "," << c.from.lon << " -> " << c.to.lat << "," << c.to.lon;
  }
}

TEST(NavMath, OneDegreeOfLatitudeIsSixtyMiles) {
  for (double lon : {-170.0, -45.5, 0.0, 73.25, 122.0}) {
    for (double lat : {-60.0, -1.0, 0.0, 33.0, 88.0}) {
      EXPECT_EQ(GreatCircleDistance(lat, lon, lat + 1, lon), 60) << lat << " " << lon;
    }
  }
}

TEST(NavMath, DistanceAndCourseAgreeWithIndependentFormulas) {
  struct Pair {
    double lat1, lon1, lat2, lon2;
  };
  // West-positive longitudes: Seattle-Portland, Toronto-Boston, London-Sydney, across the
  // date line, across the equator.
  const Pair pairs[] = {
      {47.4499, 122.3118, 45.5887, 122.5975}, {43.6772, 79.6306, 42.3643, 71.0052},
      {51.4706, 0.4619, -33.9461, -151.1772}, {21.3187, 157.9225, -17.7557, -177.4431},
      {-22.81, 43.25, 40.64, 73.78},          {10, 10, 10.0001, 10.0001}};
  for (const Pair& p : pairs) {
    const double ref = HaversineNm(p.lat1, p.lon1, p.lat2, p.lon2);
    EXPECT_NEAR(GreatCircleDistance(p.lat1, p.lon1, p.lat2, p.lon2), ref, 1.0) << p.lat1;
    if (ref > 1) {
      EXPECT_LE(AngleDiff(InitialCourse(p.lat1, p.lon1, p.lat2, p.lon2),
                          BearingDeg(p.lat1, p.lon1, p.lat2, p.lon2)),
                0.5 + 1e-9)
          << p.lat1;
    }
  }
}

TEST(NavMath, AntipodesGiveHalfTheEarthWithoutFailing) {
  EXPECT_EQ(GreatCircleDistance(0, 0, 0, 180), 10800);
  const int course = InitialCourse(10, 20, -10, -160);
  EXPECT_GE(course, 0);
  EXPECT_LE(course, 360);
}

TEST(WindTriangle, WindOnTheNose) {
  const WindSolution w = WindTriangle(360, 100, 100, 20, 360);
  EXPECT_DOUBLE_EQ(w.ground_speed, 80);
  EXPECT_DOUBLE_EQ(w.heading, 360);
  EXPECT_DOUBLE_EQ(w.time, 1.25);
  EXPECT_FALSE(w.crosswind_exceeds_tas);
}

TEST(WindTriangle, ZeroAirspeedGivesZeroGroundSpeedAndTime) {
  const WindSolution w = WindTriangle(90, 50, 0, 15, 200);
  EXPECT_EQ(w.ground_speed, 0);
  EXPECT_EQ(w.heading, 90);
  EXPECT_EQ(w.time, 0);
}

TEST(WindTriangle, ZeroGroundSpeedGivesZeroTime) {
  const WindSolution w = WindTriangle(180, 50, 30, 30, 180);
  EXPECT_EQ(w.ground_speed, 0);
  EXPECT_EQ(w.time, 0);
}

TEST(WindTriangle, NoWindFliesTheCourseAtAirspeed) {
  const WindSolution w = WindTriangle(123, 246, 120, 0, 45);
  EXPECT_NEAR(w.heading, 123, 1e-9);
  EXPECT_NEAR(w.ground_speed, 120, 1e-9);
  EXPECT_NEAR(w.time, 246.0 / 120.0, 1e-12);
}

// The air vector plus the wind vector must lie along the course with the ground speed.
TEST(WindTriangle, SolutionClosesTheVectorTriangle) {
  struct Case {
    double course, tas, ws, wd;
  };
  const Case cases[] = {{360, 100, 20, 90}, {45, 120, 30, 300}, {270, 90, 25, 200},
                        {10, 150, 40, 350}, {180, 100, 60, 10}, {359, 80, 10, 1}};
  const double r = M_PI / 180.0;
  for (const Case& c : cases) {
    const WindSolution w = WindTriangle(c.course, 100, c.tas, c.ws, c.wd);
    // East and north components; the wind blows towards wd + 180.
    const double e = c.tas * std::sin(w.heading * r) - c.ws * std::sin(c.wd * r);
    const double n = c.tas * std::cos(w.heading * r) - c.ws * std::cos(c.wd * r);
    EXPECT_NEAR(e, w.ground_speed * std::sin(c.course * r), 1e-6) << c.course << " " << c.wd;
    EXPECT_NEAR(n, w.ground_speed * std::cos(c.course * r), 1e-6) << c.course << " " << c.wd;
    EXPECT_GE(w.heading, 0);
    EXPECT_LE(w.heading, 360);
  }
}

TEST(WindTriangle, CrosswindStrongerThanAirspeedIsFlaggedAndFinite) {
  const WindSolution w = WindTriangle(360, 100, 50, 80, 90);
  EXPECT_TRUE(w.crosswind_exceeds_tas);
  EXPECT_TRUE(std::isfinite(w.heading));
  EXPECT_TRUE(std::isfinite(w.ground_speed));
  EXPECT_TRUE(std::isfinite(w.time));
  EXPECT_NEAR(w.heading, 90, 1e-9);
}

// KBOS, EHAM and LEMD (arc-seconds of the OurAirports positions): the cosine sum of each with
// itself rounds to the double just below 1, whose arc-cosine is about 1.5e-8.
TEST(NavMath, AirportsWhoseCosineSumRoundsBelowOneAreIdenticalToThemselves) {
  const double s = 1.0 / 3600;
  for (const LatLon p : {LatLon{152503 * s, 255628 * s}, LatLon{188311 * s, -17150 * s},
                         LatLon{145776 * s, 12860 * s}}) {
    EXPECT_EQ(GreatCircleDistance(p, p), 0) << p.lat;
    EXPECT_EQ(InitialCourse(p, p), 0) << p.lat;
  }
}

// Random points: identical points give 0 and 0; distinct points a course in 0..360 that agrees
// with the independent atan2 bearing, and a distance within a mile of the haversine.
TEST(NavMath, SweepIdenticalPointsAndCourseRange) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> lat(-89.9, 89.9), lon(-180, 180);
  int identical_failures = 0;
  for (int i = 0; i < 20000; ++i) {
    const LatLon a{lat(rng), lon(rng)};
    if (GreatCircleDistance(a, a) != 0 || InitialCourse(a, a) != 0) ++identical_failures;
    const LatLon b{lat(rng), lon(rng)};
    const int course = InitialCourse(a, b);
    EXPECT_GE(course, 0);
    EXPECT_LE(course, 360);
    const double distance = HaversineNm(a.lat, a.lon, b.lat, b.lon);
    EXPECT_NEAR(GreatCircleDistance(a, b), distance, 1.0);
    // Near-antipodal pairs have no defined bearing, and a pair a few miles apart rounds
    // coarsely; elsewhere the rounded course is within a degree of the bearing.
    if (distance > 50 && distance < 10700) {
      EXPECT_LE(AngleDiff(course, BearingDeg(a.lat, a.lon, b.lat, b.lon)), 1.0)
          << a.lat << "," << a.lon << " -> " << b.lat << "," << b.lon;
    }
  }
  EXPECT_EQ(identical_failures, 0);
}

TEST(NavMath, WrapDegreesAsRepeatedStepsWould) {
  struct Case {
    double in, out;
  };
  // Worked by hand: above 360 subtract 360 until not above; below 0 add 360 until not below.
  for (const Case c : {Case{0, 0}, Case{360, 360}, Case{361, 1}, Case{720, 360}, Case{725, 5},
                       Case{-1, 359}, Case{-360, 0}, Case{-361, 359}, Case{123.5, 123.5}}) {
    EXPECT_DOUBLE_EQ(WrapDegrees(c.in), c.out) << c.in;
  }
  for (double huge : {1e300, -1e300, 6e20, -6e20, 1.7e308}) {
    const double w = WrapDegrees(huge);
    EXPECT_GE(w, 0) << huge;
    EXPECT_LE(w, 360) << huge;
  }
}

// Wind triangle over a grid: heading within 90 degrees of the course, the ground speed vector
// plus the wind vector equals the air vector (TAS along the heading).
TEST(NavMath, SweepWindTriangleClosesTheVectors) {
  const double r = M_PI / 180;
  for (int course = 0; course < 360; course += 13) {
    for (int wind_dir = 0; wind_dir < 360; wind_dir += 17) {
      for (double tas : {50.0, 120.0}) {
        for (double wind : {0.0, 10.0, 45.0}) {
          const WindSolution w = WindTriangle(course, 100, tas, wind, wind_dir);
          ASSERT_FALSE(w.crosswind_exceeds_tas);
          // Air vector = ground vector + wind vector (the wind blows towards wind_dir + 180).
          const double gx = w.ground_speed * std::sin(course * r);
          const double gy = w.ground_speed * std::cos(course * r);
          const double wx = -wind * std::sin(wind_dir * r);
          const double wy = -wind * std::cos(wind_dir * r);
          EXPECT_NEAR(std::hypot(gx - wx, gy - wy), tas, 1e-6) << course << " " << wind_dir;
          EXPECT_LE(AngleDiff(w.heading, course), 90.0);
          EXPECT_NEAR(AngleDiff(std::atan2(gx - wx, gy - wy) / r, w.heading), 0.0, 1e-6);
          if (w.ground_speed != 0) {
            EXPECT_NEAR(w.time, 100 / w.ground_speed, 1e-9);
          }
        }
      }
    }
  }
}
