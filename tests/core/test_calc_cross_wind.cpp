#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <regex>

#include "core/base/format.h"
#include "core/calculators/cross_wind.h"

namespace {

struct Case {
  const char* heading;
  const char* direction;
  const char* speed;
  bool from_right_before;
  const char* cross;
  const char* label;
  const char* head;
  const char* angle;
};

CrossWindResult Calc(const char* heading, const char* direction, const char* speed,
                     bool from_right = false) {
  return CalculateCrossWind({heading, direction, speed, from_right});
}

}  // namespace

TEST(CalcCrossWind, WorkedCases) {
  // By hand: cross = sin(a) x speed, head = cos(a) x speed, a the wind's angle off the nose.
  const Case cases[] = {
      // a = 30 from the right: 10 and 17.3.
      {"360", "030", "20", false, "10", "Head wind", "17", "30° right"},
      {"0", "030", "20", false, "10", "Head wind", "17", "30° right"},
      // Straight from behind: tail 15, 180° off the nose (no side).
      {"360", "180", "15", false, "0", "Tail wind", "15", "180°"},
      {"340", "160", "20", false, "0", "Tail wind", "20", "180°"},
      // Heading 340, wind 200: 140° off the nose from the left; tail 20 cos 40° = 15.3, cross
      // 20 sin 40° = 12.9.
      {"340", "200", "20", false, "13", "Tail wind", "15", "140° left"},
      // a = -160: from the right, 160° off the nose; tail 18.8, cross 6.8.
      {"090", "250", "20", false, "7", "Tail wind", "19", "160° right"},
      // Straight ahead.
      {"090", "090", "25", false, "0", "Head wind", "25", "0°"},
      // Square across: north wind on a westbound heading is from the right.
      {"270", "360", "20", false, "20", "Head wind", "0", "90° right"},
      {"090", "360", "20", false, "20", "Head wind", "0", "90° left"},
      // Just behind the beam: 91° off the nose is a tail wind, however small (1 kt x cos 91° =
      // -0.02 rounds to 0).
      {"360", "091", "1", false, "1", "Tail wind", "0", "91° right"},
      {"360", "269", "1", false, "1", "Tail wind", "0", "91° left"},
      // Across north: 350 on heading 010 is 20 from the left; 3.4 and 9.4.
      {"010", "350", "10", false, "3", "Head wind", "9", "20° left"},
      {"350", "010", "10", false, "3", "Head wind", "9", "20° right"},
      // A negative heading is the same heading a turn on: -99 is 261, and wind 100 is 161 off
      // the nose from the left: cross 9.8, tail 28.4.
      {"-99", "100", "30", false, "10", "Tail wind", "28", "161° left"},
      {"261", "100", "30", false, "10", "Tail wind", "28", "161° left"},
      // An input of 0 gives zeros (the side of the last calculation is kept for the diagram).
      {"00", "030", "20", false, "0", "Head wind", "0", "0°"},
      {"00", "030", "20", true, "0", "Head wind", "0", "0°"},
      {"360", "030", "", true, "0", "Head wind", "0", "0°"},
      {"360", "00", "20", false, "0", "Head wind", "0", "0°"},
      // The speed is a whole number: "12.9" reads 12, "1e300" reads 1, beyond 32 bits 0.
      {"360", "030", "12.9", false, "6", "Head wind", "10", "30° right"},
      {"360", "360", "1e300", false, "0", "Head wind", "1", "0°"},
      {"360", "360", "99999999999", false, "0", "Head wind", "0", "0°"},
      // Letters and numbers that are not read are 0.
      {"abc", "030", "20", false, "0", "Head wind", "0", "0°"},
      {"nan", "030", "20", false, "0", "Head wind", "0", "0°"},
      {"inf", "030", "20", false, "0", "Head wind", "0", "0°"},
      {"1e400", "030", "20", false, "0", "Head wind", "0", "0°"},
      {"0x10", "030", "20", false, "0", "Head wind", "0", "0°"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.heading) + "/" + c.direction + "/" + c.speed);
    const CrossWindResult r = Calc(c.heading, c.direction, c.speed, c.from_right_before);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.message, "");
    EXPECT_EQ(r.note, "");
    EXPECT_EQ(r.cross_text, c.cross);
    EXPECT_EQ(r.head_label, c.label);
    EXPECT_EQ(r.head_text, c.head);
    EXPECT_EQ(r.angle_text, c.angle);
  }
}

TEST(CalcCrossWind, ComponentsAndStateOfTheWorkedExamples) {
  CrossWindResult r = Calc("360", "030", "20");
  EXPECT_NEAR(r.state.cross, 10.0, 1e-9);
  EXPECT_NEAR(r.state.head, 17.3, 1e-9);
  EXPECT_EQ(r.state.angle, 30);
  EXPECT_TRUE(r.state.from_right);
  EXPECT_TRUE(r.state.has_result);
  r = Calc("090", "250", "20");
  EXPECT_NEAR(r.state.cross, 6.8, 1e-9);
  EXPECT_NEAR(r.state.head, -18.8, 1e-9);
  EXPECT_EQ(r.state.angle, 160);
  EXPECT_TRUE(r.state.from_right);
  r = Calc("360", "180", "15");
  EXPECT_EQ(r.state.head, -15);
  EXPECT_EQ(r.state.cross, 0);
  EXPECT_FALSE(r.state.from_right);
  EXPECT_TRUE(r.inputs.from_right == r.state.from_right);
}

