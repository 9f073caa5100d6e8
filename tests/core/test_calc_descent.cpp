/*
 * Checks the descent calculator, which takes four texts (current altitude, desired altitude,
 * ground speed, descent rate) and gives either a message or a distance and a time. Hand-worked
 * rows fix the rounding, a second table fixes which message each bad input gets, and two broad
 * runs cover odd texts in all fields and random whole numbers against plain arithmetic.
 */
#include <gtest/gtest.h>

#include <random>

#include "core/base/format.h"
#include "core/base/number_text.h"
#include "core/calculators/descent.h"

// First row by hand: 8500 - 3000 = 5500 ft at 500 ft per minute is 11 minutes, and 120 kt covers 2
// nm a minute, so 22 nm. Equal altitudes are a valid descent of zero length, not an error.
TEST(Descent, DistanceAndTime) {
  struct Case {
    DescentInputs in;
    const char* distance;
    const char* time;
  } cases[] = {
      {{"8500", "3000", "120", "500"}, "22nm", "11:00"},
      {{"5000", "5000", "120", "500"}, "0nm", "00:00"},
      {{"4000", "2000", "90", "700"}, "4nm", "02:51"},  // 2.857 min, 4.29 nm
      {{"3000", "0", "120", "500"}, "12nm", "06:00"},   // a desired altitude of 0 is accepted
      // 2.995 minutes: 59.7 seconds round to 60 and carry into the minutes.
      {{"2995", "0", "120", "1000"}, "6nm", "03:00"},
      {{"2990", "0", "120", "1000"}, "6nm", "02:59"},             // 59.4 seconds
      {{"1000", "500", "100", "1000"}, "1nm", "00:30"},           // 0.83 nm
      {{"-100", "-1500", "60", "700"}, "2nm", "02:00"},           // below sea level
      {{"8500ft", "3000 ", "120kt", "500fpm"}, "22nm", "11:00"},  // leading numbers
      {{"35000", "0", "480", "2000"}, "140nm", "17:30"},
  };
  for (const Case& c : cases) {
    const DescentResult r = CalculateDescent(c.in);
    EXPECT_EQ(r.message, "") << c.in.current_altitude;
    EXPECT_EQ(r.distance, c.distance) << c.in.current_altitude << "/" << c.in.desired_altitude;
    EXPECT_EQ(r.time, c.time) << c.in.current_altitude << "/" << c.in.desired_altitude;
  }
}

// The first failing check decides the message: with all fields empty only the current altitude is
// asked for. A current altitude of 0 counts as not entered, though a desired altitude of 0 is
// accepted. "1e400" does not read as a number, while "1e300" does and is refused later as too
// large.
TEST(Descent, ChecksInOrder) {
  const std::pair<DescentInputs, const char*> cases[] = {
      {{"", "", "", ""}, "Please enter the current altitude."},
      {{"0", "3000", "120", "500"}, "Please enter the current altitude."},
      {{"abc", "3000", "120", "500"}, "Please enter the current altitude."},
      {{"nan", "3000", "120", "500"}, "Please enter the current altitude."},
      {{"1e400", "3000", "120", "500"}, "Please enter the current altitude."},
      {{"8500", "", "120", "500"}, "Please enter the desired altitude."},
      {{"8500", "", "", ""}, "Please enter the desired altitude."},
      {{"3000", "3001", "120", "500"}, "The desired altitude is above the current altitude."},
      {{"8500", "3000", "", "500"}, "Please enter the ground speed."},
      {{"8500", "3000", "inf", "500"}, "Please enter the ground speed."},
      {{"8500", "3000", "-120", "500"}, "The ground speed must be greater than 0."},
      {{"8500", "3000", "120", ""}, "Please enter the descent rate."},
      {{"8500", "3000", "120", "0x10"}, "Please enter the descent rate."},
      {{"8500", "3000", "120", "-500"}, "The descent rate must be greater than 0."},
      {{"1e300", "0", "120", "500"}, "No result: the numbers are too large."},
      {{"8500", "3000", "120", "1e-300"}, "No result: the numbers are too large."},
      {{"8500", "3000", "1e300", "500"}, "No result: the numbers are too large."},
      {{"1e300", "-1e300", "1e300", "1e-300"}, "No result: the numbers are too large."},
  };
  for (const auto& [in, message] : cases) {
    const DescentResult r = CalculateDescent(in);
    EXPECT_EQ(r.message, message) << in.current_altitude << "/" << in.desired_altitude << "/"
                                  << in.ground_speed << "/" << in.rate;
    // A refused input leaves both results empty, so no partial answer stands beside a message.
    EXPECT_EQ(r.distance, "");
    EXPECT_EQ(r.time, "");
  }
}

