#pragma once
#include <string>
#include <vector>

#include "core/base/settings_store.h"

// "Fuel Quantity": a fuel quantity converted between volume and weight for a fuel type, with
// fixed densities at 15 degrees C (independent of the density settings).

// The lists' items, in order: units (three volumes, then two weights) and fuel types.
const std::vector<std::string>& FuelUnitItems();
const std::vector<std::string>& FuelTypeItems();
// The result units for these units: the weights for a volume, the volumes for a weight. Units
// that are no item count as the first.
std::vector<std::string> FuelResultItems(const std::string& units);

// The selections are item texts; a text that is no item of its list counts as the first item.
struct FuelQuantityInputs {
  std::string quantity;  // read as a decimal number, empty reads 0
  std::string units;
  std::string fuel_type;
  std::string result_units;

  bool operator==(const FuelQuantityInputs&) const = default;
};

struct FuelQuantityResult {
  std::string result;   // "%.1f"; empty with a message
  std::string message;  // empty, or why there is no result
};

// Pounds per U.S. gallon, Imperial gallon and litre of the fuel type; the units index 0..2.
double FuelDensity(const std::string& fuel_type, int volume_index);

FuelQuantityResult CalculateFuelQuantity(const FuelQuantityInputs& inputs);

// The selections at start, from the "Fuel units", "Fuel type" and "Fuel result" settings (absent,
// empty or unknown texts select the first item); the quantity is empty.
FuelQuantityInputs LoadFuelQuantitySelections(const SettingsStore& store);
// Writes the three selections, as their lists show them.
void SaveFuelQuantitySelections(SettingsStore& store, const FuelQuantityInputs& inputs);
