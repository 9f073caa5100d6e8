/*
 * Checks how the fuel of a planned route becomes the fuel burned in a weight-and-balance loading.
 * UsePlanFuelInLoading takes a loading text, the database, the plan's type and the legs, and
 * returns a new text in which each tank reads "on board,burned". The burn is limited to what
 * remains after start-up and is shared among the tanks in tenths. A refusal returns a message and
 * no text. Route builds the legs, Value picks single entries out of the result, and a random sweep
 * checks the sharing as a whole.
 */
#include <gtest/gtest.h>

#include <random>

#include "core/aircraft/loading_text.h"
#include "core/aircraft/sample_aircraft.h"
#include "core/base/format.h"
#include "core/planning/plan_fuel.h"

namespace {

constexpr int32_t kC172 = 1;  // sample type ids: C172 (one tank, 2.0 start-up), R22 (two tanks)
constexpr int32_t kR22 = 2;

// A route of legs whose running fuel ends at `total`, spread evenly over `count` legs.
std::vector<PlanLeg> Route(double total, int count = 2, double hours = 1.0) {
  std::vector<PlanLeg> legs;
  // Makes one entry more than there are legs, because the last is only the destination and keeps
  // its defaults. A count of 0 therefore gives a single place and no leg.
  for (int i = 0; i <= count; ++i) {
    PlanLeg leg;
    leg.identifier = "P" + std::to_string(i);
    if (i < count) {
      leg.time = hours;
      // The fuel is a running total, not the leg's own share: 18.0 over two legs gives 9.0, then
      // 18.0.
      leg.fuel = total * (i + 1) / count;
      leg.total_time = hours * (i + 1);
    }
    legs.push_back(leg);
  }
  return legs;
}

// The value of one key of a loading text.
std::string Value(const std::string& text, const std::string& key) {
  // The search is case-sensitive, so the key Fuel does not match inside "Main fuel".
  const size_t at = text.find(key + "=");
  // Lets a missing key be told from one with an empty value.
  if (at == std::string::npos) return "(none)";
  const size_t start = at + key.size() + 1;
  return text.substr(start, text.find('\r', start) - start);
}

}  // namespace

TEST(PlanFuel, RouteFuelBecomesTheBurnAndTheLoadingIsKept) {
  const AircraftDatabase db = MakeSampleDatabase();
  const std::string loading =
      "Aircraft=N123A\r\nPilot seat=170.0\r\nBaggage 1=20.0\r\nFuel=Custom\r\nMain "
      "fuel=40.0,3.0\r\n";
  const PlanFuelResult r = UsePlanFuelInLoading(loading, db, kC172, Route(18.0));
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(Value(r.loading_text, "Aircraft"), "N123A");
  EXPECT_EQ(Value(r.loading_text, "Pilot seat"), "170.0");
  EXPECT_EQ(Value(r.loading_text, "Baggage 1"), "20.0");
  EXPECT_EQ(Value(r.loading_text, "Fuel"), "Custom");
  // The earlier burn of 3.0 is replaced, not added to. With 40.0 in the tank and 2.0 for start-up,
  // 38.0 would have been available.
  EXPECT_EQ(Value(r.loading_text, "Main fuel"), "40.0,18.0");  // 2 h at 9 per hour
}

