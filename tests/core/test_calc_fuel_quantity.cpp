/*
 * Checks the fuel converter, which turns a volume into a weight or a weight into a volume by way
 * of fixed densities per fuel type. Exact result texts are compared first, then the item lists,
 * then what the settings store gives back. The lists carry the rest: their first items are the
 * fallbacks for unknown texts, and the final sweep picks its units from them by position. That
 * sweep feeds the result text of one conversion into the next.
 */
#include <gtest/gtest.h>

#include <random>

#include "core/base/format.h"
#include "core/base/number_text.h"
#include "core/base/settings_keys.h"
#include "core/base/settings_store.h"
#include "core/calculators/fuel_quantity.h"

TEST(FuelQuantity, ConvertsWithTheFixedDensities) {
  struct Case {
    FuelQuantityInputs in;
    const char* result;
  } cases[] = {
      {{"50", "U.S. Gallons", "AVGas", "Pounds"}, "300.5"},
      {{"50", "U.S. Gallons", "AVGas", "Kilos"}, "136.3"},   // 300.5 x 0.4536 = 136.31
      {{"100", "Pounds", "Jet A", "U.S. Gallons"}, "14.3"},  // 100 / 7.0
      {{"10", "Imp. Gallons", "Jet B", "Pounds"}, "80.1"},
      {{"100", "Litres", "Jet A", "Kilos"}, "83.9"},         // 185 x 0.4536 = 83.916
      {{"100", "Kilos", "AVGas", "Litres"}, "138.7"},        // 220.46 / 1.59 = 138.65
      {{"100", "Kilos", "Jet A", "Imp. Gallons"}, "26.3"},   // 220.46 / 8.39 = 26.28
      {{"200", "Pounds", "Jet B", "Imp. Gallons"}, "25.0"},  // 200 / 8.01 = 24.97
      {{"", "U.S. Gallons", "AVGas", "Pounds"}, "0.0"},
      {{"abc", "Litres", "AVGas", "Pounds"}, "0.0"},
      {{"nan", "Pounds", "AVGas", "Litres"}, "0.0"},
      {{"1e400", "Kilos", "Jet A", "Litres"}, "0.0"},
      {{"0x10", "U.S. Gallons", "Jet A", "Pounds"}, "0.0"},
      {{"-50", "U.S. Gallons", "AVGas", "Pounds"}, "-300.5"},
      {{"-0.001", "U.S. Gallons", "AVGas", "Pounds"}, "0.0"},  // never "-0.0"
      // Texts that are no item count as the first item of their list.
      {{"50", "gallons", "avgas", "Pounds"}, "300.5"},
      {{"50", "U.S. Gallons", "AVGas", "Litres"}, "300.5"},  // no result of a volume
      {{"100", "Pounds", "Jet A", "Kilos"}, "14.3"},
  };
  for (const Case& c : cases) {
    const FuelQuantityResult r = CalculateFuelQuantity(c.in);
    EXPECT_EQ(r.result, c.result) << c.in.quantity << " " << c.in.units << " " << c.in.fuel_type
                                  << " -> " << c.in.result_units;
    // An unreadable quantity counts as 0 and gives no message either.
    EXPECT_EQ(r.message, "");
  }
  // These are finite numbers, unlike 1e400 above, which reads as 0. Even 1e9 kilos, about 1.39e9
  // litres of AVGas, is refused, in both result and message.
  for (const char* huge : {"1e300", "-1e300", "1e9"}) {
    const FuelQuantityResult r = CalculateFuelQuantity({huge, "Kilos", "AVGas", "Litres"});
    EXPECT_EQ(r.result, "") << huge;
    EXPECT_EQ(r.message, "No result: the quantity is too large.") << huge;
  }
}

