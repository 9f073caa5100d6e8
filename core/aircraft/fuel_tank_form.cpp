/*
 * Turns a fuel tank into the dialog's texts and checks them back into the tank. Applying first
 * rebuilds the shown texts from the unchanged tank, then collects the values in a copy and assigns
 * it only after the last check. The arm mode decides whether the table rows or the single arm must
 * be filled in.
 */
#include "core/aircraft/fuel_tank_form.h"

#include "core/base/format.h"
#include "core/base/text_codec.h"

namespace {

FieldProblem Problem(std::string message, FuelTankField field, int row = -1, int column = -1) {
  return {std::move(message), 0, static_cast<int>(field), row, column};
}

}  // namespace

FuelTankForm MakeFuelTankForm(const FuelTank& tank) {
  FuelTankForm form;
  form.name = tank.name;
  form.capacity = OneDecimalOrEmpty(tank.capacity);
  form.arm_mode = RowCount(tank) > 0 ? kVariableArm : kFixedArm;
  form.arm = OneDecimalOrEmpty(tank.arm);
  // Rows in use are shown even when a quantity is 0 (an empty tank's arm is a real row).
  for (int r = 0; r < RowCount(tank); ++r) {
    form.rows[r] = {OneDecimal(tank.row_quantities[r]), OneDecimal(tank.row_arms[r])};
  }
  form.lateral = OneDecimal(tank.lateral_arm);
  return form;
}

FormCheck ApplyFuelTankForm(const FuelTankForm& form, bool rotary, FuelTank& tank) {
  const FuelTankForm shown = MakeFuelTankForm(tank);
  FuelTank edited = tank;
  edited.name = Utf8Truncate(Trimmed(form.name), kMaxNameChars);
  if (edited.name.empty()) {
    return Problem("Please enter a name for this fuel tank.", FuelTankField::Name);
  }
  edited.capacity = ReadDecimal(form.capacity, shown.capacity, tank.capacity);
  // A stored 0 is shown as an empty field, so leaving it untouched returns 0 and is refused here.
  if (edited.capacity == 0) {
    return Problem("Please enter the capacity for this fuel tank.", FuelTankField::Capacity);
  }
  // Clearing the copy's rows first means that a tank set to a fixed arm keeps none. The old values
  // are still read from `tank` below.
  edited.row_quantities = {};
  edited.row_arms = {};
  edited.row_count = 0;
  if (form.arm_mode == kVariableArm) {
    edited.arm = ReadDecimal(form.arm, shown.arm, tank.arm);
    for (int r = 0; r < kMaxTankRows; ++r) {
      const auto& cells = form.rows[r];
      // An empty table is refused at its first row: a variable arm needs at least one row.
      if (r > 0 && IsBlank(cells[0]) && IsBlank(cells[1])) break;
      const int n = r + 1;
      // After the first row, a row with both cells blank has already ended the table; a row with
      // just one blank cell is refused.
      if (IsBlank(cells[0])) {
        return Problem(Format("Please enter a capacity for row %i.", n), FuelTankField::Table, r,
                       kTankRowQuantity);
      }
      const double quantity = ReadDecimal(cells[0], shown.rows[r][0], tank.row_quantities[r]);
      if (quantity > edited.capacity) {
        return Problem(Format("Error:\nCapacity %i is over tank capacity.", n),
                       FuelTankField::Table, r, kTankRowQuantity);
      }
      // The arm is interpolated between rows of ascending quantity.
      if (r > 0 && quantity < edited.row_quantities[r - 1]) {
        return Problem(Format("Error:\nCapacity %i is below the capacity of row %i.", n, n - 1),
                       FuelTankField::Table, r, kTankRowQuantity);
      }
      if (IsBlank(cells[1])) {
        return Problem(Format("Please enter an Arm for row %i.", n), FuelTankField::Table, r,
                       kTankRowArm);
      }
      edited.row_quantities[r] = quantity;
      edited.row_arms[r] = ReadDecimal(cells[1], shown.rows[r][1], tank.row_arms[r]);
      // Counted only once both cells have passed, so the rows in use run from the first without
      // gaps.
      edited.row_count = n;
    }
  } else {
    edited.arm = ReadDecimal(form.arm, shown.arm, tank.arm);
    if (edited.arm == 0) {
      return Problem("Please enter the Arm for this fuel tank.", FuelTankField::Arm);
    }
  }
  // For other aircraft the copy keeps the stored lateral arm, whatever the form holds.
  if (rotary) edited.lateral_arm = ReadDecimal(form.lateral, shown.lateral, tank.lateral_arm);
  tank = std::move(edited);
  return std::nullopt;
}
