// GCC 12 reports false -Wrestrict warnings on short string assignments (GCC bug 105329).
#pragma GCC diagnostic ignored "-Wrestrict"

#include <gtest/gtest.h>

#include <functional>

#include "core/aircraft/fuel_quantity_form.h"
#include "core/aircraft/fuel_tank_form.h"
#include "core/aircraft/sample_aircraft.h"

namespace {

// A tank whose arm varies with its content. The first row has quantity 0 and is still a real row,
// so row_count, not a non-zero quantity, tells which rows are in use. The last row equals the
// capacity.
FuelTank VariableTank() {
  FuelTank tank;
  tank.name = "Main";
  tank.capacity = 40;
  tank.arm = 48;
  tank.row_count = 3;
  tank.row_quantities[0] = 0;
  tank.row_quantities[1] = 20;
  tank.row_quantities[2] = 40;
  tank.row_arms[0] = 46;
  tank.row_arms[1] = 47.25;
  tank.row_arms[2] = 48;
  return tank;
}

// Builds the expected problem. Row and column count from 0 while the messages count from 1, so
// "row 2" goes with row index 1; -1 marks a field outside the table.
FieldProblem TankProblem(const char* text, FuelTankField field, int row = -1, int column = -1) {
  return {text, 0, static_cast<int>(field), row, column};
}

}  // namespace

TEST(FuelTankForm, ShowsRowsInUseIncludingAZeroQuantity) {
  const FuelTankForm form = MakeFuelTankForm(VariableTank());
  EXPECT_EQ(form.arm_mode, kVariableArm);
  EXPECT_EQ(form.capacity, "40.0");
  EXPECT_EQ(form.rows[0], (std::array<std::string, 2>{"0.0", "46.0"}));
  // 47.25 is exact in binary, so printf rounds the tie to the even digit and shows 47.2. The text
  // alone therefore loses 0.05.
  EXPECT_EQ(form.rows[1], (std::array<std::string, 2>{"20.0", "47.2"}));
  EXPECT_EQ(form.rows[3], (std::array<std::string, 2>{"", ""}));
  // A tank without rows opens in fixed mode.
  EXPECT_EQ(MakeFuelTankForm(FuelTank{}).arm_mode, kFixedArm);
}

// Parsing the shown 47.2 back would change the stored 47.25, so pressing OK without an edit must
// keep the stored value wherever the text is unchanged. Passing true has the lateral arm read as
// well, so it is covered too.
TEST(FuelTankForm, OkWithoutChangesKeepsTheTank) {
  for (const FuelTank& tank : {VariableTank(), MakeSampleDatabase().types[1].tanks[0]}) {
    FuelTank edited = tank;
    EXPECT_EQ(ApplyFuelTankForm(MakeFuelTankForm(tank), true, edited), std::nullopt);
    EXPECT_EQ(edited, tank);
  }
}

TEST(FuelTankForm, EachFailingFieldGivesItsMessage) {
  using F = FuelTankField;
  struct Case {
    const char* what;
    std::function<void(FuelTankForm&)> change;
    FieldProblem expected;
  };
  // A row with only one of its two cells filled is an error, not the end of the table, and a cell
  // holding just a space counts as empty. A capacity of "0" counts as not entered. Quantities may
  // not fall: 10 after 20 is refused.
  const std::vector<Case> cases = {
      {"empty name", [](auto& m) { m.name = ""; },
       TankProblem("Please enter a name for this fuel tank.", F::Name)},
      {"no capacity", [](auto& m) { m.capacity = "0"; },
       TankProblem("Please enter the capacity for this fuel tank.", F::Capacity)},
      {"row without quantity", [](auto& m) { m.rows[1][0] = ""; },
       TankProblem("Please enter a capacity for row 2.", F::Table, 1, kTankRowQuantity)},
      {"row over capacity", [](auto& m) { m.rows[2][0] = "40.1"; },
       TankProblem("Error:\nCapacity 3 is over tank capacity.", F::Table, 2, kTankRowQuantity)},
      {"row without arm",
       [](auto& m) {
         m.rows[3] = {"40", " "};
       },
       TankProblem("Please enter an Arm for row 4.", F::Table, 3, kTankRowArm)},
      {"rows not ascending", [](auto& m) { m.rows[2][0] = "10"; },
       TankProblem("Error:\nCapacity 3 is below the capacity of row 2.", F::Table, 2,
                   kTankRowQuantity)},
      {"variable arm without rows", [](auto& m) { m.rows = {}; },
       TankProblem("Please enter a capacity for row 1.", F::Table, 0, kTankRowQuantity)},
      {"fixed arm 0",
       [](auto& m) {
         m.arm_mode = kFixedArm;
         m.arm = "";
       },
       TankProblem("Please enter the Arm for this fuel tank.", F::Arm)},
  };
  for (const Case& c : cases) {
    FuelTankForm form = MakeFuelTankForm(VariableTank());
    c.change(form);
    FuelTank edited = VariableTank();
    EXPECT_EQ(ApplyFuelTankForm(form, false, edited), c.expected) << c.what;
    // A refused form leaves the tank as it was, including fields that were fine, so the caller can
    // go on with the same tank after showing the message.
    EXPECT_EQ(edited, VariableTank()) << c.what;
  }
}

