// The time zone of an airport from the zone lists of the time-zone database, and the lists read
// safely.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/base/file_io.h"
#include "core/timezones/airport_zone.h"
#include "core/timezones/zone_database.h"
#include "core/timezones/zone_places.h"
#include "temp_folder.h"

namespace {

const ZonePlaceList& System() {
  static const ZonePlaceList list = LoadZonePlaces("/usr/share/zoneinfo");
  return list;
}

std::vector<std::string> Codes(std::string_view ident) {
  std::vector<std::string> out;
  for (std::string_view code : IcaoCountries(ident)) out.emplace_back(code);
  return out;
}

}  // namespace

TEST(ZonePlaces, ReadsBothListFormsAndSkipsWhatIsNotAPlace) {
  const std::string text =
      "# a comment\n"
      "FR\t+4852+00220\tEurope/Paris\n"
      "US\t+404251-0740023\tAmerica/New_York\tEastern (most areas)\r\n"
      "AU,AQ\t-3352+15113\tAustralia/Sydney\tNew South Wales (most areas)\n"
      "\n"
      "fr\t+4852+00220\tEurope/Paris\n"                       // lower-case country
      "FRA\t+4852+00220\tEurope/Paris\n"                      // three letters
      "FR\t+9152+00220\tEurope/Paris\n"                       // latitude beyond 90
      "FR\t+4860+00220\tEurope/Paris\n"                       // 60 minutes
      "FR\t+4852+18100\tEurope/Paris\n"                       // longitude beyond 180
      "FR\t+485+00220\tEurope/Paris\n"                        // digits missing
      "FR\tnan\tEurope/Paris\n"                               // no position
      "FR\t+4852+00220\t../../etc/passwd\n"                   // not a zone name
      "FR\t+4852+00220\t\n"                                   // no zone
      "FR\t+4852+00220\n"                                     // cut short
      "FR,\t+4852+00220\tEurope/Paris\n"                      // empty country
      "FR\t+4852+00220\tEurope/Paris extra\n"                 // blank in the name
      "FR\t+4852+0x220\tEurope/Paris\n"                       // hexadecimal
      "FR\t+1e400+00220\tEurope/Paris\n" +                    // exponent
      std::string("FR\t+4852+00220\tEurope/\0Paris\n", 29) +  // a zero byte
      "FR\t+4852+00220\t" +
      std::string(2000, 'A') + "\n";
  const ZonePlaceList list = ParseZonePlaces(text);
  ASSERT_EQ(list.places.size(), 3u);
  EXPECT_EQ(list.lines_skipped, 16u);
  EXPECT_EQ(list.places[0].countries, std::vector<std::string>{"FR"});
  EXPECT_NEAR(list.places[0].latitude, 48 + 52 / 60.0, 1e-9);
  EXPECT_NEAR(list.places[0].longitude, -(2 + 20 / 60.0), 1e-9);  // east is negative
  EXPECT_EQ(list.places[0].zone, "Europe/Paris");
  EXPECT_NEAR(list.places[1].latitude, 40 + 42 / 60.0 + 51 / 3600.0, 1e-9);
  EXPECT_NEAR(list.places[1].longitude, 74 + 0 / 60.0 + 23 / 3600.0, 1e-9);
  EXPECT_EQ(list.places[1].zone, "America/New_York");
  EXPECT_EQ(list.places[2].countries, (std::vector<std::string>{"AU", "AQ"}));
  EXPECT_NEAR(list.places[2].latitude, -(33 + 52 / 60.0), 1e-9);
  EXPECT_EQ(ParseZonePlaces("").places.size(), 0u);
  EXPECT_EQ(ParseZonePlaces(std::string(5000, '\t')).places.size(), 0u);
}

TEST(ZonePlaces, AMissingOrGarbledListGivesAClearProblem) {
  TempFolder folder;
  ZonePlaceList list = LoadZonePlaces(folder.path());
  EXPECT_TRUE(list.places.empty());
  EXPECT_EQ(list.problem, "No time-zone list can be read in " + folder.path() + ".");

  // A garbled zone.tab: the older form is read instead.
  ASSERT_TRUE(WriteFileAtomic(folder.File("zone.tab"), std::string("\x01\xff\x00garbage\n", 12)));
  ASSERT_TRUE(
      WriteFileAtomic(folder.File("zone1970.tab"), "NL,BE\t+5050+00420\tEurope/Brussels\n"));
  list = LoadZonePlaces(folder.path());
  ASSERT_EQ(list.places.size(), 1u);
  EXPECT_EQ(list.source, folder.File("zone1970.tab"));
  EXPECT_EQ(list.problem, "");

  // Both unusable, one of them too large to read.
  ASSERT_TRUE(WriteFileAtomic(folder.File("zone1970.tab"), std::string(2 << 20, '#')));
  list = LoadZonePlaces(folder.path());
  EXPECT_TRUE(list.places.empty());
  EXPECT_EQ(list.problem, "No time-zone list can be read in " + folder.path() + ".");
  const AirportOffset offset = AirportUtcOffset(list, "LFPG", 49, -2.5, 0, 2026, 7, 15);
  EXPECT_FALSE(offset.known);
  EXPECT_EQ(offset.hours, "");
  EXPECT_EQ(offset.note, "No time-zone list: type the UTC offset.");
}

