#include <gtest/gtest.h>

#include "core/base/settings_keys.h"
#include "core/calculators/heading_time.h"
#include "core/planning/distance_track.h"

namespace {

const std::string kDeg = "\xC2\xB0";

class HeadingTime : public ::testing::Test {
 protected:
  void SetUp() override { LastTrackDistance() = {}; }
  void TearDown() override { LastTrackDistance() = {}; }
};

HeadingTimeInputs In(const char* track, const char* distance, const char* tas, const char* wind_dir,
                     const char* wind_speed, const char* var = "", bool east = false, int hours = 0,
                     int minutes = 0) {
  return {track, tas, distance, var, east, wind_dir, wind_speed, hours, minutes};
}

}  // namespace

TEST_F(HeadingTime, FirstOpeningWithoutSettingsShowsTheDepartureAsArrival) {
  MemorySettingsStore store;
  HeadingTimeInputs in = LoadHeadingTimeInputs(store);
  EXPECT_EQ(in, HeadingTimeInputs());
  in.departure_hours = 7;
  in.departure_minutes = 45;
  const HeadingTimeResult r = CalculateHeadingTime(in);
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.texts, (HeadingTimeTexts{"0", "360" + kDeg, "360" + kDeg, "00:00:00", "07:45:00"}));
  EXPECT_EQ(r.note, "");
}

TEST_F(HeadingTime, WindOnTheNose) {
  const HeadingTimeResult r = CalculateHeadingTime(In("360", "100", "100", "360", "20"));
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.texts.ground_speed, "80");
  EXPECT_EQ(r.texts.true_heading, "360" + kDeg);
  EXPECT_EQ(r.texts.estimated_time, "01:15:00");
}

TEST_F(HeadingTime, VariationWrapsTheMagneticHeading) {
  // No wind: the true heading is the track.
  EXPECT_EQ(CalculateHeadingTime(In("5", "10", "100", "360", "0", "10", true)).texts.mag_heading,
            "355" + kDeg);
  EXPECT_EQ(CalculateHeadingTime(In("355", "10", "100", "360", "0", "10")).texts.mag_heading,
            "5" + kDeg);
  EXPECT_EQ(CalculateHeadingTime(In("90", "10", "100", "360", "0")).texts.mag_heading,
            "90" + kDeg);  // empty variation reads 0
}

TEST_F(HeadingTime, ArrivalIsAClockTimeAndTheTimeEnRouteIsNotWrapped) {
  struct Case {
    const char* distance;
    int hours, minutes;
    const char* estimated;
    const char* arrival;
  };
  const Case cases[] = {{"250", 22, 30, "02:30:00", "01:00:00"},
                        {"2750", 0, 0, "27:30:00", "03:30:00"},
                        {"5000", 1, 0, "50:00:00", "03:00:00"}};
  for (const Case& c : cases) {
    const HeadingTimeResult r = CalculateHeadingTime(
        In("90", c.distance, "100", "360", "0", "", false, c.hours, c.minutes));
    EXPECT_EQ(r.texts.estimated_time, c.estimated) << c.distance;
    EXPECT_EQ(r.texts.arrival, c.arrival) << c.distance;
  }
}

TEST_F(HeadingTime, MessagesInOrderAndZeroDirectionsBecome360) {
  struct Case {
    HeadingTimeInputs in;
    const char* message;
  };
  const Case cases[] = {
      {In("", "", "", "", ""), "Please enter a track."},
      {In("361", "", "", "", ""), "Invalid track."},
      {In("0", "", "", "0", ""), "Please enter a distance."},
      {In("90", "10", "", "", ""), "Please enter a true air speed."},
      {In("90", "10", "100", "", ""), "Please enter a wind direction."},
      {In("90", "10", "100", "400", ""), "Invalid wind direction."},
      {In("90", "10", "100", "0", ""), "Please enter a wind speed."},
  };
  for (const Case& c : cases) {
    const HeadingTimeResult r = CalculateHeadingTime(c.in);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, c.message);
    EXPECT_EQ(r.texts, HeadingTimeTexts()) << c.message;
  }
  const HeadingTimeResult zeros = CalculateHeadingTime(In("0", "", "", "0", ""));
  EXPECT_EQ(zeros.inputs.track, "360");         // replaced although the calculation stops
  EXPECT_EQ(zeros.inputs.wind_direction, "0");  // not reached
  const HeadingTimeResult both = CalculateHeadingTime(In("0", "10", "100", "0", "10"));
  ASSERT_TRUE(both.ok);
  EXPECT_EQ(both.inputs.track, "360");
  EXPECT_EQ(both.inputs.wind_direction, "360");
  EXPECT_EQ(both.texts.ground_speed, "90");
}

