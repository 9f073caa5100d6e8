// GCC 12 reports false -Wrestrict warnings on short string assignments (GCC bug 105329).
#pragma GCC diagnostic ignored "-Wrestrict"

#include <gtest/gtest.h>

#include <functional>

#include "core/aircraft/sample_aircraft.h"
#include "core/aircraft/type_editor_form.h"

namespace {

// Each test builds its own sample database. The accessors return copies, so a test can edit a type
// while db keeps the original for the name checks. They go by position, so the sample must keep
// the C172 first and the R22 second.
struct Fixture {
  AircraftDatabase db = MakeSampleDatabase();
  AircraftType c172() const { return db.types[0]; }
  AircraftType r22() const { return db.types[1]; }
};

// Passes the type's stored name as its own name, so that saving under the same name is not taken
// for a duplicate.
TypeNameRule EditRule(const AircraftType& t) { return {EditMode::Edit, t.name}; }

// The result is empty on success, otherwise it holds the first problem found. The type is both
// input and output: values the form does not supply stay as the caller passed them.
FormCheck Apply(const TypeEditorForm& form, const AircraftDatabase& db, const TypeNameRule& rule,
                AircraftType& type) {
  return ApplyTypeEditorForm(form, db, rule, type);
}

}  // namespace

// The form holds text, with numbers shown to one decimal. Grid rows beyond those in use are empty
// strings.
TEST(TypeEditorForm, SampleTypesShowTheirValues) {
  const Fixture f;
  const TypeEditorForm c172 = MakeTypeEditorForm(f.c172());
  EXPECT_EQ(c172.name, "C172");
  EXPECT_EQ(c172.max_ramp, "2400.0");
  EXPECT_EQ(c172.max_zero_fuel, "");  // 0 means none
  EXPECT_EQ(c172.envelope[1], (std::array<std::string, 2>{"1950.0", "35.0"}));
  EXPECT_EQ(c172.envelope[5], (std::array<std::string, 2>{"", ""}));
  // The columns are name, arm, maximum weight and lateral arm. A maximum weight of 0 is shown as
  // an empty cell, but a lateral arm of 0 is shown as 0.0.
  EXPECT_EQ(c172.stations[4], (std::array<std::string, 4>{"Baggage 1", "95.0", "150.0", "0.0"}));
  EXPECT_EQ(c172.stations[0][2], "");  // no limit
  EXPECT_EQ(c172.stations[0][2], "");  // no limit
  EXPECT_FALSE(c172.calculate_mac);
  EXPECT_EQ(c172.fuel_unit, kGallons);
  EXPECT_EQ(c172.startup[0], "2.0");
  EXPECT_EQ(c172.tas, "100.0");

  const TypeEditorForm r22 = MakeTypeEditorForm(f.r22());
  EXPECT_TRUE(r22.rotary);
  EXPECT_EQ(r22.fuel_unit, kLitres);
  EXPECT_EQ(r22.lateral[6], (std::array<std::string, 2>{"95.5", "-0.8"}));
  EXPECT_EQ(r22.stations[1][3], "-9.3");
}

// The form shows fewer decimals than the type can hold, so plainly reading the text back would
// alter values: an arm of 35.25 cannot survive as one decimal. Pressing OK on an untouched form
// must still leave the stored numbers exact.
TEST(TypeEditorForm, OkWithoutChangesKeepsEveryTypeExactly) {
  Fixture f;
  AircraftType fine = f.c172();
  fine.envelope[0].arm = 35.25;  // more decimals than shown
  fine.max_ramp_weight = 2400.55;
  fine.stations[0].arm = 37.04;
  fine.tanks[0].startup_fuel = 1.75;
  fine.mac_leading_edge = 33.33;
  fine.mac_length = 58.26;
  fine.tas = 105.55;
  for (const AircraftType& type : {f.c172(), f.r22(), fine}) {
    // The result starts as a copy and is compared whole, so a change to any compared field fails
    // the test, not just one in the fields set above.
    AircraftType edited = type;
    EXPECT_EQ(Apply(MakeTypeEditorForm(type), f.db, EditRule(type), edited), std::nullopt);
    EXPECT_EQ(edited, type) << type.name;
  }
}