TEST(FuelTankForm, RowAtCapacityIsAcceptedAndTheTableEndsAtTheFirstEmptyRow) {
  FuelTankForm form = MakeFuelTankForm(VariableTank());
  form.rows[2] = {"40", "48.5"};
  // 50 is over the capacity of 40 and would be refused if it were checked; success shows that
  // checking stops at the empty row as well.
  form.rows[4] = {"50", "49"};  // after the empty fourth row: dropped
  FuelTank edited = VariableTank();
  ASSERT_EQ(ApplyFuelTankForm(form, false, edited), std::nullopt);
  EXPECT_EQ(edited.row_count, 3);
  EXPECT_EQ(edited.row_arms[1], 47.25);  // unchanged text keeps the stored value
  EXPECT_EQ(edited.row_arms[2], 48.5);
}

TEST(FuelTankForm, FixedModeEmptiesTheTableAndLateralIsReadOnlyForRotary) {
  FuelTankForm form = MakeFuelTankForm(VariableTank());
  form.arm_mode = kFixedArm;
  form.arm = "50";
  // The same form goes to both tanks. For a fixed-wing type the typed lateral arm is ignored
  // without an error and the stored 0 stays; for a rotary one it is taken over.
  form.lateral = "-11";
  FuelTank fixed_wing = VariableTank();
  ASSERT_EQ(ApplyFuelTankForm(form, false, fixed_wing), std::nullopt);
  // The old rows are cleared, not just hidden, so a later look at the tank finds no variable arm
  // left behind.
  EXPECT_EQ(fixed_wing.row_count, 0);
  EXPECT_EQ(fixed_wing.row_quantities[1], 0);
  EXPECT_EQ(fixed_wing.arm, 50);
  EXPECT_EQ(fixed_wing.lateral_arm, 0);
  FuelTank rotary = VariableTank();
  ASSERT_EQ(ApplyFuelTankForm(form, true, rotary), std::nullopt);
  EXPECT_EQ(rotary.lateral_arm, -11);
}

TEST(FuelQuantityForm, NewPresetShowsEmptyQuantitiesExistingOnesWholeNumbers) {
  const AircraftType r22 = MakeSampleDatabase().types[1];
  FuelQuantityPreset preset{"Half", {37.5, 18.4}};
  // Quantities are matched to the type's tanks by index and shown without decimals: 37.5 reads 38
  // and 18.4 reads 18.
  EXPECT_EQ(MakeFuelQuantityForm(preset, r22, false).quantities[0], "38");
  EXPECT_EQ(MakeFuelQuantityForm(preset, r22, false).quantities[1], "18");
  EXPECT_EQ(MakeFuelQuantityForm(FuelQuantityPreset{}, r22, true).quantities[0], "");
  EXPECT_EQ(FuelQuantityTankCells(r22.tanks[1]), (std::array<std::string, 2>{"Aux fuel", "37"}));

  FuelQuantityPreset edited = preset;
  // As with tanks, unchanged text must not write the rounded 38 back over 37.5.
  ASSERT_EQ(ApplyFuelQuantityForm(MakeFuelQuantityForm(preset, r22, false), r22, false, edited),
            std::nullopt);
  EXPECT_EQ(edited, preset);
}

TEST(FuelQuantityForm, EachFailingFieldGivesItsMessage) {
  const AircraftType r22 = MakeSampleDatabase().types[1];
  struct Case {
    FuelQuantityForm form;
    FieldProblem expected;
  };
  const auto quantities = static_cast<int>(FuelQuantityField::Quantities);
  // Column 2 is the quantity cell, after the name and capacity cells that FuelQuantityTankCells
  // returns. The limits are 75 for the main tank and 37 for the auxiliary one, so 75.5 is too
  // much.
  const Case cases[] = {
      {{"", {"10", "10"}},
       {"Please enter a title for this quantity.", 0, static_cast<int>(FuelQuantityField::Title)}},
      {{"Full", {"75", ""}}, {"Please enter a quantity for Aux fuel", 0, quantities, 1, 2}},
      {{"Full", {"75.5", "37"}},
       {"Error:\nQuantity for Main fuel is over capacity.", 0, quantities, 0, 2}},
  };
  for (const Case& c : cases) {
    FuelQuantityPreset preset;
    EXPECT_EQ(ApplyFuelQuantityForm(c.form, r22, true, preset), c.expected) << c.expected.message;
    // The title "Full" was valid in two of the cases, yet it must not be stored when a quantity
    // fails.
    EXPECT_EQ(preset, FuelQuantityPreset{});
  }
  FuelQuantityPreset full;
  ASSERT_EQ(ApplyFuelQuantityForm({"Full", {"75", "37"}}, r22, true, full), std::nullopt);
  EXPECT_EQ(full.name, "Full");
  EXPECT_EQ(full.quantities[0], 75);  // equal to the capacity is accepted
  EXPECT_EQ(full.quantities[1], 37);
}
