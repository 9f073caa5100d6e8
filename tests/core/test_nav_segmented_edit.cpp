#include <gtest/gtest.h>

#include <cstdio>

#include "core/navdata/segmented_edit_model.h"

namespace {

void Type(SegmentedEditModel& f, std::string_view chars) {
  for (char c : chars) f.TypeChar(c);
}

constexpr int32_t Dms(int d, int m, int s) { return d * 3600 + m * 60 + s; }

}  // namespace

TEST(CoordinateEdit, InitialTexts) {
  CoordinateEditModel lat;
  EXPECT_EQ(lat.text(), "00:00.00");
  EXPECT_EQ(lat.current(), 0);
  EXPECT_EQ(lat.selection_start(), 0);
  EXPECT_EQ(lat.selection_end(), 2);

  CoordinateEditModel lon;
  lon.SetLongitude();
  EXPECT_EQ(lon.text(), "000:00.00");
  lon.SetSecondsMode(true);
  EXPECT_EQ(lon.text(), "000:00:00");

  lat.SetSecondsMode(true);
  EXPECT_EQ(lat.text(), "00:00:00");
}

TEST(CoordinateEdit, SetSecondsInBothModes) {
  CoordinateEditModel f;
  f.SetSeconds(-Dms(43, 40, 37));  // only the magnitude is used
  EXPECT_EQ(f.text(), "43:40.62");
  EXPECT_EQ(f.GetSeconds(), Dms(43, 40, 37));  // 62 x 0.6 + 0.5 = 37.7 -> 37
  EXPECT_NEAR(f.GetDegrees(), 43 + (40 + 0.62) / 60, 1e-12);

  f.SetSecondsMode(true);
  EXPECT_EQ(f.text(), "43:40:37");
  EXPECT_EQ(f.GetSeconds(), Dms(43, 40, 37));
  EXPECT_NEAR(f.GetDegrees(), 43 + 40 / 60.0 + 37 / 3600.0, 1e-12);

  f.SetSeconds(Dms(1, 2, 3));
  EXPECT_EQ(f.text(), "01:02:03");
  f.SetSecondsMode(false);
  EXPECT_EQ(f.text(), "01:02.05");  // 3 s = 5 hundredths
  f.SetSecondsMode(false);          // no change of mode: nothing converts
  EXPECT_EQ(f.text(), "01:02.05");
}

TEST(CoordinateEdit, SetSecondsOutOfRangeDegreesKeepsTheSegment) {
  CoordinateEditModel lat;
  lat.SetSeconds(Dms(10, 0, 0));
  lat.SetSeconds(Dms(90, 30, 0));
  EXPECT_EQ(lat.text(), "10:30.00");
  CoordinateEditModel lon;
  lon.SetLongitude();
  lon.SetSeconds(Dms(179, 59, 59));
  EXPECT_EQ(lon.text(), "179:59.98");
}

TEST(CoordinateEdit, SetTextNeedsTwoColons) {
  struct Case {
    const char* text;
    const char* shown;
  };
  const Case cases[] = {
      {"43:40:37N", "43:40:37"},         {"43:40.62N", "01:02:03"}, {"43", "01:02:03"},
      {"95:40:37", "01:40:37"},          {"43:61:37", "43:02:37"},  {"x:y:z", "00:00:00"},
      {"12:34:99999999999", "12:34:03"},
  };
  for (const Case& c : cases) {
    CoordinateEditModel f;
    f.SetSecondsMode(true);
    f.SetSeconds(Dms(1, 2, 3));
    f.SetText(c.text);
    EXPECT_EQ(f.text(), c.shown) << c.text;
  }
}

TEST(CoordinateEdit, TypingMovesOnAfterTheSegmentsDigits) {
  CoordinateEditModel lat;
  Type(lat, "95");  // 95 exceeds 89: restarts with 5, and moves on
  EXPECT_EQ(lat.value(0), 5);
  EXPECT_EQ(lat.current(), 1);
  Type(lat, "4712");
  EXPECT_EQ(lat.text(), "05:47.12");
  EXPECT_EQ(lat.current(), 2);  // the third segment stays current
  Type(lat, "3");               // 123 exceeds 99: restarts with 3
  EXPECT_EQ(lat.text(), "05:47.03");

  CoordinateEditModel lon;
  lon.SetLongitude();
  Type(lon, "12");
  EXPECT_EQ(lon.current(), 0);  // three digits before moving on
  Type(lon, "2");
  EXPECT_EQ(lon.current(), 1);
  Type(lon, "1837");
  EXPECT_EQ(lon.text(), "122:18.37");
  EXPECT_EQ(lon.selection_start(), 7);
  EXPECT_EQ(lon.selection_end(), 9);
}

