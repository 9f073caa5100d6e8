#pragma once
#include <array>
#include <string>

#include "core/aircraft/aircraft_records.h"
#include "core/aircraft/editor_fields.h"

// The "Fuel Quantity" dialog without its widgets: one named fuel load, a quantity per tank.

enum class FuelQuantityField { Title, Quantities };
// Grid columns as shown.
enum FuelQuantityColumn : int { kPresetTank = 0, kPresetCapacity = 1, kPresetQuantity = 2 };

struct FuelQuantityForm {
  std::string title;
  std::array<std::string, kMaxTanks> quantities;  // one per tank of the type, in tank order
  bool operator==(const FuelQuantityForm&) const = default;
};

// The texts shown: quantities as whole numbers; a new preset's quantities are left empty.
FuelQuantityForm MakeFuelQuantityForm(const FuelQuantityPreset& preset, const AircraftType& type,
                                      bool new_preset);
// The grid's read-only cells of one tank: name and capacity (a whole number).
std::array<std::string, 2> FuelQuantityTankCells(const FuelTank& tank);

// OK: checks the title and each tank's quantity in tank order and, when every check passes,
// writes the form into `preset`. At the first failure `preset` stays unchanged.
FormCheck ApplyFuelQuantityForm(const FuelQuantityForm& form, const AircraftType& type,
                                bool new_preset, FuelQuantityPreset& preset);
