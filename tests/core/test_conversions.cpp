/*
 * Checks the unit conversions in their two forms: pairs found by command id that convert typed
 * text either way, and lists that turn one value into two other units. ConvertTwoWay returns
 * display text and also stores the unrounded number in LastCalcResult, state that outlives the
 * call, so tests that depend on its earlier value set it first. The last test feeds both forms
 * extreme input and expects a plain number or the too-large text.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/base/commands.h"
#include "core/base/conversions.h"

TEST(TwoWayConversion, FormulasAndFormatsOfEveryPair) {
  // The text is the rounded display and the value is what LastCalcResult must hold. 212 °F shows
  // "100.0" while 99.999 is stored, so rounding must not reach the stored number. Inches of
  // mercury and millibars show two decimals, the other pairs one. "12abc" counts as 12: 12 x
  // 0.3048 = 3.6576, shown as "3.7".
  struct Case {
    int command;
    bool forward;
    const char* input;
    const char* text;
    double value;
  };
  const Case cases[] = {
      {ID_CONVERT_FAHRENHEIT_CELSIUS, true, "212", "100.0", 99.999},
      {ID_CONVERT_FAHRENHEIT_CELSIUS, false, "100", "212.0", 212.0},
      {ID_CONVERT_MILLIBARS_INCHES, true, "1013", "29.91", 29.91389},
      {ID_CONVERT_MILLIBARS_INCHES, false, "29.92", "1013.21", 1013.207888},
      {ID_CONVERT_POUNDS_KILOGRAMS, true, "100", "45.4", 45.36},
      {ID_CONVERT_POUNDS_KILOGRAMS, false, "10", "22.0", 22.046},
      {ID_CONVERT_FEET_METRES, true, "1000", "304.8", 304.8},
      {ID_CONVERT_FEET_METRES, false, "100", "328.1", 328.08399},
      {ID_CONVERT_INCHES_MILLIMETRES, true, "2", "50.8", 50.8},
      {ID_CONVERT_INCHES_CENTIMETRES, false, "254", "100.0", 100.0},
      {ID_CONVERT_FEET_METRES, true, "12abc", "3.7", 3.6576},
  };
  for (const Case& c : cases) {
    const TwoWayConversion* pair = FindTwoWayConversion(c.command);
    ASSERT_NE(pair, nullptr) << c.command;
    const ConversionText out = ConvertTwoWay(*pair, c.forward, c.input);
    EXPECT_TRUE(out.ok);
    EXPECT_EQ(out.text, c.text) << c.command << " " << c.input;
    EXPECT_NEAR(LastCalcResult(), c.value, 1e-6) << c.command << " " << c.input;
  }
}

TEST(TwoWayConversion, EmptyInputLeavesLastResult) {
  // The marker value shows that empty input leaves the earlier result in place instead of storing
  // 0.
  LastCalcResult() = 42.5;
  const ConversionText out = ConvertTwoWay(*FindTwoWayConversion(ID_CONVERT_FEET_METRES), true, "");
  EXPECT_FALSE(out.ok);
  EXPECT_DOUBLE_EQ(LastCalcResult(), 42.5);
  // Distance is converted through a unit list, so its command has no two-way pair.
  EXPECT_EQ(FindTwoWayConversion(ID_CONVERT_DISTANCE), nullptr);
}

TEST(UnitListConversion, DistanceAddsHalfATenthToNonZeroResults) {
  struct Case {
    // The unit is a row of the table, and each row sets the order of its two results: for row 2,
    // kilometres, nautical miles come first and statute miles second.
    int unit;
    double value;
    const char* first;
    const char* second;
  };
  // 100 kilometres are about 62.14 statute miles, plainly "62.1"; with 0.05 added, 62.19 shows as
  // "62.2". A zero input has to stay "0.0".
  const Case cases[] = {
      {0, 100, "87.0", "161.0"},
      {0, 0, "0.0", "0.0"},
      {1, 100, "115.1", "185.3"},
      {2, 100, "54.0", "62.2"},
  };
  for (const Case& c : cases) {
    const UnitListResult out = ConvertUnitList(DistanceConversion(), c.unit, c.value);
    EXPECT_EQ(out.first, c.first) << c.unit << " " << c.value;
    EXPECT_EQ(out.second, c.second) << c.unit << " " << c.value;
  }
}

TEST(UnitListConversion, VolumeHasNoHalfTenth) {
  // 10 US gallons are about 8.33 Imperial gallons. "8.3" shows that nothing was added, since 0.05
  // more would give "8.4".
  const UnitListResult us = ConvertUnitList(VolumeConversion(), 0, 10);
  EXPECT_EQ(us.first, "8.3");
  EXPECT_EQ(us.second, "37.9");
  const UnitListResult litres = ConvertUnitList(VolumeConversion(), 2, 100);
  EXPECT_EQ(litres.first, "26.4");
  EXPECT_EQ(litres.second, "22.0");
  EXPECT_STREQ(VolumeConversion().title, "Gallons-Litres");
  EXPECT_STREQ(DistanceConversion().rows[2].second_label, "Statute Miles");
}

TEST(Conversions, HostileInputsNeverShowNanOrInfinity) {
  const int commands[] = {ID_CONVERT_FAHRENHEIT_CELSIUS, ID_CONVERT_POUNDS_KILOGRAMS,
                          ID_CONVERT_MILLIBARS_INCHES,   ID_CONVERT_FEET_METRES,
                          ID_CONVERT_INCHES_MILLIMETRES, ID_CONVERT_INCHES_CENTIMETRES};
  const char* inputs[] = {"nan", "inf", "-inf", "1e400", "1e308", "-1.7e308", "0x10", "abc"};
  // Any letter fails the check, so "nan", "inf" and exponent notation are all caught. An empty
  // text passes.
  auto shows_number_or_dashes = [](const std::string& text) {
    return text == kConversionTooLarge ||
           text.find_first_not_of("-0123456789.") == std::string::npos;
  };
  for (int command : commands) {
    for (bool forward : {true, false}) {
      for (const char* input : inputs) {
        // A finite start value keeps one round's result from affecting the next, also when a
        // conversion stores nothing.
        LastCalcResult() = 7;
        const ConversionText out = ConvertTwoWay(*FindTwoWayConversion(command), forward, input);
        EXPECT_TRUE(shows_number_or_dashes(out.text)) << command << " " << input << " " << out.text;
        EXPECT_TRUE(std::isfinite(LastCalcResult())) << command << " " << input;
      }
    }
  }
  // 1e308 pounds is beyond a double in kilograms' counterpart (x 2.2046).
  EXPECT_EQ(ConvertTwoWay(*FindTwoWayConversion(ID_CONVERT_POUNDS_KILOGRAMS), false, "1e308").text,
            kConversionTooLarge);
  for (const UnitListConversion* table : {&DistanceConversion(), &VolumeConversion()}) {
    for (int unit = 0; unit < 3; ++unit) {
      const UnitListResult out = ConvertUnitList(*table, unit, 1.7e308);
      EXPECT_TRUE(shows_number_or_dashes(out.first) && shows_number_or_dashes(out.second))
          << out.first << " " << out.second;
    }
  }
  // A nautical mile is 1.852 kilometres, so this product exceeds the largest double, about
  // 1.8e308.
  EXPECT_EQ(ConvertUnitList(DistanceConversion(), 1, 1.7e308).second, kConversionTooLarge);
}