TEST(CalcCrossWind, ZeroInEitherDirectionBecomes360) {
  CrossWindResult r = Calc("0", "0", "10");
  EXPECT_EQ(r.inputs.heading, "360");
  EXPECT_EQ(r.inputs.wind_direction, "360");
  EXPECT_EQ(r.head_text, "10");
  r = Calc("00", "000", "10");
  EXPECT_EQ(r.inputs.heading, "00");
  EXPECT_EQ(r.inputs.wind_direction, "000");
  EXPECT_EQ(r.head_text, "0");
}

TEST(CalcCrossWind, MessagesLeaveTheResults) {
  struct Bad {
    const char* heading;
    const char* direction;
    const char* message;
    const char* heading_after;
  } cases[] = {
      {"361", "030", "Invalid heading value.", "361"},
      {"1e300", "030", "Invalid heading value.", "1e300"},
      {"999", "0", "Invalid heading value.", "999"},  // stops before the direction is read
      {"0", "370", "Invalid wind direction.", "360"},
      {"360", "1e9", "Invalid wind direction.", "360"},
  };
  for (const Bad& c : cases) {
    const CrossWindResult r = Calc(c.heading, c.direction, "20", true);
    EXPECT_FALSE(r.ok) << c.heading << "/" << c.direction;
    EXPECT_EQ(r.message, c.message);
    EXPECT_EQ(r.inputs.heading, c.heading_after);
    EXPECT_EQ(r.cross_text, "");
    EXPECT_FALSE(r.state.has_result);
  }
  EXPECT_EQ(Calc("999", "0", "20").inputs.wind_direction, "0");
}

TEST(CalcCrossWind, NegativeWindSpeedHasNoResult) {
  const CrossWindResult r = Calc("360", "030", "-20");
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.note, "No result: a speed is below 0.");
  EXPECT_EQ(r.cross_text, "---");
  EXPECT_EQ(r.head_text, "---");
  EXPECT_EQ(r.angle_text, "---");
  EXPECT_FALSE(r.state.has_result);
}

TEST(CalcCrossWind, HostileTextsInEveryField) {
  const char* hostile[] = {"abc", "nan", "inf",  "-inf", "1e400", "1e300", "-1e300",
                           "-5",  "",    "0x10", "-0",   "9e9",   "--",    "."};
  const std::regex number("^(-?[0-9]+|---)$");
  const std::regex angle("^((180|0)°|[0-9]+° (left|right)|---)$");
  for (const char* text : hostile) {
    for (int field = 0; field < 3; ++field) {
      CrossWindInputs in{"090", "250", "20", false};
      (field == 0 ? in.heading : field == 1 ? in.wind_direction : in.wind_speed) = text;
      const CrossWindResult r = CalculateCrossWind(in);
      SCOPED_TRACE(std::string(text) + " in field " + std::to_string(field));
      if (!r.ok) {
        EXPECT_FALSE(r.message.empty());
        continue;
      }
      EXPECT_TRUE(std::regex_match(r.cross_text, number)) << r.cross_text;
      EXPECT_TRUE(std::regex_match(r.head_text, number)) << r.head_text;
      EXPECT_TRUE(std::regex_match(r.angle_text, angle)) << r.angle_text;
      EXPECT_NE(r.cross_text, "-0");
      EXPECT_NE(r.head_text, "-0");
    }
  }
}

// Over random whole-degree headings and winds: the components match the wind's angle off the
// nose taken the short way round, and head² + cross² = speed² within the rounding to tenths.
TEST(CalcCrossWind, ComponentsCloseOverRandomWinds) {
  std::mt19937 rng(10);
  std::uniform_int_distribution<int> direction(1, 360);
  std::uniform_int_distribution<int> speed_of(1, 99);
  const double rad = 3.14159265358979 / 180;
  for (int i = 0; i < 5000; ++i) {
    const int h = direction(rng);
    const int d = direction(rng);
    const int speed = speed_of(rng);
    const CrossWindResult r =
        Calc(Format("%d", h).c_str(), Format("%d", d).c_str(), Format("%d", speed).c_str());
    ASSERT_TRUE(r.ok);
    const double head = r.state.head;
    const double cross = r.state.cross;
    ASSERT_NEAR(std::hypot(head, cross), speed, 0.08) << h << " " << d << " " << speed;
    // The wind's bearing relative to the nose, -180..180, clockwise positive (from the right).
    int rel = ((d - h) % 360 + 360) % 360;
    if (rel > 180) rel -= 360;
    ASSERT_NEAR(head, std::round(std::cos(rel * rad) * speed * 10) / 10, 1e-9);
    ASSERT_NEAR(cross, std::round(std::fabs(std::sin(rel * rad)) * speed * 10) / 10, 1e-9);
    if (rel != 0 && rel != 180) {
      ASSERT_EQ(r.state.from_right, rel > 0) << h << " " << d;
    }
    // The angle off the nose 0..180; beyond 90 the along component is named a tail wind.
    ASSERT_EQ(r.state.angle, std::abs(rel)) << h << " " << d;
    ASSERT_EQ(r.head_label, std::abs(rel) > 90 ? "Tail wind" : "Head wind");
    const std::string side = rel == 0 || rel == 180 ? "" : rel > 0 ? " right" : " left";
    ASSERT_EQ(r.angle_text, Format("%d", std::abs(rel)) + "°" + side);
    // The shown along component is the head or tail wind's size.
    ASSERT_EQ(r.head_text, Format("%.0f", std::fabs(head) + 0.0));
  }
}
