/*
 * Checks how much fuel a flight needs and what is done with that figure. The route is computed
 * first; its legs, the type and the type's fuel policy then give the trip, contingency, alternate,
 * reserve and taxi fuel, which add up to the minimum at the ramp. That plan decides whether a
 * loading may take over the route's fuel, and the burn order decides which tanks it leaves. The
 * last tests cover the policies as text and as a file, where damaged input is refused whole.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/aircraft/fuel_policy.h"
#include "core/aircraft/loading_text.h"
#include "core/aircraft/sample_aircraft.h"
#include "core/base/file_io.h"
#include "core/planning/fuel_plan.h"
#include "core/planning/plan_fuel.h"
#include "plan_test_support.h"
#include "route_test_support.h"

namespace {

// A type burning 10 gallons an hour with 1.5 gallons of start-up fuel.
AircraftType TenPerHour() {
  AircraftType t = MakeSampleDatabase().types[0];  // C172: one tank, start-up 2.0
  t.fuel_burn = 10;
  t.tanks[0].startup_fuel = 1.5;
  return t;
}

// The burn here is the same 10 an hour as in TenPerHour, so the expected figures hold whichever of
// the two is read. Speed and wind are passed as text, the way a user types them.
FlightPlanInputs Inputs(const char* route, const char* wind_dir, const char* wind_speed) {
  FlightPlanInputs in;
  in.route = route;
  in.tas = "100";
  in.wind_direction = wind_dir;
  in.wind_speed = wind_speed;
  in.fuel_burn = 10;
  return in;
}

// Runs the two steps in their required order: the fuel plan needs the legs of the computed route.
// One lookup serves both, because the alternate is a place outside the route and has to be found
// too. Without a ramp value the plan falls back on its own minimum.
class FuelPlanTest : public PlanFixture {
 protected:
  FuelPlan Plan(const FlightPlanInputs& in, const TypeFuelPolicy& policy,
                std::optional<double> ramp) {
    LocationLookup l = lookup();
    const FlightPlanResult r = ComputeFlightPlan(in, l);
    return ComputeFuelPlan(in, r.legs, TenPerHour(), policy, l, ramp);
  }
};

}  // namespace

// ORIG to NRTH is 60 NM due north, NRTH to NV another 60 NM north. At 100 kts and 10 gal/h:
//   no wind: trip 0.6 h, 6.0; contingency 10 % 0.6; alternate NV 60 NM 0.6 h 6.0; reserve
//   30 min 5.0; taxi 1.5 (the tank's start-up fuel): minimum 1.5 + 6 + 0.6 + 6 + 5 = 19.1;
//   25.0 loaded lands with 25 - 1.5 - 6 = 17.5.
//   wind 360 at 20 (on the nose both ways): ground speed 80, 0.75 h a leg: trip 7.5, cont.
//   0.75, alternate 7.5, minimum 1.5 + 7.5 + 0.75 + 7.5 + 5 = 22.25.
TEST_F(FuelPlanTest, FullFuelPlanMatchesTheHandCalculation) {
  // The policy sets no taxi fuel, which is why the tank's start-up fuel of 1.5 is used.
  TypeFuelPolicy policy;
  policy.type_id = 1;
  policy.reserve_minutes = 30;
  policy.contingency_percent = 10;
  policy.alternate = "NV";
  const FuelPlan calm = Plan(Inputs("ORIG NRTH", "0", "0"), policy, 25.0);
  ASSERT_TRUE(calm.ok) << calm.message;
  EXPECT_NEAR(calm.trip_fuel, 6.0, 1e-9);
  EXPECT_NEAR(calm.contingency, 0.6, 1e-9);
  EXPECT_EQ(calm.alternate, "NV");
  EXPECT_DOUBLE_EQ(calm.alternate_distance, 60);
  EXPECT_NEAR(calm.alternate_time, 0.6, 1e-9);
  EXPECT_NEAR(calm.alternate_fuel, 6.0, 1e-9);
  EXPECT_NEAR(calm.reserve, 5.0, 1e-9);
  EXPECT_NEAR(calm.taxi, 1.5, 1e-9);
  EXPECT_NEAR(calm.minimum_ramp, 19.1, 1e-9);
  // Tells whether the landing fuel rests on a real loading or only on the minimum; the text line
  // says "as loaded" for the former.
  EXPECT_TRUE(calm.ramp_from_loading);
  EXPECT_NEAR(calm.landing_fuel, 17.5, 1e-9);
  EXPECT_EQ(calm.unit, "gal");
  const std::vector<std::string> lines = FuelPlanLines(calm);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Trip 6.0, cont. 10% 0.6, alt. NV 60 NM 00:36 6.0");
  EXPECT_EQ(lines[1],
            "Reserve 30 min 5.0, taxi 1.5: min. at ramp 19.1 gal; landing 17.5 as loaded");

  const FuelPlan wind = Plan(Inputs("ORIG NRTH", "360", "20"), policy, std::nullopt);
  ASSERT_TRUE(wind.ok) << wind.message;
  EXPECT_NEAR(wind.trip_fuel, 7.5, 1e-9);
  EXPECT_NEAR(wind.alternate_fuel, 7.5, 1e-9);
  EXPECT_NEAR(wind.minimum_ramp, 22.25, 1e-9);
  EXPECT_FALSE(wind.ramp_from_loading);  // the minimum stands for the ramp fuel
  // Starting with just the minimum, 22.25 - 1.5 - 7.5 = 13.25 remain at landing: the contingency
  // 0.75, the alternate's 7.5 and the reserve 5.
  EXPECT_NEAR(wind.landing_fuel, 22.25 - 1.5 - 7.5, 1e-9);
}

TEST_F(FuelPlanTest, DefaultsAddOnlyTheStartUpFuelAndAnUnknownAlternateIsRefused) {
  TypeFuelPolicy none;  // the defaults: today's check, route fuel plus start-up
  const FuelPlan p = Plan(Inputs("ORIG NRTH", "0", "0"), none, std::nullopt);
  ASSERT_TRUE(p.ok);
  // Taxi 1.5 plus trip 6.0; contingency, alternate and reserve add nothing by default.
  EXPECT_NEAR(p.minimum_ramp, 7.5, 1e-9);
  EXPECT_TRUE(p.alternate.empty());
  TypeFuelPolicy lost;
  lost.alternate = "NOWHERE";
  const FuelPlan r = Plan(Inputs("ORIG NRTH", "0", "0"), lost, std::nullopt);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.message, "No fuel plan: the alternate NOWHERE is not found.");
  // A refused plan shows its message as the single line, with no figures that could be mistaken
  // for a plan.
  EXPECT_EQ(FuelPlanLines(r), std::vector<std::string>{r.message});
}

// "Use fuel in Weight & Balance" refuses a loading below the minimum and says what is missing.
TEST_F(FuelPlanTest, UseFuelRefusesALoadingBelowTheMinimum) {
  AircraftDatabase db = MakeSampleDatabase();
  db.types[0].fuel_burn = 10;
  db.types[0].tanks[0].startup_fuel = 1.5;
  TypeFuelPolicy policy;
  policy.reserve_minutes = 30;
  policy.contingency_percent = 10;
  policy.alternate = "NV";
  LocationLookup l = lookup();
  const FlightPlanInputs in = Inputs("ORIG NRTH", "0", "0");
  const FlightPlanResult route = ComputeFlightPlan(in, l);
  // The loaded amount given here is 15.0, and the same plan object is used again below with a
  // fuller loading.
  const FuelPlan plan = ComputeFuelPlan(in, route.legs, db.types[0], policy, l, 15.0);
  ASSERT_TRUE(plan.ok);
  // 15.0 loaded against 19.1: 4.1 missing.
  const PlanFuelResult low = UsePlanFuelInLoading(
      "Aircraft=N123A\r\nFuel=Custom\r\nMain fuel=15.0,0.0\r\n", db, 1, route.legs, &plan);
  EXPECT_FALSE(low.ok);
  EXPECT_EQ(low.message,
            "The loading holds 15.0 gal at ramp: 4.1 gal less than the minimum of 19.1 gal. Load "
            "more fuel in Weight & Balance first.");
  // The plan was made with 15.0, yet this loading passes: the amount compared is the one in the
  // loading text, not the one the plan was computed with. Holding exactly the minimum is enough.
  const PlanFuelResult enough = UsePlanFuelInLoading(
      "Aircraft=N123A\r\nFuel=Custom\r\nMain fuel=19.1,0.0\r\n", db, 1, route.legs, &plan);
  ASSERT_TRUE(enough.ok) << enough.message;
  // The second number of the tank line is the fuel the route takes from it, raised from 0.0 to
  // 6.0. The Route line holds the fuel used up to each point, starting at 0.00.
  EXPECT_NE(enough.loading_text.find("Main fuel=19.1,6.0\r\n"), std::string::npos);
  EXPECT_NE(enough.loading_text.find("Route=ORIG 0.00;NRTH 6.00\r\n"), std::string::npos);
  // 40.0 gallons would be plenty, but without a valid minimum nothing can be compared, so the
  // plan's own message is passed on.
  FuelPlan refused;
  refused.message = "No fuel plan: the alternate X is not found.";
  EXPECT_EQ(
      UsePlanFuelInLoading("Aircraft=N123A\r\nMain fuel=40.0,0.0\r\n", db, 1, route.legs, &refused)
          .message,
      refused.message);
}

// In sequence the route's fuel comes from the first tank, then the next; in proportion, as
// before. TWIN (fuel by weight) with 100 in each tank and a route of 150: sequence 100 + 50.
TEST(PlanFuelOrder, SequenceDrainsTheTanksInOrder) {
  AircraftDatabase db;
  db.types.push_back(TwinTankType());
  db.aircraft.push_back(TwinTankAircraft());
  // Fuel in the legs is a running total: 60 after the first leg and 150 after the second, so the
  // route takes 150, not 210. The last entry only names the destination.
  std::vector<PlanLeg> legs(3);
  legs[0].identifier = "DEP";
  legs[0].time = 1;
  legs[0].fuel = 60;
  legs[1].identifier = "MID";
  legs[1].time = 1.5;
  legs[1].fuel = 150;
  legs[2].identifier = "ARR";
  const std::string loading =
      "Aircraft=N2TK\r\nFuel=Custom\r\nFront=100.0,0.0\r\nRear=100.0,0.0\r\n";
  // A null plan skips the minimum check, leaving only the split between tanks to be tested.
  const PlanFuelResult seq =
      UsePlanFuelInLoading(loading, db, 1, legs, nullptr, BurnOrder::Sequence);
  ASSERT_TRUE(seq.ok) << seq.message;
  EXPECT_NE(seq.loading_text.find("Front=100.0,100.0\r\nRear=100.0,50.0\r\n"), std::string::npos);
  // With the order left out the split is proportional: each tank holds half of the 200, so each
  // gives half of the 150, which is 75.
  const PlanFuelResult prop = UsePlanFuelInLoading(loading, db, 1, legs);
  ASSERT_TRUE(prop.ok);
  EXPECT_NE(prop.loading_text.find("Front=100.0,75.0\r\nRear=100.0,75.0\r\n"), std::string::npos);
}

TEST(FuelPolicyFile, RoundTripsAndRefusesDamagedText) {
  FuelPolicyTable table;
  TypeFuelPolicy a;
  a.type_id = 1;
  a.taxi_fuel = 1.5;
  a.reserve_minutes = 45;
  a.contingency_percent = 5;
  a.alternate = "KPDX";
  a.burn_order = BurnOrder::Sequence;
  TypeFuelPolicy b;
  // Type 7 keeps its defaults. Its unset taxi fuel is written as a blank, unlike the reserve's
  // 0.0, so that reading it back gives "not set" rather than zero.
  b.type_id = 7;
  table.Set(a);
  table.Set(b);
  const std::string text = FormatFuelPolicies(table);
  EXPECT_EQ(text,
            "Nimbrel fuel plan 1\r\nType=1,1.5,45.0,5.0,KPDX,sequence\r\n"
            "Type=7,,0.0,0.0,,proportional\r\n");
  const FuelPolicyRead back = ParseFuelPolicies(text);
  ASSERT_EQ(back.kind, FuelPolicyRead::Kind::Ok) << back.message;
  EXPECT_EQ(back.table, table);
  EXPECT_EQ(table.For(7), b);
  EXPECT_EQ(table.For(3).type_id, 3);  // defaults for a type without settings
  EXPECT_FALSE(table.For(3).taxi_fuel.has_value());

  // Every text breaks one rule. Strtod would accept nan, inf and 0x10 and turn 1e400 into
  // infinity, so a plain conversion would let them through. A reserve of 601 and a contingency of
  // 101 are out of range, a type may appear only once, and a last line without its line end counts
  // as cut short even if its fields are complete.
  const char* damaged[] = {
      "",
      "Nimbrel fuel plan 2\r\n",
      "Nimbrel fuel plan 1\r\nType=1,1,45,5,KPDX\r\n",
      "Nimbrel fuel plan 1\r\nType=1,nan,45,5,,sequence\r\n",
      "Nimbrel fuel plan 1\r\nType=1,inf,45,5,,sequence\r\n",
      "Nimbrel fuel plan 1\r\nType=1,1e400,45,5,,sequence\r\n",
      "Nimbrel fuel plan 1\r\nType=1,-1,45,5,,sequence\r\n",
      "Nimbrel fuel plan 1\r\nType=1,1,601,5,,sequence\r\n",
      "Nimbrel fuel plan 1\r\nType=1,1,45,101,,sequence\r\n",
      "Nimbrel fuel plan 1\r\nType=0x10,1,45,5,,sequence\r\n",
      "Nimbrel fuel plan 1\r\nType=1,1,45,5,kp dx,sequence\r\n",
      "Nimbrel fuel plan 1\r\nType=1,1,45,5,,backwards\r\n",
      "Nimbrel fuel plan 1\r\nType=1,1,45,5,,sequence",  // cut short
      "Nimbrel fuel plan 1\r\nType=1,1,45,5,,sequence\r\nType=1,1,45,5,,sequence\r\n",
      "Nimbrel fuel plan 1\r\nTaxi=1\r\n",
  };
  for (const char* t : damaged) {
    const FuelPolicyRead r = ParseFuelPolicies(t);
    EXPECT_EQ(r.kind, FuelPolicyRead::Kind::Damaged) << t;
    EXPECT_FALSE(r.message.empty()) << t;
  }
}

TEST(FuelPolicyFile, WrittenAtomicallyAndMissingIsNotDamaged) {
  TempDir dir;
  const std::string path = dir.File(kFuelPolicyFileName);
  // A missing file has its own result, so a first start can be told apart from a damaged file; an
  // empty text, by contrast, is damaged.
  EXPECT_EQ(ReadFuelPolicyFile(path).kind, FuelPolicyRead::Kind::Missing);
  FuelPolicyTable table;
  TypeFuelPolicy p;
  p.type_id = 2;
  p.reserve_minutes = 20;
  table.Set(p);
  ASSERT_TRUE(WriteFuelPolicyFile(path, table).ok);
  const FuelPolicyRead back = ReadFuelPolicyFile(path);
  ASSERT_EQ(back.kind, FuelPolicyRead::Kind::Ok);
  EXPECT_EQ(back.table, table);
}
