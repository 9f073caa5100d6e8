#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "core/aircraft/loading_text.h"
#include "core/aircraft/most_within_limits.h"
#include "core/aircraft/route_cg.h"
#include "core/aircraft/weight_balance.h"
#include "route_test_support.h"

namespace {

const FuelDensities kDensities;  // fuel by weight: not used

AircraftType Computed(AircraftType t) {
  ComputeLoading(t, TwinTankAircraft(), kDensities);
  return t;
}

struct PathCase {
  const char* name;
  BurnOrder order;
  double weight[4];
  double cg[4];
};

}  // namespace

// Worked by hand (TwinTankLoaded): zero fuel 1000 lbs, moment 40000.
//   DEP: 100 + 100 of fuel: 1200 lbs, 40000 + 100 x 20 + 100 x 100 = 52000 -> 43.333 in.
//   Sequence (front first): MID1 burned 50 from the front: 1150, 40000 + 50 x 20 + 10000 = 51000
//   -> 44.348; MID2 burned 100, the front empty: 1100, 50000 -> 45.455 (aft of 45.0);
//   ARR the rear down by 50 too: 1050, 40000 + 50 x 100 = 45000 -> 42.857.
//   Proportional: at MID1 a third of each tank's burn (33.33 front, 16.67 rear): front 66.67,
//   rear 83.33: 1150, 40000 + 1333.3 + 8333.3 = 49666.7 -> 43.188; at MID2 two thirds: front
//   33.33, rear 66.67: 1100, 40000 + 666.7 + 6666.7 = 47333.3 -> 43.030; ARR as in sequence.
TEST(RouteCg, PathWeightsAndCgsMatchTheHandCalculation) {
  const PathCase cases[] = {
      {"sequence",
       BurnOrder::Sequence,
       {1200, 1150, 1100, 1050},
       {52000.0 / 1200, 51000.0 / 1150, 50000.0 / 1100, 45000.0 / 1050}},
      {"proportional",
       BurnOrder::Proportional,
       {1200, 1150, 1100, 1050},
       {52000.0 / 1200, 49666.6667 / 1150, 47333.3333 / 1100, 45000.0 / 1050}},
  };
  for (const PathCase& c : cases) {
    const AircraftType t = Computed(TwinTankLoaded(c.order));
    ASSERT_EQ(t.results.route_path.size(), 4u) << c.name;
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR(t.results.route_path[k].weight, c.weight[k], 1e-9) << c.name << k;
      EXPECT_NEAR(t.results.route_path[k].cg, c.cg[k], 1e-4) << c.name << k;
    }
    // The ends are the loading's takeoff and landing points.
    EXPECT_DOUBLE_EQ(t.results.route_path.front().cg, t.results.takeoff_cg) << c.name;
    EXPECT_DOUBLE_EQ(t.results.route_path.back().cg, t.results.landing_cg) << c.name;
    EXPECT_EQ(t.results.route_path[2].identifier, "MID2");
  }
}

TEST(RouteCg, SequenceLeavesTheEnvelopeMidRouteWhileBothEndsAreIn) {
  AircraftType t = Computed(TwinTankLoaded(BurnOrder::Sequence));
  EXPECT_TRUE(CheckLimits(t).ok);  // takeoff 43.3 and landing 42.9 are within 35 to 45
  const RouteCheck route = CheckRoutePath(t);
  EXPECT_TRUE(route.has_path);
  EXPECT_FALSE(route.ok);
  EXPECT_EQ(route.first_out, 2);
  EXPECT_EQ(route.message, "CG leaves the envelope at MID2: 45.5 in, aft limit 45.0");

  AircraftType p = Computed(TwinTankLoaded(BurnOrder::Proportional));
  const RouteCheck in = CheckRoutePath(p);
  EXPECT_TRUE(in.ok);
  EXPECT_EQ(in.first_out, -1);
  EXPECT_EQ(in.message, "CG stays within the envelope from DEP to ARR.");
}

// The burn each tank has given at a fraction of the route, both orders (front 100, rear 50).
TEST(RouteCg, TankBurnsFollowTheOrder) {
  struct Case {
    BurnOrder order;
    double fraction;
    double front;
    double rear;
  };
  const Case cases[] = {
      {BurnOrder::Sequence, 0, 0, 0},         {BurnOrder::Sequence, 0.5, 75, 0},
      {BurnOrder::Sequence, 0.8, 100, 20},    {BurnOrder::Sequence, 1, 100, 50},
      {BurnOrder::Proportional, 0.5, 50, 25}, {BurnOrder::Proportional, 1, 100, 50},
  };
  for (const Case& c : cases) {
    const std::vector<double> b = TankBurnsAt(TwinTankLoaded(c.order), c.fraction);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_NEAR(b[0], c.front, 1e-9) << c.fraction;
    EXPECT_NEAR(b[1], c.rear, 1e-9) << c.fraction;
  }
}

