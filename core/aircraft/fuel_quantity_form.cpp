/*
 * Fills the dialog's texts from a preset and checks them back into it. Applying rebuilds the texts
 * that were shown, so `new_preset` must be the same in both calls for untouched quantities to be
 * recognised.
 */
#include "core/aircraft/fuel_quantity_form.h"

#include "core/base/format.h"
#include "core/base/text_codec.h"

FuelQuantityForm MakeFuelQuantityForm(const FuelQuantityPreset& preset, const AircraftType& type,
                                      bool new_preset) {
  FuelQuantityForm form;
  form.title = preset.name;
  if (new_preset) return form;
  for (int i = 0; i < TankCount(type); ++i)
    form.quantities[i] = FormatNumber("%.0f", preset.quantities[i]);
  return form;
}

std::array<std::string, 2> FuelQuantityTankCells(const FuelTank& tank) {
  return {tank.name, FormatNumber("%.0f", tank.capacity)};
}

FormCheck ApplyFuelQuantityForm(const FuelQuantityForm& form, const AircraftType& type,
                                bool new_preset, FuelQuantityPreset& preset) {
  const FuelQuantityForm shown = MakeFuelQuantityForm(preset, type, new_preset);
  FuelQuantityPreset edited = preset;
  edited.name = Utf8Truncate(Trimmed(form.title), kMaxNameChars);
  if (edited.name.empty()) {
    return FieldProblem{"Please enter a title for this quantity.", 0,
                        static_cast<int>(FuelQuantityField::Title)};
  }
  for (int i = 0; i < TankCount(type); ++i) {
    const FuelTank& tank = type.tanks[i];
    auto problem = [&](std::string text) {
      return FieldProblem{std::move(text), 0, static_cast<int>(FuelQuantityField::Quantities), i,
                          kPresetQuantity};
    };
    // This must come before ReadDecimal: a new preset shows empty quantities, so an empty text
    // would match and return the stored number.
    if (IsBlank(form.quantities[i])) return problem("Please enter a quantity for " + tank.name);
    edited.quantities[i] =
        ReadDecimal(form.quantities[i], shown.quantities[i], preset.quantities[i]);
    // An untouched quantity is compared unrounded: 40.4, shown as "40", is refused for a tank of
    // 40.
    if (edited.quantities[i] > tank.capacity) {
      return problem("Error:\nQuantity for " + tank.name + " is over capacity.");
    }
  }
  preset = std::move(edited);
  return std::nullopt;
}
