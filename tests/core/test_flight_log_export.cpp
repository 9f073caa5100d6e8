#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "core/times/flight_log_export.h"

namespace {

int64_t At(int day, int hour, int minute, int month = 3) {
  std::tm t{};
  t.tm_year = 126;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  return timegm(&t);
}

bool NothingExists(const std::string&) { return false; }
bool UnixProgramExists(const std::string& path) { return path == "/opt/wexlow/wexlow"; }

FlightTimes Flight() {
  FlightTimes t;
  t.startup = At(3, 8, 5);
  t.takeoff = At(3, 8, 15);
  t.landing = At(3, 10, 10);
  t.shutdown = At(3, 10, 20);
  return t;
}

}  // namespace

TEST(FlightLogExport, CommandLineOfTheWorkedExamples) {
  EXPECT_EQ(FlightLogCommandLine(FlightLogArguments(Flight(), {})),
            "/a 08:05 10:20 02:15 08:15 10:10 01:55 ");
  // Across midnight: 23:40 to 00:30 is 50 minutes.
  FlightTimes night;
  night.startup = At(3, 23, 40);
  night.shutdown = At(4, 0, 30);
  EXPECT_EQ(FlightLogCommandLine(FlightLogArguments(night, {})),
            "/a 23:40 00:30 00:50 00:00 00:00 00:00 ");
  // Local times move the clocks, not the durations.
  EXPECT_EQ(FlightLogCommandLine(FlightLogArguments(Flight(), ClockBase{true, 120})),
            "/a 10:05 12:20 02:15 10:15 12:10 01:55 ");
}

// The system's zone for the length of a test.
class SystemZone {
 public:
  explicit SystemZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~SystemZone() {
    if (old_.empty()) {
      unsetenv("TZ");
    } else {
      setenv("TZ", old_.c_str(), 1);
    }
    tzset();
  }

 private:
  std::string old_;
};

TEST(FlightLogExport, DurationsComeFromUtcMinutesAcrossADaylightSavingChange) {
  // Europe/Berlin leaves summer time at 01:00Z on 2026-10-25: 00:30Z is 02:30 CEST, 01:30Z is
  // 02:30 CET. By hand: 00:30Z to 01:30Z is 01:00, 00:40Z to 01:20Z is 00:40.
  SystemZone berlin("Europe/Berlin");
  FlightTimes t;
  t.startup = At(25, 0, 30, 10);
  t.takeoff = At(25, 0, 40, 10);
  t.landing = At(25, 1, 20, 10);
  t.shutdown = At(25, 1, 30, 10);
  EXPECT_EQ(FlightLogCommandLine(FlightLogArguments(t, ClockBase{true, 0})),
            "/a 02:30 02:30 01:00 02:40 02:20 00:40 ");
  EXPECT_EQ(FlightLogCommandLine(FlightLogArguments(t, ClockBase{})),
            "/a 00:30 01:30 01:00 00:40 01:20 00:40 ");
  // Into summer time on 2026-03-29 (01:00Z): 00:50Z is 01:50 CET, 01:10Z is 03:10 CEST; 20 min.
  FlightTimes spring;
  spring.startup = At(29, 0, 50);
  spring.shutdown = At(29, 1, 10);
  EXPECT_EQ(FlightLogCommandLine(FlightLogArguments(spring, ClockBase{true, 0})),
            "/a 01:50 03:10 00:20 00:00 00:00 00:00 ");
}

