#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "core/gps/gps_dialog_form.h"
#include "core/gps/gps_fix.h"
#include "core/gps/gps_time_of_day.h"
#include "core/gps/nmea.h"

namespace {

// 2024-02-29 00:00:00 UTC: 2000-01-01 is 946684800; 24 years with 6 leap days and 59 days of
// 2024 make 8825 days.
constexpr int64_t kLeapDay = 946684800 + 8825 * int64_t{86400};

}  // namespace

TEST(GpsTimeOfDay, ReplacesTheTimeOfDayKeepingTheDateUnlessMidnightIsNearer) {
  struct Case {
    int64_t utc;
    uint32_t hhmmss;
    int64_t expected;
  };
  const Case cases[] = {
      {kLeapDay + 45296, 93015, kLeapDay + 9 * 3600 + 30 * 60 + 15},  // 12:34:56 -> 09:30:15
      {kLeapDay + 45296, 0, kLeapDay + 86400},  // the next midnight is nearer than this one
      {kLeapDay + 45296, 235959, kLeapDay + 86399},
      {kLeapDay, 120000, kLeapDay + 43200},     // from midnight, half a day on
      {kLeapDay + 43200, 0, kLeapDay},          // from noon, half a day back
      {kLeapDay + 3600, 235959, kLeapDay - 1},  // 01:00 -> 23:59:59 of the day before
      {kLeapDay + 86398, 1, kLeapDay + 86401},  // 23:59:58 -> 00:00:01, 3 s on
      {kLeapDay + 2, 235958, kLeapDay - 2},     // 00:00:02 -> 23:59:58, 4 s back
      {946684800 + 3600, 43000, 946684800 + 4 * 3600 + 30 * 60},  // 2000-01-01
      {-1, 10, 10},                                               // 1969-12-31 23:59:59 -> 1970
      {-86400 + 3600, 10203, -86400 + 3600 + 2 * 60 + 3},         // 1969-12-31
  };
  for (const Case& c : cases) {
    const std::optional<int64_t> got = WithGpsTimeOfDay(c.utc, c.hhmmss);
    ASSERT_TRUE(got.has_value()) << c.utc << " " << c.hhmmss;
    EXPECT_EQ(*got, c.expected) << c.utc << " " << c.hhmmss;
  }
}

TEST(GpsTimeOfDay, RefusesWhatIsNoTimeOfDay) {
  for (uint32_t bad : {246000u, 240000u, 126000u, 123460u, 999999u, 1000000u, 4294967295u}) {
    EXPECT_FALSE(WithGpsTimeOfDay(kLeapDay, bad).has_value()) << bad;
  }
}

TEST(GpsTimeOfDay, RandomInstantsMoveAtMostHalfADay) {
  std::mt19937_64 random(13);
  std::uniform_int_distribution<int64_t> instants(-4000000000LL, 8000000000LL);
  std::uniform_int_distribution<uint32_t> hours(0, 23), sixty(0, 59);
  for (int i = 0; i < 20000; ++i) {
    const int64_t utc = instants(random);
    const uint32_t h = hours(random), m = sixty(random), s = sixty(random);
    const std::optional<int64_t> got = WithGpsTimeOfDay(utc, h * 10000 + m * 100 + s);
    ASSERT_TRUE(got.has_value());
    // The time of day asked for (days counted downwards from any instant) ...
    EXPECT_EQ(((*got % 86400) + 86400) % 86400, int64_t{h} * 3600 + m * 60 + s) << utc;
    // ... at the nearest such instant: the clock moves by at most half a day.
    EXPECT_LE(std::abs(*got - utc), 43200) << utc;
  }
}

