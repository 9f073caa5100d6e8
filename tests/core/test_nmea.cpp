#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/base/file_io.h"
#include "core/gps/auto_times.h"
#include "core/gps/gps_fix.h"
#include "core/gps/nmea.h"
#include "temp_folder.h"
#include "tool_runner.h"

namespace {

NmeaValues Parse(const std::string& line) { return ParseNmeaLine(line + "\r"); }

}  // namespace

TEST(Nmea, SentencesOfTheTable) {
  // The classic RMC example: 84.4 true + 3.1 W = 87.5 magnetic, truncated.
  NmeaValues rmc = Parse("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A");
  EXPECT_EQ(rmc.sentence, NmeaSentence::Rmc);
  EXPECT_EQ(rmc.time, 123519u);
  EXPECT_EQ(rmc.ground_speed, 22u);
  EXPECT_EQ(rmc.heading, 87u);
  EXPECT_DOUBLE_EQ(rmc.latitude_raw, 4807.038);
  EXPECT_DOUBLE_EQ(rmc.longitude_raw, 1131.0);
  EXPECT_NEAR(rmc.latitude, 48 + 7.038 / 60, 1e-12);
  EXPECT_NEAR(rmc.longitude, -(11 + 31.0 / 60), 1e-12);  // east is negative
  // GGA: 545.4 m x 3.3 = 1799.82 ft, truncated.
  const NmeaValues gga = Parse("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47");
  EXPECT_EQ(gga.sentence, NmeaSentence::Gga);
  EXPECT_EQ(gga.altitude, 1799);
  // Another talker is read the same way.
  EXPECT_EQ(Parse("$GNRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*74").heading,
            87u);
  // An east variation is taken away: 355 - 12 = 343; south latitude is negative.
  rmc = Parse("$GPRMC,235959,A,3352.128,S,15112.558,E,105.0,355.0,010126,012.0,E*68");
  EXPECT_EQ(rmc.heading, 343u);
  EXPECT_EQ(rmc.ground_speed, 105u);
  EXPECT_NEAR(rmc.latitude, -(33 + 52.128 / 60), 1e-12);
  EXPECT_NEAR(rmc.longitude, -(151 + 12.558 / 60), 1e-12);
  // Within 0..359 both ways: 358 + 5 W = 3; 2 - 5 E wraps to 357.
  EXPECT_EQ(Parse("$GPRMC,000000,A,0,N,0,W,1,358,010126,5,W").heading, 3u);
  EXPECT_EQ(Parse("$GPRMC,000000,A,0,N,0,W,1,2,010126,5,E").heading, 357u);

  struct Dropped {
    const char* line;
    NmeaSentence sentence;
  } dropped[] = {
      {"$GPRMC,123519,V,4807.038,N,01131.000,E,000.0,084.4,230394,003.1,W*79",
       NmeaSentence::VoidFix},
      {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6B",
       NmeaSentence::BadChecksum},
      {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6",
       NmeaSentence::BadChecksum},
      {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*ZZ",
       NmeaSentence::BadChecksum},
      {"$GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00*74",
       NmeaSentence::Ignored},
      {"$GPRMC", NmeaSentence::Ignored},
      // Long enough, with a checksum that matches, but no type once the checksum is off.
      {"$G*47xx", NmeaSentence::Ignored},
      {"GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W", NmeaSentence::Ignored},
      {"", NmeaSentence::Ignored},
  };
  for (const Dropped& d : dropped) EXPECT_EQ(Parse(d.line).sentence, d.sentence) << d.line;
}

