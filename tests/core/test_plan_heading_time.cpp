/*
 * Checks the heading and time calculation from its input texts to the texts it shows, together
 * with its settings and choice lists. Two kinds of trouble are kept apart: a missing or invalid
 * input makes the result not ok with a message, while inputs that are readable but have no answer
 * stay ok, show "---" and carry a note. Fixed cases worked by hand are backed by hostile texts and
 * by a sweep over tracks, winds and speeds. The last track and distance live outside the tests, so
 * the fixture clears them before and after each of its tests.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/base/settings_keys.h"
#include "core/calculators/heading_time.h"
#include "core/planning/distance_track.h"

namespace {

// The degree sign as its two UTF-8 bytes, so a shown "360" with the sign is five bytes long.
const std::string kDeg = "\xC2\xB0";

class HeadingTime : public ::testing::Test {
 protected:
  // LastTrackDistance gives access to state that outlives a test. Clearing it on both sides means
  // a test neither sees an earlier value nor leaves one behind.
  void SetUp() override { LastTrackDistance() = {}; }
  void TearDown() override { LastTrackDistance() = {}; }
};

// Takes the distance before the TAS, while the struct holds the TAS first. All are texts, so a
// mix-up would still compile: In("360", "100", "50", ...) is 100 nm at a TAS of 50.
HeadingTimeInputs In(const char* track, const char* distance, const char* tas, const char* wind_dir,
                     const char* wind_speed, const char* var = "", bool east = false, int hours = 0,
                     int minutes = 0) {
  // Filled by position, so this line must follow any change in the order of the members of
  // HeadingTimeInputs.
  return {track, tas, distance, var, east, wind_dir, wind_speed, hours, minutes};
}

}  // namespace

// TAS 0 gives no ground speed: no time and no arrival, and the note says the TAS is missing.
TEST_F(HeadingTime, FirstOpeningWithoutSettingsHasNoGroundSpeed) {
  MemorySettingsStore store;
  HeadingTimeInputs in = LoadHeadingTimeInputs(store);
  // An empty store must give the same inputs as a default-constructed struct.
  EXPECT_EQ(in, HeadingTimeInputs());
  // A departure time alone is not enough for an arrival: without a time en route it stays "---"
  // instead of repeating 07:45.
  in.departure_hours = 7;
  in.departure_minutes = 45;
  const HeadingTimeResult r = CalculateHeadingTime(in);
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.texts, (HeadingTimeTexts{"---", "360" + kDeg, "360" + kDeg, "---", "---"}));
  EXPECT_EQ(r.note, "No ground speed: the TAS is missing.");
}

// Results that cannot be given: each reads "---" with the note that says why; what can be
// given still shows. Worked by hand: track 090 with no wind flies heading 090 at the TAS.
TEST_F(HeadingTime, NotesForResultsThatCannotBeGiven) {
  struct Case {
    HeadingTimeInputs in;
    HeadingTimeTexts texts;
    const char* note;
  };
  const std::string d90 = "90" + kDeg, d360 = "360" + kDeg;
  // The five texts are ground speed, true heading, magnetic heading, time en route and arrival. In
  // the row with distance -0.5, a wind from 090 at 20 on track 090 leaves 100 - 20 = 80 kt; that
  // speed and the headings still show, and only the negative time and the arrival are dashed. A
  // TAS of 5e9 is an ordinary double but exceeds 4294967295, so nothing is shown.
  const Case cases[] = {
      // No TAS, whatever the wind: a 20 kt tail wind, a 20 kt head wind, a crosswind.
      {In("360", "100", "0", "180", "20"),
       {"---", d360, d360, "---", "---"},
       "No ground speed: the TAS is missing."},
      {In("360", "100", "0", "360", "20"),
       {"---", d360, d360, "---", "---"},
       "No ground speed: the TAS is missing."},
      {In("90", "100", "0.0", "360", "0"),
       {"---", d90, d90, "---", "---"},
       "No ground speed: the TAS is missing."},
      // A negative distance: 100 kt would take -1 hour.
      {In("90", "-100", "100", "360", "0"),
       {"100", d90, d90, "---", "---"},
       "No result: the time would be negative."},
      {In("90", "-0.5", "100", "90", "20"),
       {"80", d90, d90, "---", "---"},
       "No result: the time would be negative."},
      // Beyond any ground speed that can be shown (never the unsigned limit 4294967295).
      {In("90", "100", "1e308", "360", "0"),
       {"---", "---", "---", "---", "---"},
       "No result: the numbers are too large."},
      {In("90", "100", "100", "360", "-1e308"),
       {"---", "---", "---", "---", "---"},
       "No result: the numbers are too large."},
      {In("90", "100", "100", "90", "-1e308"),
       {"---", "---", "---", "---", "---"},
       "No result: the numbers are too large."},
      {In("90", "100", "5e9", "360", "0"),
       {"---", "---", "---", "---", "---"},
       "No result: the numbers are too large."},
      // A leg of 1e300 nm at 100 kt takes 1e298 hours: not a time to show.
      {In("90", "1e300", "100", "360", "0"),
       {"100", d90, d90, "---", "---"},
       "No result: the numbers are too large."},
      // A TAS below 0.
      {In("90", "100", "-100", "360", "0"),
       {"---", "---", "---", "---", "---"},
       "No result: a speed is below 0."},
  };
  for (const Case& c : cases) {
    const HeadingTimeResult r = CalculateHeadingTime(c.in);
    SCOPED_TRACE(c.in.distance + " " + c.in.tas + " " + c.in.wind_direction + " " +
                 c.in.wind_speed);
    // A result that cannot be given is still ok; only the note tells it from a full one.
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.texts, c.texts);
    EXPECT_EQ(r.note, c.note);
  }
}

// Hostile texts in every field: every result is "---" or a number of a sensible length, never
// "nan", "inf", "-0" or the unsigned limit.
TEST_F(HeadingTime, HostileTextsInEveryFieldShowNumbersOrDashes) {
  const char* hostile[] = {"nan",  "inf", "-inf", "1e400",  "1e308", "-1e308",
                           "0x10", "abc", "",     "-5",     "-0",    "9e9",
                           "0",    "360", "-370", "1e-300", "4e9",   "4294967296"};
  // Six fields times 18 texts. The other five fields keep ordinary values, so a failure can be
  // laid to the one field named in the trace.
  for (int field = 0; field < 6; ++field) {
    for (const char* text : hostile) {
      // Built anew for each text, so that a hostile value from the previous round does not stay in
      // its field.
      HeadingTimeInputs in = In("90", "100", "120", "200", "20", "5");
      // The order here gives the number in the trace its meaning: 0 is the track, 5 the variation.
      std::string* const fields[] = {&in.track,          &in.distance,   &in.tas,
                                     &in.wind_direction, &in.wind_speed, &in.variation};
      *fields[field] = text;
      const HeadingTimeResult r = CalculateHeadingTime(in);
      SCOPED_TRACE(std::to_string(field) + ": " + text);
      // Refusing the text is a fair outcome, provided a message says why.
      if (!r.ok) {
        EXPECT_FALSE(r.message.empty());
        continue;
      }
      for (const std::string& shown :
           {r.texts.ground_speed, r.texts.true_heading, r.texts.mag_heading, r.texts.estimated_time,
            r.texts.arrival}) {
        EXPECT_EQ(shown.find("nan"), std::string::npos) << shown;
        EXPECT_EQ(shown.find("inf"), std::string::npos) << shown;
        EXPECT_EQ(shown.find("4294967295"), std::string::npos) << shown;
        // The dashes themselves begin with '-', so they are set aside before looking for a minus
        // sign. The search from position 0 gives 0 only when the text starts with one.
        if (shown != "---") {
          EXPECT_NE(shown.rfind("-", 0), 0u) << shown;
        }
        EXPECT_LE(shown.size(), 13u) << shown;
      }
    }
  }
}

// 100 - 20 = 80 kt, and 100 nm at 80 kt is 1.25 hours, shown as 01:15:00. North is shown as 360,
// not 0.
TEST_F(HeadingTime, WindOnTheNose) {
  const HeadingTimeResult r = CalculateHeadingTime(In("360", "100", "100", "360", "20"));
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.texts.ground_speed, "80");
  EXPECT_EQ(r.texts.true_heading, "360" + kDeg);
  EXPECT_EQ(r.texts.estimated_time, "01:15:00");
}

// East variation is subtracted and west, the default of the helper, is added: 5 - 10 = -5 becomes
// 355, and 355 + 10 = 365 becomes 5.
TEST_F(HeadingTime, VariationWrapsTheMagneticHeading) {
  // No wind: the true heading is the track.
  EXPECT_EQ(CalculateHeadingTime(In("5", "10", "100", "360", "0", "10", true)).texts.mag_heading,
            "355" + kDeg);
  EXPECT_EQ(CalculateHeadingTime(In("355", "10", "100", "360", "0", "10")).texts.mag_heading,
            "5" + kDeg);
  EXPECT_EQ(CalculateHeadingTime(In("90", "10", "100", "360", "0")).texts.mag_heading,
            "90" + kDeg);  // empty variation reads 0
}

// The hours en route may pass 24, while the arrival drops whole days. 5000 nm at 100 kt is 50
// hours; from 01:00 that makes 51 hours, less two days 03:00.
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

// The checks run in the order track, distance, TAS, wind direction, wind speed, and the first
// failure is reported. So "361" gives the invalid track even though everything after it is empty
// as well.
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
    // A refused input leaves the texts at their defaults, so no partial result appears beside the
    // message.
    EXPECT_EQ(r.texts, HeadingTimeTexts()) << c.message;
  }
  // The missing distance stops the run after the track has been rewritten but before the wind
  // direction is looked at. The returned inputs show how far it got.
  const HeadingTimeResult zeros = CalculateHeadingTime(In("0", "", "", "0", ""));
  EXPECT_EQ(zeros.inputs.track, "360");         // replaced although the calculation stops
  EXPECT_EQ(zeros.inputs.wind_direction, "0");  // not reached
  // With both directions rewritten to 360 the wind is straight ahead: 100 - 10 = 90 kt.
  const HeadingTimeResult both = CalculateHeadingTime(In("0", "10", "100", "0", "10"));
  ASSERT_TRUE(both.ok);
  EXPECT_EQ(both.inputs.track, "360");
  EXPECT_EQ(both.inputs.wind_direction, "360");
  EXPECT_EQ(both.texts.ground_speed, "90");
}

// A crosswind of 80 against a TAS of 50 needs a correction angle whose sine is 80 / 50 = 1.6.
// There is no such angle, so even the headings are dashed.
TEST_F(HeadingTime, WindTooStrongShowsDashesAndSaysWhy) {
  const HeadingTimeResult cross = CalculateHeadingTime(In("360", "100", "50", "90", "80"));
  ASSERT_TRUE(cross.ok);
  EXPECT_EQ(cross.texts, (HeadingTimeTexts{"---", "---", "---", "---", "---"}));
  EXPECT_EQ(cross.note, "No wind solution: the crosswind is stronger than the TAS.");

  // Straight ahead the angle is 0 and the headings are known, but 50 - 60 = -10 kt gives no
  // progress, so speed, time and arrival are dashed.
  const HeadingTimeResult head = CalculateHeadingTime(In("360", "100", "50", "360", "60"));
  ASSERT_TRUE(head.ok);
  EXPECT_EQ(head.texts, (HeadingTimeTexts{"---", "360" + kDeg, "360" + kDeg, "---", "---"}));
  EXPECT_EQ(head.note, "No ground speed: the headwind is as strong as the TAS or stronger.");
}

// TAS 60, wind 005 at 60, track 001: ground speed 60 cos(4°)... worked by hand:
// swc = sin(4°) = 0.069756, GS = 60 sqrt(1 - swc^2) - 60 cos(4°) = 0 up to rounding (+7e-15).
TEST_F(HeadingTime, GroundSpeedThatShowsAsZeroIsNone) {
  const HeadingTimeResult r = CalculateHeadingTime(In("1", "100", "60", "5", "60"));
  ASSERT_TRUE(r.ok);
  EXPECT_NEAR(r.ground_speed, 0.0, 1e-9);
  EXPECT_EQ(r.texts.ground_speed, "---");
  EXPECT_EQ(r.texts.estimated_time, "---");
  EXPECT_EQ(r.texts.arrival, "---");
  // The raw time stays 0. Dividing 100 nm by a rounding remainder such as 7e-15 would give a
  // finite but meaningless time.
  EXPECT_EQ(r.time, 0);
  EXPECT_EQ(r.note, "No ground speed: the headwind is as strong as the TAS or stronger.");
}

// Angles far beyond a turn are brought into range by arithmetic: the calculation ends.
TEST_F(HeadingTime, HugeTrackOrVariationEndsWithAHeadingInRange) {
  // In a double, 1e300 - 360 is still 1e300, so a loop taking off one turn at a time would never
  // end.
  struct Case {
    const char *track, *var;
  };
  for (const Case c :
       {Case{"-1e300", ""}, Case{"360", "6e20"}, Case{"-1e300", "-6e20"}, Case{"-720", "1e308"}}) {
    const HeadingTimeResult r = CalculateHeadingTime(In(c.track, "100", "100", "360", "10", c.var));
    ASSERT_TRUE(r.ok) << c.track << " " << c.var;
    EXPECT_GE(r.mag_heading, 0) << c.track << " " << c.var;
    EXPECT_LE(r.mag_heading, 360) << c.track << " " << c.var;
    EXPECT_GE(r.true_heading, 0) << c.track;
  }
  // Variation 720 W on a true heading of 10: 730 wraps to 10 (730 - 360 - 360).
  EXPECT_EQ(CalculateHeadingTime(In("10", "100", "100", "10", "0", "720")).texts.mag_heading,
            "10" + kDeg);
  // A wind far stronger than any number: no result rather than a wrong one.
  const HeadingTimeResult huge = CalculateHeadingTime(In("90", "1e308", "1e308", "270", "1e308"));
  ASSERT_TRUE(huge.ok);
  EXPECT_EQ(huge.note, "No result: the numbers are too large.");
}

// Over a grid of tracks, winds and speeds: the headings lie in 0..360, and whenever the ground
// speed shows above 0 the time is finite and equals distance / ground speed.
TEST_F(HeadingTime, SweepHeadingsInRangeAndFiniteTimeWheneverGroundSpeedShows) {
  // Counts the cases that reach the time checks; the final check on it keeps the sweep from
  // passing with nearly everything dashed.
  int shown = 0;
  for (int track = 1; track <= 360; track += 7) {
    for (int wind_dir = 1; wind_dir <= 360; wind_dir += 11) {
      for (int tas : {0, 40, 60, 150}) {
        for (int wind : {0, 20, 59, 60, 61, 200}) {
          const std::string t = std::to_string(track), wd = std::to_string(wind_dir);
          const std::string ts = std::to_string(tas), ws = std::to_string(wind);
          const HeadingTimeResult r = CalculateHeadingTime(
              In(t.c_str(), "250", ts.c_str(), wd.c_str(), ws.c_str(), "7", true));
          ASSERT_TRUE(r.ok);
          // A dashed heading means there are no numbers to check. That is expected for part of the
          // grid, for example a crosswind of 200 against a TAS of 40.
          if (r.texts.true_heading == "---") continue;
          EXPECT_GE(r.mag_heading, 0);
          EXPECT_LE(r.mag_heading, 360);
          EXPECT_GE(r.true_heading, 0);
          EXPECT_LE(r.true_heading, 360);
          if (r.texts.ground_speed != "---") {
            ++shown;
            // A speed that rounds to 0 must appear as dashes, because "0" beside a time would
            // contradict itself.
            EXPECT_NE(r.texts.ground_speed, "0");
            ASSERT_TRUE(std::isfinite(r.time));
            EXPECT_NEAR(r.time, 250 / r.ground_speed, 1e-9);
            EXPECT_NE(r.texts.estimated_time, "---");
          } else {
            // Speeds that would round to 0, and negative ones, end here; their time must be left
            // at 0.
            EXPECT_LT(r.ground_speed, 0.5);
            EXPECT_EQ(r.time, 0);
          }
        }
      }
    }
  }
  EXPECT_GT(shown, 1000);
}

// Values that differ from the defaults make a field lost on the way visible. The minutes are
// padded when stored: 22 and 5 become "22:05".
TEST_F(HeadingTime, SettingsRoundTripAndTheirReadingRules) {
  MemorySettingsStore store;
  const HeadingTimeInputs in = In("123", "45", "110", "270", "15", "12", true, 22, 5);
  SaveHeadingTimeSettings(store, in);
  EXPECT_EQ(store.GetString(keys::kTrackEast, ""), "Yes");
  EXPECT_EQ(store.GetString(keys::kTrackTime, ""), "22:05");
  EXPECT_EQ(store.GetString(keys::kTrackVar, ""), "12");
  EXPECT_EQ(LoadHeadingTimeInputs(store), in);

  // Only the exact text "Yes" sets east; "yes" does not. The time is split at the colon: "7:5" is
  // 7 and 5, "9:" is 9 and 0, "0730" has no colon and gives 0 and 0, and "25:61" is out of range
  // in both parts and also gives 0 and 0.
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

// Needs no fixture, as the lists are built without any inputs. The distances are compared in full,
// the other lists by their size or their end entries.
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
