#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "aircraft_test_support.h"
#include "core/aircraft/sample_aircraft.h"
#include "core/aircraft/weight_balance.h"
#include "core/base/number_text.h"

namespace {

const FuelDensities kDefaultDensities{6.01, 7.0, false};

AircraftType C172() { return MakeSampleDatabase().types[0]; }
AircraftType R22() { return MakeSampleDatabase().types[1]; }
Aircraft N123A() { return MakeSampleDatabase().aircraft[0]; }
Aircraft N22R() { return MakeSampleDatabase().aircraft[1]; }

// C172 with the pilot at 170, 40 gallons and 20 burned.
AircraftType LoadedC172() {
  AircraftType t = C172();
  t.stations[0].loaded_weight = 170;
  t.tanks[0].loaded_quantity = 40;
  t.tanks[0].fuel_burned = 20;
  return t;
}

// Results that pass every check of the C172, to be changed one field at a time.
AircraftType C172WithResults(double weight, double cg) {
  AircraftType t = C172();
  auto& r = t.results;
  r.zero_fuel_weight = r.ramp_weight = r.takeoff_weight = r.landing_weight = weight;
  r.zero_fuel_cg = r.ramp_cg = r.takeoff_cg = r.landing_cg = cg;
  return t;
}

struct Flags {
  bool ramp, zero_fuel, takeoff, landing;
  bool operator==(const Flags&) const = default;
};

Flags FlagsOf(const AircraftType& t) {
  return {t.results.ramp_ok, t.results.zero_fuel_ok, t.results.takeoff_ok, t.results.landing_ok};
}

}  // namespace

TEST(FuelDensity, ConvertsToTheTypesUnits) {
  struct Case {
    uint32_t flags;
    bool kilos_per_litre;
    double expected;
  };
  using F = TypeFlags;
  const Case cases[] = {
      {0, false, 6.01},
      {F::FuelLitres, false, 6.01 * 0.26413100898045433},
      {F::WeightKilograms, false, 6.01 * 0.4536},
      {F::WeightKilograms | F::FuelLitres, false, 6.01 * 0.11813644948934338},
      {0, true, 6.01 * 8.464788},
      {F::FuelLitres, true, 6.01 * 2.2046},
      {F::WeightKilograms, true, 6.01 * 3.786},
      {F::WeightKilograms | F::FuelLitres, true, 6.01},
      {F::FuelJetA, false, 7.0},
      {F::FuelJetA | F::WeightKilograms, true, 7.0 * 3.786},
      {F::FuelByWeight, false, 1.0},
      {F::FuelByWeight | F::FuelJetA | F::WeightKilograms, true, 1.0},
  };
  for (const Case& c : cases) {
    AircraftType t;
    t.flags = c.flags;
    EXPECT_DOUBLE_EQ(FuelDensity(t, {6.01, 7.0, c.kilos_per_litre}), c.expected)
        << "flags " << c.flags << " kpl " << c.kilos_per_litre;
  }
}

TEST(TankArmAt, UsesTheFixedArmOrTheTable) {
  FuelTank tank;
  tank.arm = 48;
  EXPECT_EQ(TankArmAt(tank, 30), 48);

  tank.row_count = 2;
  tank.row_quantities = {10, 20};
  tank.row_arms = {90, 92};
  const std::pair<double, double> cases[] = {{15, 91}, {5, 90}, {25, 92}, {20, 92}, {10, 90}};
  for (const auto& [q, arm] : cases) EXPECT_DOUBLE_EQ(TankArmAt(tank, q), arm) << q;
}

TEST(TankArmAt, InterpolatesBetweenTheRowsAroundTheQuantity) {
  FuelTank tank;
  tank.row_count = 4;
  tank.row_quantities = {0, 10, 30, 40};
  tank.row_arms = {100, 101, 105, 104};
  EXPECT_DOUBLE_EQ(TankArmAt(tank, 20), 103);
  EXPECT_DOUBLE_EQ(TankArmAt(tank, 35), 104.5);
  EXPECT_DOUBLE_EQ(TankArmAt(tank, 0), 100);
}

TEST(PercentMac, IsZeroWithoutMacLength) {
  AircraftType t;
  t.mac_leading_edge = 30;
  t.mac_length = 20;
  EXPECT_DOUBLE_EQ(PercentMac(t, 35), 25);
  t.mac_length = 0;
  EXPECT_EQ(PercentMac(t, 35), 0);
}

