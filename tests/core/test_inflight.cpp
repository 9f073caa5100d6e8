#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <limits>
#include <random>

#include "core/base/file_io.h"
#include "core/inflight/active_leg.h"
#include "core/inflight/nearest_places.h"
#include "core/navdata/route_geometry.h"
#include "nav_test_util.h"

namespace {

constexpr double kRad = std::numbers::pi / 180;
constexpr double kEarthNm = 3437.746770784943;

struct Vec {
  double x, y, z;
};
// Unit vector of a position (longitude west positive): the reference works on vectors, not on
// the spherical trigonometry of the code under test.
Vec Unit(const LatLon& p) {
  return {std::cos(p.lat * kRad) * std::cos(-p.lon * kRad),
          std::cos(p.lat * kRad) * std::sin(-p.lon * kRad), std::sin(p.lat * kRad)};
}
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec Cross(Vec a, Vec b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Norm(Vec a) { return std::sqrt(Dot(a, a)); }
double VecDistanceNm(const LatLon& a, const LatLon& b) {
  return std::atan2(Norm(Cross(Unit(a), Unit(b))), Dot(Unit(a), Unit(b))) * kEarthNm;
}

}  // namespace

// Los Angeles (33°57'N 118°24'W) to New York JFK (40°38'N 73°47'W): 2,144 nm on an initial
// course of 66° (the worked example of the Aviation Formulary).
TEST(RouteGeometry, WorkedExampleAndVectorReference) {
  const LatLon lax{33 + 57 / 60.0, 118 + 24 / 60.0};
  const LatLon jfk{40 + 38 / 60.0, 73 + 47 / 60.0};
  EXPECT_NEAR(DistanceNm(lax, jfk), 2144, 1);
  EXPECT_NEAR(TrueCourse(lax, jfk), 66, 0.5);
  EXPECT_DOUBLE_EQ(TrueCourse(lax, lax), 0);
  EXPECT_NEAR(TrueCourse({0, 0}, {0, -10}), 90, 1e-9);  // due east along the equator
  EXPECT_NEAR(TrueCourse({0, 0}, {0, 10}), 270, 1e-9);
  EXPECT_NEAR(MagneticFromTrue(5, 10), 15, 1e-12);  // west variation adds
  EXPECT_NEAR(MagneticFromTrue(5, -10), 355, 1e-12);

  // Random places, the date line and the poles: distances, offsets and destinations against
  // vector arithmetic.
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> lat(-89.9, 89.9), lon(-180, 180), nm(0.5, 3000);
  for (int i = 0; i < 2000; ++i) {
    const LatLon a{lat(rng), lon(rng)}, b{lat(rng), lon(rng)}, p{lat(rng), lon(rng)};
    EXPECT_NEAR(DistanceNm(a, b), VecDistanceNm(a, b), 1e-6);
    const Vec n = Cross(Unit(a), Unit(b));
    if (Norm(n) < 1e-3) continue;
    const Vec unit_n{n.x / Norm(n), n.y / Norm(n), n.z / Norm(n)};
    // The normal a x b points left of the way from a to b.
    const double cross = -std::asin(Dot(unit_n, Unit(p))) * kEarthNm;
    const TrackOffset off = OffsetFromTrack(a, b, p);
    EXPECT_NEAR(off.cross_nm, cross, 1e-6);
    // The foot of the perpendicular, at along_nm from a toward b, is as far from p as |cross|.
    const LatLon foot = Destination(a, TrueCourse(a, b), off.along_nm);
    EXPECT_NEAR(VecDistanceNm(foot, p), std::abs(cross), 1e-4);
    const double d = nm(rng);
    EXPECT_NEAR(VecDistanceNm(a, Destination(a, TrueCourse(a, p), d)), d, 1e-6);
  }
}

// Made-up flights along random routes with turns of every angle, flown leg by leg in steps of
// at most 0.1 nm with up to 0.1 nm off the track: the active leg is the leg flown, moving on only
// at the next waypoint (within the capture distance of it or once abeam), never back, never two
// at once.
TEST(ActiveLeg, FollowsRandomRoutesWithTurnsOfEveryAngle) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> turn(-180, 180), length(2, 60), noise(-0.1, 0.1);
  std::uniform_real_distribution<double> lat(-70, 70), lon(-180, 180);
  for (int flight = 0; flight < 60; ++flight) {
    std::vector<LatLon> route = {{lat(rng), lon(rng)}};
    double course = turn(rng) + 180;
    const size_t waypoints = 2 + rng() % 10;
    while (route.size() < waypoints) {
      route.push_back(Destination(route.back(), course, length(rng)));
      course += turn(rng);
    }
    ActiveLeg active;
    active.Reset(route.size());
    size_t last = 0;
    for (size_t leg = 0; leg + 1 < route.size(); ++leg) {
      const double total = DistanceNm(route[leg], route[leg + 1]);
      const double tc = TrueCourse(route[leg], route[leg + 1]);
      const int steps = static_cast<int>(std::ceil(total / 0.1));
      for (int s = 1; s <= steps; ++s) {
        const double along = total * s / steps;
        const LatLon on = Destination(route[leg], tc, along);
        const LatLon at = s == steps ? on : Destination(on, TrueCourse(on, route[leg + 1]) + 90,
                                                         noise(rng));
        const size_t now = active.Update(route, at);
        ASSERT_TRUE(now == last || now == last + 1) << flight << " leg " << leg;
        last = now;
        const double to_go = total - along;
        if (leg + 2 < route.size() && to_go > kWaypointCaptureNm + 0.15) {
          ASSERT_EQ(now, leg) << flight << " at " << along << " of " << total;
        }
      }
      // At the waypoint itself: the next leg (the last leg stays at the destination).
      ASSERT_EQ(last, std::min(leg + 1, route.size() - 2)) << flight;
    }
  }
}