TEST_F(HeadingTime, WindTooStrongShowsDashesAndSaysWhy) {
  const HeadingTimeResult cross = CalculateHeadingTime(In("360", "100", "50", "90", "80"));
  ASSERT_TRUE(cross.ok);
  EXPECT_EQ(cross.texts, (HeadingTimeTexts{"---", "---", "---", "---", "---"}));
  EXPECT_EQ(cross.note, "No wind solution: the crosswind is stronger than the TAS.");

  const HeadingTimeResult head = CalculateHeadingTime(In("360", "100", "50", "360", "60"));
  ASSERT_TRUE(head.ok);
  EXPECT_EQ(head.texts, (HeadingTimeTexts{"---", "360" + kDeg, "360" + kDeg, "---", "---"}));
  EXPECT_EQ(head.note, "No ground speed: the headwind is stronger than the TAS.");
}

TEST_F(HeadingTime, SettingsRoundTripAndTheirReadingRules) {
  MemorySettingsStore store;
  const HeadingTimeInputs in = In("123", "45", "110", "270", "15", "12", true, 22, 5);
  SaveHeadingTimeSettings(store, in);
  EXPECT_EQ(store.GetString(keys::kTrackEast, ""), "Yes");
  EXPECT_EQ(store.GetString(keys::kTrackTime, ""), "22:05");
  EXPECT_EQ(store.GetString(keys::kTrackVar, ""), "12");
  EXPECT_EQ(LoadHeadingTimeInputs(store), in);

  struct Case {
    const char* east;
    const char* time;
    bool checked;
    int hours, minutes;
  };
  for (const Case& c : {Case{"yes", "7:5", false, 7, 5}, Case{"No", "0730", false, 0, 0},
                        Case{"Yes", "25:61", true, 0, 0}, Case{"", "9:", false, 9, 0}}) {
    MemorySettingsStore s;
    s.SetString(keys::kTrackEast, c.east);
    s.SetString(keys::kTrackTime, c.time);
    s.SetString(keys::kTrackTAS, "");  // empty keeps the initial text
    const HeadingTimeInputs loaded = LoadHeadingTimeInputs(s);
    EXPECT_EQ(loaded.east, c.checked) << c.east;
    EXPECT_EQ(loaded.departure_hours, c.hours) << c.time;
    EXPECT_EQ(loaded.departure_minutes, c.minutes) << c.time;
    EXPECT_EQ(loaded.tas, "0");
  }
}

TEST(HeadingTimeChoices, ListsOfTheFields) {
  const HeadingTimeChoices c = MakeHeadingTimeChoices();
  EXPECT_EQ(c.track.size(), 36u);
  EXPECT_EQ(c.track.back(), "360");
  EXPECT_EQ(c.tas.front(), "90");
  EXPECT_EQ(c.tas.back(), "195");
  EXPECT_EQ(c.distance, (std::vector<std::string>{"25", "50", "75", "100", "125", "150", "175",
                                                  "200", "225", "250", "275"}));
  EXPECT_EQ(c.variation.size(), 24u);
  EXPECT_EQ(c.wind_direction.front(), "10");
  EXPECT_EQ(c.wind_speed.front(), "0");
  EXPECT_EQ(c.wind_speed.back(), "45");
}