TEST(ComputeLoading, C172WithPilotAndFuelIsWithinLimits) {
  AircraftType t = LoadedC172();
  ComputeLoading(t, N123A(), kDefaultDensities);
  const LoadingResults& r = t.results;
  EXPECT_DOUBLE_EQ(r.zero_fuel_weight, 1720);
  EXPECT_DOUBLE_EQ(r.zero_fuel_cg, (1550 * 39.0 + 170 * 37.0) / 1720);
  EXPECT_NEAR(r.zero_fuel_cg, 38.80, 0.005);
  EXPECT_DOUBLE_EQ(r.ramp_fuel_weight, 240.4);
  EXPECT_DOUBLE_EQ(r.ramp_weight, 1960.4);
  EXPECT_DOUBLE_EQ(t.tanks[0].takeoff.quantity, 38);
  EXPECT_DOUBLE_EQ(t.tanks[0].takeoff.weight, 228.38);
  EXPECT_DOUBLE_EQ(t.tanks[0].landing.quantity, 18);
  EXPECT_DOUBLE_EQ(t.tanks[0].landing.weight, 108.18);
  EXPECT_DOUBLE_EQ(r.takeoff_weight, 1720 + 228.38);
  EXPECT_DOUBLE_EQ(r.landing_weight, 1720 + 108.18);
  EXPECT_DOUBLE_EQ(t.tanks[0].ramp.moment, 240.4 * 48);
  EXPECT_NEAR(r.startup_fuel_weight, 2 * 6.01, 1e-9);
  EXPECT_DOUBLE_EQ(t.stations[0].moment, 170 * 37.0);
  EXPECT_EQ(r.zero_fuel_lateral_cg, 0);

  const LimitCheck check = CheckLimits(t);
  EXPECT_TRUE(check.ok);
  EXPECT_EQ(check.message, "Aircraft is within limits.");
  EXPECT_EQ(FlagsOf(t), (Flags{true, true, true, true}));
}

TEST(ComputeLoading, OverweightStationAloneKeepsTheConditionFlags) {
  AircraftType t = LoadedC172();
  t.stations[4].loaded_weight = 160;  // Baggage 1, max 150
  ComputeLoading(t, N123A(), kDefaultDensities);
  const LimitCheck check = CheckLimits(t);
  EXPECT_FALSE(check.ok);
  EXPECT_EQ(check.message, "Baggage 1 is over weight.");
  EXPECT_EQ(FlagsOf(t), (Flags{true, true, true, true}));
}

// With 500 in "Baggage 1" later checks fail too: the last failing check's message stands.
TEST(ComputeLoading, FiveHundredInBaggageEndsWithTheLastFailingCheck) {
  AircraftType t = LoadedC172();
  t.stations[4].loaded_weight = 500;
  ComputeLoading(t, N123A(), kDefaultDensities);
  EXPECT_GT(t.results.ramp_weight, 2400);
  EXPECT_GT(t.results.takeoff_weight, 2400);
  EXPECT_LE(t.results.landing_weight, 2400);
  const LimitCheck check = CheckLimits(t);
  EXPECT_FALSE(check.ok);
  EXPECT_EQ(check.message, "Landing CG is too far rear.");
  EXPECT_EQ(FlagsOf(t), (Flags{false, true, false, false}));
}

TEST(ComputeLoading, TakeoffQuantityIsNotClamped) {
  AircraftType t = C172();
  t.tanks[0].loaded_quantity = 1;  // less than the start-up fuel of 2
  ComputeLoading(t, N123A(), kDefaultDensities);
  EXPECT_DOUBLE_EQ(t.tanks[0].takeoff.quantity, -1);
  EXPECT_DOUBLE_EQ(t.tanks[0].takeoff.weight, -6.01);
}

TEST(ComputeLoading, PercentMacForRampTakeoffAndLandingOnly) {
  AircraftType t = LoadedC172();
  t.mac_leading_edge = 30;
  t.mac_length = 20;
  ComputeLoading(t, N123A(), kDefaultDensities);
  EXPECT_DOUBLE_EQ(t.results.ramp_mac, (t.results.ramp_cg - 30) / 20 * 100);
  EXPECT_DOUBLE_EQ(t.results.takeoff_mac, (t.results.takeoff_cg - 30) / 20 * 100);
  EXPECT_DOUBLE_EQ(t.results.landing_mac, (t.results.landing_cg - 30) / 20 * 100);
}