// Each bad entry gives its exact message, on the tab holding the field, at the failing cell.
TEST(TypeEditorForm, EachFailingFieldGivesItsMessageAndTab) {
  struct Case {
    const char* what;
    bool rotary_type;
    std::function<void(TypeEditorForm&)> change;
    FieldProblem expected;
  };
  using F = TypeEditorField;
  // Rows and columns count from 0, while the messages count from 1: row 2 is reported as location
  // 3. The default of -1 stands for a field that is not in a grid.
  auto problem = [](const char* text, int tab, F field, int row = -1, int column = -1) {
    return FieldProblem{text, tab, static_cast<int>(field), row, column};
  };
  // Text that is not a number, such as abc, gets the same answer as 0 or an empty cell: the value
  // is missing. The sample types supply valid values everywhere else, so each change causes just
  // the one problem.
  const std::vector<Case> cases = {
      {"empty name", false, [](auto& m) { m.name = "  "; },
       problem("You must specify a name for this aircraft type.", kTabInfo, F::Name)},
      {"name of another type", false, [](auto& m) { m.name = "R22"; },
       problem("An aircraft type with this name already exists.", kTabInfo, F::Name)},
      {"name of another type in other case", false, [](auto& m) { m.name = "r22"; },
       problem("An aircraft type with this name already exists.", kTabInfo, F::Name)},
      {"no ramp weight", false, [](auto& m) { m.max_ramp = ""; },
       problem("Please enter a maximum weight for the aircraft.", kTabWeights, F::MaxRamp)},
      {"envelope weight 0", false, [](auto& m) { m.envelope[2][0] = "0"; },
       problem("Please enter a weight for lcation 3.", kTabCg, F::Envelope, 2, kEnvelopeWeight)},
      {"envelope arm missing", false,
       [](auto& m) {
         // A row ends the grid only when both cells are empty. With a weight alone, this formerly
         // empty row counts as used and its missing arm is an error.
         m.envelope[5] = {"1500", ""};
       },
       problem("Please enter an Arm for location 6.", kTabCg, F::Envelope, 5, kEnvelopeArm)},
      {"lateral arm 0", true, [](auto& m) { m.lateral[1][0] = "abc"; },
       problem("Please enter an Arm for lcation 2.", kTabLateral, F::Lateral, 1, kLateralArm)},
      {"lateral offset 0", true,
       [](auto& m) {
         // The R22 fills seven lateral rows, so index 7 is the next free one. An offset of exactly
         // 0 is refused, even with a valid arm beside it.
         m.lateral[7] = {"99", "0"};
       },
       problem("Please enter a lateral offset for location 8.", kTabLateral, F::Lateral, 7,
               kLateralOffset)},
      {"station arm 0", false, [](auto& m) { m.stations[3][1] = ""; },
       problem("Error:\nNo Arm for station 4.", kTabStations, F::Stations, 3, kStationArm)},
      {"rotary station arm 0", true, [](auto& m) { m.stations[1][1] = "0.0"; },
       problem("Error:\nNo Arm for station 2.", kTabStations, F::Stations, 1, kStationArm)},
  };
  const Fixture f;
  for (const Case& c : cases) {
    const AircraftType type = c.rotary_type ? f.r22() : f.c172();
    TypeEditorForm form = MakeTypeEditorForm(type);
    c.change(form);
    AircraftType edited = type;
    EXPECT_EQ(Apply(form, f.db, EditRule(type), edited), c.expected) << c.what;
    EXPECT_EQ(edited, type) << c.what << ": a failed OK changes nothing";
  }
}

// Stations, envelope and ramp weight are all broken here, and only the weights tab is reported.
// The order of the checks decides which tab the user is sent to, so reordering them changes
// visible behaviour.
TEST(TypeEditorForm, FirstFailingStepWins) {
  const Fixture f;
  TypeEditorForm form = MakeTypeEditorForm(f.c172());
  form.stations[0][1] = "";
  form.envelope[0][0] = "";
  form.max_ramp = "";
  AircraftType edited = f.c172();
  EXPECT_EQ(Apply(form, f.db, EditRule(f.c172()), edited)->tab, kTabWeights);
}

// Names are compared without regard to case. Edit leaves the type's own name out of the
// comparison, while Copy and New compare with every type in the database, so C172 is taken for
// both.
TEST(TypeEditorForm, NameRulesFollowTheEditMode) {
  const Fixture f;
  struct Case {
    EditMode mode;
    const char* name;
    bool ok;
  };
  const Case cases[] = {
      {EditMode::Edit, "C172", true},    // unchanged
      {EditMode::Edit, "c172", true},    // only its own name in another case
      {EditMode::Edit, "C172XP", true},  // new name
      {EditMode::Copy, "C172", false},   // the source counts
      {EditMode::Copy, "C172b", true},  {EditMode::New, "C172", false},
      {EditMode::New, "PA28", true},
  };
  for (const Case& c : cases) {
    TypeEditorForm form = MakeTypeEditorForm(f.c172());
    form.name = c.name;
    AircraftType edited = f.c172();
    const FormCheck check = Apply(form, f.db, {c.mode, "C172"}, edited);
    EXPECT_EQ(!check.has_value(), c.ok) << c.name;
    if (c.ok) {
      EXPECT_EQ(edited.name, c.name);
    }
  }
}

