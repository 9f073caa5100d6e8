/*
 * Converts quantities between units from fixed tables and returns the results as text. The two-way
 * path looks up a pair by menu command, parses the typed text, applies one of the pair's two
 * functions and records the unrounded result in LastCalcResult. The list path takes a number
 * already parsed, multiplies it by the two factors of the chosen unit's row and leaves
 * LastCalcResult alone.
 */
#include "core/base/conversions.h"

#include <cmath>

#include "core/base/commands.h"
#include "core/base/format.h"
#include "core/base/number_text.h"

// Returns a reference to a single static value, so callers read and assign the same result through
// it.
double& LastCalcResult() {
  static double value = 0.0;
  return value;
}

namespace {

// The two directions use separately rounded factors and are not exact inverses: 100 pounds give
// 45.36 kilograms, which convert back to about 100.0007. Likewise 212 Fahrenheit gives 99.999,
// shown as 100.0 by "%.1f".
const TwoWayConversion kTwoWay[] = {
    {ID_CONVERT_FAHRENHEIT_CELSIUS, "Fahrenheit", "Celsius",
     [](double x) { return (x - 32) * 0.55555; }, [](double x) { return x * 1.8 + 32; }, "%.1f"},
    {ID_CONVERT_POUNDS_KILOGRAMS, "Pounds", "Kilograms", [](double x) { return x * 0.4536; },
     [](double x) { return x * 2.2046; }, "%.1f"},
    {ID_CONVERT_MILLIBARS_INCHES, "Millibars", "Inches", [](double x) { return x * 0.02953; },
     [](double x) { return x * 33.8639; }, "%.2f"},
    {ID_CONVERT_FEET_METRES, "Feet", "Metres", [](double x) { return x * 0.3048; },
     [](double x) { return x * 3.2808399; }, "%.1f"},
    {ID_CONVERT_INCHES_MILLIMETRES, "Inches", "Millimetres", [](double x) { return x * 25.4; },
     [](double x) { return x * 0.03937007874015748; }, "%.1f"},
    {ID_CONVERT_INCHES_CENTIMETRES, "Inches", "Centimetres", [](double x) { return x * 2.54; },
     [](double x) { return x * 0.39370078740157477; }, "%.1f"},
};

// Row i converts from units[i], so the list texts and the rows must stay in the same order.
const UnitListConversion kDistance = {"Distance Conversion",
                                      {"Statute Miles", "Nautical Miles", "Kilometres"},
                                      {{0.869, "Nautical Miles", 1.6093, "Kilometres"},
                                       {1.1508, "Statute Miles", 1.852, "Kilometres"},
                                       {0.53995, "Nautical Miles", 0.62137, "Statute Miles"}},
                                      true};

const UnitListConversion kVolume = {"Gallons-Litres",
                                    {"US Gallons", "Imp. Gallons", "Litres"},
                                    {{0.833, "Imp. Gallons", 3.786, "Litres"},
                                     {1.2005, "US Gallons", 4.5446, "Litres"},
                                     {0.2642, "US Gallons", 0.2204, "Imp. Gallons"}},
                                    false};

}  // namespace

// The pointer refers to the static table and stays valid for the whole run.
const TwoWayConversion* FindTwoWayConversion(int command) {
  for (const auto& pair : kTwoWay) {
    if (pair.command == command) return &pair;
  }
  return nullptr;
}

ConversionText ConvertTwoWay(const TwoWayConversion& pair, bool left_to_right,
                             const std::string& input) {
  if (input.empty()) return {};
  const double x = ParseLeadingNumber(input);
  const double result = left_to_right ? pair.left_to_right(x) : pair.right_to_left(x);
  // Checked before the store below, so an overflow leaves the previous result in place.
  if (!std::isfinite(result)) return {true, kConversionTooLarge};
  LastCalcResult() = result;
  return {true, FormatNumber(pair.format, result)};
}

const UnitListConversion& DistanceConversion() { return kDistance; }
const UnitListConversion& VolumeConversion() { return kVolume; }

UnitListResult ConvertUnitList(const UnitListConversion& table, int unit_index, double value) {
  // An index outside the three rows falls back to the first unit.
  if (unit_index < 0 || unit_index > 2) unit_index = 0;
  const auto& row = table.rows[unit_index];
  auto text = [&](double v) -> std::string {
    if (!std::isfinite(v)) return kConversionTooLarge;
    // Ten nautical miles are 11.508 statute miles; with 0.05 added that is 11.558 and reads 11.6
    // instead of 11.5. Zero is left out because it would otherwise read 0.1.
    if (table.add_half_tenth && v != 0.0) v += 0.05;
    return FormatNumber("%.01f", v);
  };
  return {text(value * row.first_factor), text(value * row.second_factor)};
}
