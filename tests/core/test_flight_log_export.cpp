#include <gtest/gtest.h>

#include <ctime>

#include "core/times/flight_log_export.h"

namespace {

int64_t At(int day, int hour, int minute) {
  std::tm t{};
  t.tm_year = 126;
  t.tm_mon = 2;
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
