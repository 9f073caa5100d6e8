/*
 * Checks the conversion of OurAirports CSV tables into nav file content, first on small made-up
 * tables and then on the full data set. ImportTest writes four CSV files to a temporary folder
 * before each test; Run imports them into content_ and summary_, and Find and FindNav look up the
 * records. A test that needs other input rewrites a file before calling Run. ImportWorld imports
 * the real folder, builds a nav file from it and writes that out, so its tests read through
 * AirportFile and NavData and compare with the CSV rows or with a full scan.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>

#include "core/base/format.h"
#include "core/base/settings_store.h"
#include "core/navdata/airport_file.h"
#include "core/base/csv_reader.h"
#include "core/navdata/nav_data.h"
#include "core/navdata/ourairports_import.h"
#include "core/planning/flight_plan.h"
#include "nav_test_util.h"

namespace {

// The row helpers below fill these headers by position, so a column added, removed or moved here
// needs the same change in the matching format string. A row with another field count than its
// header makes the import fail.
const char* kAirportsHeader =
    "\"id\",\"ident\",\"type\",\"name\",\"latitude_deg\",\"longitude_deg\",\"elevation_ft\","
    "\"continent\",\"iso_country\",\"iso_region\",\"municipality\",\"scheduled_service\","
    "\"icao_code\",\"iata_code\",\"gps_code\",\"local_code\",\"home_link\",\"wikipedia_link\","
    "\"keywords\"\n";
const char* kRunwaysHeader =
    "\"id\",\"airport_ref\",\"airport_ident\",\"length_ft\",\"width_ft\",\"surface\","
    "\"lighted\",\"closed\",\"le_ident\",\"le_latitude_deg\",\"le_longitude_deg\","
    "\"le_elevation_ft\",\"le_heading_degT\",\"le_displaced_threshold_ft\",\"he_ident\","
    "\"he_latitude_deg\",\"he_longitude_deg\",\"he_elevation_ft\",\"he_heading_degT\","
    "\"he_displaced_threshold_ft\"\n";
const char* kFrequenciesHeader =
    "\"id\",\"airport_ref\",\"airport_ident\",\"type\",\"description\",\"frequency_mhz\"\n";
const char* kNavaidsHeader =
    "\"id\",\"filename\",\"ident\",\"name\",\"type\",\"frequency_khz\",\"latitude_deg\","
    "\"longitude_deg\",\"elevation_ft\",\"iso_country\",\"dme_frequency_khz\",\"dme_channel\","
    "\"dme_latitude_deg\",\"dme_longitude_deg\",\"dme_elevation_ft\",\"slaved_variation_deg\","
    "\"magnetic_variation_deg\",\"usageType\",\"power\",\"associated_airport\"\n";

// id, ident, type, name, lat, lon, elev, country, city, icao, gps, local, iata
std::string AirportRow(int id, const char* ident, const char* type, const char* name, double lat,
                       double lon, const char* elev, const char* country, const char* city,
                       const char* icao, const char* gps, const char* local,
                       const char* iata = "") {
  // The parameters end in icao, gps, local, iata while the columns run icao, iata, gps, local, so
  // the arguments are reordered here. Elevation is passed as text to allow an empty field, and
  // texts go in unescaped: a quote inside a name must already be doubled by the caller.
  return Format(
      "%d,\"%s\",\"%s\",\"%s\",%.6f,%.6f,%s,\"NA\",\"%s\",\"%s-X\",\"%s\",\"no\","
      "\"%s\",\"%s\",\"%s\",\"%s\",,,\n",
      id, ident, type, name, lat, lon, elev, country, country, city, icao, iata, gps, local);
}

// id, ref, length, width, closed, le, le lat, le lon, he, he lat, he lon
std::string RunwayRow(int id, int ref, const char* length, int closed, const char* le,
                      const char* le_lat, const char* le_lon, const char* he) {
  // Coordinates are text so that they can be left empty. Just the first end gets any; the five
  // fields after the second end's designator stay empty.
  return Format("%d,%d,\"X\",%s,100,\"ASP\",1,%d,\"%s\",%s,%s,,,,\"%s\",,,,,\n", id, ref, length,
                closed, le, le_lat, le_lon, he);
}

std::string NavRow(int id, const char* ident, const char* name, const char* type, const char* khz,
                   double lat, double lon, const char* country, const char* variation,
                   const char* power) {
  // The six empty fields after the country are the DME columns and the slaved variation; the
  // variation argument lands in magnetic_variation_deg. Passing an empty text makes an aid without
  // a variation of its own.
  return Format("%d,\"f\",\"%s\",\"%s\",\"%s\",%s,%.6f,%.6f,100,\"%s\",,,,,,,%s,\"LO\",\"%s\",\n",
                id, ident, name, type, khz, lat, lon, country, variation, power);
}

class ImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The rows are built to compete for identifiers. Codes are tried in the order icao, gps,
    // ident, local, iata, and larger kinds choose first, so X1CD (medium) takes XONE and X1AB
    // (small) moves on to its own ident, ahead of its local code ABCD.
    Write("airports.csv",
          std::string(kAirportsHeader) +
              AirportRow(1, "KSEA", "large_airport", "Seattle\xE2\x80\x93Tacoma", 47.449, -122.309,
                         "433", "US", "Seattle", "KSEA", "KSEA", "SEA") +
              AirportRow(2, "00A", "heliport", "Total \"\"RF\"\" Heliport", 40.07, -74.93, "", "US",
                         "Bensalem", "", "K00A", "00A") +
              AirportRow(3, "US-1234", "small_airport", "Long Ident Strip", 40, -100, "1", "US", "",
                         "", "", "") +
              AirportRow(4, "KOLD", "closed", "Closed Field", 41, -101, "5", "US", "", "", "", "") +
              // Both want SEA as a later choice, and X1 as first: the larger kind wins X1.
              AirportRow(5, "X1AB", "small_airport", "Small Claimant", 10, 10, "0", "US", "", "",
                         "XONE", "ABCD") +
              AirportRow(6, "X1CD", "medium_airport", "Medium Claimant", 11, 11, "0", "US", "", "",
                         "XONE", "EFGH") +
              AirportRow(7, "HOSE", "small_airport", "Windhoek Strip", -22.5, 17.0, "5600", "NA",
                         "Windhoek", "FYWH", "FYWH", "") +
              AirportRow(8, "CYYZ", "large_airport", "Toronto Pearson", 43.677, -79.630, "569",
                         "CA", "Toronto", "CYYZ", "CYYZ", "") +
              AirportRow(9, "US-0009", "small_airport", "All Taken", 12, 12, "0", "US", "", "",
                         "XONE", "KSEA") +
              // Only an IATA code: kept under it.
              AirportRow(10, "CN-0249", "medium_airport", "Leshan Airport", 29.54, 103.68, "1230",
                         "CN", "Leshan", "", "", "", "LSG") +
              // IATA codes come after every other choice: the small airport's local code QQQ
              // wins over the large airport's IATA code QQQ.
              AirportRow(11, "AO-0011", "large_airport", "Iata Loser", 13, 13, "0", "AO", "", "",
                         "", "", "QQQ") +
              AirportRow(12, "US-0012", "small_airport", "Local Winner", 14, 14, "0", "US", "", "",
                         "XONE", "QQQ"));
    // Lengths are out of order on purpose, 11901, 8500, 9426, so file order cannot pass for sorted
    // order. The fourth runway is closed and must not appear.
    std::string runways = kRunwaysHeader;
    runways += RunwayRow(100, 1, "11901", 0, "16L", "47.4638", "-122.308", "34R");
    runways += RunwayRow(101, 1, "8500", 0, "16R", "47.4638", "-122.318", "34L");
    runways += RunwayRow(102, 1, "9426", 0, "16C", "", "", "34C");
    runways += RunwayRow(103, 1, "5000", 1, "OLD", "", "", "RWY");
    // Twelve runways for CYYZ, 1000 to 1011 ft in rising order, exceed the limit of ten; the
    // longest comes last, so keeping the first ten rows read would give a wrong result.
    for (int i = 0; i < 12; ++i) {
      runways += RunwayRow(200 + i, 8, std::to_string(1000 + i).c_str(), 0,
                           Format("%02d", i + 1).c_str(), "", "", "LONGER");
    }
    Write("runways.csv", runways);
    // The descriptions cover a text that adds something, one that repeats the type in another
    // letter case, an empty one and an exact repeat. The last row has no frequency value at all.
    Write("airport-frequencies.csv",
          std::string(kFrequenciesHeader) + "1,1,\"KSEA\",\"TWR\",\"Seattle Tower\",119.9\n" +
              "2,1,\"KSEA\",\"GND\",\"gnd\",121.7\n" + "3,1,\"KSEA\",\"UNIC\",,122.95\n" +
              "4,1,\"KSEA\",\"ATIS\",\"ATIS\",118\n" + "5,2,\"00A\",\"CTAF\",\"CTAF\",\n");
    // BF and FR have no variation and must take one from a neighbour: BF lies close to SEA, while
    // FR lies far from the others. LOC has a type that is not imported and TOOLONG an identifier
    // of more than four characters.
    Write(
        "navaids.csv",
        std::string(kNavaidsHeader) +
            NavRow(1, "SEA", "Seattle", "VORTAC", "116800", 47.435, -122.31, "US", "17.369",
                   "HIGH") +
            NavRow(2, "SEA", "Sea NDB", "NDB", "300", 10, 10, "US", "1", "HIGH") +
            NavRow(3, "BF", "Nolla", "NDB", "362", 47.5, -122.3, "US", "", "LOW") +
            NavRow(4, "YYZ", "Toronto", "VOR-DME", "113300", 43.67, -79.63, "CA", "-10.5", "HIGH") +
            NavRow(5, "WDH", "Windhoek", "VOR", "112300", -22.4, 17.4, "NA", "-9", "HIGH") +
            NavRow(6, "LOC", "Localizer", "LOC", "110100", 1, 1, "US", "", "HIGH") +
            NavRow(7, "TOOLONG", "Bad", "NDB", "200", 2, 2, "US", "", "HIGH") +
            NavRow(8, "FR", "Far", "NDB", "250", -80, 100, "AQ", "", "LOW"));
  }

  void Write(const char* name, const std::string& text) {
    // Opening the stream replaces an existing file, which lets a test swap one table after SetUp.
    // Binary mode keeps the line ends exactly as written.
    std::ofstream(dir_.File(name), std::ios::binary) << text;
  }

  // The pointer refers into the content's vector and is null when no airport has the identifier,
  // so it must not be kept across another Run.
  const Airport* Find(const NavFileContent& c, const char* ident) {
    for (const Airport& a : c.airports) {
      if (a.ident() == ident) return &a;
    }
    return nullptr;
  }
  // Returns the first match. For a shared identifier such as SEA the result therefore depends on
  // the order in which the import leaves the aids.
  const NavAidEntry* FindNav(const NavFileContent& c, const char* ident) {
    for (const NavAidEntry& n : c.navaids) {
      if (n.record.ident() == ident) return &n;
    }
    return nullptr;
  }

  Status Run(OurAirportsOptions o = {}) {
    // The folder is set here whatever the caller passed, so tests fill in just the filters.
    o.folder = dir_.path();
    return ImportOurAirports(o, &content_, &summary_);
  }

  TempDir dir_;
  NavFileContent content_;
  ImportSummary summary_;
};

}  // namespace

TEST_F(ImportTest, AirportFieldsAndUnits) {
  ASSERT_TRUE(Run().ok);
  const Airport* a = Find(content_, "KSEA");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->name, "Seattle\xE2\x80\x93Tacoma");
  EXPECT_EQ(a->city, "Seattle");
  // Positions are rounded to the nearest arc-second: 47.449 * 3600 = 170816.4 gives 170816.
  EXPECT_EQ(a->header.latitude, std::lround(47.449 * 3600));
  EXPECT_EQ(a->header.longitude, std::lround(122.309 * 3600));  // west positive
  EXPECT_EQ(a->header.elevation, 433);
  EXPECT_EQ(a->header.utc_offset, 0);
  // The nearest navaid with a variation is SEA (17.369 east), stored west-positive.
  EXPECT_FLOAT_EQ(a->header.variation, -17.369f);
  const Airport* h = Find(content_, "K00A");  // gps_code before ident
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->name, "Total \"RF\" Heliport");
  // An empty elevation field is read as 0 and does not drop the airport.
  EXPECT_EQ(h->header.elevation, 0);
}

TEST_F(ImportTest, IdentifiersKindsAndCollisions) {
  ASSERT_TRUE(Run().ok);
  std::vector<std::string> idents;
  for (const Airport& a : content_.airports) idents.push_back(a.ident());
  // Sorting removes the import's own order from the comparison; this test is about which
  // identifiers were given out.
  std::sort(idents.begin(), idents.end());
  // 3: no 3-4 character identifier; 4: closed; 6 wins XONE over 5 (medium before small);
  // 5 falls back to its next choice; 9's choices are all taken; 10 has only its IATA code; 11's
  // IATA code goes to 12's local code.
  EXPECT_EQ(idents, (std::vector<std::string>{"CYYZ", "FYWH", "K00A", "KSEA", "LSG", "QQQ", "X1AB",
                                              "XONE"}));
  EXPECT_EQ(Find(content_, "XONE")->name, "Medium Claimant");
  EXPECT_EQ(Find(content_, "LSG")->name, "Leshan Airport");
  EXPECT_EQ(Find(content_, "QQQ")->name, "Local Winner");
  // The counters separate three reasons for leaving a row out: no code that could serve as an
  // identifier (row 3), a kind that is not imported (row 4), and usable codes that other airports
  // had all claimed (rows 9 and 11).
  EXPECT_EQ(summary_.airports_without_identifier, 1u);
  EXPECT_EQ(summary_.airports_other_kind, 1u);
  EXPECT_EQ(summary_.airports_identifier_taken, 2u);
}

TEST_F(ImportTest, CountryFilterKeepsNamibiaAsNA) {
  OurAirportsOptions o;
  // AirportRow writes NA as the continent of each airport, so a filter that read that column would
  // let them all through. Just FYWH and WDH have NA as their country, and a reader that took NA
  // for a missing value would lose both.
  o.countries = {"NA"};
  ASSERT_TRUE(Run(o).ok);
  ASSERT_EQ(content_.airports.size(), 1u);
  EXPECT_EQ(content_.airports[0].ident(), "FYWH");
  ASSERT_EQ(content_.navaids.size(), 1u);
  EXPECT_EQ(content_.navaids[0].record.ident(), "WDH");
  // WDH has -9 in the CSV, where east is positive; the stored sign is the opposite. The country
  // filter leaves it as the one aid that can supply a variation.
  EXPECT_FLOAT_EQ(content_.airports[0].header.variation, 9.0f);  // from WDH, 9 west
}

TEST_F(ImportTest, RunwaysAreOpenLongestFirstAndAtMostTen) {
  ASSERT_TRUE(Run().ok);
  const Airport* a = Find(content_, "KSEA");
  // Four rows refer to KSEA and the closed one is dropped. The rest are ordered 11901, 9426, 8500,
  // which puts 16C before 16R.
  ASSERT_EQ(a->runways.size(), 3u);
  EXPECT_EQ(a->header.runway_count, 3);
  EXPECT_EQ(a->runways[0].first_end, "16L");
  EXPECT_EQ(a->runways[1].first_end, "16C");
  EXPECT_EQ(a->runways[2].first_end, "16R");
  EXPECT_EQ(a->runways[0].first_latitude, std::lround(47.4638 * 3600));
  EXPECT_EQ(a->runways[0].first_longitude, std::lround(122.308 * 3600));
  // Missing coordinates become 0, so a stored 0 can also mean that the position is unknown.
  EXPECT_EQ(a->runways[1].first_latitude, 0);  // empty coordinates
  EXPECT_EQ(a->runways[0].second_end, "34R");
  const Airport* y = Find(content_, "CYYZ");
  ASSERT_EQ(y->runways.size(), 10u);
  // Runway i has length 1000 + i, so the ten kept are 1011 down to 1002, and the two left out are
  // 1001 and 1000.
  EXPECT_EQ(y->runways[0].length, 1011);
  EXPECT_EQ(y->runways[0].second_end, "LONG");  // designators are cut to 4 characters
  EXPECT_EQ(summary_.runways_closed, 1u);
  EXPECT_EQ(summary_.runways_beyond_ten, 2u);
}

TEST_F(ImportTest, FrequencyTexts) {
  ASSERT_TRUE(Run().ok);
  // A description is appended when it says more than the type. "gnd" beside GND and "ATIS" beside
  // ATIS add nothing, so the frequency stands alone.
  const std::vector<AirportFrequency> expected = {
      {"TWR", "119.9 Seattle Tower"}, {"GND", "121.7"}, {"UNIC", "122.95"}, {"ATIS", "118.0"}};
  EXPECT_EQ(Find(content_, "KSEA")->frequencies, expected);
  EXPECT_TRUE(Find(content_, "K00A")->frequencies.empty());  // no frequency value
  struct Case {
    double mhz;
    const char* text;
  };
  // The text has at most three decimals, without trailing zeros but with at least one digit after
  // the point: 128 becomes 128.0, and 121.7999999 rounds to 121.8.
  for (const Case c : {Case{119.9, "119.9"}, Case{122.95, "122.95"}, Case{118.025, "118.025"},
                       Case{128, "128.0"}, Case{121.7999999, "121.8"}}) {
    EXPECT_EQ(FrequencyMhzText(c.mhz), c.text);
  }
}

TEST_F(ImportTest, NavaidTypesUnitsAndSharedIdentifiers) {
  ASSERT_TRUE(Run().ok);
  const NavAidEntry* sea = FindNav(content_, "SEA");
  ASSERT_NE(sea, nullptr);
  EXPECT_EQ(sea->name, "Seattle");  // the VORTAC comes before the NDB
  EXPECT_EQ(sea->record.type, kNavVortac);
  // The CSV gives kHz for all aids. VHF aids are stored in MHz, so 116800 becomes 116.8, while an
  // NDB keeps its kHz value.
  EXPECT_FLOAT_EQ(sea->record.frequency, 116.8f);
  EXPECT_FLOAT_EQ(sea->record.variation, -17.369f);
  EXPECT_EQ(sea->record.longitude, std::lround(122.31 * 3600));
  const NavAidEntry* bf = FindNav(content_, "BF");
  ASSERT_NE(bf, nullptr);
  EXPECT_EQ(bf->record.type, kNavNdb);
  EXPECT_FLOAT_EQ(bf->record.frequency, 362.0f);    // kHz for NDBs
  EXPECT_FLOAT_EQ(bf->record.variation, -17.369f);  // none of its own: nearest, SEA
  EXPECT_FLOAT_EQ(FindNav(content_, "FR")->record.variation, 0.0f);  // nothing within 500 nm
  EXPECT_EQ(FindNav(content_, "YYZ")->record.type, kNavVorDme);
  EXPECT_EQ(FindNav(content_, "LOC"), nullptr);
  // Both SEA are kept, side by side, the VORTAC first.
  const auto sea_vortac = std::find_if(content_.navaids.begin(), content_.navaids.end(),
                                       [](const NavAidEntry& n) { return n.name == "Seattle"; });
  // This guards the step to the next element below.
  ASSERT_NE(sea_vortac + 1, content_.navaids.end());
  EXPECT_EQ((sea_vortac + 1)->name, "Sea NDB");
  EXPECT_EQ((sea_vortac + 1)->record.type, kNavNdb);
  // Of eight rows, LOC and TOOLONG are dropped, which leaves six. The sharing counter counts both
  // SEA aids, not one shared identifier, and neither is removed.
  EXPECT_EQ(content_.navaids.size(), 6u);
  EXPECT_EQ(summary_.navaids_kept, 6u);
  EXPECT_EQ(summary_.navaids_sharing_identifier, 2u);
  EXPECT_EQ(summary_.navaids_other_type, 1u);
  EXPECT_EQ(summary_.navaids_bad_identifier, 1u);
}

TEST_F(ImportTest, IdsThatAreNotWholeNumbersReferToNothing) {
  // Each of these ids once went through a cast to a 64-bit integer: 1e300 and the most negative
  // integer both became -9223372036854775808, so the runway of one landed at the other.
  const char* bad_ids[] = {
      "-9223372036854775808", "1e300", "nan", "99999999999999999999", "12.5", "0x1F", ""};
  std::string airports = kAirportsHeader;
  std::string runways = kRunwaysHeader;
  std::string frequencies = kFrequenciesHeader;
  int n = 0;
  // An airport, a runway and a frequency are written with the same bad id text. The airport must
  // still be imported, but the other two must not attach to it, even though the texts match
  // exactly.
  for (const char* id : bad_ids) {
    const std::string ident = Format("KA%02d", n++);
    airports += Format(
        "%s,\"%s\",\"small_airport\",\"Bad %s\",10,10,5,\"NA\",\"US\","
        "\"US-X\",\"\",\"no\",\"%s\",,\"\",\"\",,,\n",
        id, ident.c_str(), id, ident.c_str());
    runways += Format("%d,%s,\"X\",5000,100,\"ASP\",1,0,\"09\",,,,,,\"27\",,,,,\n", n, id);
    frequencies += Format("%d,%s,\"X\",\"TWR\",\"Tower\",118.1\n", n, id);
  }
  // One good airport shows that the links still work in the same import.
  airports +=
      AirportRow(12, "KGOD", "small_airport", "Good", 11, 11, "5", "US", "", "KGOD", "", "");
  runways += RunwayRow(50, 12, "3000", 0, "18", "", "", "36");
  // Blanks around a whole number are accepted, so this runway belongs to airport 12 as well and
  // KGOD ends up with two.
  runways += Format("51, 12 ,\"X\",2000,100,\"ASP\",1,0,\"04\",,,,,,\"22\",,,,,\n");
  Write("airports.csv", airports);
  Write("runways.csv", runways);
  Write("airport-frequencies.csv", frequencies);
  ASSERT_TRUE(Run().ok);
  // A bad id costs an airport its runways and frequencies, not its place in the result.
  ASSERT_EQ(content_.airports.size(), std::size(bad_ids) + 1);
  for (const Airport& a : content_.airports) {
    if (a.ident() == "KGOD") {
      EXPECT_EQ(a.runways.size(), 2u);
    } else {
      EXPECT_TRUE(a.runways.empty()) << a.ident();
      EXPECT_TRUE(a.frequencies.empty()) << a.ident();
    }
  }
}

TEST_F(ImportTest, KindsOptionSelectsTypes) {
  OurAirportsOptions o;
  // With kinds set, the list replaces the default choice instead of adding to it: the large,
  // medium and small airports are gone.
  o.kinds = {"heliport"};
  ASSERT_TRUE(Run(o).ok);
  ASSERT_EQ(content_.airports.size(), 1u);
  EXPECT_EQ(content_.airports[0].ident(), "K00A");
}

TEST_F(ImportTest, MissingFilesAndColumnsAndBadRowsAreNamed) {
  // The steps build on each other, since each one leaves its changed file in the folder for the
  // next.
  std::filesystem::remove(dir_.File("runways.csv"));
  Status s = Run();
  EXPECT_FALSE(s.ok);
  EXPECT_NE(s.message.find("runways.csv"), std::string::npos) << s.message;

  // A header without data rows is enough here, because columns are checked by name; length_ft is
  // the missing one that gets reported.
  Write("runways.csv", "\"id\",\"airport_ref\"\n");
  s = Run();
  EXPECT_NE(s.message.find("runways.csv has no column \"length_ft\""), std::string::npos)
      << s.message;

  // runways.csv still lacks its columns at this point, so the exact message also requires that
  // navaids.csv is read and checked before runways.csv.
  Write("navaids.csv", std::string(kNavaidsHeader) + "1,2,3\n");
  s = Run();
  EXPECT_EQ(s.message, "navaids.csv line 2: 3 fields where the header has 20");

  // A quoting error from the CSV reader is passed on with the file name in front.
  Write("navaids.csv", std::string(kNavaidsHeader) + "1,\"open\n");
  s = Run();
  EXPECT_EQ(s.message, "navaids.csv line 2: a quoted field has no closing quote");
}

// The world file built from the real OurAirports data in NIMBREL_SHARED_DATA; the tests skip
// when the data is absent.
class ImportWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* env = std::getenv("NIMBREL_SHARED_DATA");
    // The environment variable wins over the path compiled in, and an empty value counts as unset.
    folder_ = std::string(env && *env ? env : NIMBREL_SHARED_DATA) + "/ourairports";
    if (!FileExists(folder_ + "/airports.csv")) {
      // Skipping in SetUp returns from it and keeps the test body from running, so path_ is never
      // used while empty.
      GTEST_SKIP() << "OurAirports data not found in " << folder_
                   << " (set NIMBREL_SHARED_DATA to the shared data folder)";
    }
    // Without countries or kinds set, the import applies its defaults to the whole data set.
    OurAirportsOptions o;
    o.folder = folder_;
    NavFileContent content;
    ASSERT_TRUE(ImportOurAirports(o, &content, &summary_).ok);
    std::vector<uint8_t> bytes;
    // The tests read the file back from disk, so an error in building the nav file shows up as
    // well as one in the import.
    ASSERT_TRUE(BuildNavFile(content, &bytes).ok);
    path_ = dir_.File("world.nav");
    ASSERT_TRUE(WriteRaw(path_, bytes));
  }

  std::string folder_;
  ImportSummary summary_;
  TempDir dir_;
  std::string path_;
};

// The world file checked against the CSV rows.
TEST_F(ImportWorld, WellKnownAirportsMatchTheCsv) {
  const std::string& folder = folder_;
  AirportFile file;
  ASSERT_TRUE(file.Open(path_).ok);
  EXPECT_EQ(file.airport_count(), summary_.airports_kept);

  // The CSV rows of the airports to check.
  const FileBytes csv = ReadWholeFile(folder + "/airports.csv");
  ASSERT_TRUE(csv.ok);
  // The reader works on a view of csv.bytes, which therefore has to outlive it.
  CsvReader reader(
      std::string_view(reinterpret_cast<const char*>(csv.bytes.data()), csv.bytes.size()));
  ASSERT_TRUE(reader.Next());
  const CsvColumns cols(reader.fields());
  const char* wanted[] = {"KSEA", "KJFK", "EGLL", "CYYZ", "KPDX", "LFPG", "YSSY", "FAOR"};
  int checked = 0;
  while (reader.Next()) {
    const auto& f = reader.fields();
    const std::string ident(f[cols.Find("ident")]);
    if (std::find(std::begin(wanted), std::end(wanted), ident) == std::end(wanted)) continue;
    Airport a;
    // The lookup uses the CSV ident, which works because these airports are stored under that same
    // code.
    ASSERT_NE(file.ReadAirport(ident, &a), 0u) << ident;
    EXPECT_EQ(a.name, f[cols.Find("name")]) << ident;
    EXPECT_EQ(a.city, f[cols.Find("municipality")]) << ident;
    const double lat = std::stod(std::string(f[cols.Find("latitude_deg")]));
    const double lon = std::stod(std::string(f[cols.Find("longitude_deg")]));
    // One arc-second of tolerance covers the rounding to whole seconds. The longitude is compared
    // with -lon because the CSV counts east as positive.
    EXPECT_NEAR(a.header.latitude / 3600.0, lat, 1.0 / 3600) << ident;
    EXPECT_NEAR(a.header.longitude / 3600.0, -lon, 1.0 / 3600) << ident;
    EXPECT_EQ(a.header.elevation, std::stoi(std::string(f[cols.Find("elevation_ft")]))) << ident;
    EXPECT_GE(a.runways.size(), 1u) << ident;
    EXPECT_GE(a.frequencies.size(), 1u) << ident;
    EXPECT_LT(std::fabs(a.header.variation), 30.0f) << ident;
    ++checked;
  }
  // Without this count the test would pass even if none of the wanted rows had been found.
  EXPECT_EQ(checked, static_cast<int>(std::size(wanted)));
  NavAid sea;
  std::string name;
  ASSERT_TRUE(file.ReadNavAid("SEA", &sea, &name));
  EXPECT_EQ(name, "Seattle");
  EXPECT_EQ(NavAidTypeText(sea.type), "VORTAC");
  EXPECT_FALSE(file.SearchAirports("heathrow").empty());
}

// Every navigation aid row of a known type with a usable identifier is in the file, and a route
// word takes the one nearest its neighbour: Aberdeen's ADN beside EGPD, not Monterrey's.
TEST_F(ImportWorld, NoNavAidIsDroppedAndAberdeenIsNearEgpd) {
  const FileBytes csv = ReadWholeFile(folder_ + "/navaids.csv");
  ASSERT_TRUE(csv.ok);
  CsvReader reader(
      std::string_view(reinterpret_cast<const char*>(csv.bytes.data()), csv.bytes.size()));
  ASSERT_TRUE(reader.Next());
  const CsvColumns cols(reader.fields());
  const std::vector<std::string> types = {"VOR", "VORTAC",  "TACAN", "VOR-DME",
                                          "NDB", "NDB-DME", "DME"};
  size_t rows = 0;
  size_t usable = 0;
  size_t adn = 0;
  while (reader.Next()) {
    ++rows;
    const std::string ident(reader.fields()[cols.Find("ident")]);
    const std::string type(reader.fields()[cols.Find("type")]);
    // This restates the rule for a usable identifier, one to four capital letters or digits. It
    // has to match the import's rule, because the counts are compared for equality below.
    const bool letters =
        !ident.empty() && ident.size() <= 4 && std::all_of(ident.begin(), ident.end(), [](char c) {
          return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        });
    if (!letters || std::find(types.begin(), types.end(), type) == types.end()) continue;
    ++usable;
    if (ident == "ADN") ++adn;
  }
  ASSERT_GT(rows, 10000u);
  // At least two aids named ADN are needed, or the choice by distance below would prove nothing.
  ASSERT_GE(adn, 2u);

  MemorySettingsStore settings;
  NavData nav(settings);
  ASSERT_TRUE(nav.OpenAirportFile(path_).ok);
  EXPECT_EQ(summary_.navaid_rows, rows);
  EXPECT_EQ(summary_.navaids_kept, usable);
  // Equal counts after reading the file back show that aids sharing an identifier were not merged
  // at any stage.
  EXPECT_EQ(nav.file().navaids().size(), usable);
  EXPECT_EQ(nav.file().ReadNavAids("ADN").size(), adn);

  // EGPD (57.2019 N, 2.19778 W) to the Aberdeen VOR-DME (57.3106 N, 2.26722 W): 6.9 nm by the
  // haversine formula; the Monterrey ADN lies 4,358 nm away.
  std::vector<UserWaypoint> waypoints;
  // Both orders are tried because the ambiguous word may come before or after the neighbour that
  // settles it. With no user waypoints, the words can resolve from the nav file alone.
  for (const char* route : {"EGPD ADN", "ADN EGPD"}) {
    LocationLookup lookup(nav, waypoints);
    const FlightPlanResult r = ComputeFlightPlan({route, "100", "", "", false, 10.0}, lookup);
    ASSERT_FALSE(r.message) << route << ": " << r.message->text;
    ASSERT_EQ(r.legs.size(), 2u) << route;
    // The expected 6.9 nm rounds to 7; picking the other ADN would give thousands of miles.
    EXPECT_EQ(r.legs[0].distance, 7) << route;
  }
}

// The name index gives what reading every record gives, in the same order: pieces of real names
// and cities in every letter case, letters at random, accented texts and misses.
TEST_F(ImportWorld, NameIndexFindsWhatTheScanFinds) {
  AirportFile file;
  ASSERT_TRUE(file.Open(path_).ok);
  // The list mixes frequent pieces, a likely miss, accented letters in UTF-8 and single
  // punctuation marks, whose handling could differ between an index and a plain scan.
  std::vector<std::string> queries = {"san", "international", "airport", "x", "qqqqq", "SAN FRAN",
                                      "são", "Zürich",        "ö",       "-", " ",     "'"};
  std::mt19937 random(7);
  for (int i = 0; i < 60; ++i) {
    Airport a;
    ASSERT_NE(file.ReadAirportAt(random() % file.airport_count(), &a), 0u);
    const std::string& text = random() % 2 ? a.name : a.city;
    // An empty text would make the remainder by text.size() below a division by zero.
    if (text.empty()) continue;
    const size_t at = random() % text.size();
    // Pieces are cut by bytes, so one may begin or end inside a multi-byte character. Index and
    // scan must agree on such queries too.
    std::string piece = text.substr(at, 1 + random() % 8);
    for (char& c : piece) {
      // Only ASCII letters change case, because changing single bytes of an accented character
      // would make a different text.
      if (random() % 2 && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    queries.push_back(piece);
  }
  for (int i = 0; i < 30; ++i) {
    std::string letters(1 + random() % 3, ' ');
    for (char& c : letters) c = static_cast<char>('a' + random() % 26);
    queries.push_back(letters);
  }
  size_t found = 0;
  for (const std::string& q : queries) {
    const std::vector<SearchRow> scan = file.ScanAirports(q);
    // Whole rows are compared in order, so a result that is complete but sorted differently also
    // fails.
    EXPECT_EQ(file.SearchAirports(q), scan) << q;
    found += scan.size();
  }
  // Two empty results are equal as well, so the total shows that the comparisons had real matches
  // to work on.
  EXPECT_GT(found, 10000u);
  // Independent: San Francisco International is found by its city.
  const std::vector<SearchRow> sf = file.SearchAirports("san francisco");
  EXPECT_TRUE(
      std::any_of(sf.begin(), sf.end(), [](const SearchRow& r) { return r.ident == "KSFO"; }));
}
