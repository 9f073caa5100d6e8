#include <gtest/gtest.h>

#include "aircraft_test_support.h"
#include "core/aircraft/sample_aircraft.h"
#include "core/aircraft/weight_balance.h"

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
  t.results.ramp_weight = t.results.zero_fuel_weight = 0;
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