TEST(RouteCg, ForwardAndWeightMessagesNameTheWaypoint) {
  // 400 lbs in the nose locker: MID2 1500 lbs, 54000 -> 36.0; ARR 1450, 49000 -> 33.79 (fwd).
  AircraftType t = TwinTankLoaded(BurnOrder::Sequence);
  t.stations[0].loaded_weight = 400;
  t = Computed(t);
  EXPECT_EQ(CheckRoutePath(t).message,
            "CG leaves the envelope at ARR: 33.8 in, forward limit 35.0");
  // A max landing weight of 1000 fails only the last point, by weight.
  AircraftType w = TwinTankLoaded(BurnOrder::Proportional);
  w.max_landing_weight = 1000;
  w = Computed(w);
  EXPECT_EQ(CheckRoutePath(w).message, "Weight at ARR: 1050 lbs, max landing weight 1000");
}

TEST(RouteCg, NotANumberNeverPasses) {
  const double bad[] = {std::numeric_limits<double>::quiet_NaN(),
                        std::numeric_limits<double>::infinity(), -1e308 * 10};
  for (double v : bad) {
    AircraftType t = TwinTankLoaded(BurnOrder::Sequence);
    t.tanks[1].fuel_burned = v;
    t = Computed(t);
    const RouteCheck c = CheckRoutePath(t);
    EXPECT_FALSE(c.ok) << v;
    AircraftType route = TwinTankLoaded(BurnOrder::Proportional);
    route.route[1].route_fuel = v;  // a route value that is not a number counts as takeoff
    route = Computed(route);
    for (const RoutePathPoint& p : route.results.route_path) EXPECT_TRUE(std::isfinite(p.cg)) << v;
    EXPECT_FALSE(WithinLimitsEverywhere(t, TwinTankAircraft(), kDensities)) << v;
  }
}

TEST(RouteCg, RouteLineRoundTripsThroughTheLoadingText) {
  AircraftDatabase db;
  db.types.push_back(TwinTankType());
  db.aircraft.push_back(TwinTankAircraft());
  const AircraftType loaded = TwinTankLoaded(BurnOrder::Proportional);
  const std::string text = BuildLoadingText(loaded, TwinTankAircraft());
  EXPECT_NE(text.find("Route=DEP 0.00;MID1 50.00;MID2 100.00;ARR 150.00\r\n"), std::string::npos);
  AircraftType back;
  Aircraft aircraft;
  ASSERT_TRUE(ApplyLoadingText(text, db, back, aircraft).ok);
  EXPECT_EQ(back.route, loaded.route);
  // Damaged route values leave the loading without a route; the rest still applies.
  const char* bad[] = {"DEP 0;ARR", "DEP 1;ARR 2",       "DEP 0;ARR nan",         "DEP 0;ARR 1e400",
                       "DEP 0",     "DEP 0;MID 5;ARR 4", "DEP 0;TOOLONGIDENT1 3", ";",
                       ""};
  for (const char* value : bad) {
    const std::string t = "Aircraft=N2TK\r\nFuel=Custom\r\nRoute=" + std::string(value) + "\r\n";
    ASSERT_TRUE(ApplyLoadingText(t, db, back, aircraft).ok) << value;
    EXPECT_TRUE(back.route.empty()) << value;
  }
}

// Most fuel, worked by hand: TWIN with max weights 1240, both tanks at fraction s of 150, burns
// 30 and 30 in proportion, route DEP-ARR: the ramp weight 1000 + 300 s <= 1240 gives s <= 0.8,
// 240 lbs (CG at 1240: (40000 + 18000 x 0.8) / 1240 = 43.9, landing 1180: 43.05, both in).
TEST(MostWithinLimits, MostFuelIsBoundByTheMaxWeight) {
  AircraftType t = TwinTankLoaded(BurnOrder::Proportional);
  t.max_ramp_weight = t.max_takeoff_weight = t.max_landing_weight = 1240;
  t.tanks[0].fuel_burned = t.tanks[1].fuel_burned = 30;
  t.route = {{"DEP", 0}, {"ARR", 60}};
  const MostFuel m = FindMostFuel(t, TwinTankAircraft(), kDensities);
  ASSERT_TRUE(m.ok) << m.message;
  EXPECT_NEAR(m.total, 240, 1e-6);
  EXPECT_NEAR(m.fraction, 0.8, 1e-9);
  EXPECT_EQ(m.message, "Most fuel within limits: 240.0 lbs (80% of capacity); loaded 200.0 lbs.");
}