TEST(ComputeLoading, VariableArmTankUsesTheTableForEachCondition) {
  AircraftType t = LoadedC172();
  FuelTank& tank = t.tanks[0];
  tank.row_count = 2;
  tank.row_quantities = {10, 50};
  tank.row_arms = {46, 50};
  ComputeLoading(t, N123A(), kDefaultDensities);
  EXPECT_DOUBLE_EQ(tank.ramp.arm, 49);
  EXPECT_DOUBLE_EQ(tank.takeoff.arm, 48.8);
  EXPECT_DOUBLE_EQ(tank.landing.arm, 46.8);
}

TEST(ComputeLoading, LateralArmsOfAFixedWingTypeCountAsZero) {
  AircraftType t = LoadedC172();
  t.stations[0].lateral_arm = 12;
  t.tanks[0].lateral_arm = 30;
  Aircraft a = N123A();
  a.empty_lateral_arm = 5;  // left over from a rotary type
  ComputeLoading(t, a, kDefaultDensities);
  EXPECT_EQ(t.results.ramp_lateral_cg, 0);
  EXPECT_EQ(t.results.landing_lateral_cg, 0);
  EXPECT_TRUE(CheckLimits(t).ok);
}

TEST(ComputeLoading, R22WithPilotOnlyFailsLaterallyToTheRight) {
  AircraftType t = R22();
  t.tank_count = 0;
  t.stations[0].loaded_weight = 170;
  ComputeLoading(t, N22R(), kDefaultDensities);
  EXPECT_DOUBLE_EQ(t.results.ramp_weight, 970);
  EXPECT_NEAR(t.results.ramp_cg, 100.103, 0.0005);
  EXPECT_NEAR(t.results.ramp_lateral_cg, 1.8753, 0.00005);
  EXPECT_NEAR(LateralLimits(t, t.results.ramp_cg).right, 1.8639, 0.00005);
  const LimitCheck check = CheckLimits(t);
  EXPECT_FALSE(check.ok);
  EXPECT_EQ(check.message, "Landing lateral is too far right.");
  EXPECT_EQ(FlagsOf(t), (Flags{false, true, false, false}));
}

TEST(ComputeLoading, R22LateralChecksRunInOrderAndCoverZeroFuelOnlyWithItsLimit) {
  AircraftType t = R22();
  t.tank_count = 0;
  t.stations[1].loaded_weight = 400;  // left seat, lateral -9.3
  ComputeLoading(t, N22R(), kDefaultDensities);
  ASSERT_LT(t.results.zero_fuel_lateral_cg, LateralLimits(t, t.results.zero_fuel_cg).left);
  EXPECT_EQ(CheckLimits(t).message, "Landing lateral is too far left.");
  EXPECT_TRUE(t.results.zero_fuel_ok);

  t.max_zero_fuel_weight = 1300;
  const LimitCheck check = CheckLimits(t);
  EXPECT_EQ(check.message, "Landing lateral is too far left.");
  EXPECT_EQ(FlagsOf(t), (Flags{false, false, false, false}));
}

