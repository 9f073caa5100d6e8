/*
 * Converts a fuel quantity between volume and weight by way of pounds, using a density picked by
 * fuel type and volume unit. Texts are matched to list positions, and the order of the unit list
 * decides everything: positions below kVolumeCount are volumes, the rest weights. The result list
 * depends on the chosen units, so units are settled before a result unit is looked up, in the
 * calculation as well as in loading and saving.
 */
#include "core/calculators/fuel_quantity.h"

#include <algorithm>
#include <cmath>

#include "core/base/format.h"
#include "core/base/number_text.h"
#include "core/base/settings_keys.h"

namespace {

// The two factors are rounded separately and are not exact inverses (their product is about
// 1.0000066), so a value converted there and back can differ slightly.
constexpr double kKilosPerPound = 0.4536;
constexpr double kPoundsPerKilo = 2.2046;
constexpr int kVolumeCount = 3;  // the first three units
constexpr int kKilosIndex = 4;
constexpr double kLargestShown = 1e9;
constexpr const char* kTooLargeMessage = "No result: the quantity is too large.";

// Pounds per U.S. gallon, Imperial gallon, litre; by fuel type.
constexpr double kDensities[3][kVolumeCount] = {
    {6.01, 7.2, 1.59}, {7.0, 8.39, 1.85}, {6.68, 8.01, 1.77}};

// The item's index, or 0 when the text is no item.
int IndexOf(const std::vector<std::string>& items, const std::string& text) {
  const auto it = std::find(items.begin(), items.end(), text);
  return it == items.end() ? 0 : static_cast<int>(it - items.begin());
}

// The text as its list shows it: the item itself, or the first item.
std::string Selected(const std::vector<std::string>& items, const std::string& text) {
  return items[IndexOf(items, text)];
}

}  // namespace

const std::vector<std::string>& FuelUnitItems() {
  // Built once and handed out by reference, so the list stays valid for the whole run. Reordering
  // it breaks kVolumeCount, kKilosIndex and the columns of kDensities.
  static const std::vector<std::string> items = {"U.S. Gallons", "Imp. Gallons", "Litres", "Pounds",
                                                 "Kilos"};
  return items;
}

const std::vector<std::string>& FuelTypeItems() {
  static const std::vector<std::string> items = {"AVGas", "Jet A", "Jet B"};
  return items;
}

std::vector<std::string> FuelResultItems(const std::string& units) {
  const std::vector<std::string>& all = FuelUnitItems();
  if (IndexOf(all, units) < kVolumeCount) return {all[3], all[4]};
  return {all.begin(), all.begin() + kVolumeCount};
}

double FuelDensity(const std::string& fuel_type, int volume_index) {
  // An unknown fuel type reads the first row, and the clamp keeps any index inside the table.
  return kDensities[IndexOf(FuelTypeItems(), fuel_type)][std::clamp(volume_index, 0, 2)];
}

FuelQuantityResult CalculateFuelQuantity(const FuelQuantityInputs& inputs) {
  const double quantity = ParseLeadingNumber(inputs.quantity);
  const int units = IndexOf(FuelUnitItems(), inputs.units);
  const std::vector<std::string> results = FuelResultItems(inputs.units);
  const int result = IndexOf(results, inputs.result_units);
  double value = 0;
  // 10 U.S. gallons of AVGas are 60.1 pounds, or 27.3 kilos after the second factor.
  if (units < kVolumeCount) {
    value = FuelDensity(inputs.fuel_type, units) * quantity;
    if (result == 1) value *= kKilosPerPound;
  } else {
    // The result list holds the volumes here, so its index is also the density column: 100 kilos
    // are 220.46 pounds, and 220.46 / 6.01 gives 36.7 U.S. gallons of AVGas.
    const double pounds = units == kKilosIndex ? quantity * kPoundsPerKilo : quantity;
    value = pounds / FuelDensity(inputs.fuel_type, result);
  }
  // The negated test also catches NaN and infinity.
  if (!(std::fabs(value) < kLargestShown)) return {"", kTooLargeMessage};
  std::string text = Format("%.1f", value);
  // A small negative value such as -0.04 prints as "-0.0".
  if (text == "-0.0") text = "0.0";
  return {text, ""};
}

FuelQuantityInputs LoadFuelQuantitySelections(const SettingsStore& store) {
  FuelQuantityInputs in;
  in.units = Selected(FuelUnitItems(), store.GetString(keys::kFuelUnits, ""));
  in.fuel_type = Selected(FuelTypeItems(), store.GetString(keys::kFuelType, ""));
  // Needs in.units already settled, since it decides which list the stored text is looked up in.
  in.result_units = Selected(FuelResultItems(in.units), store.GetString(keys::kFuelResult, ""));
  return in;
}

void SaveFuelQuantitySelections(SettingsStore& store, const FuelQuantityInputs& inputs) {
  store.SetString(keys::kFuelType, Selected(FuelTypeItems(), inputs.fuel_type));
  store.SetString(keys::kFuelUnits, Selected(FuelUnitItems(), inputs.units));
  store.SetString(keys::kFuelResult, Selected(FuelResultItems(inputs.units), inputs.result_units));
}