// Trimming has to come before the cut. Cutting first would spend one of the twelve characters on
// the leading space and give "Cessna 172" instead of "Cessna 172 S".
TEST(TypeEditorForm, NameIsTrimmedAndCutToTwelveCharacters) {
  const Fixture f;
  TypeEditorForm form = MakeTypeEditorForm(f.c172());
  form.name = " Cessna 172 Skyhawk ";
  AircraftType edited = f.c172();
  ASSERT_EQ(Apply(form, f.db, EditRule(f.c172()), edited), std::nullopt);
  EXPECT_EQ(edited.name, "Cessna 172 S");
}

// Only the ramp weight is required. Empty takeoff and landing weights become 2550 like the ramp
// weight, while the zero fuel weight keeps its own entry of 2100.
TEST(TypeEditorForm, EmptyTakeoffAndLandingTakeTheRampWeight) {
  const Fixture f;
  TypeEditorForm form = MakeTypeEditorForm(f.c172());
  form.max_ramp = "2550";
  form.max_zero_fuel = "2100";
  form.max_takeoff = "";
  form.max_landing = "";
  form.weight_unit = kKilograms;
  form.arm_unit = kCentimetres;
  AircraftType edited = f.c172();
  ASSERT_EQ(Apply(form, f.db, EditRule(f.c172()), edited), std::nullopt);
  EXPECT_EQ(edited.max_ramp_weight, 2550);
  EXPECT_EQ(edited.max_zero_fuel_weight, 2100);
  EXPECT_EQ(edited.max_takeoff_weight, 2550);
  EXPECT_EQ(edited.max_landing_weight, 2550);
  // Compares the complete flag set, so it also shows that gallons, AvGas and fixed wing are
  // expressed by the absence of flags.
  EXPECT_EQ(edited.flags, TypeFlags::WeightKilograms | TypeFlags::ArmCentimetres);
}

// Envelope weights are truncated, not rounded: 1500.7 becomes 1500. Arms keep their decimals.
TEST(TypeEditorForm, EnvelopeWeightsAreWholeAndRowsEndAtTheFirstEmptyRow) {
  const Fixture f;
  TypeEditorForm form = MakeTypeEditorForm(f.c172());
  // Clears the sample's rows first; otherwise the third row would still be filled and the list
  // would not end there.
  form.envelope = {};
  form.envelope[0] = {"1500.7", "35.25"};
  form.envelope[1] = {"2400", "47"};
  form.envelope[3] = {"1600", "40"};  // after the empty third row: dropped
  AircraftType edited = f.c172();
  ASSERT_EQ(Apply(form, f.db, EditRule(f.c172()), edited), std::nullopt);
  EXPECT_EQ(edited.envelope_count, 2);
  EXPECT_EQ(edited.envelope[0], (EnvelopePoint{1500, 35.25}));
  EXPECT_EQ(edited.envelope[1], (EnvelopePoint{2400, 47}));
  // Rows past the count are reset to the default point, so neither the dropped entry nor the
  // sample's old row remains in the type.
  EXPECT_EQ(edited.envelope[3], EnvelopePoint{});
}

TEST(TypeEditorForm, LateralRowsKeepDecimalsAndApplyOnlyToRotaryTypes) {
  const Fixture f;
  TypeEditorForm form = MakeTypeEditorForm(f.r22());
  form.lateral = {};
  form.lateral[0] = {"95.5", "1.25"};
  form.lateral[1] = {"102", "-0.5"};
  AircraftType edited = f.r22();
  ASSERT_EQ(Apply(form, f.db, EditRule(f.r22()), edited), std::nullopt);
  EXPECT_EQ(edited.lateral_count, 2);
  EXPECT_EQ(edited.lateral[0], (LateralPoint{95.5, 1.25}));

  // Fixed-wing: the lateral grid is not read, bad rows there do not matter.
  TypeEditorForm fixed = MakeTypeEditorForm(f.c172());
  // On a rotary type this arm of 0 would stop the OK with a problem.
  fixed.lateral[0] = {"0", "0.5"};
  AircraftType c172 = f.c172();
  EXPECT_EQ(Apply(fixed, f.db, EditRule(f.c172()), c172), std::nullopt);
}

