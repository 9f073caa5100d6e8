/*
 * Checks the text form of a loading: writing it from a type and an aircraft, reading it back, and
 * moving it to another aircraft. The text holds key and value lines, with the aircraft first, then
 * loaded stations, the fuel selection and the tanks; reading looks the aircraft up in the database
 * and fills copies of it and its type. Stations and tanks are matched by name, which lets a
 * loading pass between types but makes names that resemble one another the hard case. Reading
 * either fills both copies or leaves them as they were, and the tests also pin the number range of
 * the list columns.
 */
#include <gtest/gtest.h>

#include "core/aircraft/loading_text.h"
#include "core/aircraft/sample_aircraft.h"

namespace {

// The sample database with a preset "Tabs" on the C172.
AircraftDatabase Database() {
  AircraftDatabase db = MakeSampleDatabase();
  AircraftType& c172 = db.types[0];
  c172.preset_count = 1;
  c172.presets[0].name = "Tabs";
  // The one preset has selection number 4, right after the four fractions; its quantities are
  // listed by tank.
  c172.presets[0].quantities = {34, 0, 0, 0, 0, 0};
  return db;
}

struct Copies {
  AircraftType type;
  Aircraft aircraft;
};

// A failed apply is reported but does not end the test, so the caller then compares default
// copies.
Copies Apply(const std::string& text, const AircraftDatabase& db = Database()) {
  Copies c;
  const LoadingApply result = ApplyLoadingText(text, db, c.type, c.aircraft);
  EXPECT_TRUE(result.ok) << result.message;
  return c;
}

}  // namespace

TEST(LoadingText, WritesAircraftLoadedStationsFuelAndTanks) {
  const AircraftDatabase db = Database();
  AircraftType t = FreshTypeCopy(db.types[0]);
  t.stations[0].loaded_weight = 170;
  t.stations[3].loaded_weight = 82.5;
  t.tanks[0].loaded_quantity = 24;
  t.tanks[0].fuel_burned = 10;
  // Stations at 0 are left out. The tank line holds load and burn and is written under "Full" too,
  // so the typed 24 gallons are not lost.
  EXPECT_EQ(BuildLoadingText(t, db.aircraft[0]),
            "Aircraft=N123A\r\nPilot seat=170.0\r\nRear right=82.5\r\nFuel=Full\r\n"
            "Main fuel=24.0,10.0\r\n");
}

TEST(LoadingText, NoAircraftSelectedGivesTwoLines) {
  EXPECT_EQ(BuildLoadingText(AircraftType{}, Aircraft{}), "Aircraft=\r\nFuel=Full\r\n");
}

TEST(LoadingText, FuelSelectionWords) {
  const AircraftType t = Database().types[0];
  const std::pair<int32_t, const char*> cases[] = {
      {-1, "Custom"}, {0, "Full"}, {1, "3/4"}, {2, "1/2"}, {3, "1/4"}, {4, "Tabs"}, {5, ""}};
  // With one preset, 4 is the last valid selection; 5 is past it and gives an empty word.
  for (const auto& [selection, word] : cases) {
    EXPECT_EQ(FuelSelectionWord(t, selection), word) << selection;
  }
}

TEST(LoadingText, AppliedTextGivesBackTheLoading) {
  const AircraftDatabase db = Database();
  AircraftType t = FreshTypeCopy(db.types[1]);
  t.stations[1].loaded_weight = 160.5;
  t.fuel_selection = -1;
  t.tanks[0].loaded_quantity = 50;
  t.tanks[0].fuel_burned = 20;
  t.tanks[1].loaded_quantity = 30;

  // Numbers are written with one decimal, so the values here have no more than one; otherwise the
  // comparison of the whole type could fail on rounding.
  const Copies c = Apply(BuildLoadingText(t, db.aircraft[1]));
  EXPECT_EQ(c.type, t);
  EXPECT_EQ(c.aircraft, db.aircraft[1]);
}

TEST(LoadingText, MissingStationsAreEmptiedAndMissingTanksKeepTheTypeValues) {
  const Copies c = Apply(
      "Aircraft=N123A\r\nPilot seat=0.0\r\nRight seat=abc\r\nFuel=Custom\r\n"
      "Main fuel=24.0\r\n");
  // The three ways to end at 0 are a written zero, a value that is not a number, and a station
  // with no line.
  for (int i = 0; i < c.type.station_count; ++i) EXPECT_EQ(c.type.stations[i].loaded_weight, 0);
  EXPECT_EQ(c.type.tanks[0].loaded_quantity, 0);  // no comma: the type's own value
  EXPECT_EQ(c.type.tanks[0].fuel_burned, 0);
}