TEST(GpsDialogForm, InformationLinesFromAFreshFixOnly) {
  GpsFix fix;
  const GpsInfoTexts unknown{"Time: \u2014",
                             "Altitude: \u2014",
                             "Heading: \u2014",
                             "Speed: \u2014",
                             "Latitude: \u2014",
                             "Longitude: \u2014",
                             false};
  EXPECT_EQ(GpsInfoTextsOf(fix, 5000, false), unknown);
  // 48 deg 07.038 min N, 11 deg 31.000 min E; 545.4 m x 3.3 = 1799.82 ft. Positions go through
  // whole arc-seconds as everywhere in the program: 07.038 min = 7 min 2.28 s, so 7 min 2 s, which
  // is 07.03 min.
  fix.Apply(ParseNmeaLine("$GPRMC,093015,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*69"),
            5000);
  fix.Apply(ParseNmeaLine("$GPGGA,093015,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*44"),
            5000);
  EXPECT_EQ(GpsInfoTextsOf(fix, 7999, false),
            (GpsInfoTexts{"Time: 09:30:15Z", "Altitude: 1799 ft", "Heading: 87\u00b0M",
                          "Speed: 22 kt", "Latitude: 48:07.03 N", "Longitude: 11:31.00 E", true}));
  EXPECT_EQ(GpsInfoTextsOf(fix, 7999, true).latitude, "Latitude: 48:07:02 N");
  EXPECT_EQ(GpsInfoTextsOf(fix, 7999, true).longitude, "Longitude: 11:31:00 E");
  // Three seconds later the fix is stale: nothing is shown and the time cannot be set.
  EXPECT_EQ(GpsInfoTextsOf(fix, 8000, false), unknown);
}

TEST(GpsDialogForm, GpsdEntryNamesTheAddress) {
  EXPECT_EQ(GpsdEntryName("localhost", 2947), "gpsd (localhost:2947)");
  EXPECT_EQ(GpsdEntryName("gps.example.org", 10000), "gpsd (gps.example.org:10000)");
  EXPECT_EQ(GpsdEntryName("::1", 2947), "gpsd ([::1]:2947)");
}

TEST(GpsDialogForm, InitialEntryByPortNumberOrSource) {
  struct Case {
    std::vector<int> numbers;
    int32_t port;
    int32_t source;
    int expected;
  };
  const Case cases[] = {
      {{1, 3, 5}, 3, 0, 1},  // the second entry, not the third
      {{1, 3, 5}, 5, 0, 2}, {{1, 3, 5}, 7, 0, 0}, {{1, 3, 5}, 0, 0, 0},
      {{1, 3, 5}, 3, 1, 3},  // gpsd follows the three ports
      {{}, 1, 0, 0},        {{}, 0, 1, 0},        {{2}, -2, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InitialGpsEntry(c.numbers, c.port, c.source), c.expected)
        << c.port << " " << c.source << " of " << c.numbers.size();
  }
}

TEST(GpsDialogForm, TakeoffSpeedReadWhole) {
  struct Case {
    const char* text;
    TakeoffSpeedRead expected;
  };
  const Case cases[] = {
      {"", {0, true}},
      {"   ", {0, true}},
      {"40", {40, true}},
      {"0", {0, true}},
      {"99", {99, true}},
      {"05", {5, true}},
      {" 41 ", {41, true}},
      {"100", {0, false}},
      {"150", {0, false}},
      {"-5", {0, false}},
      {"nan", {0, false}},
      {"inf", {0, false}},
      {"1e400", {0, false}},
      {"1e1", {0, false}},
      {"4.5", {0, false}},
      {"40kt", {0, false}},
      {"0x10", {0, false}},
      {"abc", {0, false}},
      {"99999999999999999999", {0, false}},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadTakeoffSpeed(c.text), c.expected) << c.text;
}

TEST(GpsDialogForm, TakeoffSpeedStepsWithinZeroTo99) {
  struct Case {
    const char* text;
    int step;
    int32_t expected;
  };
  const Case cases[] = {{"", 1, 1},    {"", -1, 0},  {"40", 1, 41}, {"40", -1, 39}, {"98", 1, 99},
                        {"99", 1, 99}, {"0", -1, 0}, {"150", 1, 1}, {"nan", 1, 1},  {"-5", -1, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(StepTakeoffSpeed(c.text, c.step), c.expected) << c.text << " " << c.step;
  }
}