TEST(CheckLimits, WeightAndEnvelopeChecksInOrder) {
  struct Case {
    const char* label;
    void (*change)(AircraftType&);
    const char* message;
    Flags flags;
  };
  const Case cases[] = {
      {"baseline", [](AircraftType&) {}, "Aircraft is within limits.", {true, true, true, true}},
      {"forward limit at 2175 exactly",
       [](AircraftType& t) { t.results.takeoff_weight = 2175, t.results.takeoff_cg = 37.0; },
       "Aircraft is within limits.",
       {true, true, true, true}},
      {"just forward of it",
       [](AircraftType& t) { t.results.takeoff_weight = 2175, t.results.takeoff_cg = 36.99; },
       "Takeoff CG is too far forward.",
       {true, true, false, true}},
      {"below the envelope",
       [](AircraftType& t) { t.results.takeoff_weight = 1400; },
       "Takeoff CG is too far rear.",
       {true, true, false, true}},
      {"ramp weight and forward CG",
       [](AircraftType& t) {
         t.results.ramp_weight = 2450;
         t.results.takeoff_weight = 2175, t.results.takeoff_cg = 36.99;
       },
       "Takeoff CG is too far forward.",
       {false, true, false, true}},
      {"max ramp weight",
       [](AircraftType& t) { t.results.ramp_weight = 2400.5; },
       "Aircraft exceeds max ramp weight.",
       {false, true, true, true}},
      {"max zero fuel weight",
       [](AircraftType& t) { t.max_zero_fuel_weight = 1900; },
       "Aircraft exceeds max zero fuel weight.",
       {true, false, true, true}},
      {"max takeoff weight skips the takeoff CG",
       [](AircraftType& t) { t.results.takeoff_weight = 2401, t.results.takeoff_cg = 10; },
       "Aircraft exceeds max takeoff weight.",
       {true, true, false, true}},
      {"max landing weight",
       [](AircraftType& t) { t.results.landing_weight = 2401; },
       "Aircraft exceeds max landing weight.",
       {true, true, true, false}},
      {"landing rear",
       [](AircraftType& t) { t.results.landing_cg = 47.01; },
       "Landing CG is too far rear.",
       {true, true, true, false}},
      {"landing forward",
       [](AircraftType& t) { t.results.landing_cg = 34.99; },
       "Landing CG is too far forward.",
       {true, true, true, false}},
      {"landing check comes after takeoff",
       [](AircraftType& t) { t.results.takeoff_cg = 48, t.results.landing_cg = 34; },
       "Landing CG is too far forward.",
       {true, true, false, false}},
      {"station before weights",
       [](AircraftType& t) {
         t.stations[5].loaded_weight = 51;
         t.results.ramp_weight = 2401;
       },
       "Aircraft exceeds max ramp weight.",
       {false, true, true, true}},
      {"station with no limit",
       [](AircraftType& t) { t.stations[0].loaded_weight = 900; },
       "Aircraft is within limits.",
       {true, true, true, true}},
  };
  for (const Case& c : cases) {
    AircraftType t = C172WithResults(2000, 40);
    c.change(t);
    const LimitCheck check = CheckLimits(t);
    EXPECT_EQ(check.message, c.message) << c.label;
    EXPECT_EQ(check.ok, c.message == std::string("Aircraft is within limits.")) << c.label;
    EXPECT_EQ(FlagsOf(t), c.flags) << c.label;
  }
}

TEST(CheckLimits, AtTheWeightOfTheTopEdgeEveryCgInsideThePasses) {
  struct Case {
    double cg;
    const char* message;
  };
  const Case cases[] = {{39, "Aircraft is within limits."},
                        {43, "Aircraft is within limits."},
                        {47, "Aircraft is within limits."},
                        {47.01, "Takeoff CG is too far rear."},
                        {38.99, "Takeoff CG is too far forward."}};
  for (const Case& c : cases) {
    AircraftType t = C172WithResults(2000, 40);
    t.results.takeoff_weight = 2400;
    t.results.takeoff_cg = c.cg;
    EXPECT_EQ(CheckLimits(t).message, c.message) << c.cg;
  }
}

TEST(LongitudinalLimits, C172AtVariousWeights) {
  const AircraftType t = C172();
  struct Case {
    double weight;
    CgLimits expected;
  };
  const Case cases[] = {
      {1500, {35, 47}}, {1950, {35, 47}}, {2175, {37, 47}},
      {2400, {39, 47}}, {1400, {0, 0}},   {2400.5, {0, 0}},
  };
  for (const Case& c : cases) {
    const CgLimits limits = LongitudinalLimits(t, c.weight);
    EXPECT_DOUBLE_EQ(limits.forward, c.expected.forward) << c.weight;
    EXPECT_DOUBLE_EQ(limits.aft, c.expected.aft) << c.weight;
  }
}

TEST(LongitudinalLimits, SlopedForwardEdge) {
  const AircraftType t = EnvelopeType({{1500, 40}, {2000, 36}, {2000, 48}, {1500, 48}});
  EXPECT_DOUBLE_EQ(LongitudinalLimits(t, 1625).forward, 39);
  EXPECT_EQ(LongitudinalLimits(t, 2000), (CgLimits{36, 48}));
}

TEST(LongitudinalLimits, ForwardLimitThatStepsAtAWeight) {
  // Forward limit 35 up to 2000, 37 above: the step is an edge of constant weight.
  const AircraftType t =
      EnvelopeType({{1500, 35}, {2000, 35}, {2000, 37}, {2400, 37}, {2400, 47}, {1500, 47}});
  EXPECT_EQ(LongitudinalLimits(t, 2000), (CgLimits{35, 47}));
  EXPECT_EQ(LongitudinalLimits(t, 2100), (CgLimits{37, 47}));
  EXPECT_EQ(LongitudinalLimits(t, 2400), (CgLimits{37, 47}));
}

