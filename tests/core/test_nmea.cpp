#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/base/file_io.h"
#include "core/base/number_text.h"
#include "core/gps/auto_times.h"
#include "core/gps/fix_age.h"
#include "core/gps/gps_fix.h"
#include "core/gps/nmea.h"
#include "temp_folder.h"
#include "tool_runner.h"

namespace fs = std::filesystem;

namespace {

NmeaValues Parse(const std::string& line) { return ParseNmeaLine(line + "\r"); }

// "$" + body + "*hh" with the XOR of the body's characters, as a receiver sends it.
std::string Sentence(const std::string& body) {
  unsigned sum = 0;
  for (const char c : body) sum ^= static_cast<unsigned char>(c);
  char tail[4];
  std::snprintf(tail, sizeof tail, "*%02X", sum);
  return "$" + body + tail;
}

std::string ReadLog(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The receiver logs: NIMBREL_SHARED_DATA from the environment when set (a worktree elsewhere),
// else the folder next to the sources.
fs::path LogFolder() {
  const char* env = std::getenv("NIMBREL_SHARED_DATA");
  return fs::path(env && *env ? env : NIMBREL_SHARED_DATA) / "nmea";
}
const fs::path kLogs = LogFolder();

}  // namespace

TEST(Nmea, GoodSentencesHandDecoded) {
  // The classic RMC example: 84.4 true + 3.1 W = 87.5 magnetic, truncated.
  NmeaValues rmc = Parse("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A");
  ASSERT_EQ(rmc.sentence, NmeaSentence::Rmc);
  EXPECT_EQ(rmc.time, 123519u);
  EXPECT_EQ(rmc.ground_speed, 22u);
  EXPECT_EQ(rmc.heading, 87u);
  EXPECT_DOUBLE_EQ(rmc.latitude_raw, 4807.038);
  EXPECT_DOUBLE_EQ(rmc.longitude_raw, 1131.0);
  EXPECT_NEAR(rmc.latitude, 48 + 7.038 / 60, 1e-12);
  EXPECT_NEAR(rmc.longitude, -(11 + 31.0 / 60), 1e-12);  // east is negative
  // GGA: 545.4 m x 3.3 = 1799.82 ft, truncated.
  const NmeaValues gga = Parse("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47");
  ASSERT_EQ(gga.sentence, NmeaSentence::Gga);
  EXPECT_EQ(gga.altitude, 1799);
  // Another talker is read the same way.
  EXPECT_EQ(Parse("$GNRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*74").heading,
            87u);
  // Real receivers (lines from the logs, decoded by hand):
  // Trimble RTK: 124.888 - 11.5985 E = 113.2895; 8 decimals of minutes; mode D.
  rmc = Parse(
      "$GNRMC,132819.60,A,4134.49795459,N,09345.03431408,W,0.148,124.888,180320,11.5985,E,D*3F");
  ASSERT_EQ(rmc.sentence, NmeaSentence::Rmc);
  EXPECT_EQ(rmc.time, 132819u);
  EXPECT_EQ(rmc.ground_speed, 0u);
  EXPECT_EQ(rmc.heading, 113u);
  EXPECT_NEAR(rmc.latitude, 41.574965909833, 1e-11);
  EXPECT_NEAR(rmc.longitude, 93.750571901333, 1e-11);
  // Garmin 48 in New Zealand: 94.5 - 24.1 E = 70.4; south and east are negative.
  rmc = Parse("$GPRMC,225308,A,4527.458,S,16709.165,E,000.0,094.5,060601,024.1,E*6D");
  EXPECT_EQ(rmc.heading, 70u);
  EXPECT_NEAR(rmc.latitude, -45.457633333333, 1e-11);
  EXPECT_NEAR(rmc.longitude, -167.15275, 1e-11);
  // Humminbird, talker IN: 77.3 + 15.8 W = 93.1.
  rmc = Parse("$INRMC,194101,A,4426.1130,N,07140.5596,W,5.2,77.3,160906,15.8,W*60");
  EXPECT_EQ(rmc.heading, 93u);
  EXPECT_EQ(rmc.ground_speed, 5u);
  EXPECT_NEAR(rmc.longitude, 71.675993333333, 1e-11);
  // Saab R4: no variation, the mode letter where the variation's side would be: course 3.0.
  EXPECT_EQ(Parse("$GPRMC,130711.00,A,5012.790800,N,00806.879600,W,0.5,3.0,010611,,A*6A").heading,
            3u);
  // B&G Zeus: -4 m x 3.3 = -13.2 ft, truncated towards zero; Trimble 278.161 m = 917.93 ft.
  EXPECT_EQ(Parse("$GPGGA,094736,5251.0094,N,00518.8172,E,1,12,0.60,-4,M,46.8,M,,*4B").altitude,
            -13);
  EXPECT_EQ(Parse("$GNGGA,132819.60,4134.49795459,N,09345.03431408,W,2,10,0.9,278.161,M,-31.442,"
                  "M,6.6,0133*6A")
                .altitude,
            917);
  // Headings stay within 0..359 both ways: 358 + 5 W = 3; 2 - 5 E wraps to 357; 360 is 0.
  EXPECT_EQ(Parse(Sentence("GPRMC,000000,A,0000.0,N,00000.0,W,1,358,010126,5,W")).heading, 3u);
  EXPECT_EQ(Parse(Sentence("GPRMC,000000,A,0000.0,N,00000.0,W,1,2,010126,5,E")).heading, 357u);
  EXPECT_EQ(Parse(Sentence("GPRMC,000000,A,9000.0,S,18000.0,E,1,360.0,010126,,")).heading, 0u);
  // Midnight is a time, not "none"; the poles and the date line are positions.
  rmc = Parse(Sentence("GPRMC,000000,A,9000.0,S,18000.0,E,1,360.0,010126,,"));
  EXPECT_EQ(rmc.sentence, NmeaSentence::Rmc);
  EXPECT_EQ(rmc.time, 0u);
  EXPECT_DOUBLE_EQ(rmc.latitude, -90);
  EXPECT_DOUBLE_EQ(rmc.longitude, -180);
}

// Every fault of the receiver's edge cases, with the field that refuses it.
TEST(Nmea, SentencesTakenWholeOrNotAtAll) {
  struct Case {
    std::string line;
    NmeaSentence sentence;
    NmeaRefusal refusal;
  };
  const auto rmc = [](const std::string& fields) { return Sentence("GPRMC," + fields); };
  const std::string tail = "230394,003.1,W";
  const Case cases[] = {
      // A line cut short, as receivers send them: no checksum.
      {"$GPRMC,123600,A,4807.0", NmeaSentence::Refused, NmeaRefusal::NoChecksum},
      {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W", NmeaSentence::Refused,
       NmeaRefusal::NoChecksum},
      {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6B",
       NmeaSentence::Refused, NmeaRefusal::BadChecksum},
      {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6", NmeaSentence::Refused,
       NmeaRefusal::BadChecksum},
      {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6Axx",
       NmeaSentence::Refused, NmeaRefusal::BadChecksum},
      {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*ZZ",
       NmeaSentence::Refused, NmeaRefusal::BadChecksum},
      // A NUL changes no XOR: a checksum that matches does not make it text.
      {Sentence(std::string("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W") +
                '\0'),
       NmeaSentence::Refused, NmeaRefusal::BadCharacter},
      // Proprietary: characters 3-5 are "RMC", but the talker begins with P.
      {"$PGRMC,123519,A,4807.038,N,01131.000,E,000.0,084.4,230394,003.1,W*6E",
       NmeaSentence::Refused, NmeaRefusal::Proprietary},
      // Latitude and longitude: digits, minutes below 60, within range, a hemisphere.
      {rmc("123519,A,9999.99,N,01131.000,E,022.4,084.4," + tail), NmeaSentence::Refused,
       NmeaRefusal::BadLatitude},
      {rmc("123519,A,9100.00,N,01131.000,E,022.4,084.4," + tail), NmeaSentence::Refused,
       NmeaRefusal::BadLatitude},
      {rmc("123519,A,-4807.038,N,01131.000,E,022.4,084.4," + tail), NmeaSentence::Refused,
       NmeaRefusal::BadLatitude},
      {rmc("123519,A,9000.01,S,01131.000,E,022.4,084.4," + tail), NmeaSentence::Refused,
       NmeaRefusal::BadLatitude},
      {rmc("123519,A,4807.038,,01131.000,E,022.4,084.4," + tail), NmeaSentence::Refused,
       NmeaRefusal::BadLatitude},
      {rmc("123519,A,,N,01131.000,E,022.4,084.4," + tail), NmeaSentence::Refused,
       NmeaRefusal::BadLatitude},
      {rmc("123519,A,807.038,N,01131.000,E,022.4,084.4," + tail), NmeaSentence::Refused,
       NmeaRefusal::BadLatitude},
      {rmc("123519,A,4807.038,N,99999.99,E,022.4,084.4," + tail), NmeaSentence::Refused,
       NmeaRefusal::BadLongitude},
      {rmc("123519,A,4807.038,N,18000.5,W,022.4,084.4," + tail), NmeaSentence::Refused,
       NmeaRefusal::BadLongitude},
      {rmc("123519,A,4807.038,N,01160.0,W,022.4,084.4," + tail), NmeaSentence::Refused,
       NmeaRefusal::BadLongitude},
      {rmc("123519,A,4807.038,N,01131.000,N,022.4,084.4," + tail), NmeaSentence::Refused,
       NmeaRefusal::BadLongitude},
      // Time: exactly hhmmss with an optional fraction, a time of day.
      {rmc("99999999999999999999,A,4807.038,N,01131.000,E,022.4,084.4," + tail),
       NmeaSentence::Refused, NmeaRefusal::BadTime},
      {rmc("12:36:00,A,4807.038,N,01131.000,E,022.4,084.4," + tail), NmeaSentence::Refused,
       NmeaRefusal::BadTime},
      {rmc("1236,A,4807.038,N,01131.000,E,022.4,084.4," + tail), NmeaSentence::Refused,
       NmeaRefusal::BadTime},
      {rmc(",A,4807.038,N,01131.000,E,022.4,084.4," + tail), NmeaSentence::Refused,
       NmeaRefusal::BadTime},
      {rmc("243000,A,4807.038,N,01131.000,E,022.4,084.4," + tail), NmeaSentence::Refused,
       NmeaRefusal::BadTime},
      {rmc("126000,A,4807.038,N,01131.000,E,022.4,084.4," + tail), NmeaSentence::Refused,
       NmeaRefusal::BadTime},
      // A leap second is no time of day for the clock: that one sentence is refused.
      {rmc("235960,A,4807.038,N,01131.000,E,022.4,084.4," + tail), NmeaSentence::Refused,
       NmeaRefusal::BadTime},
      // Status A or V only.
      {rmc("123519,,4807.038,N,01131.000,E,022.4,084.4," + tail), NmeaSentence::Refused,
       NmeaRefusal::BadStatus},
      // Speed: a non-negative decimal, present.
      {rmc("123519,A,4807.038,N,01131.000,E,-22,084.4," + tail), NmeaSentence::Refused,
       NmeaRefusal::BadSpeed},
      {rmc("123519,A,4807.038,N,01131.000,E,,084.4," + tail), NmeaSentence::Refused,
       NmeaRefusal::BadSpeed},
      {rmc("123519,A,4807.038,N,01131.000,E,1e3,084.4," + tail), NmeaSentence::Refused,
       NmeaRefusal::BadSpeed},
      {rmc("123519,A,4807.038,N,01131.000,E,99999999999999999999,084.4," + tail),
       NmeaSentence::Refused, NmeaRefusal::BadSpeed},
      {rmc("123519,A,4807.038,N,01131.000,E,nan,084.4," + tail), NmeaSentence::Refused,
       NmeaRefusal::BadSpeed},
      {rmc("123519,A,4807.038,N,01131.000,E,22.,084.4," + tail), NmeaSentence::Refused,
       NmeaRefusal::BadSpeed},
      {rmc("123519,A,4807.,N,01131.000,E,022.4,084.4," + tail), NmeaSentence::Refused,
       NmeaRefusal::BadLatitude},
      {rmc("123519,A,4807.038,N,01131.000,E,022.4,0x10," + tail), NmeaSentence::Refused,
       NmeaRefusal::BadCourse},
      {rmc("123519,A,4807.038,N,01131.000,E, 22.4,084.4," + tail), NmeaSentence::Refused,
       NmeaRefusal::BadSpeed},
      {rmc("123519,A,4807.038,N,01131.000,E,inf,084.4," + tail), NmeaSentence::Refused,
       NmeaRefusal::BadSpeed},
      // Course: 0-360; variation 0-180 with E or W.
      {rmc("123519,A,4807.038,N,01131.000,E,022.4,360.1," + tail), NmeaSentence::Refused,
       NmeaRefusal::BadCourse},
      {rmc("123519,A,4807.038,N,01131.000,E,022.4,-5," + tail), NmeaSentence::Refused,
       NmeaRefusal::BadCourse},
      {rmc("123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,"), NmeaSentence::Refused,
       NmeaRefusal::BadVariation},
      {rmc("123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,181,W"), NmeaSentence::Refused,
       NmeaRefusal::BadVariation},
      // GGA: a fix quality digit; an altitude in metres.
      {Sentence("GPGGA,123519,4807.038,N,01131.000,E,,08,0.9,545.4,M,46.9,M,,"),
       NmeaSentence::Refused, NmeaRefusal::BadFixQuality},
      {Sentence("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,F,46.9,M,,"),
       NmeaSentence::Refused, NmeaRefusal::BadAltitude},
      {Sentence("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,1e300,M,46.9,M,,"),
       NmeaSentence::Refused, NmeaRefusal::BadAltitude},
      // A void fix is reported as such; mode N (no fix) as well.
      {"$GPRMC,123519,V,4807.038,N,01131.000,E,000.0,084.4,230394,003.1,W*79",
       NmeaSentence::VoidFix, NmeaRefusal::None},
      {"$GPRMC,235948.00,V,0000.0000,N,00000.0000,E,,,161206,,,N*45", NmeaSentence::VoidFix,
       NmeaRefusal::None},
      {rmc("123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W,N"), NmeaSentence::VoidFix,
       NmeaRefusal::None},
      // Not sentences, or other types.
      {"$GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00*74",
       NmeaSentence::Ignored, NmeaRefusal::None},
      {"$GPRMC", NmeaSentence::Ignored, NmeaRefusal::None},
      {"GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W", NmeaSentence::Ignored,
       NmeaRefusal::None},
      {"", NmeaSentence::Ignored, NmeaRefusal::None},
  };
  for (const Case& c : cases) {
    const NmeaValues v = Parse(c.line);
    EXPECT_EQ(v.sentence, c.sentence) << c.line;
    EXPECT_EQ(v.refusal, c.refusal) << c.line;
    // Whatever was refused changes nothing of a fix.
    GpsFix fix;
    fix.Apply(Parse("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A"), 1000);
    fix.Apply(v, 2000);
    if (c.sentence != NmeaSentence::Refused && c.sentence != NmeaSentence::Ignored) continue;
    EXPECT_EQ(fix.time, 123519u) << c.line;
    EXPECT_EQ(fix.ground_speed, 22u) << c.line;
    EXPECT_EQ(fix.heading, 87u) << c.line;
    EXPECT_EQ(fix.rmc_at_ms, 1000) << c.line;
    EXPECT_EQ(fix.void_at_ms, 0) << c.line;
    EXPECT_FALSE(fix.altitude_known) << c.line;
  }
  // Each refusal has a name for a person.
  for (const Case& c : cases) {
    if (c.refusal != NmeaRefusal::None) {
      EXPECT_STRNE(NmeaRefusalText(c.refusal), "") << c.line;
    }
  }
  EXPECT_STREQ(NmeaRefusalText(NmeaRefusal::BadLatitude), "bad latitude (fields 3-4)");
}

TEST(Nmea, TheCutLineOfARealLogIsRefused) {
  // gp-320fw cold boot, line 36: "$GPRMC,000346.03,A,4808" and NUL bytes, no checksum.
  const fs::path log = kLogs / "gp-320fw-2019-04-07-coldboot.log";
  if (!fs::exists(log)) GTEST_SKIP() << log;
  NmeaLineAssembler assembler;
  const std::vector<std::string> lines = assembler.Feed(ReadLog(log));
  ASSERT_GE(lines.size(), 36u);
  const std::string& cut = lines[35];
  ASSERT_EQ(cut.rfind("$GPRMC,000346.03,A,4808", 0), 0u);
  ASSERT_NE(cut.find('\0'), std::string::npos);
  const NmeaValues v = ParseNmeaLine(cut);
  EXPECT_EQ(v.sentence, NmeaSentence::Refused);
  EXPECT_EQ(v.refusal, NmeaRefusal::NoChecksum);
}

TEST(Nmea, HeadingInWholeDecimalsNotBinaryFractions) {
  // course, variation, side, magnetic heading by hand.
  struct Case {
    const char* course;
    const char* variation;
    const char* side;
    uint32_t heading;
  } cases[] = {
      {"2.3", "0.3", "E", 2},      {"258.4", "12.4", "E", 246}, {"084.4", "003.1", "W", 87},
      {"0.3", "0.3", "E", 0},      {"0.2", "0.3", "E", 359},    {"359.9", "0.1", "W", 0},
      {"100.05", "0.06", "E", 99}, {"10.1", "0.1", "E", 10},    {"1.7", "0.7", "E", 1},
      {"360", "0", "W", 0},        {"0", "180", "E", 180},      {"124.888", "11.5985", "E", 113},
  };
  for (const Case& c : cases) {
    const std::string line = Sentence(std::string("GPRMC,123519,A,4807.038,N,01131.000,E,22,") +
                                      c.course + ",230394," + c.variation + "," + c.side);
    EXPECT_EQ(Parse(line).heading, c.heading) << line;
  }
  // An empty course is no heading, never the variation alone.
  const NmeaValues v =
      Parse(Sentence("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,,230394,003.1,W"));
  EXPECT_EQ(v.sentence, NmeaSentence::Rmc);
  EXPECT_FALSE(v.heading);
  GpsFix fix;
  fix.Apply(v, 500);
  EXPECT_FALSE(fix.heading_known);
  ASSERT_TRUE(FreshFix(fix, 500));
  EXPECT_FALSE(FreshFix(fix, 500)->heading);
}

TEST(Nmea, AltitudeOnlyFromAGgaWithAFixAndAnAltitude) {
  GpsFix fix;
  // No fix (quality 0) with an empty altitude: nothing, not 0.
  const NmeaValues none = Parse(Sentence("GPGGA,,,,,,0,,,,M,,M,,"));
  EXPECT_EQ(none.sentence, NmeaSentence::Gga);
  EXPECT_FALSE(none.altitude);
  fix.Apply(none, 100);
  EXPECT_FALSE(fix.altitude_known);
  // Quality 0 with a number: still no altitude.
  EXPECT_FALSE(
      Parse(Sentence("GPGGA,123519,4807.038,N,01131.000,E,0,08,0.9,545.4,M,46.9,M,,")).altitude);
  // A fix without an altitude: none.
  EXPECT_FALSE(Parse(Sentence("GPGGA,123519,4807.038,N,01131.000,E,2,08,0.9,,,46.9,M,,")).altitude);
  fix.Apply(Parse("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47"), 200);
  EXPECT_TRUE(fix.altitude_known);
  EXPECT_EQ(fix.altitude, 1799);
  // Later GGAs without a fix leave the altitude to age.
  fix.Apply(none, 300);
  EXPECT_EQ(fix.altitude_at_ms, 200);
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

namespace {

// The fields of a sentence's body (between "$" and "*"), split by hand.
std::vector<std::string> Fields(const std::string& line) {
  const std::string body = line.substr(1, line.rfind('*') - 1);
  std::vector<std::string> fields;
  std::string field;
  for (const char c : body) {
    if (c == ',') {
      fields.push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  fields.push_back(field);
  return fields;
}

double Number(const std::string& text) {
  double value = 0;
  EXPECT_TRUE(ParseWholeNumber(text, &value)) << text;
  return value;
}

uint32_t LeadingDigits(const std::string& text) {
  uint32_t n = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') break;
    n = n * 10 + static_cast<uint32_t>(c - '0');
  }
  return n;
}

}  // namespace

TEST(Nmea, EveryRealLogKeepsTheRules) {
  if (!fs::exists(kLogs)) GTEST_SKIP() << kLogs;
  int files = 0, taken = 0, voids = 0, refused = 0;
  for (const auto& entry : fs::directory_iterator(kLogs)) {
    if (entry.path().extension() != ".log") continue;
    ++files;
    NmeaLineAssembler assembler;
    std::vector<std::string> lines = assembler.Feed(ReadLog(entry.path()));
    lines.push_back(assembler.Flush());
    GpsFix fix;
    int64_t now = 0;
    for (const std::string& line : lines) {
      now += 250;
      const NmeaValues v = ParseNmeaLine(line);
      const uint32_t count = fix.rmc_count, time = fix.time, speed = fix.ground_speed;
      const double latitude = fix.latitude;
      const int32_t altitude = fix.altitude;
      fix.Apply(v, now);
      SCOPED_TRACE(entry.path().filename().string() + ": " + line);
      if (v.sentence == NmeaSentence::Refused) ++refused;
      if (v.sentence == NmeaSentence::VoidFix) ++voids;
      if (v.sentence != NmeaSentence::Rmc) {
        // No value from a line that is no valid RMC.
        ASSERT_EQ(fix.rmc_count, count);
        ASSERT_EQ(fix.time, time);
        ASSERT_EQ(fix.ground_speed, speed);
        ASSERT_EQ(fix.latitude, latitude);
        if (v.sentence != NmeaSentence::Gga) {
          ASSERT_EQ(fix.altitude, altitude);
        }
        continue;
      }
      ++taken;
      // Checked against the line's own fields, split and read here.
      const std::vector<std::string> f = Fields(line);
      ASSERT_GE(f.size(), 9u);
      EXPECT_EQ(f[2], "A");
      EXPECT_EQ(v.time, LeadingDigits(f[1]));
      EXPECT_TRUE(v.time / 10000 < 24 && v.time / 100 % 100 < 60 && v.time % 100 < 60);
      EXPECT_EQ(v.ground_speed, LeadingDigits(f[7]));
      const double lat = LeadingDigits(f[3].substr(0, 2)) + Number(f[3].substr(2)) / 60;
      const double lon = LeadingDigits(f[5].substr(0, 3)) + Number(f[5].substr(3)) / 60;
      EXPECT_NEAR(v.latitude, f[4] == "S" ? -lat : lat, 1e-9);
      EXPECT_NEAR(v.longitude, f[6] == "E" ? -lon : lon, 1e-9);
      EXPECT_LE(std::fabs(v.latitude), 90);
      EXPECT_LE(std::fabs(v.longitude), 180);
      if (f[8].empty()) {
        EXPECT_FALSE(v.heading);
      } else {
        // Inputs have at most 8 decimals: 1e-9 over the exact sum does not reach a whole degree.
        double h = Number(f[8]);
        if (f.size() > 11 && !f[10].empty()) h += (f[11] == "W" ? 1 : -1) * Number(f[10]);
        h = std::fmod(h + 720, 360);
        ASSERT_TRUE(v.heading);
        EXPECT_EQ(*v.heading, static_cast<uint32_t>(std::floor(h + 1e-9)) % 360);
        EXPECT_LE(*v.heading, 359u);
      }
      const auto fresh = FreshFix(fix, now);
      ASSERT_TRUE(fresh);
      EXPECT_EQ(fresh->time, v.time);
    }
  }
  EXPECT_EQ(files, 27);
  // Counted over the logs by a separate script: 595 RMCs with status A, less the one cut short
  // (gp-320fw line 36).
  EXPECT_EQ(taken, 594);
  EXPECT_EQ(voids, 91);  // RMCs with status V or mode N and a matching checksum, counted alike
  EXPECT_GT(refused, 0);
}

TEST(GpsFixAge, FreshForThreeSecondsSinceTheLastValidRmc) {
  const std::string good = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A";
  GpsFix fix;
  EXPECT_FALSE(FreshFix(fix, 0));
  EXPECT_FALSE(FreshFix(fix, 10000));
  // A link started on a receiver that sends only void fixes: nothing to act on.
  fix.Apply(Parse("$GPRMC,123519,V,4807.038,N,01131.000,E,000.0,084.4,230394,003.1,W*79"), 9000);
  EXPECT_EQ(fix.void_at_ms, 9000);
  EXPECT_FALSE(FreshFix(fix, 9000));
  EXPECT_EQ(FixStateOf(fix, true, 9000), GpsFixState::Searching);
  fix.Apply(Parse(good), 10000);
  EXPECT_EQ(fix.rmc_at_ms, 10000);
  EXPECT_EQ(fix.rmc_count, 1u);
  ASSERT_TRUE(FreshFix(fix, 10000));
  EXPECT_EQ(FreshFix(fix, 10000)->age_ms, 0);
  EXPECT_EQ(FreshFix(fix, 10000)->ground_speed, 22u);
  EXPECT_EQ(FreshFix(fix, 10000)->time, 123519u);
  EXPECT_EQ(FreshFix(fix, 10000)->heading, 87u);
  EXPECT_FALSE(FreshFix(fix, 10000)->altitude);  // no GGA yet
  ASSERT_TRUE(FreshFix(fix, 12999));
  EXPECT_EQ(FreshFix(fix, 12999)->age_ms, 2999);
  EXPECT_FALSE(FreshFix(fix, 13000));  // 3 s old: stale
  EXPECT_FALSE(FreshFix(fix, 9999));   // a clock before the fix: no age
  EXPECT_EQ(FixStateOf(fix, true, 12000), GpsFixState::Fresh);
  EXPECT_EQ(FixStateOf(fix, true, 13000), GpsFixState::Searching);
  EXPECT_EQ(FixStateOf(fix, false, 12000), GpsFixState::NoReceiver);
  // The altitude has its own age: a GGA 3 s before the RMC is not shown with it.
  fix.Apply(Parse("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47"), 10500);
  EXPECT_EQ(FreshFix(fix, 11000)->altitude, 1799);
  fix.Apply(Parse(good), 13500);
  EXPECT_EQ(FreshFix(fix, 13500)->altitude, std::nullopt);
  EXPECT_EQ(fix.rmc_count, 2u);
  // The receiver loses its fix: searching at once, the time no longer offered.
  fix.Apply(Parse("$GPRMC,123522,V,,,,,,,230394,,*3B"), 14000);
  EXPECT_FALSE(FreshFix(fix, 14000));
  EXPECT_EQ(FixStateOf(fix, true, 14000), GpsFixState::Searching);
  fix.Apply(Parse(good), 15000);
  EXPECT_TRUE(FreshFix(fix, 15000));
  // Stop or Start: nothing until a new valid RMC.
  fix.Clear();
  EXPECT_FALSE(FreshFix(fix, 15000));
  EXPECT_EQ(fix.rmc_count, 0u);
  EXPECT_FALSE(fix.heading_known);
  EXPECT_FALSE(fix.altitude_known);
}

TEST(GpsFixAge, StateTexts) {
  EXPECT_EQ(GpsStateText(GpsFixState::NoReceiver, 0), "No receiver");
  EXPECT_EQ(GpsStateText(GpsFixState::Searching, 0), "Searching\u2026");
  EXPECT_EQ(GpsStateText(GpsFixState::Fresh, 0), "Fix 0 s");
  EXPECT_EQ(GpsStateText(GpsFixState::Fresh, 999), "Fix 0 s");
  EXPECT_EQ(GpsStateText(GpsFixState::Fresh, 1000), "Fix 1 s");
  EXPECT_EQ(GpsStateText(GpsFixState::Fresh, 2999), "Fix 2 s");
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
  EXPECT_EQ(GpsTimeText(0), "Time: 00:00:00Z");  // midnight
  EXPECT_EQ(GpsTimeText(235959), "Time: 23:59:59Z");
}

TEST(AutoTimes, NoFreshSpeedNoEvent) {
  CountTimers timers;
  for (const int32_t threshold : {1, 40, 99}) {
    FlightTimes before_takeoff;
    EXPECT_EQ(ApplyAutoTimes(before_takeoff, timers, std::nullopt, threshold, 10),
              AutoTimeEvent::None);
    EXPECT_FALSE(before_takeoff.takeoff);
    FlightTimes in_flight;
    in_flight.takeoff = 5;
    EXPECT_EQ(ApplyAutoTimes(in_flight, timers, std::nullopt, threshold, 10), AutoTimeEvent::None);
    EXPECT_FALSE(in_flight.landing);
  }
}

TEST(AutoTimes, ACutLineInFlightRecordsNoLanding) {
  // 122 kt in flight, then the same RMC cut short: with a takeoff speed of 40 no landing.
  GpsFix fix;
  FlightTimes times;
  CountTimers timers;
  const auto tick = [&](int64_t now_ms) {
    const auto fresh = FreshFix(fix, now_ms);
    return ApplyAutoTimes(times, timers,
                          fresh ? std::optional<uint32_t>(fresh->ground_speed) : std::nullopt, 40,
                          now_ms / 1000);
  };
  fix.Apply(Parse("$GPRMC,123519,A,4807.038,N,01131.000,E,122.4,084.4,230394,003.1,W*6B"), 1000);
  EXPECT_EQ(tick(1500), AutoTimeEvent::Takeoff);
  fix.Apply(Parse("$GPRMC,123600,A,4807.0"), 2000);
  fix.Apply(Parse("$PGRMC,123519,A,4807.038,N,01131.000,E,000.0,084.4,230394,003.1,W*6E"), 2100);
  EXPECT_EQ(tick(2500), AutoTimeEvent::None);
  EXPECT_EQ(fix.ground_speed, 122u);
  // The fix grows stale, the receiver loses it, the link restarts: still no landing.
  EXPECT_EQ(tick(4500), AutoTimeEvent::None);
  fix.Apply(Parse("$GPRMC,123522,V,,,,,,,230394,,*3B"), 5000);
  EXPECT_EQ(tick(5000), AutoTimeEvent::None);
  fix.Clear();
  EXPECT_EQ(tick(5500), AutoTimeEvent::None);
  EXPECT_FALSE(times.landing);
}

TEST(NmeaTool, ReplaysALogWithItsAutomaticTimes) {
  TempFolder folder;
  const std::string log = folder.File("flight.log");
  // Taxi at 12, takeoff run to 65, cruise, then slowing through 40 to 8; a void fix, a line
  // without its checksum and one with a wrong checksum on the way, and a last line without a
  // line feed.
  const std::string text =
      Sentence("GPRMC,100000,A,4807.038,N,01131.000,E,012.0,090.0,010126,,") + "\r\n" +
      Sentence("GPRMC,100010,A,4807.038,N,01131.000,E,065.0,090.0,010126,,") + "\r\n" +
      Sentence("GPRMC,100020,V,,,,,,,010126,,") + "\r\n" +
      "$GPRMC,100025,A,4807.038,N,01131.000,E,000.0,090.0,010126,,\r\n"
      "$GPRMC,100030,A,4807.038,N,01131.000,E,120.0,090.0,010126,,*00\r\n" +
      Sentence("GPGGA,100035,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,") + "\r\n" +
      Sentence("GPRMC,100040,A,4807.038,N,01131.000,E,030.0,,010126,,") + "\r\n" +
      Sentence("GPRMC,100050,A,4807.038,N,01131.000,E,008.0,090.0,010126,,");
  ASSERT_TRUE(WriteFileAtomic(log, text).ok);
  const ToolRun run = RunNimbrelTool("nmea '" + log + "' --takeoff-gs 40 --json", true);
  ASSERT_EQ(run.exit_code, 0) << run.output;
  const auto j = nlohmann::json::parse(run.output);
  EXPECT_EQ(j["dropped"], 3);  // the void, the unchecked and the wrongly summed line
  ASSERT_EQ(j["fixes"].size(), 4u);
  EXPECT_EQ(j["fixes"][1]["ground_speed"], 65);
  EXPECT_TRUE(j["fixes"][2]["heading"].is_null());
  EXPECT_EQ(j["fixes"][2]["altitude"], 1799);
  EXPECT_TRUE(j["fixes"][1]["altitude"].is_null());
  EXPECT_EQ(j["fixes"][3]["time"], 100050);
  ASSERT_EQ(j["events"].size(), 2u);
  EXPECT_EQ(j["events"][0]["event"], "takeoff");
  EXPECT_EQ(j["events"][0]["time"], "10:00:10Z");
  EXPECT_EQ(j["events"][1]["event"], "landing");
  EXPECT_EQ(j["events"][1]["time"], "10:00:40Z");
  EXPECT_EQ(RunNimbrelTool("nmea '" + log + "' --takeoff-gs nan").exit_code, 2);
  EXPECT_EQ(RunNimbrelTool("nmea").exit_code, 2);
  EXPECT_EQ(RunNimbrelTool("nmea /nonexistent.log").exit_code, 1);
}

TEST(NmeaTool, ExplainsEveryLine) {
  TempFolder folder;
  const std::string log = folder.File("explain.log");
  const std::string text =
      "$GPRMC,123519,A,4807.038,N,01131.000,E,122.4,084.4,230394,003.1,W*6B\r\n"
      "$GPRMC,123600,A,4807.0\r\n"
      "$PGRMC,123519,A,4807.038,N,01131.000,E,000.0,084.4,230394,003.1,W*6E\r\n" +
      Sentence("GPRMC,123519,A,9999.99,N,01131.000,E,022.4,084.4,230394,003.1,W") + "\r\n" +
      "$GPRMC,123519,V,4807.038,N,01131.000,E,000.0,084.4,230394,003.1,W*79\r\n"
      "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n"
      "$GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00*74\r\n"
      "# a comment\r\n";
  ASSERT_TRUE(WriteFileAtomic(log, text).ok);
  const ToolRun run = RunNimbrelTool("nmea '" + log + "' --explain --json", true);
  ASSERT_EQ(run.exit_code, 0) << run.output;
  const auto j = nlohmann::json::parse(run.output);
  ASSERT_EQ(j.size(), 8u);
  const char* states[] = {"taken", "refused", "refused", "refused",
                          "void",  "taken",   "ignored", "ignored"};
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(j[i]["state"], states[i]) << i;
  EXPECT_EQ(j[0]["what"], "RMC 12:35:19Z 122 kt heading 87 48.117300 N 11.516667 E");
  EXPECT_EQ(j[1]["reason"], "no checksum");
  EXPECT_EQ(j[2]["reason"], "proprietary sentence");
  EXPECT_EQ(j[3]["reason"], "bad latitude (fields 3-4)");
  EXPECT_EQ(j[5]["what"], "GGA altitude 1799 ft");
  EXPECT_EQ(j[6]["what"], "GSV: not used");
  EXPECT_EQ(j[7]["what"], "not a sentence");
  // The text form: one line per input line, numbered.
  const ToolRun plain = RunNimbrelTool("nmea '" + log + "' --explain", true);
  ASSERT_EQ(plain.exit_code, 0);
  EXPECT_NE(plain.output.find("    2  refused  no checksum: $GPRMC,123600,A,4807.0\n"),
            std::string::npos)
      << plain.output;
  EXPECT_NE(plain.output.find("    5  void     RMC without a fix"), std::string::npos);
}