TEST(LoadingText, FuelValueGivesTheSelection) {
  const std::pair<const char*, int32_t> cases[] = {
      {"Fuel=Full\r\n", 0},    {"Fuel=3/4\r\n", 1},    {"Fuel=1/2\r\n", 2},  {"Fuel=1/4\r\n", 3},
      {"Fuel=Custom\r\n", -1}, {"Fuel=custom\r\n", 0}, {"Fuel=Half\r\n", 0}, {"", 0},
      {"Fuel=Tabs\r\n", 4},
  };
  // The words are case-sensitive. An unknown word, "custom" in small letters or no fuel line at
  // all falls back to 0, "Full".
  for (const auto& [line, selection] : cases) {
    EXPECT_EQ(Apply(std::string("Aircraft=N123A\r\n") + line).type.fuel_selection, selection)
        << line;
  }
}

TEST(LoadingText, PresetNamedLikeAFixedWordWins) {
  AircraftDatabase db = Database();
  db.types[0].presets[0].name = "3/4";
  // Preset names are tried before the fixed words: the result is 4, the preset, not 1, the
  // fraction.
  EXPECT_EQ(Apply("Aircraft=N123A\r\nFuel=3/4\r\n", db).type.fuel_selection, 4);
}

// A key matches only at the start of a line: "Pilot" is not found inside "Co-Pilot=".
TEST(LoadingText, KeyMatchesOnlyAtTheStartOfALine) {
  AircraftDatabase db = Database();
  db.types[0].stations[0].name = "Pilot";
  db.types[0].stations[1].name = "Co-Pilot";
  // The longer name comes first in the text, so a search for "Pilot=" anywhere would give that
  // station 80 instead of 75.
  const Copies c = Apply("Aircraft=N123A\r\nCo-Pilot=80.0\r\nPilot=75.0\r\n", db);
  EXPECT_EQ(c.type.stations[0].loaded_weight, 75);
  EXPECT_EQ(c.type.stations[1].loaded_weight, 80);
}

// Stations and tanks named like one another and like the words "Aircraft" and "Fuel": every
// loading written reads back the same, whatever the order of the names.
TEST(LoadingText, NamesThatContainOneAnotherRoundTrip) {
  const std::vector<std::vector<std::string>> station_orders = {
      {"Co-Pilot", "Pilot", "Fuel", "Aircraft", "Main"},
      {"Pilot", "Co-Pilot", "Aircraft", "Fuel", "Pilot 2"},
      {"Aircraft", "Fuel", "Co-Pilot", "Pilot", "Main fuel"}};
  for (const auto& names : station_orders) {
    // Covers the four fractions, "Custom" and the preset. Reading stores the quantities as written
    // and applies no fraction, so 24 gallons come back under "Full" as well.
    for (int32_t selection : {0, 1, 2, 3, -1, 4}) {
      AircraftDatabase db = Database();
      AircraftType& type = db.types[0];
      type.station_count = static_cast<int32_t>(names.size());
      for (size_t i = 0; i < names.size(); ++i) {
        type.stations[i].name = names[i];
        type.stations[i].arm = 37;
      }
      type.tank_count = 2;
      // The second tank starts as a copy of the first so that it has usable figures; then both get
      // names that clash with stations and with the fuel line.
      type.tanks[1] = type.tanks[0];
      type.tanks[0].name = "Main";
      type.tanks[1].name = "Fuel";
      AircraftType t = FreshTypeCopy(type);
      // Weights run 90, 100, 110 and so on, different for each station, so a value read into the
      // wrong one shows up.
      for (size_t i = 0; i < names.size(); ++i) t.stations[i].loaded_weight = 90 + 10.0 * i;
      t.fuel_selection = selection;
      t.tanks[0].loaded_quantity = 24;
      t.tanks[0].fuel_burned = 10;
      t.tanks[1].loaded_quantity = 12.5;
      t.tanks[1].fuel_burned = 3;
      const std::string text = BuildLoadingText(t, db.aircraft[0]);
      const Copies c = Apply(text, db);
      EXPECT_EQ(c.type, t) << text;
      EXPECT_EQ(c.aircraft.ident, "N123A") << text;
      // A station at 0 is not written: reading leaves it at 0, not at a value of another line.
      t.stations[0].loaded_weight = 0;
      t.stations[1].loaded_weight = 0;
      // With their own lines gone, stations named "Aircraft" or "Fuel" must not pick up the
      // aircraft line, the fuel selection or the tank line of that name.
      EXPECT_EQ(Apply(BuildLoadingText(t, db.aircraft[0]), db).type, t) << text;
    }
  }
}