TEST(LongitudinalLimits, ConstantWeightEdgesWidenTheLimits) {
  // A forward edge that steps back at 2000, and an aft edge that steps forward at 1800.
  const AircraftType t = EnvelopeType({{1500, 35},
                                       {2000, 37},
                                       {2000, 35},
                                       {2400, 39},
                                       {2400, 47},
                                       {1800, 47},
                                       {1800, 45},
                                       {1500, 45}});
  EXPECT_EQ(LongitudinalLimits(t, 2000), (CgLimits{35, 47}));
  EXPECT_EQ(LongitudinalLimits(t, 1800).aft, 47);
  EXPECT_EQ(LongitudinalLimits(t, 1700).aft, 45);
}

TEST(LongitudinalLimits, ListEndsAtThePointWithArmZero) {
  const AircraftType t =
      EnvelopeType({{1500, 35}, {2400, 39}, {2400, 47}, {1500, 47}, {1000, 0}, {900, 60}});
  EXPECT_EQ(LongitudinalLimits(t, 2000).aft, 47);
  EXPECT_EQ(LongitudinalLimits(t, 950), (CgLimits{0, 0}));
}

TEST(LateralLimits, R22Envelope) {
  const AircraftType t = R22();
  struct Case {
    double x;
    LateralLimitPair expected;
  };
  const Case cases[] = {
      {98, {-2.2, 2.6}},
      {95.5, {-0.8, 1.0}},
      {102, {-0.5, 1.2}},
      {97.5, {-2.2, 1.0 + 1.6 * 2 / 2.5}},
      {100, {-2.2 + 1.7 * 2 / 4, 2.6 - 1.4 * 2 / 4}},
      {95, {0, 0}},
      {103, {0, 0}},
  };
  for (const Case& c : cases) {
    const LateralLimitPair limits = LateralLimits(t, c.x);
    EXPECT_NEAR(limits.left, c.expected.left, 1e-12) << c.x;
    EXPECT_NEAR(limits.right, c.expected.right, 1e-12) << c.x;
  }
}

TEST(LateralLimits, NoEnvelopeOrOneStartingOnTheLeftGivesZero) {
  EXPECT_EQ(LateralLimits(LateralType({}), 98), (LateralLimitPair{0, 0}));
  EXPECT_EQ(LateralLimits(LateralType({{95, -1}, {100, -1}}), 98), (LateralLimitPair{0, 0}));
}

TEST(LateralLimits, LeftEdgeOfConstantArmAcceptsLateralCgsInside) {
  // The first left-side segment is the edge of constant arm.
  const AircraftType first = LateralType(
      {{95.5, 1.0}, {98, 2.6}, {102, 1.2}, {102, -0.5}, {102, -1.5}, {98, -2.2}, {95.5, -0.8}});
  EXPECT_DOUBLE_EQ(LateralLimits(first, 102).left, -1.5);
  // The edge (97, -1.0)-(97, -2.2) after a segment ending at 97.
  const AircraftType after = LateralType(
      {{95.5, 1.0}, {98, 2.6}, {102, 1.2}, {102, -0.5}, {97, -1.0}, {97, -2.2}, {95.5, -0.8}});
  EXPECT_DOUBLE_EQ(LateralLimits(after, 97).left, -2.2);
  EXPECT_DOUBLE_EQ(LateralLimits(after, 99.5).left, -0.75);

  AircraftType t = after;
  t.results.ramp_weight = t.results.zero_fuel_weight = 1;
  t.results.ramp_cg = 97;
  t.results.ramp_lateral_cg = -1.6;
  t.max_ramp_weight = t.max_takeoff_weight = t.max_landing_weight = 1;
  CheckLimits(t);
  EXPECT_TRUE(t.results.ramp_ok);
}

TEST(LateralLimits, RightEdgeOfConstantArmAcceptsLateralCgsInside) {
  const AircraftType t =
      LateralType({{95.5, 1.0}, {95.5, 2.0}, {102, 1.2}, {102, -0.5}, {95.5, -0.8}});
  const LateralLimitPair limits = LateralLimits(t, 95.5);
  EXPECT_DOUBLE_EQ(limits.left, -0.8);
  EXPECT_DOUBLE_EQ(limits.right, 2.0);
}

