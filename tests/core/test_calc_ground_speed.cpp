#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <regex>

#include "core/base/format.h"
#include "core/calculators/ground_speed.h"

namespace {

constexpr double kRad = 3.14159265358979 / 180;

GroundSpeedResult Calc(const char* wd, const char* ws, const char* crs, const char* tas) {
  return CalculateGroundSpeed({wd, ws, crs, tas});
}

}  // namespace

TEST(CalcGroundSpeed, WorkedCases) {
  struct Case {
    const char *wd, *ws, *crs, *tas;
    const char* heading;
    const char* gs;
    const char* note;
  } cases[] = {
      // 20 kn from the right on a northbound course at 100: asin(0.2) = 11.54°, and
      // sqrt(1 - 0.04) x 100 = 97.98.
      {"090", "20", "360", "100", "12°", "98", ""},
      {"090", "20", "0", "100", "12°", "98", ""},
      // Wind on the nose: heading = course, ground speed = TAS - wind speed.
      {"360", "20", "360", "100", "360°", "80", ""},
      {"090", "25", "090", "120", "90°", "95", ""},
      // Wind from behind: 100 + 30.
      {"180", "30", "360", "100", "360°", "130", ""},
      // 30 kn from 045 on course 090 at 120: A = 0.25 x sin(-45°) = -0.1768, heading
      // 90 - 10.18 = 79.8; 0.98425 x 120 - 0.7071 x 30 = 96.9.
      {"045", "30", "090", "120", "80°", "97", ""},
      // A negative course is the same course a turn on: -90 is 270 (wind on the nose).
      {"-90", "20", "-90", "100", "270°", "80", ""},
      // A wind speed of 0 is allowed.
      {"090", "", "090", "100", "90°", "100", ""},
      // Inputs of 0 (or empty, or not read) other than the wind speed give 0 and 0°.
      {"00", "20", "360", "100", "0°", "0", ""},
      {"090", "20", "00", "100", "0°", "0", ""},
      {"090", "20", "360", "", "0°", "0", ""},
      {"abc", "20", "360", "100", "0°", "0", ""},
      {"090", "20", "360", "nan", "0°", "0", ""},
      {"090", "20", "360", "1e400", "0°", "0", ""},
      {"090", "20", "0x10", "100", "0°", "0", ""},
      // More wind across the course than the aircraft's speed: no wind solution.
      {"090", "150", "360", "100", "---", "---",
       "No wind solution: the crosswind is stronger than the TAS."},
      // A head wind as strong as the TAS or stronger: the heading stands, no ground speed.
      {"360", "120", "360", "100", "360°", "---",
       "No ground speed: the headwind is as strong as the TAS or stronger."},
      {"360", "100", "360", "100", "360°", "---",
       "No ground speed: the headwind is as strong as the TAS or stronger."},
      // Negative speeds.
      {"090", "-20", "360", "100", "---", "---", "No result: a speed is below 0."},
      {"090", "20", "360", "-90", "---", "---", "No result: a speed is below 0."},
      // Numbers too large to show.
      {"090", "20", "360", "1e300", "---", "---", "No result: the numbers are too large."},
      {"360", "1e300", "360", "100", "---", "---", "No result: the numbers are too large."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.wd) + "/" + c.ws + " " + c.crs + " " + c.tas);
    const GroundSpeedResult r = Calc(c.wd, c.ws, c.crs, c.tas);
    EXPECT_EQ(r.message, "");
    EXPECT_EQ(r.heading_text, c.heading);
    EXPECT_EQ(r.ground_speed_text, c.gs);
    EXPECT_EQ(r.note, c.note);
  }
}

TEST(CalcGroundSpeed, ExampleValuesAndDiagramState) {
  const GroundSpeedResult r = Calc("090", "20", "360", "100");
  EXPECT_NEAR(r.heading, 11.537, 0.001);
  EXPECT_NEAR(r.ground_speed, 97.98, 0.01);
  EXPECT_TRUE(r.state.has_result);
  EXPECT_NEAR(r.state.heading, 11.537, 0.001);
  EXPECT_EQ(r.state.wind_direction, 90);
  EXPECT_EQ(r.state.course, 360);
  // No solution: nothing for the diagram but the aircraft.
  EXPECT_FALSE(Calc("090", "150", "360", "100").state.has_result);
  EXPECT_FALSE(Calc("090", "20", "360", "").state.has_result);
  // No ground speed: the heading is drawn.
  EXPECT_TRUE(Calc("360", "120", "360", "100").state.has_result);
}