// Replacing the aircraft of a text keeps a station named "Aircraft".
TEST(LoadingText, ReplacingTheAircraftLineKeepsAStationOfThatName) {
  AircraftDatabase db = Database();
  db.types[0].stations[0].name = "Aircraft";
  AircraftType t = FreshTypeCopy(db.types[0]);
  t.stations[0].loaded_weight = 170;
  const std::string text = WithoutAircraftKey(BuildLoadingText(t, db.aircraft[0]));
  // rfind with position 0 is a test for a prefix: only the first "Aircraft=" line was removed, so
  // the station's line now opens the text.
  EXPECT_EQ(text.rfind("Aircraft=170.0\r\n", 0), 0u) << text;
  // The aircraft line has to go in front, because the first "Aircraft=" is the aircraft and the
  // next one belongs to the station.
  const Copies c = Apply(AircraftLine("N123A") + text, db);
  EXPECT_EQ(c.type.stations[0].loaded_weight, 170);
}

TEST(LoadingText, LastLineWithoutLineEndReadsAsEmpty) {
  // A value ends at the carriage return. Without one the key counts as having no value, so the 170
  // is not taken.
  EXPECT_EQ(Apply("Aircraft=N123A\r\nPilot seat=170.0").type.stations[0].loaded_weight, 0);
}

TEST(LoadingText, FailuresLeaveTheCopiesAsTheyWere) {
  AircraftDatabase db = Database();
  // This aircraft refers to type 77, which the database does not hold, so the ident is found but
  // the type is not.
  db.aircraft.push_back(Aircraft{9, 77, "ORPHAN", 1000, 40, 0});
  struct Case {
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"Pilot seat=170.0\r\n", ""},
      {"Aircraft=\r\n", ""},
      {"Aircraft=N123A", ""},  // no CR: no value
      {"Aircraft=N999\r\n", "Unknown aircraft.\nN999"},
      {"Aircraft=n123a\r\n", "Unknown aircraft.\nn123a"},
      {"Aircraft=ORPHAN\r\n", "Invalid aircraft type."},
      // Numbers too large for their column refuse the text.
      {"Aircraft=N22R\r\nPilot seat=1e308\r\n",
       "Loading not applied: the weight of Pilot seat is not a number from -999999 to 999999."},
      {"Aircraft=N22R\r\nLeft seat=-1e400\r\n",
       "Loading not applied: the weight of Left seat is not a number from -999999 to 999999."},
      {"Aircraft=N22R\r\nFuel=Custom\r\nMain fuel=40.0,1e307\r\n",
       "Loading not applied: the fuel burn of Main fuel is not a number from -999999 to 999999."},
      {"Aircraft=N22R\r\nFuel=Custom\r\nAux fuel=1000000,0.0\r\n",
       "Loading not applied: the fuel load of Aux fuel is not a number from -999999 to 999999."},
  };
  for (const Case& c : cases) {
    AircraftType type = FreshTypeCopy(db.types[1]);
    // A weight that no text here contains makes the starting copy recognisable, so a reset or
    // partly filled copy would fail the comparison below.
    type.stations[0].loaded_weight = 55;
    Aircraft aircraft = db.aircraft[1];
    const AircraftType type_before = type;
    const LoadingApply result = ApplyLoadingText(c.text, db, type, aircraft);
    EXPECT_FALSE(result.ok) << c.text;
    // A missing or empty aircraft fails with an empty message; an unknown ident, a missing type
    // and a number out of range are explained.
    EXPECT_EQ(result.message, c.message) << c.text;
    // The out-of-range cases matter most here: their aircraft is valid and the bad number comes
    // later in the text, yet nothing may have been copied by then.
    EXPECT_EQ(type, type_before) << c.text;
    EXPECT_EQ(aircraft, db.aircraft[1]) << c.text;
  }
}