namespace {

// The former reading of the envelopes, kept as the reference for envelopes that close: a point
// beyond the last counts as weight 0 and arm 0 (lateral: (0, 0)).
CgLimits FormerLongitudinalLimits(const AircraftType& t, double w) {
  int n = 0;
  while (n < EnvelopeCount(t) && t.envelope[n].arm != 0) ++n;
  auto p = [&](int k) { return k < n ? t.envelope[k] : EnvelopePoint{}; };
  auto level = [&](int k) { return p(k).weight == p(k + 1).weight; };
  int i = 0;
  while (i < n && (level(i) || !(p(i).weight <= w && p(i + 1).weight >= w))) ++i;
  if (i == n) return {};
  CgLimits limits;
  limits.forward =
      p(i).arm + (p(i + 1).arm - p(i).arm) * (w - p(i).weight) / (p(i + 1).weight - p(i).weight);
  int j = 0;
  while (j < n && (level(j) || !(p(j).weight >= w && p(j + 1).weight <= w))) ++j;
  if (j < n) {
    const EnvelopePoint a = p(j), b = p(j + 1);
    limits.aft =
        a.arm == b.arm ? a.arm : b.arm + (a.arm - b.arm) * (w - b.weight) / (a.weight - b.weight);
  }
  for (int k = 0; k + 1 < n; ++k) {
    if (level(k) && p(k).weight == w) {
      limits.forward = std::min({limits.forward, p(k).arm, p(k + 1).arm});
      limits.aft = std::max({limits.aft, p(k).arm, p(k + 1).arm});
    }
  }
  return limits;
}

LateralLimitPair FormerLateralLimits(const AircraftType& t, double x) {
  int n = 0;
  while (n < LateralCount(t) && t.lateral[n].lateral_arm != 0) ++n;
  auto r = [&](int k) { return k < n ? t.lateral[k] : LateralPoint{}; };
  auto upright = [&](int k) { return r(k).longitudinal_arm == r(k + 1).longitudinal_arm; };
  if (!(r(0).lateral_arm > 0)) return {};
  auto on_right = [&](int k) {
    return !upright(k) && r(k).longitudinal_arm <= x && r(k + 1).longitudinal_arm >= x;
  };
  int i = 0;
  while (!on_right(i)) {
    if (r(i + 1).lateral_arm <= 0) return {};
    ++i;
  }
  LateralLimitPair limits;
  const LateralPoint a = r(i), b = r(i + 1);
  limits.right = a.lateral_arm + (b.lateral_arm - a.lateral_arm) * (x - a.longitudinal_arm) /
                                     (b.longitudinal_arm - a.longitudinal_arm);
  auto on_left = [&](int k) {
    return !upright(k) && r(k).longitudinal_arm >= x && r(k + 1).longitudinal_arm <= x;
  };
  int j = 1;
  while (r(j).lateral_arm > 0) ++j;
  if (r(j).lateral_arm != 0) {
    for (;; ++j) {
      if (on_left(j)) {
        const LateralPoint c = r(j), d = r(j + 1);
        limits.left = c.lateral_arm + (d.lateral_arm - c.lateral_arm) * (c.longitudinal_arm - x) /
                                          (c.longitudinal_arm - d.longitudinal_arm);
        break;
      }
      if (r(j + 1).lateral_arm == 0) break;
    }
  }
  for (int k = 0; k + 1 < n; ++k) {
    if (!upright(k) || r(k).longitudinal_arm != x) continue;
    const double y0 = r(k).lateral_arm, y1 = r(k + 1).lateral_arm;
    if (y0 > 0 && y1 > 0) limits.right = std::max({limits.right, y0, y1});
    if (y0 < 0 && y1 < 0) limits.left = std::min({limits.left, y0, y1});
  }
  return limits;
}

}  // namespace

// Envelopes whose last point lies at the first point's weight (lateral: at its longitudinal
// arm) read as before, at every weight and arm of a fine grid.
TEST(EnvelopeClosing, ClosedEnvelopesGiveTheFormerLimitsOverAGrid) {
  const std::vector<AircraftType> longitudinal = {
      C172(),
      R22(),
      EnvelopeType({{1500, 40}, {2000, 36}, {2000, 48}, {1500, 48}}),
      EnvelopeType({{1500, 35}, {2000, 35}, {2000, 37}, {2400, 37}, {2400, 47}, {1500, 47}}),
      EnvelopeType({{1500, 35},
                    {2000, 37},
                    {2000, 35},
                    {2400, 39},
                    {2400, 47},
                    {1800, 47},
                    {1800, 45},
                    {1500, 45}}),
      EnvelopeType({{1500, 35}, {2400, 39}, {2400, 47}, {1500, 47}, {1000, 0}, {900, 60}})};
  for (const AircraftType& t : longitudinal) {
    for (double w = 800; w <= 2600; w += 0.5) {
      EXPECT_EQ(LongitudinalLimits(t, w), FormerLongitudinalLimits(t, w))
          << t.envelope[0].weight << " at " << w;
    }
  }
  const std::vector<AircraftType> lateral = {
      R22(),
      LateralType(
          {{95.5, 1.0}, {98, 2.6}, {102, 1.2}, {102, -0.5}, {102, -1.5}, {98, -2.2}, {95.5, -0.8}}),
      LateralType(
          {{95.5, 1.0}, {98, 2.6}, {102, 1.2}, {102, -0.5}, {97, -1.0}, {97, -2.2}, {95.5, -0.8}}),
      LateralType({{95.5, 1.0}, {95.5, 2.0}, {102, 1.2}, {102, -0.5}, {95.5, -0.8}})};
  for (const AircraftType& t : lateral) {
    for (double x = 94; x <= 104; x += 0.01) {
      EXPECT_EQ(LateralLimits(t, x), FormerLateralLimits(t, x)) << x;
    }
  }
}