TEST(CoordinateEdit, OtherCharactersAreRefused) {
  CoordinateEditModel f;
  Type(f, "-a: .");
  EXPECT_EQ(f.text(), "00:00.00");
  EXPECT_EQ(f.current(), 0);
}

TEST(CoordinateEdit, ReenteringASegmentStartsANewNumber) {
  CoordinateEditModel f;
  Type(f, "4705");  // minutes 05, third segment current
  f.Tap(3);         // back to the minutes
  Type(f, "30");
  EXPECT_EQ(f.text(), "47:30.00");
  EXPECT_EQ(f.current(), 2);
  f.PressKey(EditKey::kLeft);
  Type(f, "1");
  f.PressKey(EditKey::kRight);
  f.PressKey(EditKey::kLeft);
  Type(f, "2");  // a fresh start: one digit, stays in the minutes
  EXPECT_EQ(f.value(1), 2);
  EXPECT_EQ(f.current(), 1);
}

TEST(CoordinateEdit, StepsWrapAround) {
  CoordinateEditModel f;
  f.PressKey(EditKey::kDown);  // degrees 0 -> 89
  EXPECT_EQ(f.value(0), 89);
  f.PressKey(EditKey::kUp);
  EXPECT_EQ(f.value(0), 0);
  f.PressKey(EditKey::kRight);
  f.SetSeconds(Dms(0, 59, 0));
  f.PressKey(EditKey::kUp);  // minutes 59 -> 0
  EXPECT_EQ(f.text(), "00:00.00");
  EXPECT_EQ(f.current(), 1);
  f.PressKey(EditKey::kRight);
  f.PressKey(EditKey::kDown);  // hundredths 0 -> 99
  EXPECT_EQ(f.text(), "00:00.99");
  f.SetSecondsMode(true);  // 99 hundredths -> 59 seconds; layout selects the degrees
  EXPECT_EQ(f.text(), "00:00:59");
  EXPECT_EQ(f.current(), 0);
}

TEST(CoordinateEdit, BackspaceAndDeleteClearTheSegment) {
  for (EditKey key : {EditKey::kBackspace, EditKey::kDelete}) {
    CoordinateEditModel f;
    f.SetSeconds(Dms(47, 26, 52));
    f.PressKey(EditKey::kSpace);
    f.PressKey(key);
    EXPECT_EQ(f.text(), "47:00.87");
    EXPECT_EQ(f.current(), 1);
  }
}

TEST(CoordinateEdit, KeysMoveBetweenSegmentsWithWrapAround) {
  CoordinateEditModel f;
  struct Step {
    EditKey key;
    int current;
  };
  const Step steps[] = {{EditKey::kRight, 1}, {EditKey::kSpace, 2}, {EditKey::kRight, 0},
                        {EditKey::kLeft, 2},  {EditKey::kOther, 2}, {EditKey::kLeft, 1}};
  for (const Step& s : steps) {
    f.PressKey(s.key);
    EXPECT_EQ(f.current(), s.current);
  }
}

TEST(SegmentedEdit, TapSelectsBySegmentEnds) {
  CoordinateEditModel f;  // 00:00.00, ends at 2, 5 and 8
  const std::pair<int, int> taps[] = {{0, 0}, {2, 0}, {3, 1},  {4, 1}, {5, 2},
                                      {7, 2}, {8, 2}, {40, 2}, {-3, 0}};
  for (const auto& [p, segment] : taps) {
    f.Tap(p);
    EXPECT_EQ(f.current(), segment) << p;
  }
}

TEST(SegmentedEdit, ProgrammaticValuesOutsideTheRangeAreIgnored) {
  ClockEditModel c;
  EXPECT_FALSE(c.SetValue(0, 24));
  EXPECT_FALSE(c.SetValue(1, -1));
  EXPECT_TRUE(c.SetValue(1, 59));
  EXPECT_EQ(c.value(0), 0);
  EXPECT_EQ(c.value(1), 59);
}