TEST(LoadingText, ChangingTypeCarriesValuesByStationAndTankName) {
  const AircraftDatabase db = Database();
  AircraftType t = FreshTypeCopy(db.types[0]);
  t.stations[0].loaded_weight = 170;  // "Pilot seat", also on the R22
  t.stations[1].loaded_weight = 150;  // "Right seat", not on the R22
  t.fuel_selection = 2;
  t.tanks[0].loaded_quantity = 25;  // "Main fuel", also on the R22
  t.tanks[0].fuel_burned = 9;

  const std::string text = WithoutAircraftKey(BuildLoadingText(t, db.aircraft[0]));
  EXPECT_EQ(text.find("Aircraft="), std::string::npos);
  EXPECT_EQ(text.find("N123A"), std::string::npos);

  // The text without its aircraft line is combined with a line for the new aircraft, and the names
  // decide what carries over.
  const Copies c = Apply(AircraftLine("N22R") + text);
  EXPECT_EQ(c.type.id, 2);
  EXPECT_EQ(c.aircraft.ident, "N22R");
  EXPECT_EQ(c.type.stations[0].loaded_weight, 170);
  // The second station of the R22 has another name, so the 150 of "Right seat" is dropped rather
  // than carried over by position.
  EXPECT_EQ(c.type.stations[1].loaded_weight, 0);
  EXPECT_EQ(c.type.fuel_selection, 2);
  EXPECT_EQ(c.type.tanks[0].loaded_quantity, 25);
  EXPECT_EQ(c.type.tanks[0].fuel_burned, 9);
  // The C172 text has no line for the second tank, which therefore keeps the value of its type, 0.
  EXPECT_EQ(c.type.tanks[1].loaded_quantity, 0);
}

TEST(LoadingText, FreshCopyCarriesNoLoading) {
  AircraftType t = MakeSampleDatabase().types[1];
  // Taken before the edits; the copy must equal it in full, so typed values, computed moments and
  // weights, results and fuel selection are all reset.
  const AircraftType original = t;
  t.stations[0].loaded_weight = 10;
  t.stations[0].moment = 780;
  t.tanks[1].fuel_burned = 3;
  t.tanks[1].landing.weight = 4;
  t.results.ramp_weight = 900;
  t.results.ramp_ok = true;
  t.fuel_selection = 3;
  EXPECT_EQ(FreshTypeCopy(t), original);
}

TEST(LoadingText, NumbersAreReadUpToTheColumnsLimit) {
  struct Case {
    std::string text;
    LoadingColumn column;
    double value;  // when taken
    const char* message;
  };
  // The table keeps pointers into these three strings, so they must outlive it.
  const std::string weight = "Please enter a weight from -999999 to 999999.";
  const std::string load = "Please enter a fuel load from -999999 to 999999.";
  const std::string burn = "Please enter a fuel burn from -999999 to 999999.";
  // The limits are inclusive: 999999 is taken and 999999.1 refused. Reading stops at the first
  // character that does not fit, so "12.5abc" gives 12.5. "nan", "-inf" and "0x10" count as 0,
  // although strtod would accept them as numbers.
  const Case cases[] = {
      {"170", LoadingColumn::Weight, 170, ""},
      {"999999", LoadingColumn::Weight, 999999, ""},
      {"-999999", LoadingColumn::Burn, -999999, ""},
      {"12.5abc", LoadingColumn::Load, 12.5, ""},
      // No number: 0, as the lists have always read it.
      {"", LoadingColumn::Weight, 0, ""},
      {"abc", LoadingColumn::Weight, 0, ""},
      {"nan", LoadingColumn::Load, 0, ""},
      {"-inf", LoadingColumn::Burn, 0, ""},
      {"0x10", LoadingColumn::Weight, 0, ""},
      {"-0", LoadingColumn::Weight, 0, ""},
      // Too large for the column.
      {"1000000", LoadingColumn::Weight, 0, weight.c_str()},
      {"999999.1", LoadingColumn::Load, 0, load.c_str()},
      {"-1000000", LoadingColumn::Burn, 0, burn.c_str()},
      {"1e308", LoadingColumn::Burn, 0, burn.c_str()},
      {"1e400", LoadingColumn::Burn, 0, burn.c_str()},
      {std::string(400, '9'), LoadingColumn::Weight, 0, weight.c_str()},
  };
  for (const Case& c : cases) {
    const LoadingNumber n = ReadLoadingNumber(c.text, c.column);
    EXPECT_EQ(n.message, c.message) << c.text;
    EXPECT_EQ(n.ok(), std::string(c.message).empty()) << c.text;
    // The value is compared only for accepted numbers; the 0 in the refused rows is a filler. For
    // "-0" the comparison does not see the sign, since -0.0 equals 0.
    if (n.ok()) {
      EXPECT_EQ(n.value, c.value) << c.text;
    }
  }
}