TEST(ActiveLeg, DescribesTheLegAndTheDestination) {
  // Along the equator eastward: 0°N 0°E, 0°N 1°E (60 nm), 0°N 2°E (60 nm); variation 10° west.
  std::vector<PlanLeg> legs(3);
  const char* ids[] = {"AAA", "BBB", "CCC"};
  for (int i = 0; i < 3; ++i) {
    legs[i].identifier = ids[i];
    legs[i].latitude = 0;
    legs[i].longitude = -3600.0 * i;
    legs[i].variation = 10;
  }
  // 30 nm along the first leg, 6 nm north of it (left of an eastward track), 120 kt, 50 units
  // on board burning 10 an hour.
  const LatLon at{0.1, -0.5};
  const ActiveLegStatus s = DescribeActiveLeg(legs, 0, at, 120, 50.0, 10);
  EXPECT_EQ(s.next, "BBB");
  EXPECT_EQ(s.destination, "CCC");
  const double kNmPerDegree = kEarthNm * kRad;  // 60.0 nm
  EXPECT_NEAR(s.cross_track_nm, -0.1 * kNmPerDegree, 1e-3);
  // To BBB: 30 nm east and 6 nm south: sqrt(30² + 6²) = 30.59 nm, true course 90 + atan(6/30)
  // = 101.3°, magnetic 111.3°.
  EXPECT_NEAR(s.distance_nm, std::hypot(0.5, 0.1) * kNmPerDegree, 0.01);
  EXPECT_NEAR(s.bearing, 90 + std::atan(0.2) / kRad + 10, 0.05);
  EXPECT_NEAR(*s.minutes, s.distance_nm / 2, 1e-9);
  EXPECT_NEAR(s.destination_nm, s.distance_nm + kNmPerDegree, 0.01);
  EXPECT_NEAR(*s.destination_minutes, s.destination_nm / 2, 1e-9);
  EXPECT_NEAR(*s.fuel_on_arrival, 50 - 10 * s.destination_nm / 120, 1e-9);
  // No ground speed: no times and no fuel; nonsense values give none either.
  for (double gs : {0.0, 0.3, std::nan(""), -5.0}) {
    const ActiveLegStatus still = DescribeActiveLeg(legs, 0, at, gs, 50.0, 10);
    EXPECT_FALSE(still.minutes);
    EXPECT_FALSE(still.fuel_on_arrival);
  }
  EXPECT_FALSE(DescribeActiveLeg(legs, 0, at, 120, std::nullopt, 10).fuel_on_arrival);
  EXPECT_FALSE(DescribeActiveLeg(legs, 0, at, 120, std::numeric_limits<double>::infinity(), 10)
                   .fuel_on_arrival);
  // A position that is not finite leaves the active leg.
  ActiveLeg active;
  active.Reset(3);
  EXPECT_EQ(active.Update(RoutePositions(legs), {std::nan(""), 0}), 0u);
  EXPECT_EQ(active.Update(RoutePositions(legs), {0, -1.5}), 1u);
  EXPECT_EQ(active.Update(RoutePositions(legs), {0, -0.2}), 1u);  // never back
}