TEST(FuelQuantity, ResultListsFollowTheUnits) {
  using L = std::vector<std::string>;
  // The order matters: the sweep below takes volumes from positions 0 to 2 and weights from 3 and
  // 4.
  EXPECT_EQ(FuelUnitItems(), (L{"U.S. Gallons", "Imp. Gallons", "Litres", "Pounds", "Kilos"}));
  EXPECT_EQ(FuelTypeItems(), (L{"AVGas", "Jet A", "Jet B"}));
  // The empty text falls back to U.S. Gallons, so it gets the weight list.
  for (const char* volume : {"U.S. Gallons", "Imp. Gallons", "Litres", ""}) {
    EXPECT_EQ(FuelResultItems(volume), (L{"Pounds", "Kilos"})) << volume;
  }
  for (const char* weight : {"Pounds", "Kilos"}) {
    EXPECT_EQ(FuelResultItems(weight), (L{"U.S. Gallons", "Imp. Gallons", "Litres"}));
  }
}

TEST(FuelQuantity, SelectionsRoundTripThroughTheSettings) {
  MemorySettingsStore store;
  EXPECT_EQ(LoadFuelQuantitySelections(store),
            (FuelQuantityInputs{"", "U.S. Gallons", "AVGas", "Pounds"}));
  SaveFuelQuantitySelections(store, {"12", "Kilos", "Jet B", "Litres"});
  EXPECT_EQ(store.GetString(keys::kFuelUnits, ""), "Kilos");
  EXPECT_EQ(store.GetString(keys::kFuelType, ""), "Jet B");
  EXPECT_EQ(store.GetString(keys::kFuelResult, ""), "Litres");
  // The quantity 12 does not come back; only the three selections are restored.
  EXPECT_EQ(LoadFuelQuantitySelections(store),
            (FuelQuantityInputs{"", "Kilos", "Jet B", "Litres"}));

  // Unknown or mismatched texts select the first item of their list.
  store.SetString(keys::kFuelUnits, "Imp. Gallons");
  // The stored result is still Litres, which a volume cannot convert to, so it falls back to
  // Pounds just as Diesel falls back to AVGas.
  store.SetString(keys::kFuelType, "Diesel");
  EXPECT_EQ(LoadFuelQuantitySelections(store),
            (FuelQuantityInputs{"", "Imp. Gallons", "AVGas", "Pounds"}));
  store.SetString(keys::kFuelUnits, "");
  // Kilos fits the fallback U.S. Gallons and is kept, while Diesel is still stored and still reads
  // as AVGas.
  store.SetString(keys::kFuelResult, "Kilos");
  EXPECT_EQ(LoadFuelQuantitySelections(store),
            (FuelQuantityInputs{"", "U.S. Gallons", "AVGas", "Kilos"}));
}

// Volume to weight and back gives the volume again within the tenths shown.
TEST(FuelQuantity, SweepVolumeWeightRoundTrip) {
  std::mt19937 random(5);
  std::uniform_int_distribution<int> tenths(0, 50000);
  for (int i = 0; i < 3000; ++i) {
    // The three indexes step through all 18 combinations before repeating: i = 13 gives Imp.
    // Gallons, Jet A and Kilos.
    const std::string& volume = FuelUnitItems()[i % 3];
    const std::string& fuel = FuelTypeItems()[(i / 3) % 3];
    const std::string& weight = FuelUnitItems()[3 + (i / 9) % 2];
    // Whole tenths up to 5000.0 survive the one-decimal text unchanged, so the input adds no
    // rounding error.
    const double quantity = tenths(random) / 10.0;
    const FuelQuantityResult w =
        CalculateFuelQuantity({Format("%.1f", quantity), volume, fuel, weight});
    const FuelQuantityResult v = CalculateFuelQuantity({w.result, weight, fuel, volume});
    // 0.05 of the weight shown is at most 0.05 / 1.59 x 2.2046 of a volume unit; 0.05 of rounding
    // the volume; and 2.2046 x 0.4536 is 1.00001, not 1.
    const double allowed = 0.05 + 0.05 / 1.59 * 2.2046 + quantity * 2e-5 + 1e-9;
    // The allowance grows from about 0.12 at 0 to about 0.22 at 5000.
    EXPECT_NEAR(ParseLeadingNumber(v.result), quantity, allowed)
        << quantity << " " << volume << " " << fuel << " " << weight;
  }
}