// Hostile texts in every field: a message or clean texts, never "nan", "inf" or "-0".
TEST(Descent, HostileTexts) {
  const char* const texts[] = {"abc", "nan", "inf",  "1e400",  "1e300",
                               "-5",  "",    "0x10", "1e-300", "5000"};
  // Ten texts in four fields make 10,000 combinations, so bad values also meet each other and not
  // just good neighbours.
  for (const char* a : texts) {
    for (const char* b : texts) {
      for (const char* g : texts) {
        for (const char* rate : texts) {
          const DescentResult r = CalculateDescent({a, b, g, rate});
          for (const std::string& text : {r.distance, r.time}) {
            EXPECT_EQ(text.find("nan"), std::string::npos) << text;
            EXPECT_EQ(text.find("inf"), std::string::npos) << text;
            EXPECT_NE(text.substr(0, 2), "-0") << text;
          }
          // Exactly one of the two is filled: a message means no time, and no message means there
          // is one.
          EXPECT_EQ(r.message.empty(), !r.time.empty());
        }
      }
    }
  }
}

// Distance = minutes x ground speed / 60 within the tenth and the "%.0f"; the time shown is the
// descent's length within half a second; seconds stay below 60.
TEST(Descent, SweepAgainstTheArithmetic) {
  // The fixed seed repeats the same inputs on each run with the same standard library, so a
  // failure can be reproduced.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> altitude(0, 45000), speed(40, 600), rate(100, 6000);
  for (int i = 0; i < 3000; ++i) {
    int a1 = altitude(random), a2 = altitude(random);
    // The larger altitude must come first, or the calculator answers that the desired one is above
    // the current.
    if (a1 < a2) std::swap(a1, a2);
    // A current altitude of 0 would be refused as missing. After the swap the other altitude is 0
    // as well, so this becomes a descent of 1 ft.
    if (a1 == 0) a1 = 1;
    const int g = speed(random), r = rate(random);
    const DescentResult d =
        CalculateDescent({Format("%d", a1), Format("%d", a2), Format("%d", g), Format("%d", r)});
    ASSERT_EQ(d.message, "");
    const double minutes = double(a1 - a2) / r;
    // Rounding to a tenth can move the value by 0.05 and rounding to a whole number by another
    // 0.5. For example 11.46 becomes 11.5 and then 12, which is 0.54 away.
    EXPECT_NEAR(ParseLeadingNumber(d.distance), minutes * g / 60, 0.55 + 1e-9) << d.distance;
    const size_t colon = d.time.find(':');
    ASSERT_NE(colon, std::string::npos) << d.time;
    // The minutes are cut at the colon, not at a fixed width, because 45000 ft at 100 ft per
    // minute takes 450 minutes.
    const double mm = ParseLeadingNumber(d.time.substr(0, colon));
    const double ss = ParseLeadingNumber(d.time.substr(colon + 1));
    EXPECT_LT(ss, 60) << d.time;
    EXPECT_NEAR(mm * 60 + ss, minutes * 60, 0.5 + 1e-9) << d.time;
  }
}