TEST(FlightLogExport, WhatTheLogCannotHoldIsSaidFirst) {
  MemorySettingsStore store;
  store.SetString(kWexlowPrivatePathKey, "/opt/wexlow");
  // A ferry flight of 26:30 (by hand: 3 March 06:00 to 4 March 08:30), air time 25:50.
  FlightTimes ferry;
  ferry.startup = At(3, 6, 0);
  ferry.takeoff = At(3, 6, 20);
  ferry.landing = At(4, 8, 10);
  ferry.shutdown = At(4, 8, 30);
  FlightLogExport e = PrepareFlightLogExport(store, ferry, {}, NothingExists);
  EXPECT_EQ(e.problem, ExportProblem::TooLong);
  EXPECT_EQ(e.message,
            "The flight time of 26:30 is longer than the flight log can hold (23:59), so nothing "
            "was copied to Wexlow. Please enter this flight in the log by hand.");
  EXPECT_TRUE(e.arguments.empty());
  // Copy shows the same 26:30.
  EXPECT_NE(FlightTimesCopyText(ferry, 0, true, {}).find("Flight time\t26:30\r\n"),
            std::string::npos);
  // 23:59 fits; 24:00 does not.
  FlightTimes day;
  day.startup = At(3, 6, 0);
  day.shutdown = At(4, 5, 59);
  EXPECT_EQ(PrepareFlightLogExport(store, day, {}, NothingExists).command_line,
            "/a 06:00 05:59 23:59 00:00 00:00 00:00 ");
  day.shutdown = At(4, 6, 0);
  EXPECT_EQ(PrepareFlightLogExport(store, day, {}, NothingExists).problem, ExportProblem::TooLong);
  // Air time alone over a day.
  FlightTimes air = day;
  air.shutdown = At(3, 7, 0);
  air.takeoff = At(2, 6, 0);
  air.landing = At(3, 6, 30);
  EXPECT_EQ(PrepareFlightLogExport(store, air, {}, NothingExists).message,
            WexlowTooLongMessage("air time", "24:30"));

  // A takeoff without a landing: asked first; OK sends takeoff, landing and air time as 00:00,
  // never the 15:45 of 24 h less the takeoff.
  FlightTimes open = Flight();
  open.landing.reset();
  e = PrepareFlightLogExport(store, open, {}, NothingExists);
  EXPECT_EQ(e.problem, ExportProblem::NoLanding);
  EXPECT_EQ(e.message, kWexlowNoLandingQuestion);
  EXPECT_EQ(e.command_line, "/a 08:05 10:20 02:15 00:00 00:00 00:00 ");
  // The same in local time.
  EXPECT_EQ(PrepareFlightLogExport(store, open, ClockBase{true, 120}, NothingExists).command_line,
            "/a 10:05 12:20 02:15 00:00 00:00 00:00 ");
}

TEST(FlightLogExport, LocatingTheProgramAndTheMessages) {
  MemorySettingsStore store;
  // No keys at all: not installed.
  EXPECT_EQ(PrepareFlightLogExport(store, Flight(), {}, NothingExists).message,
            kWexlowNotInstalledMessage);
  store.SetInt(kWexlowVersionKey, 786);
  EXPECT_EQ(PrepareFlightLogExport(store, Flight(), {}, NothingExists).message,
            kWexlowInvalidVersionMessage);
  store.SetString(kWexlowVersionKey, "3.13");  // not an integer
  EXPECT_EQ(PrepareFlightLogExport(store, Flight(), {}, NothingExists).problem,
            ExportProblem::InvalidVersion);
  store.SetInt(kWexlowVersionKey, 787);
  EXPECT_EQ(PrepareFlightLogExport(store, Flight(), {}, NothingExists).problem,
            ExportProblem::NotInstalled);

  store.SetString(kWexlowCommercialPathKey, "/opt/commercial");
  FlightTimes no_shutdown = Flight();
  no_shutdown.shutdown.reset();
  EXPECT_EQ(PrepareFlightLogExport(store, no_shutdown, {}, NothingExists).message,
            kWexlowNoFlightTimeMessage);
  FlightLogExport e = PrepareFlightLogExport(store, Flight(), {}, NothingExists);
  EXPECT_EQ(e.problem, ExportProblem::None);
  EXPECT_EQ(e.program, "/opt/commercial/wexlow.exe");
  EXPECT_EQ(e.arguments,
            (std::vector<std::string>{"/a", "08:05", "10:20", "02:15", "08:15", "10:10", "01:55"}));
  // The private edition comes first; a program without extension is preferred when present.
  store.SetString(kWexlowPrivatePathKey, "/opt/wexlow/");
  e = PrepareFlightLogExport(store, Flight(), {}, UnixProgramExists);
  EXPECT_EQ(e.program, "/opt/wexlow/wexlow");
  // A path beyond the registry value's 256 bytes is not taken.
  store.SetString(kWexlowPrivatePathKey, std::string(300, 'x'));
  EXPECT_EQ(PrepareFlightLogExport(store, Flight(), {}, NothingExists).program,
            "/opt/commercial/wexlow.exe");
}
