// The converters as calculators of "nimbrel-tool calc".
#include <algorithm>
#include <cctype>

#include "core/base/commands.h"
#include "core/base/conversions.h"
#include "core/base/number_text.h"
#include "tools/tool_calc.h"

namespace {

// Registers converters of two kinds as calculators. RunTwoWay treats each of two units as both an
// input and a result name, while RunUnitList takes a value with its unit and returns the two
// others. Both are templates whose argument picks the conversion table, so each instance is a
// plain function of the inputs that a registrar can hold. SnakeCase links the tables to the
// command line by turning their labels into input and result names.
std::string SnakeCase(std::string_view label) {
  std::string out;
  for (char c : label) {
    if (c == ' ') {
      // Spaces become underscores and full stops are dropped, so "U.S. Gallons" gives us_gallons.
      out += '_';
    } else if (c != '.') {
      // The cast is needed because tolower has no defined result for a negative char other than
      // EOF.
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  return out;
}

// Each side given converts to the other side, as each row of the converter does.
template <int kCommand>
CalcOutput RunTwoWay(const CalcInputs& in) {
  // The pointer is used without a test, so kCommand must be an id that FindTwoWayConversion knows.
  const TwoWayConversion& pair = *FindTwoWayConversion(kCommand);
  CalcOutput out;
  // Left to right runs first, so when both sides are given the right unit's result is listed
  // before the left one's.
  for (bool forward : {true, false}) {
    const std::string from = SnakeCase(forward ? pair.left_unit : pair.right_unit);
    const std::string to = SnakeCase(forward ? pair.right_unit : pair.left_unit);
    const ConversionText text = ConvertTwoWay(pair, forward, in[from]);
    // A side that does not convert is left out without a message of its own; the message below
    // appears only when neither side gave a result.
    if (text.ok) out.results.emplace_back(to, text.text);
  }
  if (out.results.empty()) {
    out.message =
        "Enter a value in " + SnakeCase(pair.left_unit) + " or " + SnakeCase(pair.right_unit) + ".";
  }
  return out;
}

// The unit: its list text in any letter case with '_' or ' ' between words, or its position
// 0..2 in the list; -1 when none.
int UnitIndex(const UnitListConversion& table, const std::string& text) {
  // Both texts go through SnakeCase, so a typed "US Gallons" and "us_gallons" come out the same.
  // Names are tried before positions.
  for (int i = 0; i < 3; ++i) {
    if (SnakeCase(table.units[i]) == SnakeCase(text)) return i;
  }
  int32_t index = 0;
  // The range is checked after a successful parse because the caller uses the answer to pick a
  // table row: "2" is the third unit, while "3" falls through to -1.
  if (ParseWholeInt32(text, &index) && index >= 0 && index <= 2) return index;
  return -1;
}

// The template argument is a function that returns the table, called when the calculator runs and
// not when it is registered, so registration does not need the table to exist yet.
template <const UnitListConversion& (*kTable)()>
CalcOutput RunUnitList(const CalcInputs& in) {
  const UnitListConversion& table = kTable();
  const std::string& unit = in["unit"];
  // An empty unit means the first in the list and skips the lookup, so -1 arises only from a unit
  // that was typed.
  const int index = unit.empty() ? 0 : UnitIndex(table, unit);
  if (index < 0) {
    return {{},
            "Unknown unit '" + unit + "': " + SnakeCase(table.units[0]) + ", " +
                SnakeCase(table.units[1]) + " or " + SnakeCase(table.units[2]) + "."};
  }
  // The row belongs to the unit given and holds the labels of its two results, so the result names
  // change with that unit.
  const auto& row = table.rows[index];
  const UnitListResult r = ConvertUnitList(table, index, ParseLeadingNumber(in["value"]));
  return {{{SnakeCase(row.first_label), r.first}, {SnakeCase(row.second_label), r.second}}, ""};
}

// In this and the other two-way registrations the input names must equal what SnakeCase makes of
// the table's unit labels, because RunTwoWay looks the inputs up by those derived names.
const CalculatorRegistrar kTemperature({"convert-temperature",
                                        "Fahrenheit and Celsius, either way",
                                        {{"fahrenheit", "degrees F"}, {"celsius", "degrees C"}},
                                        RunTwoWay<ID_CONVERT_FAHRENHEIT_CELSIUS>});
const CalculatorRegistrar kWeight({"convert-weight",
                                   "pounds and kilograms, either way",
                                   {{"pounds", "lb"}, {"kilograms", "kg"}},
                                   RunTwoWay<ID_CONVERT_POUNDS_KILOGRAMS>});
const CalculatorRegistrar kPressure({"convert-pressure",
                                     "millibars (hectopascals) and inches of mercury, either way",
                                     {{"millibars", "mb or hPa"}, {"inches", "inHg"}},
                                     RunTwoWay<ID_CONVERT_MILLIBARS_INCHES>});
const CalculatorRegistrar kFeetMetres({"convert-feet-metres",
                                       "feet and metres, either way",
                                       {{"feet", "ft"}, {"metres", "m"}},
                                       RunTwoWay<ID_CONVERT_FEET_METRES>});
const CalculatorRegistrar kInchesMillimetres({"convert-inches-millimetres",
                                              "inches and millimetres, either way",
                                              {{"inches", "in"}, {"millimetres", "mm"}},
                                              RunTwoWay<ID_CONVERT_INCHES_MILLIMETRES>});
const CalculatorRegistrar kInchesCentimetres({"convert-inches-centimetres",
                                              "inches and centimetres, either way",
                                              {{"inches", "in"}, {"centimetres", "cm"}},
                                              RunTwoWay<ID_CONVERT_INCHES_CENTIMETRES>});
const CalculatorRegistrar kDistance(
    {"convert-distance",
     "statute miles, nautical miles and kilometres: one unit into the two others",
     {{"value", "the distance"}, {"unit", "statute_miles (default), nautical_miles or kilometres"}},
     RunUnitList<DistanceConversion>});
const CalculatorRegistrar kVolume({"convert-volume",
                                   "US gallons, imperial gallons and litres: one unit into the "
                                   "two others",
                                   {{"value", "the volume"},
                                    {"unit", "us_gallons (default), imp_gallons or litres"}},
                                   RunUnitList<VolumeConversion>});

}  // namespace