TEST(PlanFuel, TwoTanksShareTheBurnByTheFuelAfterStartUp) {
  const AircraftDatabase db = MakeSampleDatabase();
  // After 2.0 of start-up each: 28 and 14 on board, 2:1.
  const std::string loading =
      "Aircraft=N22R\r\nFuel=Custom\r\nMain fuel=30.0,0.0\r\nAux fuel=16.0,0.0\r\n";
  const struct {
    double route_fuel;
    const char* main;
    const char* aux;
  } cases[] = {
      {21.0, "30.0,14.0", "16.0,7.0"},
      {10.0, "30.0,6.7", "16.0,3.3"},    // 6.67 and 3.33 in tenths: the larger remainder
      {42.0, "30.0,28.0", "16.0,14.0"},  // everything after start-up
      {0.04, "30.0,0.0", "16.0,0.0"},    // less than a tenth
  };
  for (const auto& c : cases) {
    // For 10.0 the shares are 100 x 28/42 = 66.67 and 100 x 14/42 = 33.33 tenths. Rounded down
    // they make 66 + 33 = 99, and the tenth left over goes to the main tank, whose remainder is
    // larger: 6.7 and 3.3. For 0.04 the whole burn rounds to no tenths, which is still a success.
    const PlanFuelResult r = UsePlanFuelInLoading(loading, db, kR22, Route(c.route_fuel, 3));
    ASSERT_TRUE(r.ok) << c.route_fuel << ": " << r.message;
    EXPECT_EQ(Value(r.loading_text, "Main fuel"), c.main) << c.route_fuel;
    EXPECT_EQ(Value(r.loading_text, "Aux fuel"), c.aux) << c.route_fuel;
  }
}

TEST(PlanFuel, ALoadingOfAnotherTypeMovesToThePlansTypeByName) {
  const AircraftDatabase db = MakeSampleDatabase();
  const std::string c172 =
      "Aircraft=N123A\r\nPilot seat=170.0\r\nFuel=Custom\r\nMain fuel=40.0,0.0\r\n";
  // The text names N123A but the plan's type is the R22, so the result names that type's aircraft
  // instead. Seats and tanks with the same names carry over; Aux fuel has no match and gets zero,
  // so Main carries the whole burn.
  const PlanFuelResult r = UsePlanFuelInLoading(c172, db, kR22, Route(9.0));
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(Value(r.loading_text, "Aircraft"), "N22R");
  EXPECT_EQ(Value(r.loading_text, "Pilot seat"), "170.0");
  EXPECT_EQ(Value(r.loading_text, "Main fuel"), "40.0,9.0");  // the only tank with fuel
  EXPECT_EQ(Value(r.loading_text, "Aux fuel"), "0.0,0.0");
}

TEST(PlanFuel, RefusalsSayWhy) {
  const AircraftDatabase db = MakeSampleDatabase();
  const std::string loading = "Aircraft=N123A\r\nFuel=Custom\r\nMain fuel=20.0,0.0\r\n";
  std::vector<PlanLeg> no_time = Route(9.0, 3);
  // Entry 1 is the leg from P1 to P2, as the message must say. Its running fuel is still set, so
  // the refusal has to come from the missing time.
  no_time[1].time = 0;
  no_time[1].problem = LegProblem::NoGroundSpeed;
  std::vector<PlanLeg> nan_fuel = Route(9.0);
  // Comparisons with NaN are false, so a plain "needs more than is on board" test would let this
  // value through.
  nan_fuel[1].fuel = std::nan("");
  AircraftDatabase no_aircraft = db;
  // Takes away the R22's aircraft but leaves the type, which separates "no aircraft" from "no type
  // chosen".
  no_aircraft.DeleteAircraft(db.aircraft[1].id);
  AircraftDatabase no_burn = db;
  // The legs used with this copy have time but zero fuel, so the message must point to the type
  // and not report a burn of nothing.
  no_burn.types[0].fuel_burn = 0;
  // The loading holds 20.0, which leaves 18.0 after start-up, so 18.1 is the first tenth that does
  // not fit. The empty loading counts as 0.0 on board, not as minus the start-up fuel. Type 99 is
  // not in the database and is answered as if no type were chosen.
  const struct {
    const AircraftDatabase* db;
    int32_t type;
    std::string loading;
    std::vector<PlanLeg> legs;
    const char* message;
  } cases[] = {
      {&db, kC172, loading, Route(18.1),
       "The route needs 18.1 of fuel, but only 18.0 is on board after start-up in N123A: load "
       "the fuel in Weight & Balance first."},
      {&db, kC172, "", Route(5.0),
       "The route needs 5.0 of fuel, but only 0.0 is on board after start-up in N123A: load the "
       "fuel in Weight & Balance first."},
      {&db, kC172, loading, no_time,
       "The leg P1 - P2 has no time, so the route's fuel is not known."},
      {&db, kC172, loading, Route(0, 2, 0),
       "The leg P0 - P1 has no time, so the route's fuel is not known."},
      {&db, kC172, loading, Route(5.0, 0),
       "The plan has no legs: enter a route and tap Calc first."},
      {&db, kC172, loading, nan_fuel, "The type C172 has no fuel burn per hour."},
      {&no_burn, kC172, loading, Route(0.0), "The type C172 has no fuel burn per hour."},
      {&no_aircraft, kR22, loading, Route(5.0), "There is no aircraft of the type R22."},
      {&db, 99, loading, Route(5.0), "Choose the plan's aircraft type first."},
  };
  for (const auto& c : cases) {
    const PlanFuelResult r = UsePlanFuelInLoading(c.loading, *c.db, c.type, c.legs);
    EXPECT_FALSE(r.ok) << c.message;
    EXPECT_EQ(r.message, c.message);
    // A refusal hands back no partly changed loading that a caller could store by mistake.
    EXPECT_TRUE(r.loading_text.empty());
  }
}