TEST(Nmea, HostileFieldsGiveNoGarbage) {
  const char* lines[] = {
      "$GPRMC,nan,A,nan,N,inf,E,1e400,-5,x,1e300,W",
      "$GPRMC,999999,A,9999.99,N,99999.99,E,-22,,,,",
      "$GPRMC,,,,,,,,,,,,,,,,,,,,,",
      "$GPGGA,1,2,3,4,5,6,7,8,-120.5,M",
      "$GPGGA,1,2,3,4,5,6,7,8,1e300,M",
      "$GPRMC,12,A,4807.038,N,01131.000,E,99999999999999999999,084.4,,,",
  };
  for (const char* line : lines) {
    const NmeaValues v = Parse(line);
    EXPECT_LE(v.heading, 359u) << line;
    EXPECT_LE(std::fabs(v.latitude), 90) << line;
    EXPECT_LE(std::fabs(v.longitude), 180) << line;
    EXPECT_TRUE(!v.time || *v.time <= 235960) << line;
  }
  EXPECT_FALSE(Parse("$GPRMC,999999,A,,,,,,,,,").time);
  EXPECT_EQ(Parse("$GPRMC,999999,A,,,,,-22,,,,").ground_speed, 0u);
  EXPECT_EQ(Parse("$GPGGA,1,2,3,4,5,6,7,8,-120.5,M").altitude, -397);  // below sea level
  EXPECT_EQ(Parse("$GPGGA,1,2,3,4,5,6,7,8,1e300,M").altitude, 0);
}

TEST(Nmea, LinesEndAtLineFeedsOrAtAThousandCharacters) {
  NmeaLineAssembler assembler;
  EXPECT_TRUE(assembler.Feed("$GPRMC,1").empty());
  auto lines = assembler.Feed("23519,A\r\n$GPGGA");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "$GPRMC,123519,A\r");
  // 1500 characters without a line feed: one line of 1000, the 1001st byte dropped, and the
  // rest starts the next line.
  NmeaLineAssembler long_line;
  std::string text(1500, 'x');
  text[1000] = 'D';
  text[1001] = 'N';
  lines = long_line.Feed(text);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], std::string(1000, 'x'));
  lines = long_line.Feed("\n");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].size(), 499u);
  EXPECT_EQ(lines[0][0], 'N');
  long_line.Feed("$GPGGA,1");
  EXPECT_EQ(long_line.Flush(), "$GPGGA,1");
  EXPECT_EQ(long_line.Flush(), "");
}

TEST(Nmea, TheFixTakesRmcAndGgaOnly) {
  GpsFix fix;
  fix.Apply(Parse("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A"), 1);
  fix.Apply(Parse("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47"), 1);
  // Losing the fix in flight changes nothing: no false ground speed of 0.
  fix.Apply(Parse("$GPRMC,123520,V,,,,,,,230394,,*39"), 1);
  EXPECT_EQ(fix.time, 123519u);
  EXPECT_EQ(fix.ground_speed, 22u);
  EXPECT_EQ(fix.heading, 87u);
  EXPECT_EQ(fix.altitude, 1799);
  EXPECT_DOUBLE_EQ(fix.latitude_raw, 4807.038);
  fix.Clear();
  EXPECT_EQ(fix.ground_speed, 0u);
  EXPECT_EQ(fix.time, 0u);
  EXPECT_EQ(fix.latitude, 0.0);
}

// Every receiver log of the shared data: nothing crashes, and each RMC accepted carries the time
// and speed its own fields hold (read here apart from the parser).
TEST(Nmea, EveryReceiverLog) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(NIMBREL_SHARED_DATA) / "nmea";
  if (!fs::exists(folder)) GTEST_SKIP() << folder;
  int files = 0, accepted = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() != ".log") continue;
    ++files;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    NmeaLineAssembler assembler;
    GpsFix fix;
    for (const std::string& line : assembler.Feed(bytes.str())) {
      const NmeaValues v = ParseNmeaLine(line);
      fix.Apply(v, 1);
      ASSERT_LE(fix.heading, 359u) << entry.path() << ": " << line;
      if (v.sentence != NmeaSentence::Rmc) continue;
      ++accepted;
      // Fields 1 and 7 by hand: the digits before the first non-digit.
      std::vector<std::string> fields;
      std::stringstream split(line);
      for (std::string f; std::getline(split, f, ',');) fields.push_back(f);
      auto digits = [](const std::string& f) {
        long n = 0;
        for (char c : f) {
          if (c < '0' || c > '9') break;
          n = n * 10 + (c - '0');
        }
        return n;
      };
      if (fields.size() > 7) EXPECT_EQ(v.ground_speed, digits(fields[7])) << line;
      if (v.time) EXPECT_EQ(*v.time, digits(fields[1])) << line;
    }
  }
  EXPECT_GT(files, 5);
  EXPECT_GT(accepted, 100);
}