// Most payload, worked by hand: TWIN loaded in sequence (MID2 at 45.45, aft of 45) with x lbs at
// 10 in. MID2 needs (50000 + 10x) / (1100 + x) <= 45: x >= 500 / 35 = 14.29, so 14.2 fails and
// 14.3 passes. The zero fuel CG binds the most: (40000 + 10x) / (1000 + x) >= 35 gives x <= 200
// (landing allows 330, takeoff 400, MID1 430, MID2 460, the max ramp weight 1600 - 1200 = 400).
TEST(MostWithinLimits, MostPayloadIsBoundByTheZeroFuelCgAndTheRouteNeedsSome) {
  const AircraftType loaded = TwinTankLoaded(BurnOrder::Sequence);
  const MostPayload m = FindMostPayload(loaded, TwinTankAircraft(), kDensities, 0);
  ASSERT_TRUE(m.ok) << m.message;
  EXPECT_NEAR(m.weight, 200, 1e-6);
  EXPECT_EQ(m.message, "Most in Nose locker within limits: 200.0 lbs; loaded 0.0.");
  AircraftType t = loaded;
  t.stations[0].loaded_weight = 14.2;
  EXPECT_FALSE(WithinLimitsEverywhere(t, TwinTankAircraft(), kDensities));
  t.stations[0].loaded_weight = 14.3;
  EXPECT_TRUE(WithinLimitsEverywhere(t, TwinTankAircraft(), kDensities));
  EXPECT_FALSE(FindMostPayload(loaded, TwinTankAircraft(), kDensities, 5).ok);
}

// Sweep over random loadings of TWIN: at the answer every point is within limits, and a little
// more breaks one (unless the answer is the whole capacity or the station's max weight).
TEST(MostWithinLimits, SweepAnswersAreWithinAndALittleMoreIsNot) {
  std::mt19937 rng(25);
  std::uniform_real_distribution<double> unit(0, 1);
  int fuel_answers = 0, payload_answers = 0;
  for (int trial = 0; trial < 150; ++trial) {
    AircraftType t =
        TwinTankLoaded(unit(rng) < 0.5 ? BurnOrder::Sequence : BurnOrder::Proportional);
    t.tanks[0].fuel_burned = std::floor(unit(rng) * 60);
    t.tanks[1].fuel_burned = std::floor(unit(rng) * 60);
    t.tanks[0].loaded_quantity = 60 + std::floor(unit(rng) * 90);
    t.tanks[1].loaded_quantity = 60 + std::floor(unit(rng) * 90);
    t.stations[0].loaded_weight = std::floor(unit(rng) * 300);
    t.max_ramp_weight = t.max_takeoff_weight = 1250 + std::floor(unit(rng) * 350);
    t.max_landing_weight = t.max_takeoff_weight - std::floor(unit(rng) * 100);
    const double total = t.tanks[0].fuel_burned + t.tanks[1].fuel_burned;
    t.route = {{"A", 0}, {"B", total * unit(rng)}, {"C", total}};
    std::sort(t.route.begin(), t.route.end(), [](const RouteWaypoint& a, const RouteWaypoint& b) {
      return a.route_fuel < b.route_fuel;
    });
    const Aircraft a = TwinTankAircraft();

    const MostFuel fuel = FindMostFuel(t, a, kDensities);
    if (fuel.ok) {
      ++fuel_answers;
      EXPECT_TRUE(WithinLimitsEverywhere(WithFuelFraction(t, fuel.fraction), a, kDensities));
      if (fuel.fraction < 1) {
        EXPECT_FALSE(
            WithinLimitsEverywhere(WithFuelFraction(t, fuel.fraction + 1e-6), a, kDensities))
            << trial;
      }
    }
    const MostPayload payload = FindMostPayload(t, a, kDensities, 0);
    if (payload.ok) {
      ++payload_answers;
      AircraftType at = t;
      at.stations[0].loaded_weight = payload.weight;
      EXPECT_TRUE(WithinLimitsEverywhere(at, a, kDensities)) << trial;
      at.stations[0].loaded_weight = payload.weight + 1e-4;
      EXPECT_FALSE(WithinLimitsEverywhere(at, a, kDensities)) << trial;
    }
  }
  // The grid of loadings holds answers of both kinds.
  EXPECT_GT(fuel_answers, 20);
  EXPECT_GT(payload_answers, 20);
}

TEST(MostWithinLimits, NonFiniteTypesGiveNoAnswer) {
  AircraftType t = TwinTankLoaded(BurnOrder::Sequence);
  t.tanks[0].capacity = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(FindMostFuel(t, TwinTankAircraft(), kDensities).ok);
  AircraftType w = TwinTankLoaded(BurnOrder::Sequence);
  w.max_ramp_weight = std::numeric_limits<double>::infinity();
  w.max_takeoff_weight = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(FindMostPayload(w, TwinTankAircraft(), kDensities, 0).ok);
}
