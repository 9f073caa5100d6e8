#include <gtest/gtest.h>

#include <ctime>

#include "core/times/clock_reading.h"
#include "core/times/times_display.h"
#include "core/times/times_layout.h"

namespace {

int64_t At(int hour, int minute) {
  std::tm t{};
  t.tm_year = 126;
  t.tm_mon = 5;
  t.tm_mday = 14;
  t.tm_hour = hour;
  t.tm_min = minute;
  return timegm(&t);
}

}  // namespace

TEST(TimesDisplay, TimeViewSettingBits) {
  struct Case {
    int32_t bits;
    TimeViewMode mode;
  } const cases[] = {
      {0, {false, false}}, {1, {true, false}}, {2, {false, true}}, {3, {true, true}}};
  for (const Case& c : cases) {
    EXPECT_EQ(TimeViewModeFromSetting(c.bits), c.mode) << c.bits;
    EXPECT_EQ(TimeViewSetting(c.mode), c.bits) << c.bits;
  }
  // Unknown bits are ignored.
  EXPECT_EQ(TimeViewModeFromSetting(-1), (TimeViewMode{true, true}));
  EXPECT_EQ(TimeViewModeFromSetting(4), (TimeViewMode{false, false}));
}

TEST(TimesDisplay, EventColoursFollowTheFlight) {
  const int64_t now = At(11, 30);
  const ClockBase utc;
  FlightTimes t;
  // Nothing recorded: the current time, black, no frame.
  for (FlightEvent e :
       {FlightEvent::Startup, FlightEvent::Takeoff, FlightEvent::Landing, FlightEvent::Shutdown}) {
    EXPECT_EQ(EventLook(t, e, now, utc), (ValueLook{"11:30", ValueInk::Black, false}));
  }
  t.startup = At(9, 5);
  t.takeoff = At(9, 20);
  EXPECT_EQ(EventLook(t, FlightEvent::Startup, now, utc),
            (ValueLook{"09:05", ValueInk::Blue, true}));
  EXPECT_EQ(EventLook(t, FlightEvent::Takeoff, now, utc),
            (ValueLook{"09:20", ValueInk::Blue, true}));
  t.landing = At(10, 45);
  EXPECT_EQ(EventLook(t, FlightEvent::Takeoff, now, utc),
            (ValueLook{"09:20", ValueInk::Red, false}));
  EXPECT_EQ(EventLook(t, FlightEvent::Landing, now, utc),
            (ValueLook{"10:45", ValueInk::Red, false}));
  EXPECT_EQ(EventLook(t, FlightEvent::Startup, now, utc).ink, ValueInk::Blue);
  t.shutdown = At(10, 52);
  EXPECT_EQ(EventLook(t, FlightEvent::Startup, now, utc),
            (ValueLook{"09:05", ValueInk::Red, false}));
  EXPECT_EQ(EventLook(t, FlightEvent::Shutdown, now, utc),
            (ValueLook{"10:52", ValueInk::Red, false}));
  // Local time two hours ahead moves the text only.
  EXPECT_EQ(EventLook(t, FlightEvent::Shutdown, now, ClockBase{true, 120}).text, "12:52");
}

TEST(TimesDisplay, DurationColoursAndTexts) {
  const int64_t now = At(11, 30);
  FlightTimes t;
  EXPECT_EQ(DurationLook(t, Duration::Flight, now, false), (ValueLook{"0.0", ValueInk::Black}));
  EXPECT_EQ(DurationLook(t, Duration::Air, now, true), (ValueLook{"00:00", ValueInk::Black}));
  t.startup = At(10, 0);
  // Running: 90 minutes to now, truncated.
  EXPECT_EQ(DurationLook(t, Duration::Flight, now, false),
            (ValueLook{"1.5", ValueInk::Blue, true}));
  EXPECT_EQ(DurationLook(t, Duration::Flight, now, true),
            (ValueLook{"01:30", ValueInk::Blue, true}));
  t.shutdown = At(11, 13);
  // Recorded: 73 minutes, +5 in decimal mode gives 78 = 1.3.
  EXPECT_EQ(DurationLook(t, Duration::Flight, now, false), (ValueLook{"1.3", ValueInk::Red}));
  EXPECT_EQ(DurationLook(t, Duration::Flight, now, true), (ValueLook{"01:13", ValueInk::Red}));
  EXPECT_EQ(DurationLook(t, Duration::Air, now, false).ink, ValueInk::Black);
}

TEST(TimesDisplay, TimerColoursFollowTheState) {
  CountTimer t;
  t.value = 65;
  EXPECT_EQ(TimerLook(t), (ValueLook{"01:05", ValueInk::Black}));
  t.options = kTimerCountDown;
  t.Start();
  EXPECT_EQ(TimerLook(t), (ValueLook{"01:05", ValueInk::Purple}));
  t.state = TimerState::CountingUp;  // after zero with "Count up"
  EXPECT_EQ(TimerLook(t), (ValueLook{"01:05", ValueInk::Blue}));
  EXPECT_EQ(TimerLook(t, true), TimerLook(t, false));  // no alert, no flash
  // Passed zero and not touched: red in a frame, then red filled, phase by phase.
  t.alert = true;
  t.state = TimerState::Stopped;
  t.value = 0;
  EXPECT_EQ(TimerLook(t, false), (ValueLook{"00:00", ValueInk::Red, true, false}));
  EXPECT_EQ(TimerLook(t, true), (ValueLook{"00:00", ValueInk::Red, false, true}));
  EXPECT_NE(TimerFlashPhase(6), TimerFlashPhase(7));
}