namespace {

Runway MakeRunway(const char* first, const char* second, int length) {
  Runway r;
  r.first_end = first;
  r.second_end = second;
  r.length = length;
  return r;
}

class NearestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NavFileContent c;
    c.description = "Nearest";
    c.valid_until = EncodeValidUntil({2027, 12, 31});
    // Around 47°N 122°W (arc-seconds; west positive). Variation 12.5° east (-12.5).
    c.airports = {
        MakeAirport("KAAA", "Alpha", "A", 47 * 3600, 122 * 3600,
                    {MakeRunway("16", "34", 8000), MakeRunway("09", "27", 3000)}),
        MakeAirport("KBBB", "Bravo", "B", 47 * 3600 + 600, 122 * 3600, {MakeRunway("H1", "", 60)}),
        MakeAirport("KCCC", "Charlie", "C", 47 * 3600 + 1800, 122 * 3600,
                    {MakeRunway("04", "22", 2500)}),
        MakeAirport("KDDD", "Delta", "D", 46 * 3600, 122 * 3600, {}),
    };
    NavAidEntry vor = MakeNavAid("AAV", kNavVor, "Alpha VOR", 116.8f);
    vor.record.latitude = 47 * 3600 + 300;
    vor.record.longitude = 122 * 3600;
    c.navaids = {vor};
    ASSERT_TRUE(WriteFileAtomic(dir_.File("n.nav"), BuildOrDie(c)).ok);
    ASSERT_TRUE(file_.Open(dir_.File("n.nav")).ok);
  }
  TempDir dir_;
  AirportFile file_;
};

}  // namespace