// A C172-like envelope whose last point (1600, 47) is not at the first point's weight: the
// graph draws the edge (1600, 47)-(1500, 35), and the aft limit lies on it. By hand, at 1536:
// 35 + (47 - 35) x (1536 - 1500) / (1600 - 1500) = 39.32 (the former reading, towards (0, 0):
// 47 x 1536 / 1600 = 45.12).
TEST(EnvelopeClosing, OpenEnvelopeClosesBackToItsFirstPoint) {
  AircraftType t = EnvelopeType({{1500, 35}, {1950, 35}, {2400, 39}, {2400, 47}, {1600, 47}});
  struct Case {
    double weight, forward, aft;
  };
  for (const Case c : {Case{1536, 35, 39.32}, Case{1550, 35, 41}, Case{1600, 35, 47},
                       Case{1500, 35, 35}, Case{2175, 37, 47}}) {
    const CgLimits limits = LongitudinalLimits(t, c.weight);
    EXPECT_NEAR(limits.forward, c.forward, 1e-9) << c.weight;
    EXPECT_NEAR(limits.aft, c.aft, 1e-9) << c.weight;
  }
  t.max_ramp_weight = t.max_takeoff_weight = t.max_landing_weight = 2400;
  auto& r = t.results;
  r.zero_fuel_weight = r.ramp_weight = r.takeoff_weight = r.landing_weight = 1536;
  r.zero_fuel_cg = r.ramp_cg = r.takeoff_cg = r.landing_cg = 44.5;
  const LimitCheck check = CheckLimits(t);
  EXPECT_FALSE(check.ok);
  EXPECT_EQ(check.message, kLandingRearMessage);
  r.takeoff_cg = r.landing_cg = 39.3;
  EXPECT_TRUE(CheckLimits(t).ok);

  // Lateral: the last point (97, -2.2) closes back to (95.5, 1.0); at 96.25, halfway, the left
  // limit is (-2.2 + 1.0) / 2 = -0.6.
  const AircraftType lat =
      LateralType({{95.5, 1.0}, {98, 2.6}, {102, 1.2}, {102, -0.5}, {98, -2.2}, {97, -2.2}});
  EXPECT_NEAR(LateralLimits(lat, 96.25).left, -0.6, 1e-9);
}

// "nan" typed as a weight reads as no number, 0: the loading fails exactly as with 0.
TEST(CheckLimits, NanWeightFailsAsZeroDoes) {
  auto loaded = [](const char* pilot) {
    AircraftType t = C172();
    t.stations[0].loaded_weight = ParseLeadingNumber(pilot);
    t.stations[2].loaded_weight = 450;
    t.stations[3].loaded_weight = 450;
    t.tanks[0].loaded_quantity = 40;
    t.tanks[0].fuel_burned = 20;
    ComputeLoading(t, N123A(), kDefaultDensities);
    const LimitCheck check = CheckLimits(t);
    return std::make_pair(check, FlagsOf(t));
  };
  const auto zero = loaded("0");
  EXPECT_FALSE(zero.first.ok);
  for (const char* text : {"nan", "NaN", "inf", "-inf", "Nancy", "1e400"}) {
    const auto r = loaded(text);
    EXPECT_EQ(r.first, zero.first) << text;
    EXPECT_EQ(r.second, zero.second) << text;
  }
}