TEST(TimesLayout, PortraitPlacesByTheMeasures) {
  // L 14, V 60 x 28, T 40 x 16: x1 15, x2 120, x3 200; rows start at 30, 3 + 28 + 14 = 45 apart.
  const TimesMeasures m{14, 60, 28, 40, 16};
  const TimesPlaces p = PlaceTimesControls(TimesShape::Portrait, 240, m);
  EXPECT_EQ(p[kUpperClock].label, (TimesRect{15, 30, 90, 14}));
  EXPECT_EQ(p[kUpperClock].value, (TimesRect{15, 44, 60, 28}));
  EXPECT_EQ(p[kLowerClock].value, (TimesRect{120, 44, 60, 28}));
  EXPECT_EQ(p[kFlightTime].label, (TimesRect{120, 75, 90, 14}));
  EXPECT_EQ(p[kAirTime].label, (TimesRect{120, 120, 65, 14}));
  // The GPS speed on a row of its own below the shutdown (30 + 5 x 45), across to the edge.
  EXPECT_EQ(p[kSpeed].label, (TimesRect{15, 255, 225, 14}));
  EXPECT_EQ(p[kSpeed].value, (TimesRect{15, 269, 225, 14}));
  EXPECT_EQ(p[kShutdown].value, (TimesRect{15, 224, 60, 28}));
  // Timer names are 2T wide, up to the next column or the edge.
  EXPECT_EQ(p[kTimer1].label, (TimesRect{120, 165, 78, 14}));
  EXPECT_EQ(p[kTimer2].label, (TimesRect{200, 165, 40, 14}));
  EXPECT_EQ(p[kTimer4].value, (TimesRect{200, 224, 40, 16}));
  EXPECT_EQ(TimesBounds(p), (TimesRect{15, 30, 225, 269 + 14 - 30}));
}

TEST(TimesLayout, LandscapeAndSquare) {
  const TimesMeasures m{14, 60, 28, 40, 16};
  // Landscape: columns 15, 135, 255; rows 42 apart; timers at 30 + 126 + 7, (320 - 30) / 4 = 72
  // apart.
  const TimesPlaces l = PlaceTimesControls(TimesShape::Landscape, 320, m);
  EXPECT_EQ(l[kShutdown].label, (TimesRect{135, 72, 90, 14}));
  EXPECT_EQ(l[kFlightTime].label, (TimesRect{255, 72, 65, 14}));  // ends at the edge
  EXPECT_EQ(l[kAirTime].value, (TimesRect{255, 128, 60, 28}));
  EXPECT_EQ(l[kTimer3].label, (TimesRect{159, 163, 70, 14}));
  // The speed beside the clocks, to the edge; its value as high as the others (two lines).
  EXPECT_EQ(l[kSpeed].label, (TimesRect{255, 30, 65, 14}));
  EXPECT_EQ(l[kSpeed].value, (TimesRect{255, 44, 65, 28}));
  // Square: c1 = (240 - 180) / 6 = 10, c2 = 60 + 30 = 90, c3 = 50 + 120 = 170; timers in four
  // 60-pixel slots.
  const TimesPlaces s = PlaceTimesControls(TimesShape::Square, 240, m);
  EXPECT_EQ(s[kUpperClock].label.x, 10);
  EXPECT_EQ(s[kLowerClock].label.x, 90);
  EXPECT_EQ(s[kSpeed].label, (TimesRect{170, 30, 70, 14}));
  EXPECT_EQ(s[kSpeed].value, (TimesRect{170, 44, 70, 28}));
  EXPECT_EQ(s[kLanding].value, (TimesRect{90, 128, 60, 28}));
  EXPECT_EQ(s[kTimer2].label, (TimesRect{64, 163, 54, 14}));
  EXPECT_EQ(s[kTimer4].value, (TimesRect{184, 177, 40, 16}));
}

TEST(TimesLayout, NothingLeavesTheWidthOverAGridOfMeasures) {
  for (TimesShape shape : {TimesShape::Portrait, TimesShape::Landscape, TimesShape::Square}) {
    const int width = shape == TimesShape::Landscape ? 320 : 240;
    for (int l = 8; l <= 20; l += 3) {
      for (int v = 30; v <= 60; v += 5) {
        const TimesMeasures m{l, v, l + 8, v * 2 / 3, l};
        for (const TimesPlace& p : PlaceTimesControls(shape, width, m)) {
          if (!p.placed) continue;
          EXPECT_LE(p.label.right(), width);
          EXPECT_GE(p.label.x, 0);
          EXPECT_EQ(p.value.y, p.label.bottom());  // each value directly below its label
        }
      }
    }
  }
}

TEST(ClockReading, ReadsHoursAndMinutesOnly) {
  struct Case {
    const char* text;
    std::optional<int> minutes;
  } const cases[] = {{"00:00", 0},  {"8:05", 485},    {"23:59", 1439}, {"24:00", {}},
                     {"12:60", {}}, {"12:5", {}},     {"", {}},        {":", {}},
                     {"nan", {}},   {"1e3:00", {}},   {"-1:00", {}},   {"+1:00", {}},
                     {" 1:00", {}}, {"12:00:00", {}}, {"0x10:00", {}}, {"999999999999:00", {}},
                     {"ab:cd", {}}, {"12.5", {}}};
  for (const Case& c : cases) EXPECT_EQ(ReadClockMinutes(c.text), c.minutes) << c.text;
}
