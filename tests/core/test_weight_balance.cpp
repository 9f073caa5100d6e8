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

// With 500 in "Baggage 1" later checks fail too: the last failing check's message stands. The
// zero fuel CG, (60450 + 6290 + 47500) / 2220 = 51.46, lies aft of the envelope as well.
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
  EXPECT_EQ(FlagsOf(t), (Flags{false, false, false, false}));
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
  // Without fuel the zero fuel point is the same, and it is checked like the others.
  const LimitReport report = CheckAllLimits(t);
  EXPECT_EQ(report.failures,
            (std::vector<std::string>{
                "Ramp lateral is too far right.", "Zero Fuel lateral is too far right.",
                "Takeoff lateral is too far right.", "Landing lateral is too far right."}));
  EXPECT_EQ(report.check, (LimitCheck{false, "Landing lateral is too far right."}));
  EXPECT_EQ(FlagsOf(t), (Flags{false, false, false, false}));
}

TEST(ComputeLoading, R22LateralChecksRunInOrderAndCoverZeroFuelWithOrWithoutItsLimit) {
  AircraftType t = R22();
  t.tank_count = 0;
  t.stations[1].loaded_weight = 400;  // left seat, lateral -9.3
  ComputeLoading(t, N22R(), kDefaultDensities);
  ASSERT_LT(t.results.zero_fuel_lateral_cg, LateralLimits(t, t.results.zero_fuel_cg).left);
  EXPECT_EQ(CheckLimits(t).message, "Landing lateral is too far left.");
  EXPECT_FALSE(t.results.zero_fuel_ok);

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
  t.envelope_count = 4;  // a CG envelope that holds the CG
  t.envelope[0] = {0.5, 90}, t.envelope[1] = {2, 90}, t.envelope[2] = {2, 110};
  t.envelope[3] = {0.5, 110};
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
  r.zero_fuel_cg = r.ramp_cg = r.takeoff_cg = r.landing_cg = 39.3;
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
// The zero fuel weight, with no maximum of its own, lies above the envelope (920 to 1370): no
// limits there, so its CG fails as too far rear.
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
                "Aircraft exceeds max ramp weight.", "Zero fuel CG is too far rear.",
                "Aircraft exceeds max takeoff weight.", "Aircraft exceeds max landing weight.",
                "Ramp lateral is too far left.", "Zero Fuel lateral is too far left.",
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

namespace {

// The sample C172 loaded with station weights in order (pilot, right seat, rear left, rear right,
// baggage 1, baggage 2) and full fuel (50 gallons, 2 of them start-up fuel, none burned).
AircraftType FullC172(std::initializer_list<double> stations) {
  AircraftType t = C172();
  int i = 0;
  for (double w : stations) t.stations[i++].loaded_weight = w;
  t.tanks[0].loaded_quantity = 50;
  ComputeLoading(t, N123A(), kDefaultDensities);
  return t;
}

// A made-up type whose tank lies forward of its rectangular envelope (arms 30 to 40, weights
// 1000 to 2000): empty 1000 lb at 35, a cargo station at 50, fuel by weight in a tank at 10
// with 10 lb start-up fuel.
AircraftType ForwardTankType(double cargo, double fuel, double burn) {
  AircraftType t = EnvelopeType({{1000, 30}, {2000, 30}, {2000, 40}, {1000, 40}});
  t.flags = TypeFlags::FuelByWeight;
  t.max_ramp_weight = t.max_takeoff_weight = t.max_landing_weight = 2000;
  t.station_count = 1;
  t.stations[0].name = "Cargo";
  t.stations[0].arm = 50;
  t.stations[0].loaded_weight = cargo;
  t.tank_count = 1;
  t.tanks[0].name = "Nose tank";
  t.tanks[0].capacity = 400;
  t.tanks[0].arm = 10;
  t.tanks[0].startup_fuel = 10;
  t.tanks[0].loaded_quantity = fuel;
  t.tanks[0].fuel_burned = burn;
  ComputeLoading(t, 1000, 35, 0, kDefaultDensities);
  return t;
}

}  // namespace

// The loading of the report: 2350 lb without fuel, moment 1550 x 39 + 350 x 37 + 200 x 73 +
// 100 x 95 + 150 x 123 = 115950, CG 49.34; at 2350 the envelope spans 35 + 4 x 400 / 450 =
// 38.56 to 47, so the zero fuel CG is aft of it. Every other check but Baggage 2 (150 over its
// 50) fails on weight.
TEST(CheckLimits, HeavyC172ZeroFuelCgAftOfTheEnvelopeFails) {
  AircraftType t = FullC172({180, 170, 200, 0, 100, 150});
  EXPECT_DOUBLE_EQ(t.results.zero_fuel_weight, 2350);
  EXPECT_NEAR(t.results.zero_fuel_cg, 115950.0 / 2350, 1e-9);
  const LimitReport report = CheckAllLimits(t);
  EXPECT_EQ(report.failures,
            (std::vector<std::string>{
                "Baggage 2 is over weight.", "Aircraft exceeds max ramp weight.",
                "Zero fuel CG is too far rear.", "Aircraft exceeds max takeoff weight.",
                "Aircraft exceeds max landing weight."}));
  EXPECT_EQ(report.check.message, "Aircraft exceeds max landing weight.");
  EXPECT_FALSE(t.results.zero_fuel_ok);
  const CgLimits limits = ConditionCgLimits(t, LoadCondition::ZeroFuel);
  EXPECT_NEAR(limits.forward, 35 + 4 * 400.0 / 450, 1e-12);
  EXPECT_DOUBLE_EQ(limits.aft, 47);
}

// The lighter loading: 2040 lb, moment 60450 + 4440 + 14600 + 11400 + 6150 = 97040, CG 47.57,
// aft of 47 (the envelope at 2040 spans 35 + 4 x 90 / 450 = 35.8 to 47). With full fuel (300.5 lb
// at 48) the ramp is 2340.5 lb at 111464 / 2340.5 = 47.62, also aft.
TEST(CheckLimits, LightC172ZeroFuelPointOutsideTheEnvelopeFails) {
  AircraftType t = FullC172({120, 0, 200, 0, 120, 50});
  EXPECT_DOUBLE_EQ(t.results.zero_fuel_weight, 2040);
  EXPECT_NEAR(t.results.zero_fuel_cg, 97040.0 / 2040, 1e-9);
  EXPECT_NEAR(t.results.ramp_cg, 111464.0 / 2340.5, 1e-9);
  const LimitReport report = CheckAllLimits(t);
  EXPECT_EQ(report.failures, (std::vector<std::string>{
                                 "Ramp CG is too far rear.", "Zero fuel CG is too far rear.",
                                 "Takeoff CG is too far rear.", "Landing CG is too far rear."}));
  EXPECT_EQ(FlagsOf(t), (Flags{false, false, false, false}));
  EXPECT_EQ(ConditionCgLimits(t, LoadCondition::ZeroFuel), (CgLimits{35.8, 47}));
}

// Fuel forward of the envelope pulls the CG forward: burning it moves the CG aft towards the
// zero fuel point. Cargo 600 at 50: zero fuel 1600 lb at (35000 + 30000) / 1600 = 40.625, aft of
// 40. With 200 lb of fuel at 10 the ramp is 67000 / 1800 = 37.22, takeoff (190 lb) 66900 / 1790
// = 37.37, landing (90 lb) 65900 / 1690 = 38.99: only the zero fuel point lies outside.
TEST(CheckLimits, ForwardTankOnlyTheZeroFuelPointOutside) {
  AircraftType t = ForwardTankType(600, 200, 100);
  EXPECT_NEAR(t.results.zero_fuel_cg, 40.625, 1e-12);
  EXPECT_NEAR(t.results.ramp_cg, 67000.0 / 1800, 1e-12);
  EXPECT_NEAR(t.results.takeoff_cg, 66900.0 / 1790, 1e-12);
  EXPECT_NEAR(t.results.landing_cg, 65900.0 / 1690, 1e-12);
  const LimitReport report = CheckAllLimits(t);
  EXPECT_EQ(report.failures, std::vector<std::string>{"Zero fuel CG is too far rear."});
  EXPECT_EQ(report.check, (LimitCheck{false, "Zero fuel CG is too far rear."}));
  EXPECT_EQ(FlagsOf(t), (Flags{true, false, true, true}));
  EXPECT_FALSE(WithinCgEnvelope(t, LoadCondition::ZeroFuel));
  EXPECT_TRUE(WithinCgEnvelope(t, LoadCondition::Takeoff));

  // Cargo 400: zero fuel 1400 lb at 55000 / 1400 = 39.29, inside.
  AircraftType inside = ForwardTankType(400, 200, 100);
  EXPECT_TRUE(CheckLimits(inside).ok);
}

// Each new check in its place: ramp after the ramp weight, zero fuel after the zero fuel
// weight, both before takeoff and landing, so that a takeoff or landing message still wins.
TEST(CheckLimits, RampAndZeroFuelCgChecksInOrder) {
  struct Case {
    const char* label;
    void (*change)(AircraftType&);
    std::vector<std::string> failures;
    Flags flags;
  };
  const Case cases[] = {
      {"ramp aft",
       [](AircraftType& t) { t.results.ramp_cg = 47.01; },
       {"Ramp CG is too far rear."},
       {false, true, true, true}},
      // At 2000 the forward limit is 35 + 4 x 50 / 450 = 35.44.
      {"ramp forward",
       [](AircraftType& t) { t.results.ramp_cg = 35.4; },
       {"Ramp CG is too far forward."},
       {false, true, true, true}},
      {"zero fuel forward",
       [](AircraftType& t) { t.results.zero_fuel_cg = 35.4; },
       {"Zero fuel CG is too far forward."},
       {true, false, true, true}},
      {"zero fuel on the forward limit",
       [](AircraftType& t) { t.results.zero_fuel_weight = 2175, t.results.zero_fuel_cg = 37.0; },
       {},
       {true, true, true, true}},
      {"zero fuel below the envelope",
       [](AircraftType& t) { t.results.zero_fuel_weight = 1400; },
       {"Zero fuel CG is too far rear."},
       {true, false, true, true}},
      {"zero fuel then ramp",
       [](AircraftType& t) { t.results.zero_fuel_cg = 48, t.results.ramp_cg = 48; },
       {"Ramp CG is too far rear.", "Zero fuel CG is too far rear."},
       {false, false, true, true}},
      {"takeoff wins over zero fuel",
       [](AircraftType& t) { t.results.zero_fuel_cg = 48, t.results.takeoff_cg = 35; },
       {"Zero fuel CG is too far rear.", "Takeoff CG is too far forward."},
       {true, false, false, true}},
      {"over max ramp weight skips the ramp CG",
       [](AircraftType& t) { t.results.ramp_weight = 2401, t.results.ramp_cg = 10; },
       {"Aircraft exceeds max ramp weight."},
       {false, true, true, true}},
      {"over max zero fuel weight skips its CG",
       [](AircraftType& t) { t.max_zero_fuel_weight = 1900, t.results.zero_fuel_cg = 10; },
       {"Aircraft exceeds max zero fuel weight."},
       {true, false, true, true}},
  };
  for (const Case& c : cases) {
    AircraftType t = C172WithResults(2000, 40);
    c.change(t);
    const LimitReport report = CheckAllLimits(t);
    EXPECT_EQ(report.failures, c.failures) << c.label;
    EXPECT_EQ(report.check.message,
              c.failures.empty() ? std::string(kWithinLimitsMessage) : c.failures.back())
        << c.label;
    EXPECT_EQ(FlagsOf(t), c.flags) << c.label;
  }
}

// Fuel for taxiing: a ramp weight above the envelope's top (2400) but within the max ramp
// weight is held to the limits at the top, 39 to 47.
TEST(CheckLimits, RampAboveTheEnvelopeWithinMaxRampUsesTheTopLimits) {
  AircraftType t = C172WithResults(2300, 42);
  t.max_ramp_weight = 2410;
  t.results.ramp_weight = 2405;
  EXPECT_EQ(ConditionCgLimits(t, LoadCondition::Ramp), (CgLimits{39, 47}));
  EXPECT_TRUE(CheckLimits(t).ok);
  t.results.ramp_cg = 38.9;
  EXPECT_EQ(CheckLimits(t).message, "Ramp CG is too far forward.");
  t.results.ramp_cg = 42;
  t.results.ramp_weight = 2410.5;
  EXPECT_EQ(CheckAllLimits(t).failures,
            std::vector<std::string>{"Aircraft exceeds max ramp weight."});
  EXPECT_EQ(ConditionCgLimits(t, LoadCondition::Ramp), (CgLimits{0, 0}));
}

// The sample R22 with its last lateral point moved to (96.5, -0.8): the closing edge to (95.5,
// 1.0) gives -0.8 + 1.8 x 0.8 = 0.64 at 95.70, and the right edge (95.5, 1.0)-(98, 2.6) gives
// 1.0 + 1.6 x 0.2 / 2.5 = 1.128; a lateral CG of +0.20 lies left of the drawn envelope. With the
// fourth point moved to (100, -0.5) instead, the edge (102, 1.2)-(100, -0.5) gives 1.2 - 1.7 x
// 0.25 = 0.775 at 101.50 and the right edge 2.6 - 1.4 x 3.5 / 4 = 1.375; +0.30 lies left.
TEST(CheckLimits, R22LateralCgLeftOfAnEnvelopeRightOfZeroFails) {
  struct Case {
    int point;
    LateralPoint moved;
    double cg, lateral;
    LateralLimitPair limits;
  };
  const Case cases[] = {{6, {96.5, -0.8}, 95.70, 0.20, {0.64, 1.128}},
                        {3, {100, -0.5}, 101.50, 0.30, {0.775, 1.375}}};
  for (const Case& c : cases) {
    AircraftType t = R22();
    t.lateral[c.point] = c.moved;
    auto& r = t.results;
    r.zero_fuel_weight = r.ramp_weight = r.takeoff_weight = r.landing_weight = 1000;
    r.zero_fuel_cg = r.ramp_cg = r.landing_cg = 98;
    r.takeoff_cg = c.cg;
    r.takeoff_lateral_cg = c.lateral;
    const LateralLimitPair limits = LateralLimits(t, c.cg);
    EXPECT_NEAR(limits.left, c.limits.left, 1e-12) << c.cg;
    EXPECT_NEAR(limits.right, c.limits.right, 1e-12) << c.cg;
    const LimitCheck check = CheckLimits(t);
    EXPECT_EQ(check.message, "Takeoff lateral is too far left.") << c.cg;
    EXPECT_EQ(FlagsOf(t), (Flags{true, true, false, true})) << c.cg;
    // Inside the slice it passes; right of it, it fails on the right.
    r.takeoff_lateral_cg = (c.limits.left + c.limits.right) / 2;
    EXPECT_TRUE(CheckLimits(t).ok) << c.cg;
    r.takeoff_lateral_cg = c.limits.right + 0.01;
    EXPECT_EQ(CheckLimits(t).message, "Takeoff lateral is too far right.") << c.cg;
  }
}

namespace {

// Even-odd point in polygon by a ray along the longitudinal axis (the classic crossing test),
// independent of the checks' slices across it.
bool InsidePolygon(const std::vector<LateralPoint>& poly, double x, double y) {
  bool inside = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const double xi = poly[i].longitudinal_arm, yi = poly[i].lateral_arm;
    const double xj = poly[j].longitudinal_arm, yj = poly[j].lateral_arm;
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

double DistanceToSegment(LateralPoint a, LateralPoint b, double x, double y) {
  const double dx = b.longitudinal_arm - a.longitudinal_arm, dy = b.lateral_arm - a.lateral_arm;
  const double len = dx * dx + dy * dy;
  double u = len > 0 ? ((x - a.longitudinal_arm) * dx + (y - a.lateral_arm) * dy) / len : 0;
  u = std::clamp(u, 0.0, 1.0);
  return std::hypot(x - a.longitudinal_arm - u * dx, y - a.lateral_arm - u * dy);
}

double DistanceToOutline(const std::vector<LateralPoint>& poly, double x, double y) {
  double d = INFINITY;
  for (size_t i = 0; i < poly.size(); ++i) {
    d = std::min(d, DistanceToSegment(poly[i], poly[(i + 1) % poly.size()], x, y));
  }
  return d;
}

}  // namespace

// Random lateral envelopes of every shape, listed as the editor allows (3 to 20 points, none
// with a lateral arm of 0): some in the usual order (right side ascending, left side
// descending, with slanted closing edges and edges of constant arm), the others anywhere, folded
// and crossing themselves. At random points clear of the outline, and at its vertices' arms,
// each condition's lateral check passes exactly where the crossing test finds the point inside
// the drawn polygon, the graph draws the point in the same colour, and a failing point fails on
// the side it lies.
TEST(CheckLimits, LateralCheckAgreesWithTheDrawnEnvelopeOverRandomPolygons) {
  std::mt19937 rng(20);
  std::uniform_real_distribution<double> arm(90, 110), offset(0.1, 3), unit(0, 1);
  int inside_count = 0, outside_count = 0;
  for (int e = 0; e < 1500; ++e) {
    std::vector<LateralPoint> poly;
    if (e % 2 == 0) {
      // The usual order; an arm repeats now and then (an edge of constant arm).
      const int right = 1 + static_cast<int>(rng() % 8), left = 1 + static_cast<int>(rng() % 8);
      std::vector<double> xs(right), ls(left);
      for (double& x : xs) x = arm(rng);
      for (double& x : ls) x = arm(rng);
      std::sort(xs.begin(), xs.end());
      std::sort(ls.rbegin(), ls.rend());
      for (size_t k = 1; k < xs.size(); ++k) {
        if (rng() % 5 == 0) xs[k] = xs[k - 1];
      }
      for (double x : xs) poly.push_back({x, offset(rng)});
      for (double x : ls) poly.push_back({x, -offset(rng)});
      if (poly.size() < 3) poly.push_back({arm(rng), -offset(rng)});
    } else {
      const int n = 3 + static_cast<int>(rng() % 10);
      for (int k = 0; k < n; ++k) {
        poly.push_back({arm(rng), (rng() % 2 ? 1 : -1) * offset(rng)});
      }
    }
    AircraftType t = LateralType(poly);
    t.envelope_count = 0;
    for (const EnvelopePoint p : {EnvelopePoint{500, 50}, EnvelopePoint{3000, 50},
                                  EnvelopePoint{3000, 150}, EnvelopePoint{500, 150}}) {
      t.envelope[t.envelope_count++] = p;
    }
    t.max_ramp_weight = t.max_takeoff_weight = t.max_landing_weight = 3000;
    std::vector<double> xs;
    for (int k = 0; k < 30; ++k) xs.push_back(arm(rng) * 1.1 - 10);
    for (const LateralPoint& p : poly) xs.push_back(p.longitudinal_arm);
    for (double x : xs) {
      const double y = (unit(rng) * 2 - 1) * 3.5;
      if (DistanceToOutline(poly, x, y) < 1e-6) continue;
      const bool inside = InsidePolygon(poly, x, y);
      (inside ? inside_count : outside_count)++;
      auto& r = t.results;
      r.zero_fuel_weight = r.ramp_weight = r.takeoff_weight = r.landing_weight = 1000;
      r.zero_fuel_cg = r.ramp_cg = r.takeoff_cg = r.landing_cg = x;
      r.zero_fuel_lateral_cg = r.ramp_lateral_cg = r.takeoff_lateral_cg = r.landing_lateral_cg = y;
      const LimitReport report = CheckAllLimits(t);
      ASSERT_EQ(report.check.ok, inside) << "envelope " << e << " at " << x << ", " << y;
      ASSERT_EQ(FlagsOf(t), (Flags{inside, inside, inside, inside})) << e;
      for (LoadCondition c : {LoadCondition::ZeroFuel, LoadCondition::Ramp, LoadCondition::Takeoff,
                              LoadCondition::Landing}) {
        ASSERT_EQ(WithinLateralEnvelope(t, c), inside) << e;
      }
      if (inside) continue;
      // Outside: beyond the slice's outer edges the side is plain.
      const LateralLimitPair limits = LateralLimits(t, x);
      const std::string& last = report.check.message;
      if (y > limits.right) ASSERT_EQ(last, kLandingRightMessage) << e;
      if (y < limits.left) ASSERT_EQ(last, kLandingLeftMessage) << e;
    }
  }
  EXPECT_GT(inside_count, 3000);
  EXPECT_GT(outside_count, 3000);
}

// The limits follow the drawn polygon, not the list: the sample R22 listed from another point,
// or the other way round, gives the same limits.
TEST(LateralLimits, WhereTheListStartsAndItsDirectionDoNotMatter) {
  const AircraftType r22 = R22();
  std::vector<LateralPoint> points(r22.lateral.begin(), r22.lateral.begin() + r22.lateral_count);
  for (int shift = 0; shift < 7; ++shift) {
    for (bool reversed : {false, true}) {
      std::vector<LateralPoint> list = points;
      std::rotate(list.begin(), list.begin() + shift, list.end());
      if (reversed) std::reverse(list.begin(), list.end());
      const AircraftType t = LateralType(list);
      for (double x = 95; x <= 102.5; x += 0.25) {
        const LateralLimitPair got = LateralLimits(t, x), want = LateralLimits(r22, x);
        EXPECT_NEAR(got.left, want.left, 1e-12) << shift << " " << x;
        EXPECT_NEAR(got.right, want.right, 1e-12) << shift << " " << x;
      }
    }
  }
}