TEST_F(NearestTest, ListsNearestWithBearingsTimesRunwaysAndWind) {
  // From 6 nm south of KAAA (46°54'N 122°W), 120 kt.
  NearestSettings s;
  s.speed_kt = 120;
  s.count = 3;
  std::vector<NearestPlace> p = FindNearestPlaces(file_, {46.9, 122}, s);
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].ident, "KAAA");
  EXPECT_EQ(p[1].ident, "KBBB");
  EXPECT_EQ(p[2].ident, "KCCC");
  EXPECT_NEAR(p[0].distance_nm, 6, 0.01);
  EXPECT_NEAR(p[2].distance_nm, 36, 0.05);
  // Due north (360 true) with 12.5° east variation: 347.5 magnetic.
  EXPECT_NEAR(p[0].bearing, 347.5, 0.01);
  EXPECT_NEAR(*p[0].minutes, 3, 0.01);  // 6 nm at 120 kt
  EXPECT_EQ(p[0].longest_runway_ft, 8000);
  EXPECT_TRUE(p[0].runway.empty());  // no wind given

  // Wind 200° magnetic at 20 kt: runway 16 (40° off the nose, from the right): head
  // 20 cos 40° = 15.3, cross 20 sin 40° = 12.9. KCCC's 22: 20° off, head 18.8, cross 6.8 from the
  // right; KBBB's helipad has no direction.
  s.wind = NearestWind{200, 20, true};
  p = FindNearestPlaces(file_, {46.9, 122}, s);
  EXPECT_EQ(p[0].runway, "16");
  EXPECT_DOUBLE_EQ(p[0].head, 15.3);
  EXPECT_DOUBLE_EQ(p[0].cross, 12.9);
  EXPECT_TRUE(p[0].cross_from_right);
  EXPECT_TRUE(p[1].runway.empty());
  EXPECT_EQ(p[2].runway, "22");
  EXPECT_DOUBLE_EQ(p[2].head, 18.8);
  EXPECT_DOUBLE_EQ(p[2].cross, 6.8);
  // The same wind given true (212.5° true is 200° magnetic here).
  s.wind = NearestWind{212.5, 20, false};
  EXPECT_EQ(FindNearestPlaces(file_, {46.9, 122}, s)[0].runway, "16");

  // Runways of 2,600 ft or more only: KBBB and KCCC go, KDDD (no runway) too.
  s.min_runway_ft = 2600;
  s.count = 20;
  p = FindNearestPlaces(file_, {46.9, 122}, s);
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].ident, "KAAA");
  // Navigation aids too: the VOR 5 nm north of KAAA comes second.
  s.min_runway_ft = 0;
  s.include_navaids = true;
  p = FindNearestPlaces(file_, {46.9, 122}, s);
  ASSERT_EQ(p.size(), 5u);
  EXPECT_EQ(p[1].ident, "AAV");
  EXPECT_EQ(p[1].kind, LocationKind::NavAid);
  // No speed: no times. Positions that are not places: nothing.
  s.speed_kt = std::nan("");
  EXPECT_FALSE(FindNearestPlaces(file_, {46.9, 122}, s)[0].minutes);
  for (const LatLon bad : {LatLon{std::nan(""), 0}, LatLon{91, 0}, LatLon{0, std::numeric_limits<double>::infinity()}}) {
    EXPECT_TRUE(FindNearestPlaces(file_, bad, s).empty());
  }
}

TEST(RunwayEnd, DirectionFromPositionsOrDesignator) {
  Runway r = MakeRunway("16R", "34L", 9000);
  EXPECT_EQ(*RunwayEndDirection(r, false, 0), 160);
  EXPECT_EQ(*RunwayEndDirection(r, true, 0), 340);
  for (const char* none : {"H1", "N", "", "00", "37", "WATER"}) {
    EXPECT_FALSE(RunwayEndDirection(MakeRunway(none, none, 10), false, 0)) << none;
  }
  // Surveyed ends: due north on the ground, 10° west variation: 10° and 190° magnetic.
  r.first_latitude = 47 * 3600;
  r.first_longitude = 122 * 3600;
  r.second_latitude = 47 * 3600 + 60;
  r.second_longitude = 122 * 3600;
  EXPECT_NEAR(*RunwayEndDirection(r, false, 10), 10, 0.01);
  EXPECT_NEAR(*RunwayEndDirection(r, true, 10), 190, 0.01);
}

TEST(ActiveLeg, BandTexts) {
  ActiveLegStatus s;
  s.next = "BTG";
  s.bearing = 359.6;  // rounds to 360
  s.distance_nm = 12.34;
  s.minutes = 7.4;
  s.cross_track_nm = -0.44;
  s.destination = "KTIW";
  s.destination_nm = 45.2;
  s.destination_minutes = 25;
  s.fuel_on_arrival = -3.25;
  // 14:25:00 UTC now: 7.4 minutes on is 14:32:24, 25 minutes 14:50.
  const int64_t now = 1781000000 - 1781000000 % 86400 + 14 * 3600 + 25 * 60;
  auto lines = ActiveLegTexts(s, now, "gal");
  EXPECT_EQ(lines[0], "BTG 360° 12 nm 0:07 1432Z · 0.4L");
  EXPECT_EQ(lines[1], "KTIW 45 nm 0:25 1450Z · 3.2 gal short");
  s.distance_nm = 3.04;
  s.cross_track_nm = 0.04;
  s.minutes.reset();
  s.fuel_on_arrival = 10;
  lines = ActiveLegTexts(s, now, "L");
  EXPECT_EQ(lines[0], "BTG 360° 3.0 nm --- · on track");
  EXPECT_EQ(lines[1], "KTIW 45 nm 0:25 1450Z · 10.0 L left");
}