TEST(ClockEdit, TypingAndStepping) {
  ClockEditModel c;
  EXPECT_EQ(c.text(), "00:00");
  Type(c, "0930");
  EXPECT_EQ(c.text(), "09:30");
  EXPECT_EQ(c.GetTime(), (ClockEditModel::Time{9, 30}));
  EXPECT_EQ(c.current(), 1);
  Type(c, "7");  // 307 exceeds 59: restarts with 7
  EXPECT_EQ(c.text(), "09:07");

  c.SetTime(23, 59);
  EXPECT_EQ(c.text(), "23:59");
  c.PressKey(EditKey::kUp);  // minutes 59 -> 0
  c.PressKey(EditKey::kLeft);
  c.PressKey(EditKey::kUp);  // hours 23 -> 0
  EXPECT_EQ(c.text(), "00:00");
  c.PressKey(EditKey::kDown);
  EXPECT_EQ(c.text(), "23:00");
  c.PressKey(EditKey::kBackspace);
  EXPECT_EQ(c.text(), "00:00");

  c.SetTime(25, 10);  // hours out of range: unchanged
  EXPECT_EQ(c.text(), "00:10");
}

// A second digit that would take the hours past 23 begins the minutes: "30" is 03:0 and "930"
// is 09:30 (the hours keep their one digit).
TEST(ClockEdit, HoursThatCannotTakeADigitPassItToTheMinutes) {
  ClockEditModel c;
  Type(c, "3");
  Type(c, "0");
  EXPECT_EQ(c.value(0), 3);
  EXPECT_EQ(c.value(1), 0);
  EXPECT_EQ(c.current(), 1);
  ClockEditModel d;
  Type(d, "930");
  EXPECT_EQ(d.text(), "09:30");
}

// A whole time typed into the field, with or without its colon, whichever segment the pilot
// left current (a tap on the minutes, the field entered again): always that time.
TEST(ClockEdit, AWholeTimeTypedGivesThatTime) {
  struct Case {
    int start_segment;  // made current by a tap before typing
    const char* typed;
    const char* shown;
  };
  const Case cases[] = {
      {0, "14:30", "14:30"}, {0, "1430", "14:30"}, {1, "14:30", "14:30"}, {1, "1430", "14:30"},
      {0, "9:30", "09:30"},  {0, "930", "09:30"},  {1, "9:30", "09:30"},  {1, "930", "09:30"},
      {0, "0930", "09:30"},  {1, "0930", "09:30"}, {1, "2359", "23:59"},  {0, "2359", "23:59"},
      {1, "0:05", "00:05"},  {0, "0:05", "00:05"}, {1, "005", "00:05"},   {1, "7:", "07:00"},
      {0, "7:", "07:00"},    {1, "45", "06:45"},  // minutes alone keep the hours
      {0, "12", "12:58"},                         // hours alone keep the minutes
  };
  for (const Case& c : cases) {
    ClockEditModel m;
    m.SetTime(6, 58);
    m.Tap(c.start_segment == 0 ? 0 : 4);
    ASSERT_EQ(m.current(), c.start_segment);
    Type(m, c.typed);
    EXPECT_EQ(m.text(), c.shown) << c.typed << " from segment " << c.start_segment;
  }
}

TEST(ClockEdit, TheMinutesRunStartsAgainWhenTheFieldIsEntered) {
  ClockEditModel m;
  m.Tap(4);
  Type(m, "14");
  EXPECT_EQ(m.text(), "00:14");
  m.Enter();  // the field left and entered again: "3" is a new number in the minutes
  Type(m, "3");
  EXPECT_EQ(m.text(), "00:03");
  m.PressKey(EditKey::kUp);  // a key also starts a new number
  Type(m, "5");
  EXPECT_EQ(m.text(), "00:05");
  // Not a time: "1975" would be 19:75; the run starts again at the digit.
  m.Tap(4);
  Type(m, "1975");
  EXPECT_EQ(m.value(1), 5);
  // Letters and other characters are refused wherever they come.
  m.SetTime(10, 20);
  m.Tap(4);
  Type(m, "a.-x");
  EXPECT_EQ(m.text(), "10:20");
}

// Over every clock time: typed as "h:mm", "hh:mm", "hmm" or "hhmm" from either segment, it
// gives that time.
TEST(ClockEdit, EveryTimeTypedEveryWayFromEitherSegment) {
  for (int h = 0; h < 24; ++h) {
    for (int m = 0; m < 60; ++m) {
      char buffers[4][8];
      std::snprintf(buffers[0], 8, "%d:%02d", h, m);
      std::snprintf(buffers[1], 8, "%02d:%02d", h, m);
      std::snprintf(buffers[2], 8, "%d%02d", h, m);
      std::snprintf(buffers[3], 8, "%02d%02d", h, m);
      for (const char* typed : buffers) {
        for (int start : {0, 4}) {
          ClockEditModel c;
          c.SetTime(h == 5 ? 17 : 5, m == 41 ? 12 : 41);
          c.Tap(start);
          Type(c, typed);
          ASSERT_EQ(c.GetTime(), (ClockEditModel::Time{h, m})) << typed << " from " << start;
        }
      }
    }
  }
}
