/*
 * Checks how a typed loading becomes weights, centres of gravity and the texts of the loading
 * sheet. A test takes a sample type, sets station weights and fuel, and calls RefreshLoading,
 * which applies the fuel selection to the tanks and then fills the results in the type. The
 * details table and the summary read those results, so the refresh has to come before them
 * wherever computed figures are expected. Later tests feed in zero, huge and non-finite values to
 * pin what is shown when a figure makes no sense. The last subject is which aircraft is chosen
 * after the database has been reloaded.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/aircraft/loading_sheet.h"
#include "core/aircraft/loading_text.h"
#include "core/aircraft/sample_aircraft.h"
#include "core/base/format.h"

namespace {

using Row = std::vector<std::string>;
// The expected figures rest on 6.01 lb per gallon: 40 gallons weigh 240.4 lb.
const FuelDensities kDensities{6.01, 7.0, false};

AircraftType C172() { return MakeSampleDatabase().types[0]; }
AircraftType R22() { return MakeSampleDatabase().types[1]; }
Aircraft N123A() { return MakeSampleDatabase().aircraft[0]; }
Aircraft N22R() { return MakeSampleDatabase().aircraft[1]; }

// C172 with the pilot at 170, 40 gallons typed in ("Custom") and 20 burned, computed.
AircraftType LoadedC172() {
  AircraftType t = C172();
  t.stations[0].loaded_weight = 170;
  // -1 is how "Custom" is stored. With a fraction selected, the refresh would overwrite the typed
  // 40 gallons.
  t.fuel_selection = -1;
  t.tanks[0].loaded_quantity = 40;
  t.tanks[0].fuel_burned = 20;
  // Ramp is 1550 + 170 + 240.4 = 1960.4. Start-up takes 2 gallons (12.02), so takeoff is 1948.38;
  // the 20 gallons burned (120.2) come off after that, so landing is 1828.18.
  RefreshLoading(t, N123A(), kDensities);
  return t;
}

}  // namespace

TEST(LoadingSheet, FuelComboListsFractionsPresetsAndCustom) {
  AircraftType t = C172();
  t.preset_count = 2;
  t.presets[0].name = "Tabs";
  t.presets[1].name = "Ferry";
  EXPECT_EQ(FuelComboItems(t),
            (std::vector<std::string>{"Full", "3/4", "1/2", "1/4", "Tabs", "Ferry", "Custom"}));
  t.fuel_selection = -1;
  // Four fractions and two presets come before "Custom", so the stored -1 maps to index 4 + 2 = 6.
  // Fractions and presets are stored as their list index.
  EXPECT_EQ(FuelComboIndex(t), 6);
  t.fuel_selection = 5;
  EXPECT_EQ(FuelComboIndex(t), 5);
}

TEST(LoadingSheet, FixedFractionReplacesTypedLoadAndCustomKeepsIt) {
  AircraftType t = C172();
  t.tanks[0].capacity = 40;
  t.tanks[0].loaded_quantity = 12;  // typed before
  // Three quarters of the capacity of 40 is 30, and the typed 12 is lost.
  EXPECT_TRUE(ApplyFuelChoice(t, 1));
  EXPECT_EQ(t.fuel_selection, 1);
  EXPECT_EQ(t.tanks[0].loaded_quantity, 30);
  // The result is false where the tank quantities are left as they were, here at the 30 set by the
  // choice before.
  EXPECT_FALSE(ApplyFuelChoice(t, 5));  // "Custom" of a type without presets
  EXPECT_EQ(t.fuel_selection, -1);
  EXPECT_EQ(t.tanks[0].loaded_quantity, 30);
}

TEST(LoadingSheet, PresetChoiceSetsEachTanksQuantity) {
  AircraftType t = R22();
  t.preset_count = 1;
  t.presets[0].name = "Half aux";
  t.presets[0].quantities = {75, 18.5, 0, 0, 0, 0};
  // Index 4 is the first entry after the four fractions, so it means presets[0]; its quantities go
  // to the tanks by position.
  EXPECT_TRUE(ApplyFuelChoice(t, 4));
  EXPECT_EQ(t.fuel_selection, 4);
  EXPECT_EQ(t.tanks[0].loaded_quantity, 75);
  EXPECT_EQ(t.tanks[1].loaded_quantity, 18.5);
}

TEST(LoadingSheet, FuelUnitsLabel) {
  using F = TypeFlags;
  const std::pair<uint32_t, const char*> cases[] = {
      {0, "Units: Gallons"},
      {F::FuelLitres, "Units: Litres"},
      {F::FuelByWeight, "Units: Pounds"},
      {F::FuelByWeight | F::WeightKilograms, "Units: Kilograms"},
      {F::WeightKilograms, "Units: Gallons"},
  };
  // Kilograms matter for fuel only together with FuelByWeight; alone, that flag leaves the fuel in
  // gallons.
  for (const auto& [flags, label] : cases) {
    AircraftType t;
    t.flags = flags;
    EXPECT_EQ(FuelUnitsLabel(t), label) << flags;
  }
}

TEST(LoadingSheet, CellTextsAndKeypad) {
  EXPECT_EQ(LoadingCellText(0), "");
  EXPECT_EQ(LoadingCellText(170), "170.0");
  EXPECT_EQ(LoadingCellText(-2.5), "-2.5");

  std::string cell;
  for (char key : {'1', '7', '0'}) cell = KeypadEdit(cell, key);
  EXPECT_EQ(cell, "170");
  // Three backspaces empty the cell, and one more on an empty cell changes nothing.
  for (int i = 0; i < 3; ++i) cell = KeypadEdit(cell, '\b');
  EXPECT_EQ(cell, "");
  EXPECT_EQ(KeypadEdit("", '\b'), "");
  // A cell holds at most eight characters. A ninth key is ignored, while backspace still works on
  // a full cell.
  EXPECT_EQ(KeypadEdit("1234567", '8'), "12345678");
  EXPECT_EQ(KeypadEdit("12345678", '9'), "12345678");
  EXPECT_EQ(KeypadEdit("12345678", '\b'), "1234567");
}

TEST(LoadingSheet, RefreshAppliesTheFuelSelectionAgain) {
  AircraftDatabase db = MakeSampleDatabase();
  AircraftType t;
  Aircraft a;
  ASSERT_TRUE(
      ApplyLoadingText("Aircraft=N123A\r\nFuel=Full\r\nMain fuel=24.0,10.0\r\n", db, t, a).ok);
  // Applying the text stores 24 gallons along with the selection "Full"; the refresh then fills
  // the tank to 50. The burn of 10 is not part of the selection and stays.
  const LimitCheck check = RefreshLoading(t, a, kDensities);
  EXPECT_EQ(t.tanks[0].loaded_quantity, 50);  // "Full" wins over the 24.0 of the text
  EXPECT_EQ(t.tanks[0].fuel_burned, 10);
  EXPECT_EQ(check.message, "Aircraft is within limits.");
  EXPECT_DOUBLE_EQ(t.results.ramp_weight, 1550 + 50 * 6.01);

  ASSERT_TRUE(
      ApplyLoadingText("Aircraft=N123A\r\nFuel=Custom\r\nMain fuel=24.0,10.0\r\n", db, t, a).ok);
  // With "Custom" there is no fraction to apply again, so the quantity from the text survives the
  // refresh.
  RefreshLoading(t, a, kDensities);
  EXPECT_EQ(t.tanks[0].loaded_quantity, 24);
}

TEST(LoadingSheet, RefreshWithoutAircraftComputesNothing) {
  AircraftType t = C172();
  // A default Aircraft stands for no selection: the message stays empty and the results keep their
  // default values.
  const LimitCheck check = RefreshLoading(t, Aircraft{}, kDensities);
  EXPECT_EQ(check.message, "");
  EXPECT_EQ(t.results, LoadingResults{});
}

TEST(LoadingDetails, FixedWingTableWithFourColumns) {
  const DetailsTable table = BuildLoadingDetails(LoadedC172(), N123A());
  EXPECT_EQ(table.columns, (Row{"Position", "Weight", "ARM", "ARM Limit"}));
  // CGs: ramp 78279.2 / 1960.4, takeoff 77702.24 / 1948.38, landing 71932.64 / 1828.18.
  // Forward limit at 1960.4: 35 + 4 x 10.4 / 450.
  const std::vector<Row> expected = {
      {"Aircraft", "1550", "39.0", ""},
      {"Pilot seat", "170", "37.0", ""},
      {"Right seat", "0", "37.0", ""},
      {"Rear left", "0", "73.0", ""},
      {"Rear right", "0", "73.0", ""},
      {"Baggage 1", "0", "95.0", ""},
      {"Baggage 2", "0", "123.0", ""},
      {"Zero fuel", "1720", "38.8", "35.0-47.0"},
      {"", "------", "------", "------"},
      {"Main fuel", "240", "48.0", ""},
      {"Ramp", "1960", "39.9", "35.1-47.0"},
      {"", "------", "------", "------"},
      {"Startup", "12", "", ""},
      {"Main fuel", "228", "48.0", ""},
      {"Takeoff", "1948", "39.9", "35.0-47.0"},
      {"", "------", "------", "------"},
      {"Remaining fuel", "", "", ""},
      {"Main fuel", "108", "48.0", ""},
      {"Landing", "1828", "39.3", "35.0-47.0"},
  };
  // The order is aircraft, stations, zero fuel, then the tanks at ramp, takeoff and landing, each
  // group closed by its condition. The tank rows shrink from 240 to 228 (less 2 gallons) to 108
  // (less 20 more). Takeoff at 1948.38 shows 35.0 while ramp at 1960.4 shows 35.1, since the
  // forward limit starts to rise at 1950.
  EXPECT_EQ(table.rows, expected);
  EXPECT_EQ(table.out_of_limits, std::vector<bool>(expected.size(), false));
}

// The heavy loading of the report (zero fuel 2350 lb at 49.34, aft of 38.56 to 47; ramp, takeoff
// and landing over 2400 lb): the zero fuel row shows its limits, and every condition's row is
// flagged; the stations are not.
TEST(LoadingDetails, ConditionsOutOfLimitsAreFlaggedWithTheirLimits) {
  AircraftType t = C172();
  const double weights[] = {180, 170, 200, 0, 100, 150};
  for (int i = 0; i < 6; ++i) t.stations[i].loaded_weight = weights[i];
  // Zero fuel is 1550 + 800 = 2350 lb, and 50 gallons add 300.5, so ramp is 2650.5, above the 2400
  // lb top of the envelope.
  RefreshLoading(t, N123A(), kDensities);  // "Full": 50 gallons
  const DetailsTable table = BuildLoadingDetails(t, N123A());
  ASSERT_EQ(table.out_of_limits.size(), table.rows.size());
  std::vector<std::string> flagged;
  for (size_t r = 0; r < table.rows.size(); ++r) {
    if (table.out_of_limits[r]) flagged.push_back(table.rows[r][0]);
  }
  EXPECT_EQ(flagged, (std::vector<std::string>{"Zero fuel", "Ramp", "Takeoff", "Landing"}));
  // Row 7 follows the aircraft and six stations. The forward limit at 2350 is 35 + 4 x 400 / 450 =
  // 38.56, shown as 38.6.
  EXPECT_EQ(table.rows[7], (Row{"Zero fuel", "2350", "49.3", "38.6-47.0"}));
}

TEST(LoadingDetails, RotaryTableHasLateralColumn) {
  AircraftType t = R22();
  t.stations[0].loaded_weight = 170;
  t.fuel_selection = -1;
  t.tanks[0].loaded_quantity = 40;
  RefreshLoading(t, N22R(), kDensities);
  const DetailsTable table = BuildLoadingDetails(t, N22R());
  EXPECT_EQ(table.columns, (Row{"Position", "Weight", "ARM", "Lat", "ARM Limit"}));
  EXPECT_EQ(table.rows[0], (Row{"Aircraft", "800", "104.8", "0.0", ""}));
  EXPECT_EQ(table.rows[1], (Row{"Pilot seat", "170", "78.0", "10.7", ""}));
  // With a fifth column in the table, separator rows leave the last two cells empty; in the
  // four-column table the limit cell has dashes as well.
  EXPECT_EQ(table.rows[4], (Row{"", "------", "------", "", ""}));
  EXPECT_EQ(table.rows[5][3], "-11.0");  // ramp tank row: the tank's lateral arm
  EXPECT_EQ(table.rows[6][3], "11.2");
  EXPECT_EQ(table.rows[7][0], "Ramp");
  EXPECT_EQ(table.rows[7][3], Format("%.1f", t.results.ramp_lateral_cg));
  EXPECT_EQ(table.rows[10][0], "Main fuel");
  EXPECT_EQ(table.rows[10][3], "");  // takeoff tank rows carry no lateral value
}

TEST(LoadingDetails, MacColumnShowsTakeoffAndLandingOnly) {
  AircraftType t = C172();
  t.mac_leading_edge = 30;
  t.mac_length = 20;
  t.stations[0].loaded_weight = 170;
  RefreshLoading(t, N123A(), kDensities);
  const DetailsTable table = BuildLoadingDetails(t, N123A());
  EXPECT_EQ(table.columns, (Row{"Position", "Weight", "ARM", "%MAC", "ARM Limit"}));
  // Finds a row by its first cell and returns the first match. The condition names looked up here
  // occur once, unlike tank names, which come back for each condition.
  const auto row = [&](const char* name) {
    for (const Row& r : table.rows) {
      if (r[0] == name) return r;
    }
    return Row{};
  };
  EXPECT_EQ(row("Ramp")[3], "");
  EXPECT_NE(row("Ramp")[4], "");
  // The percentage is the distance behind the leading edge over the chord length: an arm of 39
  // would give (39 - 30) / 20 = 45%.
  EXPECT_EQ(row("Takeoff")[3], Format("%.0f%%", (t.results.takeoff_cg - 30) / 20 * 100));
  EXPECT_EQ(row("Landing")[3], Format("%.0f%%", t.results.landing_mac));
  EXPECT_EQ(table.rows[8], (Row{"", "------", "------", "", ""}));
}

TEST(LoadingDetails, StationsStopAtTheFirstEmptyName) {
  AircraftType t = C172();
  // The station count is not touched: the empty name alone ends the list, so the later stations
  // are left out too and zero fuel moves up to row 3.
  t.stations[2].name = "";
  const DetailsTable table = BuildLoadingDetails(t, N123A());
  EXPECT_EQ(table.rows[3][0], "Zero fuel");
}

// A type without a max zero fuel weight shows "Zero fuel:" only while that condition is out of
// limits.
TEST(LoadingSummary, ZeroFuelOutOfLimitsIsShownWithoutAMaximum) {
  AircraftType t = LoadedC172();
  // Set by hand after the refresh; another refresh would compute the flag again.
  t.results.zero_fuel_ok = false;
  const std::vector<SummaryEntry> entries = SummaryEntries(t);
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[1], (SummaryEntry{"Zero fuel:", "1720 lbs", false}));
}

TEST(LoadingSummary, EntriesAndTheirFlags) {
  AircraftType t = LoadedC172();
  std::vector<SummaryEntry> entries = SummaryEntries(t);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0], (SummaryEntry{"Ramp:", "1960 lbs", true}));
  EXPECT_EQ(entries[1], (SummaryEntry{"Takeoff:", "1948 lbs", true}));
  EXPECT_EQ(entries[2], (SummaryEntry{"Landing:", "1828 lbs", true}));

  // Having a maximum is enough to list zero fuel, even within limits. The kilogram flag changes
  // the unit text, not the numbers: 1720 lbs becomes 1720 kg.
  t.max_zero_fuel_weight = 2000;
  t.flags |= TypeFlags::WeightKilograms;
  t.results.takeoff_ok = false;
  entries = SummaryEntries(t);
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[1], (SummaryEntry{"Zero fuel:", "1720 kg", true}));
  EXPECT_EQ(entries[2], (SummaryEntry{"Takeoff:", "1948 kg", false}));
  EXPECT_TRUE(entries[3].ok);
}

// 1400 lies below the C172 envelope (1500 to 2400), 2500 above it: no limits to show.
TEST(LoadingDetails, ArmLimitOutsideTheEnvelopeIsADash) {
  AircraftType t = C172();
  t.fuel_selection = -1;
  t.tanks[0].loaded_quantity = 0;
  Aircraft light = N123A();
  light.empty_weight = 1400;
  RefreshLoading(t, light, kDensities);
  // Row 10 is the aircraft, six stations, zero fuel, a separator and one tank further down. With
  // no fuel, ramp equals the empty weight of 1400.
  EXPECT_EQ(BuildLoadingDetails(t, light).rows[10], (Row{"Ramp", "1400", "39.0", "\u2014"}));

  t.stations[4].loaded_weight = 1100;  // 2500 lb
  RefreshLoading(t, light, kDensities);
  const DetailsTable high = BuildLoadingDetails(t, light);
  EXPECT_EQ(high.rows[10][0], "Ramp");
  EXPECT_EQ(high.rows[10][3], "\u2014");
  EXPECT_EQ(BuildLoadingDetails(LoadedC172(), N123A()).rows[10][3], "35.1-47.0");
}

// Sample database: C172 (type 1) with N123A (aircraft 1), R22 (type 2) with N22R (aircraft 2).
TEST(ReloadAircraft, SameAircraftElseFirstOfTypeElseFirstOfAll) {
  AircraftDatabase db = MakeSampleDatabase();
  EXPECT_EQ(ReloadAircraft(db, 1, 1), (AircraftReload{"N123A", {}}));

  Aircraft second;
  second.type_id = 1;
  second.ident = "N456B";
  second.empty_weight = 1500;
  second.empty_arm = 38;
  db.AddAircraft(second);  // aircraft 3
  db.DeleteAircraft(1);
  // The deleted aircraft 1 gives way to aircraft 3, which has the same type, so there is nothing
  // to report.
  EXPECT_EQ(ReloadAircraft(db, 1, 1), (AircraftReload{"N456B", {}}));

  db.DeleteAircraft(3);
  // No aircraft of type 1 is left while the type itself still exists: the first aircraft of the
  // database is taken, with a message.
  EXPECT_EQ(ReloadAircraft(db, 1, 1),
            (AircraftReload{"N22R", {"No aircraft defined for selected type."}}));
  db.DeleteType(1);
  // Once the type is gone as well, the same fallback happens without a message.
  EXPECT_EQ(ReloadAircraft(db, 1, 1), (AircraftReload{"N22R", {}}));

  db.DeleteAircraft(2);
  // Type 2 still exists but the database has no aircraft, so both messages appear, in this order,
  // and the ident is empty.
  EXPECT_EQ(ReloadAircraft(db, 2, 2), (AircraftReload{"",
                                                      {"No aircraft defined for selected type.",
                                                       "Error, there are no aircraft defined."}}));
}

namespace {

// The C172 loading with the fuel typed in, computed for `aircraft`.
DetailsTable C172Details(const Aircraft& aircraft, double load, double burn,
                         std::initializer_list<std::pair<int, double>> stations = {}) {
  AircraftType t = C172();
  // Each pair is a station index and its weight; stations not named keep the sample's value.
  for (const auto& [i, w] : stations) t.stations[i].loaded_weight = w;
  t.fuel_selection = -1;
  t.tanks[0].loaded_quantity = load;
  t.tanks[0].fuel_burned = burn;
  // The refresh must run before the table is built, because the condition rows show its results.
  RefreshLoading(t, aircraft, kDensities);
  return BuildLoadingDetails(t, aircraft);
}

// The n-th row (from 0) whose position is `name`.
Row RowNamed(const DetailsTable& table, const std::string& name, int n = 0) {
  for (const Row& r : table.rows) {
    // The count goes down only on a row whose name matches, since && stops earlier otherwise. For
    // "Main fuel", 0 is the ramp row, 1 takeoff and 2 landing.
    if (r[0] == name && n-- == 0) return r;
  }
  return Row{};
}

}  // namespace

// A condition with no weight has no CG: "---", never "nan" or "inf".
TEST(LoadingDetails, ConditionWithoutWeightShowsNoCg) {
  Aircraft empty = N123A();
  empty.empty_weight = 0;
  // Nothing at all: moment 0 over weight 0.
  const DetailsTable none = C172Details(empty, 0, 0);
  // A plain division of 0 by 0 would give NaN, which must not reach the cell.
  EXPECT_EQ(RowNamed(none, "Zero fuel"), (Row{"Zero fuel", "0", "---", "\u2014"}));
  EXPECT_EQ(RowNamed(none, "Ramp"), (Row{"Ramp", "0", "---", "\u2014"}));
  // 100 in the pilot seat (arm 37) and -100 in the rear (arm 73): weight 0, moment -3600.
  const DetailsTable moment = C172Details(empty, 0, 0, {{0, 100}, {2, -100}});
  // Here the moment is not zero, so a plain division would give minus infinity instead: 3700 -
  // 7300 = -3600 over 0.
  EXPECT_EQ(RowNamed(moment, "Zero fuel"), (Row{"Zero fuel", "0", "---", "\u2014"}));
}

// A tank 0.05 gallons short of its start-up fuel (2): -0.05 x 6.01 = -0.3 lb, shown as 0.
TEST(LoadingDetails, FuelThatRoundsToZeroHasNoSign) {
  const DetailsTable table = C172Details(N123A(), 1.95, 0);
  // Plain rounding of -0.3 to whole pounds would print "-0". With nothing burned, takeoff and
  // landing show the same figure.
  EXPECT_EQ(RowNamed(table, "Main fuel", 1), (Row{"Main fuel", "0", "48.0", ""}));  // takeoff
  EXPECT_EQ(RowNamed(table, "Main fuel", 2), (Row{"Main fuel", "0", "48.0", ""}));  // landing
}

// N22R (800 at 104.8) with 2.6 in the left seat (arm 78, lateral -9.3): lateral CG
// -24.18 / 802.6 = -0.0301, shown as 0.0; CG 84042.8 / 802.6 = 104.71.
TEST(LoadingDetails, LateralCgThatRoundsToZeroHasNoSign) {
  AircraftType t = R22();
  t.stations[1].loaded_weight = 2.6;
  t.fuel_selection = -1;
  RefreshLoading(t, N22R(), kDensities);
  const DetailsTable table = BuildLoadingDetails(t, N22R());
  // The row checked is zero fuel, so whatever the tanks hold does not matter to these figures.
  EXPECT_EQ(RowNamed(table, "Zero fuel"), (Row{"Zero fuel", "803", "104.7", "0.0", "\u2014"}));
}

// Burns far beyond any tank (as a damaged file could hold): the landing weight cannot be shown.
// 40 - 2 - 1e308 gallons at 6.01 lb is beyond a double (-inf); 1e307 would be a 308-digit number.
TEST(LoadingDetails, HugeBurnShowsNoInfinityAndNoEndlessNumber) {
  for (const double burn : {1e308, 1e307}) {
    const DetailsTable table = C172Details(N123A(), 40, burn);
    // The two burns need different guards: the first overflows to infinity, while the second stays
    // finite at about -6e307 and would pass a check for infinity alone.
    EXPECT_EQ(RowNamed(table, "Main fuel", 2), (Row{"Main fuel", "---", "48.0", ""})) << burn;
    const Row landing = RowNamed(table, "Landing");
    EXPECT_EQ(landing[1], "---") << burn;
    EXPECT_EQ(landing[3], "\u2014") << burn;
    for (const Row& row : table.rows) {
      // The bound covers the whole table, so a long number in a cell not checked above is caught
      // too. It counts bytes, and the dash takes three in UTF-8.
      for (const std::string& cell : row) EXPECT_LE(cell.size(), 20u) << cell;
    }
  }
}

TEST(LoadingDetails, ListCellTextsOfHostileValues) {
  struct Case {
    double value;
    const char* expected;
  };
  // Zero of either sign gives an empty cell, but -0.04 is not zero: it rounds to "0.0" and loses
  // its sign, while -0.06 rounds to "-0.1" and keeps it.
  const Case cases[] = {
      {std::nan(""), "---"}, {HUGE_VAL, "---"}, {-HUGE_VAL, "---"}, {-0.0, ""},          {0, ""},
      {-0.04, "0.0"},        {-0.06, "-0.1"},   {1e307, "---"},     {999999, "999999.0"}};
  for (const Case& c : cases) EXPECT_EQ(LoadingCellText(c.value), c.expected) << c.value;
}

TEST(LoadingSummary, WeightsThatCannotBeComputedShowDashes) {
  AircraftType t = C172();
  t.results.ramp_weight = std::nan("");
  t.results.takeoff_weight = -HUGE_VAL;
  // Rounded to whole pounds this is zero, and it must appear without a minus sign.
  t.results.landing_weight = -0.2;
  t.results.zero_fuel_ok = true;  // without a maximum zero fuel weight, a zero fuel within limits is not listed
  const std::vector<SummaryEntry> entries = SummaryEntries(t);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].value, "--- lbs");
  EXPECT_EQ(entries[1].value, "--- lbs");
  EXPECT_EQ(entries[2].value, "0 lbs");
}