TEST(ZonePlaces, TheSystemListIsRead) {
  ASSERT_GT(System().places.size(), 300u) << System().problem;
  EXPECT_EQ(System().problem, "");
}

TEST(AirportZone, IcaoLettersGiveTheCountry) {
  struct Case {
    const char* ident;
    std::vector<std::string> countries;
  } cases[] = {
      {"LFRB", {"FR"}},
      {"KSEA", {"US"}},
      {"PANC", {"US"}},
      {"CYVR", {"CA"}},
      {"EGLL", {"GB"}},
      {"ENSB", {"NO", "SJ"}},
      {"UMKK", {"BY", "RU"}},
      {"UUEE", {"RU"}},
      {"ZBAA", {"CN"}},
      {"ZKPY", {"KP"}},
      {"YSSY", {"AU", "NF", "CX", "CC"}},
      {"SBGR", {"BR"}},
      {"VIDP", {"IN"}},
      {"S43", {}},
      {"0WA1", {}},
      {"kSEA", {}},
      {"KSEAX", {}},
      {"", {}},
      {"QQQQ", {}},
      {"SEA", {}},
      {"BKPR", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Codes(c.ident), c.countries) << c.ident;
}

// Airports whose offsets are known (published local times of 2026): the zone chosen gives them
// in January and July.
TEST(AirportZone, KnownAirportsGetTheirLocalOffsets) {
  struct Case {
    const char* ident;
    double lat;           // north positive
    double lon_west;      // west positive
    const char* january;  // hours, as the field takes them
    const char* july;
  } cases[] = {
      {"KSEA", 47.4490, 122.3093, "-8", "-7"},      // Seattle
      {"S43", 47.9082, 122.1015, "-8", "-7"},       // Harvey Field, no ICAO letters
      {"KPDX", 45.5887, 122.5975, "-8", "-7"},      // Portland
      {"CYVR", 49.1939, 123.1844, "-8", "-7"},      // Vancouver
      {"KDEN", 39.8617, 104.6731, "-7", "-6"},      // Denver
      {"KPHX", 33.4343, 112.0116, "-7", "-7"},      // Phoenix, no daylight saving
      {"KDFW", 32.8968, 97.0380, "-6", "-5"},       // Dallas
      {"KSAT", 29.5337, 98.4698, "-6", "-5"},       // San Antonio
      {"KORD", 41.9786, 87.9048, "-6", "-5"},       // Chicago
      {"KSTL", 38.7487, 90.3700, "-6", "-5"},       // St. Louis
      {"KATL", 33.6367, 84.4281, "-5", "-4"},       // Atlanta
      {"KMIA", 25.7932, 80.2906, "-5", "-4"},       // Miami
      {"KJFK", 40.6398, 73.7789, "-5", "-4"},       // New York
      {"PANC", 61.1743, 149.9982, "-9", "-8"},      // Anchorage
      {"PHNL", 21.3187, 157.9225, "-10", "-10"},    // Honolulu
      {"EGLL", 51.4706, 0.4619, "0", "1"},          // London
      {"LFRB", 48.4479, 4.4185, "1", "2"},          // Brest: Guernsey is the nearest listed city
      {"LEMD", 40.4719, 3.5626, "1", "2"},          // Madrid (Spain has two times)
      {"LEBL", 41.2971, -2.0785, "1", "2"},         // Barcelona: Andorra is the nearest city
      {"GCLP", 27.9319, 15.3866, "0", "1"},         // Gran Canaria
      {"LPAZ", 36.9714, 25.1706, "-1", "0"},        // Santa Maria, Azores
      {"BIKF", 63.9850, 22.6056, "0", "0"},         // Keflavik
      {"EGYP", -51.8228, 58.4472, "-3", "-3"},      // Mount Pleasant, Falklands (British letters)
      {"SBGR", -23.4356, 46.4731, "-3", "-3"},      // Sao Paulo
      {"FACT", -33.9648, -18.6017, "2", "2"},       // Cape Town
      {"VIDP", 28.5665, -77.1031, "5.5", "5.5"},    // Delhi
      {"VNKT", 27.6966, -85.3591, "5.75", "5.75"},  // Kathmandu
      {"RJTT", 35.5523, -139.7797, "9", "9"},       // Tokyo
      {"UHPP", 53.1679, -158.4536, "12", "12"},     // Petropavlovsk-Kamchatsky
      {"YSSY", -33.9461, -151.1772, "11", "10"},    // Sydney
      {"NZAA", -37.0081, -174.7920, "13", "12"},    // Auckland
  };
  for (const Case& c : cases) {
    const AirportOffset jan =
        AirportUtcOffset(System(), c.ident, c.lat, c.lon_west, 0, 2026, 1, 15);
    const AirportOffset jul =
        AirportUtcOffset(System(), c.ident, c.lat, c.lon_west, 0, 2026, 7, 15);
    ASSERT_TRUE(jan.known && jul.known) << c.ident << " " << jan.note;
    EXPECT_EQ(jan.hours, c.january) << c.ident << " " << jan.zone;
    EXPECT_EQ(jul.hours, c.july) << c.ident << " " << jul.zone;
    EXPECT_EQ(jan.note, "Time zone: " + jan.zone);
  }
}

TEST(AirportZone, TheFilesOffsetWinsAndHostilePositionsFindNone) {
  AirportOffset offset = AirportUtcOffset(System(), "KSEA", 47.449, 122.309, -5, 2026, 7, 15);
  EXPECT_TRUE(offset.known);
  EXPECT_EQ(offset.hours, "-5");
  EXPECT_EQ(offset.zone, "");
  EXPECT_EQ(offset.note, "UTC offset from the airport file.");
  for (const double bad : {double{NAN}, double{INFINITY}, -1e300, 181.0}) {
    offset = AirportUtcOffset(System(), "KSEA", 47, bad, 0, 2026, 7, 15);
    EXPECT_FALSE(offset.known) << bad;
    EXPECT_EQ(offset.note, "No time zone found: type the UTC offset.");
    offset = AirportUtcOffset(System(), "KSEA", bad, 122, 0, 2026, 7, 15);
    EXPECT_FALSE(offset.known) << bad;
  }
  offset = AirportUtcOffset(System(), "KSEA", 47, 122, 0, 2026, 2, 30);
  EXPECT_FALSE(offset.known);
}

TEST(AirportZone, OffsetsAsTheFieldTakesThem) {
  struct Case {
    int32_t minutes;
    const char* text;
  } cases[] = {{0, "0"},       {120, "2"},     {-300, "-5"},   {330, "5.5"}, {345, "5.75"},
               {-210, "-3.5"}, {765, "12.75"}, {-570, "-9.5"}, {840, "14"}};
  for (const Case& c : cases) EXPECT_EQ(OffsetHoursText(c.minutes), c.text) << c.minutes;
}

// Every point of a world grid from 50° south to 70° north finds a zone whose time is within three
// hours of the point's solar time, over the date line too. (Nearer the poles the listed cities
// are research stations that keep the time of their supply base.)
TEST(AirportZone, GridSweepFindsAZoneNearTheSolarTime) {
  int worst = 0;
  for (double lat = -50; lat <= 70; lat += 10) {
    for (double lon = -180; lon < 180; lon += 15) {
      const AirportZoneChoice choice = ChooseAirportZone(System().places, "", lat, lon, 2026);
      ASSERT_FALSE(choice.zone.empty()) << lat << " " << lon;
      const AirportOffset offset = AirportUtcOffset(System(), "", lat, lon, 0, 2026, 3, 1);
      ASSERT_TRUE(offset.known) << lat << " " << lon;
      EXPECT_EQ(offset.zone, choice.zone);
      const int minutes = static_cast<int>(std::lround(-lon * 4));
      const std::optional<int32_t> zone_minutes = NamedZoneOffset(choice.zone, 1772366400);
      ASSERT_TRUE(zone_minutes.has_value());
      int gap = std::abs(*zone_minutes - minutes) % 1440;
      gap = std::min(gap, 1440 - gap);
      worst = std::max(worst, gap);
      EXPECT_LE(gap, 180) << lat << " " << lon << " " << choice.zone;
    }
  }
  RecordProperty("worst_gap_minutes", worst);
}