TEST(AutoTimes, TakeoffAndLandingAtTheThresholds) {
  FlightTimes times;
  CountTimers timers;
  timers[1].options = kTimerStartOnTakeoff;
  struct Step {
    uint32_t speed;
    AutoTimeEvent event;
  } steps[] = {{0, AutoTimeEvent::None},     {35, AutoTimeEvent::None}, {40, AutoTimeEvent::None},
               {41, AutoTimeEvent::Takeoff}, {60, AutoTimeEvent::None}, {40, AutoTimeEvent::None},
               {39, AutoTimeEvent::Landing}, {45, AutoTimeEvent::None}, {0, AutoTimeEvent::None}};
  int64_t now = 1000;
  for (const Step& s : steps) {
    EXPECT_EQ(ApplyAutoTimes(times, timers, s.speed, 40, ++now), s.event) << s.speed;
  }
  EXPECT_EQ(times.takeoff, 1004);
  EXPECT_EQ(times.landing, 1007);
  EXPECT_FALSE(times.startup);
  // The takeoff started the marked timer; the landing leaves it running.
  EXPECT_EQ(timers[1].state, TimerState::CountingUp);
  EXPECT_EQ(timers[0].state, TimerState::Stopped);
  // A takeoff speed of 0 switches them off.
  FlightTimes off;
  EXPECT_EQ(ApplyAutoTimes(off, timers, 200, 0, 5), AutoTimeEvent::None);
  EXPECT_FALSE(off.takeoff);

  EXPECT_EQ(GpsTimeText(93015), "Time: 09:30:15Z");
  EXPECT_EQ(GpsTimeText(0), "Time: 0Z");
  EXPECT_EQ(GpsTimeText(235959), "Time: 23:59:59Z");
}

TEST(NmeaTool, ReplaysALogWithItsAutomaticTimes) {
  TempFolder folder;
  const std::string log = folder.File("flight.log");
  // Taxi at 12, takeoff run to 65, cruise, then slowing through 40 to 8; one void fix and one
  // bad checksum on the way, and a last line without a line feed.
  const std::string text =
      "$GPRMC,100000,A,4807.038,N,01131.000,E,012.0,090.0,010126,,*\r\n"
      "$GPRMC,100010,A,4807.038,N,01131.000,E,065.0,090.0,010126,,\r\n"
      "$GPRMC,100020,V,,,,,,,010126,,\r\n"
      "$GPRMC,100030,A,4807.038,N,01131.000,E,120.0,090.0,010126,,*00\r\n"
      "$GPRMC,100040,A,4807.038,N,01131.000,E,030.0,090.0,010126,,\r\n"
      "$GPRMC,100050,A,4807.038,N,01131.000,E,008.0,090.0,010126,,";
  ASSERT_TRUE(WriteFileAtomic(log, text).ok);
  const ToolRun run = RunNimbrelTool("nmea '" + log + "' --takeoff-gs 40 --json", true);
  ASSERT_EQ(run.exit_code, 0) << run.output;
  const auto j = nlohmann::json::parse(run.output);
  // The first line's "*" has no digits: a bad checksum, dropped like the void and the *00 fix.
  EXPECT_EQ(j["dropped"], 3);
  ASSERT_EQ(j["fixes"].size(), 3u);
  EXPECT_EQ(j["fixes"][0]["ground_speed"], 65);
  EXPECT_EQ(j["fixes"][2]["time"], 100050);
  ASSERT_EQ(j["events"].size(), 2u);
  EXPECT_EQ(j["events"][0]["event"], "takeoff");
  EXPECT_EQ(j["events"][0]["time"], "10:00:10Z");
  EXPECT_EQ(j["events"][1]["event"], "landing");
  EXPECT_EQ(j["events"][1]["time"], "10:00:40Z");
  EXPECT_EQ(RunNimbrelTool("nmea '" + log + "' --takeoff-gs nan").exit_code, 2);
  EXPECT_EQ(RunNimbrelTool("nmea").exit_code, 2);
  EXPECT_EQ(RunNimbrelTool("nmea /nonexistent.log").exit_code, 1);
}