TEST(CalcGroundSpeed, MessagesShowZeros) {
  struct Bad {
    const char *wd, *crs, *message;
  } cases[] = {{"361", "360", "Invalid wind direction."},
               {"1e300", "360", "Invalid wind direction."},
               {"090", "400", "Invalid course value."},
               {"0", "9e9", "Invalid course value."}};
  for (const Bad& c : cases) {
    const GroundSpeedResult r = Calc(c.wd, "20", c.crs, "100");
    EXPECT_EQ(r.message, c.message) << c.wd << " " << c.crs;
    EXPECT_EQ(r.heading_text, "0°");
    EXPECT_EQ(r.ground_speed_text, "0");
    EXPECT_FALSE(r.state.has_result);
  }
  // "0" turns into "360" in both direction fields, also when the course is then refused.
  const GroundSpeedResult r = Calc("0", "20", "0", "100");
  EXPECT_EQ(r.inputs.wind_direction, "360");
  EXPECT_EQ(r.inputs.course, "360");
  EXPECT_EQ(Calc("0", "20", "400", "100").inputs.wind_direction, "360");
  EXPECT_EQ(Calc("00", "20", "000", "100").inputs.wind_direction, "00");
}

TEST(CalcGroundSpeed, HostileTextsInEveryField) {
  const char* hostile[] = {"abc", "nan", "inf",  "-inf", "1e400", "1e300", "-1e300",
                           "-5",  "",    "0x10", "-0",   "9e9",   "--",    "."};
  const std::regex number("^([0-9]+|---)$");
  const std::regex direction("^([0-9]+°|---)$");
  for (const char* text : hostile) {
    for (int field = 0; field < 4; ++field) {
      GroundSpeedInputs in{"045", "30", "090", "120"};
      std::string* fields[] = {&in.wind_direction, &in.wind_speed, &in.course, &in.tas};
      *fields[field] = text;
      const GroundSpeedResult r = CalculateGroundSpeed(in);
      SCOPED_TRACE(std::string(text) + " in field " + std::to_string(field));
      EXPECT_TRUE(std::regex_match(r.heading_text, direction)) << r.heading_text;
      EXPECT_TRUE(std::regex_match(r.ground_speed_text, number)) << r.ground_speed_text;
      EXPECT_TRUE(std::isfinite(r.state.heading));
    }
  }
}

// Over random winds, courses and airspeeds with a solution: flying the heading at the TAS while
// the wind blows gives a track along the course at the ground speed.
TEST(CalcGroundSpeed, TheWindTriangleClosesOverRandomInputs) {
  std::mt19937 rng(52);
  std::uniform_real_distribution<double> direction(0.5, 360);
  std::uniform_real_distribution<double> tas_of(60, 250);
  std::uniform_real_distribution<double> share(0, 0.9);
  for (int i = 0; i < 5000; ++i) {
    const double wd = direction(rng), crs = direction(rng), tas = tas_of(rng);
    const double ws = share(rng) * tas;
    const GroundSpeedResult r = CalculateGroundSpeed(
        {Format("%.9f", wd), Format("%.9f", ws), Format("%.9f", crs), Format("%.9f", tas)});
    ASSERT_EQ(r.note, "");
    ASSERT_GT(r.ground_speed, 0);
    // Air vector plus the wind's vector (it blows toward wd + 180), east and north.
    const double east = tas * std::sin(r.heading * kRad) - ws * std::sin(wd * kRad);
    const double north = tas * std::cos(r.heading * kRad) - ws * std::cos(wd * kRad);
    ASSERT_NEAR(std::hypot(east, north), r.ground_speed, 1e-6);
    // Along the course: nothing across it.
    ASSERT_NEAR(east * std::cos(crs * kRad) - north * std::sin(crs * kRad), 0, 1e-6);
    ASSERT_GE(r.heading, 0);
    ASSERT_LE(r.heading, 360);
  }
}