TEST(TypeEditorForm, MacIsReadWhenCheckedZeroWhenNotAndKeptForRotaryTypes) {
  const Fixture f;
  TypeEditorForm form = MakeTypeEditorForm(f.c172());
  form.calculate_mac = true;
  form.mac_leading_edge = "25.9";
  form.mac_length = "58.8";
  AircraftType edited = f.c172();
  ASSERT_EQ(Apply(form, f.db, EditRule(f.c172()), edited), std::nullopt);
  EXPECT_EQ(edited.mac_leading_edge, 25.9);
  EXPECT_EQ(edited.mac_length, 58.8);

  // The check box is not stored by itself: a type with MAC values opens with it checked. Clearing
  // it and applying sets both values to 0, although the text fields still hold numbers.
  form = MakeTypeEditorForm(edited);
  EXPECT_TRUE(form.calculate_mac);
  form.calculate_mac = false;
  ASSERT_EQ(Apply(form, f.db, EditRule(edited), edited), std::nullopt);
  EXPECT_EQ(edited.mac_leading_edge, 0);
  EXPECT_EQ(edited.mac_length, 0);

  // For a rotary type the MAC controls are not read at all. The cleared box and the emptied length
  // would otherwise wipe the stored 90 and 10.
  AircraftType rotary = f.r22();
  rotary.mac_leading_edge = 90;
  rotary.mac_length = 10;
  form = MakeTypeEditorForm(rotary);
  form.calculate_mac = false;
  form.mac_length = "";
  AircraftType edited_rotary = rotary;
  ASSERT_EQ(Apply(form, f.db, EditRule(rotary), edited_rotary), std::nullopt);
  EXPECT_EQ(edited_rotary.mac_leading_edge, 90);
  EXPECT_EQ(edited_rotary.mac_length, 10);
}

// Station limits are whole numbers, so 300.9 becomes 300, and an empty limit becomes 0, meaning
// none. Names are cut to 15 characters. The fourth row has no arm but causes no error, because
// reading stops at the empty third name.
TEST(TypeEditorForm, StationsEndAtTheFirstEmptyName) {
  const Fixture f;
  TypeEditorForm form = MakeTypeEditorForm(f.r22());
  form.stations = {};
  form.stations[0] = {"Pilot", "78", "300.9", "10.7"};
  form.stations[1] = {"A very long station name", "80", "", "-9.3"};
  form.stations[3] = {"Ignored", "", "", ""};  // after the empty third name
  AircraftType edited = f.r22();
  ASSERT_EQ(Apply(form, f.db, EditRule(f.r22()), edited), std::nullopt);
  ASSERT_EQ(edited.station_count, 2);
  EXPECT_EQ(edited.stations[0].max_weight, 300);
  EXPECT_EQ(edited.stations[0].lateral_arm, 10.7);
  EXPECT_EQ(edited.stations[1].name, "A very long sta");
  EXPECT_EQ(edited.stations[1].max_weight, 0);

  // Without the Rotary flag the lateral column is not read.
  form.rotary = false;
  AircraftType fixed = f.r22();
  ASSERT_EQ(Apply(form, f.db, EditRule(f.r22()), fixed), std::nullopt);
  EXPECT_FALSE(fixed.Has(TypeFlags::Rotary));
  EXPECT_EQ(fixed.stations[0].lateral_arm, 0);
}

// Each case starts with all three fuel flags and Rotary set, so it proves that old fuel choices
// are cleared as well as new ones set. Gallons with AvGas must leave Rotary alone.
TEST(TypeEditorForm, FuelChoicesSetTheirFlagsAlone) {
  struct Case {
    int unit;
    int type;
    uint32_t flags;
  };
  const Case cases[] = {{kGallons, kAvGas, 0},
                        {kLitres, kAvGas, TypeFlags::FuelLitres},
                        {kFuelWeight, kJetA, TypeFlags::FuelByWeight | TypeFlags::FuelJetA}};
  for (const Case& c : cases) {
    AircraftType type;
    type.flags =
        TypeFlags::FuelLitres | TypeFlags::FuelByWeight | TypeFlags::FuelJetA | TypeFlags::Rotary;
    ApplyFuelChoices(c.unit, c.type, type);
    EXPECT_EQ(type.flags, c.flags | TypeFlags::Rotary);
  }
}

