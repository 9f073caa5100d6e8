#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "core/times/flight_times.h"

namespace {

// UTC seconds of 2026-06-DAY HH:MM:SS.
int64_t At(int day, int hour, int minute, int second = 0) {
  std::tm t{};
  t.tm_year = 126;
  t.tm_mon = 5;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return timegm(&t);
}

const ClockBase kUtc{};

}  // namespace

TEST(FlightTimes, EventTapsFollowTheStateMachine) {
  FlightTimes t;
  // Landing before takeoff and shutdown before startup do nothing.
  EXPECT_EQ(CheckEventTap(t, FlightEvent::Landing), EventTap::Nothing);
  EXPECT_EQ(CheckEventTap(t, FlightEvent::Shutdown), EventTap::Nothing);
  EXPECT_FALSE(RecordEvent(t, FlightEvent::Landing, At(1, 10, 0)));
  EXPECT_FALSE(RecordEvent(t, FlightEvent::Shutdown, At(1, 10, 0)));
  // Takeoff needs no startup.
  EXPECT_TRUE(RecordEvent(t, FlightEvent::Takeoff, At(1, 10, 0)));
  EXPECT_TRUE(RecordEvent(t, FlightEvent::Startup, At(1, 10, 1)));
  // A second tap changes nothing.
  EXPECT_FALSE(RecordEvent(t, FlightEvent::Takeoff, At(1, 11, 0)));
  EXPECT_EQ(*t.takeoff, At(1, 10, 0));
  // Shutdown while airborne asks first.
  EXPECT_EQ(CheckEventTap(t, FlightEvent::Shutdown), EventTap::AskFirst);
  EXPECT_TRUE(RecordEvent(t, FlightEvent::Shutdown, At(1, 12, 0)));
  EXPECT_FALSE(t.landing);
  EXPECT_TRUE(t.TimersRunning());  // air time keeps running
  EXPECT_TRUE(RecordEvent(t, FlightEvent::Landing, At(1, 12, 5)));
  EXPECT_FALSE(t.TimersRunning());

  // Resets: takeoff also clears landing, startup also clears shutdown.
  FlightTimes r = t;
  ResetEvent(r, FlightEvent::Takeoff);
  EXPECT_FALSE(r.takeoff || r.landing);
  EXPECT_TRUE(r.startup && r.shutdown);
  ResetEvent(r, FlightEvent::Startup);
  EXPECT_FALSE(r.AnyRecorded());
  r = t;
  ResetEvent(r, FlightEvent::Landing);
  ResetEvent(r, FlightEvent::Shutdown);
  EXPECT_TRUE(r.startup && r.takeoff && !r.landing && !r.shutdown);
  // Startup then shutdown on the ground asks nothing.
  FlightTimes ground;
  RecordEvent(ground, FlightEvent::Startup, At(1, 9, 0));
  EXPECT_EQ(CheckEventTap(ground, FlightEvent::Shutdown), EventTap::Record);
}

TEST(FlightTimes, DurationsInBothModes) {
  struct Case {
    int64_t start, end;
    const char* hours_minutes;
    const char* decimal;
  } cases[] = {
      // Across midnight: 30 minutes; decimal adds 5 -> 35 / 6 = 5 tenths.
      {At(1, 23, 50), At(2, 0, 20), "00:30", "0.5"},
      {At(1, 10, 0), At(1, 11, 12), "01:12", "1.2"},
      {At(1, 10, 0), At(1, 11, 13), "01:13", "1.3"},
      {At(1, 10, 0), At(1, 10, 0), "00:00", "0.0"},
      // Seconds are ignored: 10:00:59 to 10:06:00 is 6 minutes.
      {At(1, 10, 0, 59), At(1, 10, 6, 0), "00:06", "0.1"},
      // A ferry flight longer than a day keeps its days.
      {At(1, 6, 0), At(2, 8, 30), "26:30", "26.5"},
  };
  for (const Case& c : cases) {
    FlightTimes t;
    t.startup = c.start;
    t.shutdown = c.end;
    t.takeoff = c.start;
    t.landing = c.end;
    EXPECT_EQ(FlightTimeText(t, 0, true), c.hours_minutes);
    EXPECT_EQ(FlightTimeText(t, 0, false), c.decimal);
    EXPECT_EQ(AirTimeText(t, 0, false), c.decimal);
  }
  // A running duration truncates (no +5) and uses the current time.
  FlightTimes running;
  running.startup = At(1, 10, 0);
  EXPECT_EQ(FlightTimeText(running, At(1, 11, 17, 40), false), "1.2");
  EXPECT_EQ(FlightTimeText(running, At(1, 11, 17, 40), true), "01:17");
  // The clock set back before the start shows no negative time.
  EXPECT_EQ(FlightTimeText(running, At(1, 9, 0), true), "00:00");
  // None recorded.
  EXPECT_EQ(AirTimeText(running, At(1, 11, 0), true), "00:00");
  EXPECT_EQ(AirTimeText(running, At(1, 11, 0), false), "0.0");
}

TEST(FlightTimes, CopyTextAndClockBases) {
  FlightTimes none;
  EXPECT_EQ(FlightTimesCopyText(none, At(1, 12, 0), false, kUtc),
            "Startup\t00:00\r\nTakeoff\t00:00\r\nLanding\t00:00\r\nShutdown\t00:00\r\n"
            "Flight time\t0.0\r\nAir time\t0.0");
  FlightTimes t;
  t.startup = At(1, 8, 5, 30);
  t.takeoff = At(1, 8, 15);
  t.landing = At(1, 10, 10);
  t.shutdown = At(1, 10, 20);
  // Local through an offset of -5 hours.
  const ClockBase local{true, -300};
  EXPECT_EQ(FlightTimesCopyText(t, At(1, 12, 0), true, local),
            "Startup\t03:05\r\nTakeoff\t03:15\r\nLanding\t05:10\r\nShutdown\t05:20\r\n"
            "Flight time\t02:15\r\nAir time\t01:55");
  EXPECT_EQ(ClockText(At(1, 23, 59, 59), kUtc), "23:59");
  EXPECT_EQ(ClockText(At(1, 23, 30), ClockBase{true, 60}), "00:30");
  // The system's zone when the offset is 0.
  setenv("TZ", "Asia/Kolkata", 1);
  tzset();
  EXPECT_EQ(ClockText(At(1, 12, 0), ClockBase{true, 0}), "17:30");
  unsetenv("TZ");
  tzset();
}
