#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <regex>

#include "core/base/format.h"
#include "core/calculators/find_wind.h"
#include "core/calculators/ground_speed.h"

namespace {

FindWindResult Calc(const char* hdg, const char* gs, const char* crs, const char* tas) {
  return CalculateFindWind({hdg, gs, crs, tas});
}

}  // namespace

TEST(CalcFindWind, WorkedCases) {
  struct Case {
    const char *hdg, *gs, *crs, *tas;
    const char* direction;
    const char* speed;
    const char* note;
  } cases[] = {
      // 10° of correction at an unchanged speed: 200 x sin(5°) = 17.4 kn from
      // atan2(17.36, -1.52) = 95.0°.
      {"010", "100", "360", "100", "95°", "17", ""},
      {"010", "100", "0", "100", "95°", "17", ""},
      // Heading on the course: the difference of the speeds, ahead or behind.
      {"360", "90", "360", "100", "360°", "10", ""},
      {"360", "110", "360", "100", "180°", "10", ""},
      {"090", "110", "090", "100", "270°", "10", ""},
      {"270", "90", "270", "100", "270°", "10", ""},
      {"360", "100", "360", "100", "180°", "0", ""},
      // Heading 280 on course 270 at 120, 110 over the ground: sqrt(100 + 52800 sin²5°) = 22.4
      // from 270 + atan2(20.84, 8.18) = 338.6.
      {"280", "110", "270", "120", "339°", "22", ""},
      // An empty heading reads 360.
      {"", "90", "360", "100", "360°", "10", ""},
      // A negative course is the same course a turn on.
      {"-90", "90", "-90", "100", "270°", "10", ""},
      // Inputs of 0 (or not read): no result and no message.
      {"360", "", "360", "100", "---", "---", ""},
      {"360", "90", "360", "00", "---", "---", ""},
      {"00", "90", "360", "100", "---", "---", ""},
      {"360", "90", "000", "100", "---", "---", ""},
      {"360", "abc", "360", "100", "---", "---", ""},
      {"360", "90", "360", "nan", "---", "---", ""},
      {"360", "90", "360", "1e400", "---", "---", ""},
      {"0x10", "90", "360", "100", "---", "---", ""},
      // Negative speeds and numbers too large.
      {"360", "-90", "360", "100", "---", "---", "No result: a speed is below 0."},
      {"360", "90", "360", "-100", "---", "---", "No result: a speed is below 0."},
      {"010", "100", "360", "1e300", "---", "---", "No result: the numbers are too large."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.hdg) + " " + c.gs + " " + c.crs + " " + c.tas);
    const FindWindResult r = Calc(c.hdg, c.gs, c.crs, c.tas);
    EXPECT_EQ(r.message, "");
    EXPECT_EQ(r.wind_direction_text, c.direction);
    EXPECT_EQ(r.wind_speed_text, c.speed);
    EXPECT_EQ(r.note, c.note);
  }
}

TEST(CalcFindWind, ExampleValuesAndDiagramState) {
  FindWindResult r = Calc("010", "100", "360", "100");
  EXPECT_NEAR(r.wind_direction, 95.0, 1e-9);
  EXPECT_NEAR(r.wind_speed, 17.4, 1e-9);
  EXPECT_TRUE(r.state.has_result);
  EXPECT_EQ(r.state.heading, 10);
  EXPECT_EQ(r.state.course, 360);
  EXPECT_NEAR(r.state.wind_direction, 95.0, 1e-9);
  // No result: the aircraft still shows the heading entered.
  r = Calc("045", "", "360", "100");
  EXPECT_FALSE(r.state.has_result);
  EXPECT_EQ(r.state.heading, 45);
}

TEST(CalcFindWind, MessagesAndTheZeroRule) {
  struct Bad {
    const char *hdg, *crs, *message;
  } cases[] = {{"361", "360", "Invalid heading value."},
               {"1e300", "360", "Invalid heading value."},
               {"010", "400", "Invalid course value."},
               {"0", "9e9", "Invalid course value."}};
  for (const Bad& c : cases) {
    const FindWindResult r = Calc(c.hdg, "100", c.crs, "100");
    EXPECT_EQ(r.message, c.message) << c.hdg << " " << c.crs;
    EXPECT_EQ(r.wind_direction_text, "---");
    EXPECT_EQ(r.wind_speed_text, "---");
    EXPECT_FALSE(r.state.has_result);
  }
  FindWindResult r = Calc("", "100", "0", "100");
  EXPECT_EQ(r.inputs.heading, "360");
  EXPECT_EQ(r.inputs.course, "360");
  r = Calc("0", "100", "00", "100");
  EXPECT_EQ(r.inputs.heading, "360");
  EXPECT_EQ(r.inputs.course, "00");
  EXPECT_EQ(Calc("0", "100", "400", "100").inputs.heading, "360");
}

TEST(CalcFindWind, HostileTextsInEveryField) {
  const char* hostile[] = {"abc", "nan", "inf",  "-inf", "1e400", "1e300", "-1e300",
                           "-5",  "",    "0x10", "-0",   "9e9",   "--",    "."};
  const std::regex number("^([0-9]+|---)$");
  const std::regex direction("^([0-9]+°|---)$");
  for (const char* text : hostile) {
    for (int field = 0; field < 4; ++field) {
      FindWindInputs in{"280", "110", "270", "120"};
      std::string* fields[] = {&in.heading, &in.ground_speed, &in.course, &in.tas};
      *fields[field] = text;
      const FindWindResult r = CalculateFindWind(in);
      SCOPED_TRACE(std::string(text) + " in field " + std::to_string(field));
      EXPECT_TRUE(std::regex_match(r.wind_direction_text, direction)) << r.wind_direction_text;
      EXPECT_TRUE(std::regex_match(r.wind_speed_text, number)) << r.wind_speed_text;
    }
  }
}

// The Ground Speed result fed back into Find Wind gives the wind back, within the rounding of
// its results to tenths.
TEST(CalcFindWind, GivesBackTheWindOfGroundSpeedOverRandomInputs) {
  std::mt19937 rng(2478);
  std::uniform_real_distribution<double> direction(0.5, 360);
  std::uniform_real_distribution<double> tas_of(60, 250);
  std::uniform_real_distribution<double> share(0.02, 0.9);
  for (int i = 0; i < 5000; ++i) {
    const double wd = direction(rng), crs = direction(rng), tas = tas_of(rng);
    const double ws = share(rng) * tas;
    const std::string crs_text = Format("%.9f", crs), tas_text = Format("%.9f", tas);
    const GroundSpeedResult gs =
        CalculateGroundSpeed({Format("%.9f", wd), Format("%.9f", ws), crs_text, tas_text});
    ASSERT_EQ(gs.note, "");
    const FindWindResult r = CalculateFindWind(
        {Format("%.12f", gs.heading), Format("%.12f", gs.ground_speed), crs_text, tas_text});
    ASSERT_EQ(r.note, "");
    ASSERT_NEAR(r.wind_speed, ws, 0.05 + 1e-6) << wd << " " << ws << " " << crs << " " << tas;
    double off = std::fabs(r.wind_direction - wd);
    off = std::min(off, 360 - off);
    // The direction is rounded to a tenth; a light wind's direction moves more with the speeds'
    // last digits.
    ASSERT_LT(off, 0.05 + 1e-3 * tas / ws) << wd << " " << ws << " " << crs << " " << tas;
  }
}