// An empty performance field is accepted and read as 0, unlike an empty ramp weight. Startup
// entries match the tanks by index, so changing the second leaves the first tank at 2.0.
TEST(TypeEditorForm, StartupFuelAndPerformanceAreRead) {
  const Fixture f;
  TypeEditorForm form = MakeTypeEditorForm(f.r22());
  form.startup[1] = "3.5";
  form.tas = "88";
  form.fuel_burn = "";
  AircraftType edited = f.r22();
  ASSERT_EQ(Apply(form, f.db, EditRule(f.r22()), edited), std::nullopt);
  EXPECT_EQ(edited.tanks[0].startup_fuel, 2.0);
  EXPECT_EQ(edited.tanks[1].startup_fuel, 3.5);
  EXPECT_EQ(edited.tas, 88);
  EXPECT_EQ(edited.fuel_burn, 0);
}

// The weight unit matters only when fuel is measured by weight: gallons with kilograms still gives
// Gallons/hour. In the help topics, the rotary variant adds a b for tab 3 but not for tab 4.
TEST(TypeEditorForm, UnitLabelsAndHelpTopics) {
  EXPECT_STREQ(FuelBurnUnitLabel(kGallons, kKilograms), "Gallons/hour");
  EXPECT_STREQ(FuelBurnUnitLabel(kLitres, kPounds), "Litres/hour");
  EXPECT_STREQ(FuelBurnUnitLabel(kFuelWeight, kPounds), "Pounds/Hour");
  EXPECT_STREQ(FuelBurnUnitLabel(kFuelWeight, kKilograms), "Kilograms/Hour");
  AircraftType type;
  EXPECT_STREQ(TankCapacityUnit(type), "Gallons");
  type.flags = TypeFlags::FuelByWeight | TypeFlags::WeightKilograms;
  EXPECT_STREQ(TankCapacityUnit(type), "Kilograms");
  EXPECT_EQ(TypeEditorHelpTopic(3, false), "AircraftType3");
  EXPECT_EQ(TypeEditorHelpTopic(3, true), "AircraftType3b");
  EXPECT_EQ(TypeEditorHelpTopic(4, true), "AircraftType4");
}

// An empty limit message means there is room for one more, so it is asked before each append.
// AppendTank returns the index the new tank was given.
TEST(TypeEditorForm, TanksAndPresetsHaveLimitsAndCloseGapsWhenRemoved) {
  AircraftType type;
  for (int i = 0; i < kMaxTanks; ++i) {
    EXPECT_EQ(TankLimitMessage(type), "");
    FuelTank tank;
    tank.name = "T" + std::to_string(i + 1);
    EXPECT_EQ(AppendTank(type, tank), i);
  }
  EXPECT_EQ(TankLimitMessage(type), "There is a limit of 6 fuel tanks.");
  // Removing index 1 takes out T2. The later tanks move down one place, and the freed last slot is
  // reset to an empty tank.
  RemoveTank(type, 1);
  EXPECT_EQ(type.tank_count, 5);
  EXPECT_EQ(type.tanks[1].name, "T3");
  EXPECT_EQ(type.tanks[5], FuelTank{});

  for (int i = 0; i < kMaxPresets; ++i) AppendPreset(type, {"P" + std::to_string(i + 1), {}});
  EXPECT_EQ(PresetLimitMessage(type), "There is a limit of 10 fuel quantities.");
  // Index 9 is the last of the ten presets, so nothing has to move; the count drops below the
  // limit and the message goes away.
  RemovePreset(type, 9);
  EXPECT_EQ(type.preset_count, 9);
  EXPECT_EQ(PresetLimitMessage(type), "");
  EXPECT_EQ(DeleteItemQuestion("Main fuel"), "Delete Main fuel?");
}

// Each graph button applies one grid directly to the type, without the checks of a full OK. A
// failure still leaves the type untouched.
TEST(TypeEditorForm, GraphButtonsCheckOnlyTheirOwnRows) {
  const Fixture f;
  TypeEditorForm form = MakeTypeEditorForm(f.r22());
  form.name = "";  // not checked by the graph buttons
  form.envelope[1][1] = "0";
  AircraftType type = f.r22();
  EXPECT_EQ(ApplyEnvelopeRows(form, type)->message, "Please enter an Arm for location 2.");
  EXPECT_EQ(type, f.r22());
  // The envelope is still invalid at this point, yet the lateral rows are accepted. Only the first
  // row was changed, so the count stays at the sample's seven.
  form.lateral[0] = {"96.5", "1.5"};
  ASSERT_EQ(ApplyLateralRows(form, type), std::nullopt);
  EXPECT_EQ(type.lateral[0], (LateralPoint{96.5, 1.5}));
  EXPECT_EQ(type.lateral_count, 7);
}
