#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "core/calculators/calc_text.h"

TEST(CalcText, ReadDirectionTurnsALoneZeroInto360) {
  struct Case {
    std::string typed, after;
    double value;
  } cases[] = {{"0", "360", 360},   {"00", "00", 0},   {"", "", 0},        {"90", "90", 90},
               {"-20", "-20", -20}, {"nan", "nan", 0}, {"370", "370", 370}};
  for (auto c : cases) {
    std::string text = c.typed;
    EXPECT_EQ(ReadDirection(text), c.value) << c.typed;
    EXPECT_EQ(text, c.after) << c.typed;
  }
}

TEST(CalcText, RoundingRules) {
  // Halves away from zero, by hand.
  EXPECT_NEAR(RoundToTenth(31.666), 31.7, 1e-9);
  EXPECT_NEAR(RoundToTenth(0.25), 0.3, 1e-9);
  EXPECT_NEAR(RoundToTenth(-0.25), -0.3, 1e-9);
  EXPECT_NEAR(RoundToTenth(-18.79), -18.8, 1e-9);
  EXPECT_EQ(RoundHalfUp(2.5), 3u);
  EXPECT_EQ(RoundHalfUp(2.49), 2u);
  EXPECT_EQ(RoundHalfUp(-3), 0u);
  EXPECT_EQ(RoundHalfUp(NAN), 0u);
  EXPECT_EQ(RoundHalfUp(1e300), 4294967295u);
}

TEST(CalcText, HoursMinutes) {
  EXPECT_EQ(ParseHoursMinutes("1:30"), 1.5);
  EXPECT_EQ(ParseHoursMinutes("1:75"), 2.25);
  EXPECT_EQ(ParseHoursMinutes(":30"), 0.5);
  EXPECT_EQ(ParseHoursMinutes("2:"), 2.0);
  EXPECT_FALSE(ParseHoursMinutes("90"));
  EXPECT_FALSE(ParseHoursMinutes("1:2:3"));
  EXPECT_FALSE(ParseHoursMinutes(""));
  EXPECT_EQ(FormatHoursMinutes(2.5), "2:30");
  EXPECT_EQ(FormatHoursMinutes(3.75), "3:45");
  EXPECT_EQ(FormatHoursMinutes(0), "0:00");
  EXPECT_FALSE(FormatHoursMinutes(INFINITY));
  EXPECT_FALSE(FormatHoursMinutes(NAN));
  EXPECT_FALSE(FormatHoursMinutes(-1));
  EXPECT_FALSE(FormatHoursMinutes(1e30));
  // Whole minutes that binary puts a hair below the minute: 655 minutes, 500 minutes.
  EXPECT_EQ(FormatHoursMinutes(655.0 / 60), "10:55");
  EXPECT_EQ(FormatHoursMinutes(500.0 / 60), "8:20");
  EXPECT_EQ(FormatHoursMinutes(1 - 1e-12), "1:00");  // carries into the hour
  EXPECT_EQ(FormatHoursMinutes(59.5 / 60), "0:59");  // a true part of a minute is truncated
}

TEST(CalcText, HoursMinutesRoundTripOverAGrid) {
  for (int h = 0; h < 100; h += 7) {
    for (int m = 0; m < 60; ++m) {
      const std::string text = std::to_string(h) + ":" + (m < 10 ? "0" : "") + std::to_string(m);
      const auto hours = ParseHoursMinutes(text);
      ASSERT_TRUE(hours);
      // A whole number of minutes may land a hair below the minute in binary.
      EXPECT_EQ(FormatHoursMinutes(*hours + 1e-9), text);
    }
  }
}
