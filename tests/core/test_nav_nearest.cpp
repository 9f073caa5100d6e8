/*
 * Checks nearest-point search against brute force, first on the NearestPoints index and then
 * through AirportFile. The reference, Angle, uses the haversine formula, and the sorted reference
 * distances say how far the item at each rank must be. Results are compared by distance rather
 * than by index, because repeated points tie and may come back in either order. Random input has
 * fixed seeds, so a failing place comes up again on the next run with the same library.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <set>

#include "core/navdata/airport_file.h"
#include "core/navdata/nearest_points.h"

namespace {

constexpr double kRad = std::numbers::pi / 180;

// Central angle by the haversine formula: a reference independent of the index's vectors.
double Angle(double lat1, double lon1, double lat2, double lon2) {
  const double a = std::pow(std::sin((lat2 - lat1) * kRad / 2), 2) +
                   std::cos(lat1 * kRad) * std::cos(lat2 * kRad) *
                       std::pow(std::sin((lon2 - lon1) * kRad / 2), 2);
  // Rounding can push a slightly above 1 for opposite points, and asin would then return NaN.
  return 2 * std::asin(std::sqrt(std::min(1.0, a)));
}

std::vector<NearestPoints::Point> RandomPoints(std::mt19937& rng) {
  std::uniform_real_distribution<double> unit(-1, 1);
  std::uniform_real_distribution<double> lon(-180, 180);
  std::vector<NearestPoints::Point> points;
  // The arcsine of a uniform value spreads latitudes evenly over the sphere's area; uniform
  // latitudes would crowd the poles.
  for (int i = 0; i < 2000; ++i) points.push_back({std::asin(unit(rng)) / kRad, lon(rng)});
  // Crowds at the poles and on both sides of the date line, and repeated points.
  std::uniform_real_distribution<double> near(0, 2);
  for (int i = 0; i < 150; ++i) {
    points.push_back({90 - near(rng), lon(rng)});
    points.push_back({-90 + near(rng), lon(rng)});
    points.push_back({unit(rng) * 60, 180 - near(rng)});
    points.push_back({unit(rng) * 60, -180 + near(rng)});
  }
  // Copies the points at 0, 7, 14 and so on up to 343, which gives exact ties for the ranking to
  // deal with.
  for (int i = 0; i < 50; ++i) points.push_back(points[static_cast<size_t>(i) * 7]);
  points.push_back({90, 0});
  points.push_back({-90, 123});
  return points;
}

}  // namespace

// The items found are the nearest by great-circle distance wherever the place is.
TEST(NearestPoints, AgreeWithABruteForceScanEverywhere) {
  std::mt19937 rng(20261218);
  const std::vector<NearestPoints::Point> points = RandomPoints(rng);
  NearestPoints index;
  index.Build(points);

  // The fixed places sit on or beside the poles and the date line, where longitudes jump or lose
  // their meaning; 180 and -180 name the same place.
  std::vector<NearestPoints::Point> places = {{90, 0},   {-90, 0},      {0, 180},      {0, -180},
                                              {45, 180}, {45, -179.9},  {-30, 179.99}, {89.9, 45},
                                              {0, 0},    {-89.99, -170}};
  std::uniform_real_distribution<double> unit(-1, 1);
  std::uniform_real_distribution<double> lon(-180, 180);
  for (int i = 0; i < 200; ++i) places.push_back({std::asin(unit(rng)) / kRad, lon(rng)});

  for (const NearestPoints::Point& place : places) {
    std::vector<double> all;
    for (const auto& p : points) {
      all.push_back(Angle(place.latitude, place.longitude, p.latitude, p.longitude));
    }
    std::vector<double> sorted = all;
    std::sort(sorted.begin(), sorted.end());
    // The last count asks for three more points than exist, and the result must then hold each
    // point once.
    for (const size_t count : {size_t{1}, size_t{5}, size_t{20}, points.size() + 3}) {
      const std::vector<uint32_t> found = index.Nearest(place.latitude, place.longitude, count);
      ASSERT_EQ(found.size(), std::min(count, points.size()));
      // Distances alone would not show one index returned twice in place of its equally distant
      // copy, so the indices must also be distinct.
      EXPECT_EQ(std::set<uint32_t>(found.begin(), found.end()).size(), found.size());
      for (size_t k = 0; k < found.size(); ++k) {
        ASSERT_LT(found[k], points.size());
        EXPECT_NEAR(all[found[k]], sorted[k], 1e-9)
            << place.latitude << "," << place.longitude << " count " << count << " rank " << k;
      }
    }
  }
}

TEST(NearestPoints, PointsAndPlacesThatAreNotFinite) {
  NearestPoints index;
  EXPECT_TRUE(index.Nearest(10, 10, 5).empty());  // nothing built
  // Entries 0 and 2 are not finite and are left out, but the others keep their positions in the
  // input. From latitude 10.4 point 1 is 0.4 degrees away and point 3 is 0.6, so the answer is 1,
  // 3 although five were asked for.
  index.Build({{std::nan(""), 0}, {10, 10}, {0, HUGE_VAL}, {11, 10}});
  EXPECT_EQ(index.Nearest(10.4, 10, 5), (std::vector<uint32_t>{1, 3}));
  EXPECT_TRUE(index.Nearest(std::nan(""), 10, 5).empty());
  EXPECT_TRUE(index.Nearest(10, -HUGE_VAL, 5).empty());
  EXPECT_TRUE(index.Nearest(10, 10, 0).empty());
}

// The airport file's nearest airports, against every airport read one by one.
TEST(NearestAirports, SampleFileAgreesWithEveryAirportReadInTurn) {
  AirportFile file;
  ASSERT_TRUE(file.Open(NIMBREL_SAMPLE_NAV).ok);
  // With more than five airports, asking for four below is a real choice.
  ASSERT_GT(file.airport_count(), 5u);
  std::vector<Airport> airports(file.airport_count());
  // A return of 0 is taken as a failed read.
  for (size_t i = 0; i < airports.size(); ++i) ASSERT_NE(file.ReadAirportAt(i, &airports[i]), 0u);

  std::mt19937 rng(7);
  std::uniform_real_distribution<double> jitter(-3, 3);
  // Each airport's position is moved by up to 3 degrees each way, so queries fall between airports
  // but stay near the data.
  for (const Airport& at : airports) {
    // Arc-seconds, west positive, in the file; degrees, east positive, for the query.
    const double lat = at.header.latitude / 3600.0 + jitter(rng);
    const double lon = -at.header.longitude / 3600.0 + jitter(rng);
    std::vector<double> distances;
    for (const Airport& a : airports) {
      distances.push_back(
          Angle(lat, lon, a.header.latitude / 3600.0, -a.header.longitude / 3600.0));
    }
    std::sort(distances.begin(), distances.end());
    const std::vector<SearchRow> rows = file.NearestAirports(lat, lon, 4);
    ASSERT_EQ(rows.size(), std::min<size_t>(4, airports.size()));
    for (size_t k = 0; k < rows.size(); ++k) {
      EXPECT_NEAR(Angle(lat, lon, rows[k].latitude / 3600.0, -rows[k].longitude / 3600.0),
                  distances[k], 1e-9)
          << rows[k].ident;
    }
  }
  // At an airport's own position, that airport comes first; another file replaces the index.
  const Airport& first = airports.front();
  const std::vector<SearchRow> here =
      file.NearestAirports(first.header.latitude / 3600.0, -first.header.longitude / 3600.0, 1);
  ASSERT_EQ(here.size(), 1u);
  EXPECT_EQ(here[0].ident, first.ident());
  file.Close();
  EXPECT_TRUE(file.NearestAirports(0, 0, 3).empty());
}
