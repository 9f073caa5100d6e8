/*
 * Checks the sample navigation file in two ways: directly through AirportFile, and from outside by
 * running the command-line tool on it. The tool tests pass one argument string and judge the run
 * by its exit code and by pieces of its output: 0 is success, 1 a failed lookup or unreadable
 * input, 2 arguments the tool does not accept. The last test goes full circle: it writes small CSV
 * files, has the tool build a navigation file from them, and reads the result back with
 * AirportFile.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>

#include "core/base/format.h"
#include "core/navdata/airport_file.h"
#include "core/navdata/nav_math.h"
#include "nav_test_util.h"
#include "tool_runner.h"

namespace {

// The arguments travel as a single string, so callers put single quotes around paths themselves.
ToolRun RunTool(const std::string& arguments) { return RunNimbrelTool(arguments); }

}  // namespace

TEST(SampleNavFile, HoldsTheDemoRoutesAndSaysItIsNotForNavigation) {
  AirportFile file;
  ASSERT_TRUE(file.Open(NIMBREL_SAMPLE_NAV).ok) << NIMBREL_SAMPLE_NAV;
  EXPECT_NE(file.description().find("not for navigation"), std::string::npos);
  for (const char* ident :
       {"KSEA", "KBFI", "KPAE", "KOLM", "KPDX", "KTTD", "KHIO", "KSFO", "KJFK", "KBOS", "KLGA",
        "CYYZ", "CYOW", "CYUL", "KBUF", "KALB", "KSYR", "S43"}) {
    Airport a;
    // A return of 0 means the identifier was not found.
    EXPECT_NE(file.ReadAirport(ident, &a), 0u) << ident;
    EXPECT_FALSE(a.name.empty()) << ident;
  }
  Airport closed;
  EXPECT_EQ(file.ReadAirport("KCGX", &closed), 0u);  // closed airports are left out
  for (const char* ident : {"SEA", "BTG", "OLM", "UBG", "YYZ", "BUF", "ALB", "GDM", "BF"}) {
    NavAid n;
    std::string name;
    EXPECT_TRUE(file.ReadNavAid(ident, &n, &name)) << ident;
  }
}

// Distances are in nautical miles and runway lengths in feet, so 12,152 ft x 0.3048 / 1852 gives
// 2.0.
TEST(SampleNavFile, RunwayEndsLieAtTheirAirport) {
  AirportFile file;
  ASSERT_TRUE(file.Open(NIMBREL_SAMPLE_NAV).ok);
  int drawn = 0;
  for (size_t i = 0; i < file.airport_count(); ++i) {
    Airport a;
    ASSERT_NE(file.ReadAirportAt(i, &a), 0u);
    const LatLon arp = ToLatLon(a.header.latitude, a.header.longitude);
    for (const Runway& r : a.runways) {
      // A latitude of 0 stands for an end without a position; measuring from it would give
      // thousands of miles.
      if (r.first_latitude == 0 || r.second_latitude == 0) continue;
      const LatLon e1 = ToLatLon(r.first_latitude, r.first_longitude);
      const LatLon e2 = ToLatLon(r.second_latitude, r.second_longitude);
      EXPECT_LE(GreatCircleDistance(arp, e1), 3) << a.ident() << " " << r.first_end;
      EXPECT_LE(GreatCircleDistance(arp, e2), 3) << a.ident() << " " << r.second_end;
      // The end-to-end distance agrees with the length (within a nautical mile).
      EXPECT_NEAR(GreatCircleDistance(e1, e2), r.length * 0.3048 / 1852, 1.0) << a.ident();
      ++drawn;
    }
  }
  // Without this count the test would pass even if no runway had both ends.
  EXPECT_GT(drawn, 10);
}

TEST(NavTool, InspectsAFile) {
  AirportFile file;
  ASSERT_TRUE(file.Open(NIMBREL_SAMPLE_NAV).ok);
  const std::string nav = std::string("'") + NIMBREL_SAMPLE_NAV + "'";
  ToolRun r = RunTool("nav info " + nav + " --json");
  EXPECT_EQ(r.exit_code, 0) << r.output;
  // The expected count comes from the file itself, so a sample with more airports needs no change
  // here.
  EXPECT_NE(r.output.find(Format("\"airports\": %zu", file.airport_count())), std::string::npos);

  r = RunTool("nav airport " + nav + " KSEA");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_NE(r.output.find("Seattle-Tacoma International Airport"), std::string::npos);
  r = RunTool("nav airport " + nav + " ZZZZ");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.output.find("Airport not found."), std::string::npos);

  r = RunTool("nav navaid " + nav + " BTG --json");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_NE(r.output.find("\"type_text\": \"VORTAC\""), std::string::npos) << r.output;

  // The lower-case word must still find Portland's airport, so the search has to ignore case.
  r = RunTool("nav search " + nav + " portland --json");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_NE(r.output.find("\"ident\": \"KPDX\""), std::string::npos);
  r = RunTool("nav navaids " + nav + " nolla");
  EXPECT_NE(r.output.find("BF"), std::string::npos);

  TempDir dir;
  r = RunTool("nav info '" + dir.File("missing.nav") + "'");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.output.find("Unable to open Airport file."), std::string::npos);
  EXPECT_EQ(RunTool("nav frobnicate " + nav).exit_code, 2);
}

TEST(NavTool, BuildsWithCountriesDateAndDescription) {
  TempDir dir;
  // The smallest useful set of the four files.
  std::ofstream(dir.File("airports.csv"))
      << "id,ident,type,name,latitude_deg,longitude_deg,elevation_ft,iso_country,municipality,"
         "icao_code,gps_code,local_code,iata_code\n"
         "1,\"KAAA\",\"small_airport\",\"Alpha\",45,-120,100,\"US\",\"A\",,,,\n"
         "2,\"CBBB\",\"small_airport\",\"Bravo\",50,-100,200,\"CA\",\"B\",,,,\n";
  // This file and the next two hold a header and no rows; the build must accept empty tables.
  std::ofstream(dir.File("runways.csv"))
      << "airport_ref,length_ft,width_ft,closed,le_ident,le_latitude_deg,le_longitude_deg,"
         "he_ident,he_latitude_deg,he_longitude_deg\n";
  std::ofstream(dir.File("airport-frequencies.csv"))
      << "airport_ref,type,description,frequency_mhz\n";
  std::ofstream(dir.File("navaids.csv"))
      << "id,ident,name,type,frequency_khz,latitude_deg,longitude_deg,iso_country,"
         "magnetic_variation_deg,power\n";
  const std::string out = dir.File("out.nav");
  ToolRun r = RunTool("navdata build --source '" + dir.path() + "' --output '" + out +
                      "' --countries CA --valid-until 2027-02-28 --description 'Just Canada'");
  ASSERT_EQ(r.exit_code, 0) << r.output;
  AirportFile file;
  ASSERT_TRUE(file.Open(out).ok);
  EXPECT_EQ(file.description(), "Just Canada");
  EXPECT_EQ(DecodeValidUntil(file.valid_until()), (ValidUntil{2027, 2, 28}));
  // KAAA lies in the US and is dropped by --countries CA, which leaves CBBB alone.
  ASSERT_EQ(file.airport_count(), 1u);
  EXPECT_EQ(KeyText(file.airport_key(0)), "CBBB");

  // The day is checked against its month and year: 2026 is not a leap year, so its 29 February is
  // refused.
  for (const char* bad : {"2027-02-30", "2027-13-01", "tomorrow", "2026-02-29"}) {
    r = RunTool("navdata build --source '" + dir.path() + "' --output '" + out +
                "' --valid-until " + bad);
    EXPECT_EQ(r.exit_code, 2) << bad;
  }
  // The arguments are well formed here and the folder is what fails, hence 1 and not 2.
  r = RunTool("navdata build --source '" + dir.File("none") + "' --output '" + out + "'");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.output.find("Cannot read"), std::string::npos) << r.output;
}
