/*
 * Checks the printed load sheet and navigation log as page data, before any PDF exists: titles,
 * table cells and verdict lines are compared as the exact text that would be printed. For the load
 * sheet, Load copies an aircraft and its type from the sample database, sets weights and fuel,
 * runs ComputeLoading and hands the result to BuildLoadSheetPage. For the log, a fixture writes
 * and opens a small airport file, then computes a flight plan and passes its legs to
 * BuildNavLogPage. The expected cells come from hand calculations, so a change to the sample data
 * or to rounding shows up here as changed text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/aircraft/load_sheet_page.h"
#include "core/aircraft/sample_aircraft.h"
#include "core/aircraft/weight_balance.h"
#include "core/planning/nav_log_page.h"
#include "plan_test_support.h"

namespace {

// The sample type and aircraft loaded as given (fuel "Custom": the loads stay as set) and
// computed with avgas at 6.01 pounds per gallon.
struct Loaded {
  AircraftType type;
  Aircraft aircraft;
};
// Stations are matched by name and tanks by position, each tank pair being the quantity loaded and
// the quantity burned. A station name the type lacks sets nothing and raises no error, so a
// misspelt name only shows in the results. The tank list must not be longer than the type's tanks.
Loaded Load(const char* ident, const std::vector<std::pair<const char*, double>>& stations,
            std::vector<std::pair<double, double>> tanks) {
  const AircraftDatabase db = MakeSampleDatabase();
  Loaded l;
  // Both lookups are dereferenced unchecked, so the ident must be in the sample database. The
  // aircraft comes first because its type_id selects the type, and both are copied because db ends
  // with this function.
  l.aircraft = *db.FindAircraftByIdent(ident);
  l.type = *db.FindType(l.aircraft.type_id);
  l.type.fuel_selection = -1;
  for (const auto& [name, weight] : stations) {
    for (int i = 0; i < StationCount(l.type); ++i) {
      if (l.type.stations[i].name == name) l.type.stations[i].loaded_weight = weight;
    }
  }
  // An empty list stands for an aircraft without tanks, not for empty tanks: the load sheet then
  // has no fuel rows at all.
  if (tanks.empty()) l.type.tank_count = 0;
  for (size_t i = 0; i < tanks.size(); ++i) {
    l.type.tanks[i].loaded_quantity = tanks[i].first;
    l.type.tanks[i].fuel_burned = tanks[i].second;
  }
  // Has to come after all loads are set, since the weights and CGs the page shows are computed
  // here from them and stored in l.type.
  ComputeLoading(l.type, l.aircraft, FuelDensities{});
  return l;
}

// Gathers the headings in column order, so one comparison covers their text, number and order.
std::vector<std::string> Titles(const PageTable& t) {
  std::vector<std::string> titles;
  for (const PageColumn& c : t.columns) titles.push_back(c.title);
  return titles;
}

// Printed in the max weight column of the zero fuel row, which has no maximum of its own.
const std::string kDash = "\u2014";

}  // namespace

// Hand calculation, C172 N123A (1550 at 39), pilot 170 at 37, 40 gallons at arm 48 with 2
// gallons start-up and 20 burned, 6.01 pounds per gallon:
//   zero fuel 1720, moment 60450 + 6290 = 66740, CG 38.80
//   ramp fuel 240.4 (moment 11539.2), takeoff 38 gal 228.38 (10962.24), landing 18 gal 108.18
//   (5192.64); ramp 1960.4, moment 78279.2, CG 39.93, forward limit 35 + 4 x 10.4 / 450 = 35.09
//   takeoff 1948.38, 77702.24, CG 39.88; landing 1828.18, 71932.64, CG 39.35.
TEST(LoadSheetPage, StationsFuelAndConditionsOfAHandComputedLoading) {
  const Loaded l = Load("N123A", {{"Pilot seat", 170}}, {{40, 20}});
  const LoadSheetPage page = BuildLoadSheetPage(l.type, l.aircraft, "2026-12-16");

  EXPECT_EQ(page.title, "Weight and Balance Load Sheet");
  const std::vector<PageField> fields = {{"Aircraft", "N123A"},
                                         {"Type", "C172"},
                                         {"Date", "2026-12-16"},
                                         {"Fuel", "Custom (Gallons)"},
                                         {"Units", "weight lbs, arm in, moment lb-in"}};
  EXPECT_EQ(page.fields, fields);

  EXPECT_EQ(Titles(page.stations),
            (std::vector<std::string>{"Station", "Weight", "Arm", "Moment"}));
  ASSERT_EQ(page.stations.rows.size(), 8u);  // empty aircraft, six stations, zero fuel
  EXPECT_EQ(page.stations.rows[0], (PageRow{{"Empty aircraft", "1550.0", "39.00", "60450.0"}}));
  EXPECT_EQ(page.stations.rows[1], (PageRow{{"Pilot seat", "170.0", "37.00", "6290.0"}}));
  // A station without load still gets its row, with its arm and a zero moment.
  EXPECT_EQ(page.stations.rows[6], (PageRow{{"Baggage 2", "0.0", "123.00", "0.0"}}));
  EXPECT_EQ(page.stations.rows[7],
            (PageRow{{"Zero fuel", "1720.0", "38.80", "66740.0"}, PageRowStyle::Total}));

  EXPECT_EQ(Titles(page.fuel),
            (std::vector<std::string>{"Fuel", "Quantity", "Weight", "Arm", "Moment"}));
  // Moments come from the unrounded weights: takeoff is 38 x 6.01 = 228.38 lbs, and 228.38 x 48 =
  // 10962.24 prints as 10962.2. The printed 228.4 would have given 10963.2.
  const std::vector<PageRow> fuel = {{{"Main fuel, ramp", "40.0", "240.4", "48.00", "11539.2"}},
                                     {{"Main fuel, takeoff", "38.0", "228.4", "48.00", "10962.2"}},
                                     {{"Main fuel, landing", "18.0", "108.2", "48.00", "5192.6"}}};
  EXPECT_EQ(page.fuel.rows, fuel);

  EXPECT_EQ(Titles(page.conditions),
            (std::vector<std::string>{"Condition", "Weight (lbs)", "Max weight (lbs)", "Moment",
                                      "CG", "CG limits", "Result"}));
  // The forward limit depends on each row's own weight. It stays at 35 up to 1950 lbs and then
  // moves aft, so the ramp at 1960.4 shows 35.09 while takeoff at 1948.4 is still at 35.00.
  const std::vector<PageRow> conditions = {
      {{"Zero fuel", "1720.0", kDash, "66740.0", "38.80", "35.00 to 47.00", "Within limits"}},
      {{"Ramp", "1960.4", "2400.0", "78279.2", "39.93", "35.09 to 47.00", "Within limits"}},
      {{"Takeoff", "1948.4", "2400.0", "77702.2", "39.88", "35.00 to 47.00", "Within limits"}},
      {{"Landing", "1828.2", "2400.0", "71932.6", "39.35", "35.00 to 47.00", "Within limits"}}};
  EXPECT_EQ(page.conditions.rows, conditions);
  EXPECT_TRUE(page.within_limits);
  EXPECT_EQ(page.verdict,
            (std::vector<std::string>{"WITHIN LIMITS", "Aircraft is within limits."}));
  EXPECT_FALSE(page.lateral_graph);
}

// Baggage 2 (max 50) holding 200 at arm 123: zero fuel 1920, moment 91340, CG 47.57; ramp
// 2160.4 at 102879.2 / 2160.4 = 47.62, takeoff 2148.38 at 102302.24 / 2148.38 = 47.62 and
// landing 2028.18 at 96532.64 / 2028.18 = 47.60, all aft of 47.
TEST(LoadSheetPage, EveryFailingCheckIsListedAndItsConditionsMarked) {
  const Loaded l = Load("N123A", {{"Pilot seat", 170}, {"Baggage 2", 200}}, {{40, 20}});
  const LoadSheetPage page = BuildLoadSheetPage(l.type, l.aircraft, "");
  EXPECT_FALSE(page.within_limits);
  // The order counts too: the station comes first, then ramp, zero fuel, takeoff and landing. The
  // conditions table differs, with zero fuel in its first row and ramp in the second.
  EXPECT_EQ(page.verdict, (std::vector<std::string>{
                              "NOT WITHIN LIMITS", "Baggage 2 is over weight.",
                              "Ramp CG is too far rear.", "Zero fuel CG is too far rear.",
                              "Takeoff CG is too far rear.", "Landing CG is too far rear."}));
  // Stops the test here if a row is missing, because the loop below indexes four rows.
  ASSERT_EQ(page.conditions.rows.size(), 4u);
  const char* results[] = {"OUT OF LIMITS", "OUT OF LIMITS", "OUT OF LIMITS", "OUT OF LIMITS"};
  const PageRowStyle styles[] = {PageRowStyle::Alert, PageRowStyle::Alert, PageRowStyle::Alert,
                                 PageRowStyle::Alert};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(page.conditions.rows[i].cells.back(), results[i]) << i;
    EXPECT_EQ(page.conditions.rows[i].style, styles[i]) << i;
  }
  EXPECT_EQ(page.stations.rows[6],
            (PageRow{{"Baggage 2", "200.0", "123.00", "24600.0"}, PageRowStyle::Alert}));
  EXPECT_EQ(page.stations.rows[5].style, PageRowStyle::Plain);  // Baggage 1: empty
  // Row 2 is takeoff and row 3 landing; cell 4 is the CG column.
  EXPECT_EQ(page.conditions.rows[2].cells[4], "47.62");
  EXPECT_EQ(page.conditions.rows[3].cells[4], "47.60");
}

// R22 without tanks, N22R (800 at 104.8) and the pilot 170 at 78, lateral 10.7: 970 at CG
// 100.10, lateral 1.88; limits at 100.103: right 2.6 + (1.2 - 2.6) x 2.103 / 4 = 1.86,
// left -0.5 + (-2.2 + 0.5) x 1.897 / 4 = -1.31.
TEST(LoadSheetPage, RotaryTypesShowLateralArmsMomentsAndLimits) {
  const Loaded l = Load("N22R", {{"Pilot seat", 170}}, {});
  const LoadSheetPage page = BuildLoadSheetPage(l.type, l.aircraft, "");
  EXPECT_TRUE(page.lateral_graph);
  EXPECT_EQ(Titles(page.stations), (std::vector<std::string>{"Station", "Weight", "Arm", "Moment",
                                                             "Lat. arm", "Lat. moment"}));
  EXPECT_EQ(page.stations.rows[1],
            (PageRow{{"Pilot seat", "170.0", "78.00", "13260.0", "10.70", "1819.0"}}));
  // 0 x -9.3 is a negative zero, printed as 0.
  EXPECT_EQ(page.stations.rows[2], (PageRow{{"Left seat", "0.0", "78.00", "0.0", "-9.30", "0.0"}}));
  // The total row keeps its Total style although this point is out of limits; the alert is put on
  // the rows of the conditions table.
  EXPECT_EQ(page.stations.rows.back(),
            (PageRow{{"Zero fuel", "970.0", "100.10", "97100.0", "1.88", "1819.0"},
                     PageRowStyle::Total}));
  EXPECT_TRUE(page.fuel.rows.empty());
  EXPECT_EQ(Titles(page.conditions),
            (std::vector<std::string>{"Condition", "Weight (lbs)", "Max weight (lbs)", "Moment",
                                      "CG", "CG limits", "Lat. CG", "Lat. limits", "Result"}));
  // Only the lateral CG fails: 100.10 lies between 95.50 and 102.00, but 1819 / 970 = 1.875 is
  // right of 1.864. The lateral limits are interpolated at the row's longitudinal CG, so moving
  // load fore or aft changes them as well.
  EXPECT_EQ(page.conditions.rows[1],
            (PageRow{{"Ramp", "970.0", "1370.0", "97100.0", "100.10", "95.50 to 102.00", "1.88",
                      "-1.31 to 1.86", "OUT OF LIMITS"},
                     PageRowStyle::Alert}));
  // Zero fuel, without fuel the same point, is checked like the others.
  EXPECT_EQ(page.conditions.rows[0],
            (PageRow{{"Zero fuel", "970.0", kDash, "97100.0", "100.10", "95.50 to 102.00", "1.88",
                      "-1.31 to 1.86", "OUT OF LIMITS"},
                     PageRowStyle::Alert}));
  // Without fuel all four conditions are the same point, so each one reports the same lateral
  // failure.
  EXPECT_EQ(page.verdict,
            (std::vector<std::string>{"NOT WITHIN LIMITS", "Ramp lateral is too far right.",
                                      "Zero Fuel lateral is too far right.",
                                      "Takeoff lateral is too far right.",
                                      "Landing lateral is too far right."}));
}

// The heavy loading of the report: zero fuel 2350 lb at 115950 / 2350 = 49.34, aft of the
// envelope's 35 + 4 x 400 / 450 = 38.56 to 47 at that weight; its row shows those limits and is
// out of limits, and the verdict names it.
TEST(LoadSheetPage, ZeroFuelCgOutsideTheEnvelopeIsMarked) {
  const Loaded l = Load("N123A",
                        {{"Pilot seat", 180},
                         {"Right seat", 170},
                         {"Rear left", 200},
                         {"Baggage 1", 100},
                         {"Baggage 2", 150}},
                        {{50, 0}});
  const LoadSheetPage page = BuildLoadSheetPage(l.type, l.aircraft, "");
  EXPECT_EQ(page.conditions.rows[0], (PageRow{{"Zero fuel", "2350.0", kDash, "115950.0", "49.34",
                                               "38.56 to 47.00", "OUT OF LIMITS"},
                                              PageRowStyle::Alert}));
  // An overweight condition is reported by its weight alone. The ramp CG, (115950 + 50 x 6.01 x
  // 48) / 2650.5 = 49.19, is also aft of 47 but gets no line. With nothing burned, landing weighs
  // the same as takeoff, 2638.48 lbs, and both exceed 2400.
  EXPECT_EQ(page.verdict,
            (std::vector<std::string>{
                "NOT WITHIN LIMITS", "Baggage 2 is over weight.",
                "Aircraft exceeds max ramp weight.", "Zero fuel CG is too far rear.",
                "Aircraft exceeds max takeoff weight.", "Aircraft exceeds max landing weight."}));
}

// A weight that is not a number never reads "Within limits".
TEST(LoadSheetPage, NonFiniteWeightsAreNeverWithinLimits) {
  const double inf = std::numeric_limits<double>::infinity();
  // Each value could slip past a plain "over the maximum" test in its own way: comparisons with
  // NaN are false, and minus infinity is below every maximum. 1e308 is finite, but its moment at
  // arm 37 overflows to infinity.
  for (double bad : {std::nan(""), inf, -inf, 1e308}) {
    const Loaded l = Load("N123A", {{"Pilot seat", bad}}, {{40, 20}});
    const LoadSheetPage page = BuildLoadSheetPage(l.type, l.aircraft, "");
    EXPECT_FALSE(page.within_limits) << bad;
    EXPECT_EQ(page.verdict.front(), "NOT WITHIN LIMITS") << bad;
    // Starts at the ramp row; the zero fuel row is not checked here.
    for (size_t i = 1; i < page.conditions.rows.size(); ++i) {
      EXPECT_EQ(page.conditions.rows[i].cells.back(), "OUT OF LIMITS") << bad << " row " << i;
    }
  }
}

namespace {

// The planning test airports, ORIG with two frequencies.
class NavLogPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NavFileContent content = PlanTestNavContent();
    content.airports[0].frequencies = {{"TWR", "118.7"}, {"GND", "121.9"}};
    // Kept equal to the number of frequencies stored in the line above.
    content.airports[0].header.frequency_count = 2;
    path_ = dir_.File("log.nav");
    ASSERT_TRUE(WriteRaw(path_, BuildOrDie(content)));
    ASSERT_TRUE(nav_.OpenAirportFile(path_).ok);
  }

  // The type is C172 whatever aircraft the fields name. The route must resolve to at least one leg
  // entry, because front() and back() are taken unchecked.
  NavLogPage Log(const PlanFields& fields) {
    // Copied by value because the database is a temporary that is gone after this statement; a
    // reference into it would dangle.
    const AircraftType type = *MakeSampleDatabase().FindTypeByName("C172");  // 9.0 per hour
    LocationLookup lookup(nav_, waypoints_);
    const FlightPlanResult r = ComputeFlightPlan(MakePlanInputs(fields, type.fuel_burn), lookup);
    return BuildNavLogPage(fields, type, r.legs, RouteAirport(r.legs.front(), nav_.file()),
                           RouteAirport(r.legs.back(), nav_.file()), "2026-12-16");
  }

  TempDir dir_;
  std::string path_;
  MemorySettingsStore settings_;
  // Built from settings_, so it must stay declared after it: members are constructed in
  // declaration order.
  NavData nav_{settings_};
  std::vector<UserWaypoint> waypoints_ = {{"WEST", "West point", 3600, 3600, 0}};
};

}  // namespace

// ORIG to NRTH: 60 nm due north; at 120 kts without wind 30 minutes and 4.5 gallons.
TEST_F(NavLogPageTest, LegsWithTheViewsColumnsAndEmptyActualColumns) {
  // Lower case and a double blank in the route on purpose: the page prints it as "ORIG NRTH".
  const NavLogPage page = Log({"C172", "120", "orig  nrth", "", "", false});
  EXPECT_EQ(page.title, "Navigation Log");
  const std::vector<PageField> fields = {{"Aircraft", "C172"},
                                         {"Date", "2026-12-16"},
                                         {"TAS", "120 kts"},
                                         {"Wind", "calm"},
                                         {"Fuel burn", "9.0 gallons per hour"},
                                         {"Route", "ORIG NRTH"}};
  EXPECT_EQ(page.fields, fields);
  EXPECT_EQ(Titles(page.legs),
            (std::vector<std::string>{"ID", "NM", "MT", "MH", "GS", "Time", "Fuel", "ETE",
                                      "Actual time", "Actual fuel"}));
  EXPECT_FALSE(page.legs.columns[0].right_aligned);
  EXPECT_TRUE(page.legs.columns[1].right_aligned);
  // One row per waypoint, holding the leg that starts there, so the destination's row has only its
  // ID. Due north prints as 360°, not 0°.
  const std::vector<PageRow> rows = {
      {{"ORIG", "60", "360\u00B0", "360\u00B0", "120", "00:30:00", "4.5", "00:30:00", "", ""}},
      {{"NRTH", "", "", "", "", "", "", "", "", ""}}};
  EXPECT_EQ(page.legs.rows, rows);
  EXPECT_EQ(page.summary, "Total time: 00:30:00  Fuel: 4.5");
  const std::vector<PageField> airports = {
      {"Departure", "ORIG Origin Field \u2014 TWR 118.7, GND 121.9"},
      {"Destination", "NRTH North Field \u2014 no frequencies in the airport file"}};
  EXPECT_EQ(page.airports, airports);
}

TEST_F(NavLogPageTest, WindAndPlacesThatAreNotAirports) {
  // The last field marks the wind direction as magnetic, which the Wind text must then say.
  const NavLogPage page = Log({"C172", "110", "WEST ORIG EAST", "270", "15", true});
  EXPECT_EQ(page.fields[3], (PageField{"Wind", "270\u00B0 magnetic at 15 kts"}));
  ASSERT_EQ(page.airports.size(), 2u);
  // A place that is not an airport is printed with its kind in brackets, and its text differs from
  // that of an airport without frequencies.
  EXPECT_EQ(page.airports[0].value,
            "WEST West point (user waypoint) \u2014 no airport frequencies");
  EXPECT_EQ(page.airports[1].value, "EAST Eastern (navigation aid) \u2014 no airport frequencies");
  // Two legs and the closing destination row.
  EXPECT_EQ(page.legs.rows.size(), 3u);
}