// Random loads and routes: the burns add up to the route's fuel in tenths and no tank burns more
// than it holds after start-up.
TEST(PlanFuel, SweepBurnsAddUpAndStayWithinEachTank) {
  const AircraftDatabase db = MakeSampleDatabase();
  // A fixed seed repeats the same loads on each run, so a failure can be reproduced.
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> tenths(0, 1200);
  int applied = 0;
  for (int i = 0; i < 3000; ++i) {
    // All three are in tenths: main 0 to 120.0, aux 0 to 40.0, and a route of at least 0.1. Whole
    // tenths keep the comparison below exact.
    const int main = tenths(rng), aux = tenths(rng) / 3, route = 1 + tenths(rng);
    const std::string loading =
        "Aircraft=N22R\r\nFuel=Custom\r\n" +
        Format("Main fuel=%.1f,0.0\r\nAux fuel=%.1f,0.0\r\n", main / 10.0, aux / 10.0);
    const PlanFuelResult r = UsePlanFuelInLoading(loading, db, kR22, Route(route / 10.0, 4));
    // Start-up takes 20 tenths from each tank and stops at zero: a tank holding 15 offers nothing
    // and must not reduce the other tank's share.
    const int room_main = std::max(0, main - 20), room_aux = std::max(0, aux - 20);
    // A route that needs exactly what is there must still be accepted, so only a larger one may be
    // refused.
    if (route > room_main + room_aux) {
      EXPECT_FALSE(r.ok) << loading << route;
      continue;
    }
    ASSERT_TRUE(r.ok) << loading << route << r.message;
    ++applied;
    AircraftType type;
    Aircraft aircraft;
    // Reads the result back with the program's own loading parser, so the burns checked are the
    // ones a loading would really get. Tank 0 is the main tank and tank 1 the aux.
    ASSERT_TRUE(ApplyLoadingText(r.loading_text, db, type, aircraft).ok);
    const double burn_main = type.tanks[0].fuel_burned, burn_aux = type.tanks[1].fuel_burned;
    // The sum must match to the tenth: rounding each share alone could gain or lose one. The small
    // margin only absorbs binary fractions.
    EXPECT_NEAR(burn_main + burn_aux, route / 10.0, 1e-9) << loading << route;
    EXPECT_LE(burn_main, room_main / 10.0 + 1e-9);
    EXPECT_LE(burn_aux, room_aux / 10.0 + 1e-9);
    EXPECT_GE(burn_main, 0);
    EXPECT_GE(burn_aux, 0);
  }
  // Guards against a sweep that passes because nearly every load was refused.
  EXPECT_GT(applied, 500);
}