// Values that are not finite never pass: a weight of 0 has no CG (0/0), and a CG that is not a
// number fails every comparison, so it gets its own check.
TEST(CheckLimits, ZeroWeightOrNotANumberFailsWithAClearMessage) {
  AircraftType empty = C172();
  empty.tanks[0].startup_fuel = 0;
  ComputeLoading(empty, 0, 0, 0, kDefaultDensities);
  const LimitCheck check = CheckLimits(empty);
  EXPECT_FALSE(check.ok);
  EXPECT_EQ(check.message, "Landing weight is 0: no CG can be computed.");
  EXPECT_EQ(FlagsOf(empty), (Flags{false, false, false, false}));

  AircraftType nan_cg = C172WithResults(2000, std::nan(""));
  const LimitCheck nan_check = CheckLimits(nan_cg);
  EXPECT_FALSE(nan_check.ok);
  EXPECT_EQ(nan_check.message, "Landing weight or CG is not a number: check the loading.");

  AircraftType inf_lateral = C172WithResults(2000, 40);
  inf_lateral.results.ramp_lateral_cg = INFINITY;
  EXPECT_FALSE(CheckLimits(inf_lateral).ok);
  EXPECT_FALSE(inf_lateral.results.ramp_ok);
  AircraftType fine = C172WithResults(2000, 40);
  EXPECT_TRUE(CheckLimits(fine).ok);
}

// Random loadings of the two samples: every verdict of "within limits" comes with finite
// results inside the weight limits and the envelope at the takeoff and landing weights.
TEST(CheckLimits, SweepWithinLimitsMeansInsideTheEnvelope) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> weight(0, 250), fuel(0, 60), burn(0, 40);
  int within = 0;
  for (int i = 0; i < 20000; ++i) {
    const bool rotary = i % 2 == 1;
    AircraftType t = rotary ? R22() : C172();
    for (int s = 0; s < StationCount(t); ++s) {
      t.stations[s].loaded_weight = (rng() % 3 == 0) ? 0 : weight(rng);
    }
    for (int k = 0; k < TankCount(t); ++k) {
      t.tanks[k].loaded_quantity = fuel(rng);
      t.tanks[k].fuel_burned = burn(rng);
    }
    ComputeLoading(t, rotary ? N22R() : N123A(), kDefaultDensities);
    if (!CheckLimits(t).ok) continue;
    ++within;
    const LoadingResults& r = t.results;
    for (double v : {r.ramp_weight, r.takeoff_weight, r.landing_weight, r.ramp_cg, r.takeoff_cg,
                     r.landing_cg, r.ramp_lateral_cg, r.landing_lateral_cg}) {
      ASSERT_TRUE(std::isfinite(v));
    }
    EXPECT_LE(r.ramp_weight, t.max_ramp_weight);
    for (const auto& [w, cg] :
         {std::pair{r.takeoff_weight, r.takeoff_cg}, std::pair{r.landing_weight, r.landing_cg}}) {
      const CgLimits limits = LongitudinalLimits(t, w);
      EXPECT_GE(cg, limits.forward);
      EXPECT_LE(cg, limits.aft);
      EXPECT_GT(w, 0);
    }
  }
  EXPECT_GT(within, 100);
}

// R22 without fuel, 303 in the pilot seat and 400 in the left seat: 1503 lb, 133 over every
// maximum weight; CG (800 x 104.8 + 703 x 78) / 1503 = 92.3 lies forward of the lateral envelope
// (95.5 to 102), where no lateral limits apply, so the lateral CG of -0.32 fails on the left.
TEST(CheckAllLimits, NamesEveryFailingCheckInOrder) {
  AircraftType t = R22();
  t.tank_count = 0;
  t.stations[0].loaded_weight = 303;
  t.stations[1].loaded_weight = 400;
  ComputeLoading(t, N22R(), kDefaultDensities);
  EXPECT_DOUBLE_EQ(t.results.ramp_weight, 1503);
  const LimitReport report = CheckAllLimits(t);
  EXPECT_EQ(report.failures,
            (std::vector<std::string>{
                "Aircraft exceeds max ramp weight.", "Aircraft exceeds max takeoff weight.",
                "Aircraft exceeds max landing weight.", "Ramp lateral is too far left.",
                "Takeoff lateral is too far left.", "Landing lateral is too far left."}));
  EXPECT_EQ(report.check, (LimitCheck{false, "Landing lateral is too far left."}));
  EXPECT_EQ(CheckLimits(t), report.check);
}

TEST(CheckAllLimits, WithinLimitsHasNoFailures) {
  AircraftType t = LoadedC172();
  ComputeLoading(t, N123A(), kDefaultDensities);
  const LimitReport report = CheckAllLimits(t);
  EXPECT_EQ(report.check, (LimitCheck{true, "Aircraft is within limits."}));
  EXPECT_TRUE(report.failures.empty());
}
