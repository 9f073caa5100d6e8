// Navigation aids that share an identifier: all kept in the airport file, listed side by side,
// and told apart by their neighbours in a route or in the distance and track calculator.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>

#include "core/base/format.h"
#include "core/base/settings_keys.h"
#include "core/navdata/airport_file.h"
#include "core/navdata/lat_lon.h"
#include "core/navdata/ourairports_import.h"
#include "core/planning/distance_track.h"
#include "core/planning/flight_plan.h"
#include "plan_test_support.h"

namespace {

NavAidEntry NavAidAt(const std::string& ident, const std::string& name, int32_t lat, int32_t lon) {
  NavAidEntry n = MakeNavAid(ident, kNavNdb, name, 300.0f);
  n.record.latitude = lat;
  n.record.longitude = lon;
  return n;
}

std::vector<std::string> Names(const std::vector<NavAidEntry>& entries) {
  std::vector<std::string> out;
  for (const NavAidEntry& e : entries) out.push_back(e.name);
  return out;
}

}  // namespace

TEST(SharedNavAidIdentifiers, EqualKeysSitSideBySideAndTheFirstIsFound) {
  NavFileContent c;
  // Given out of key order; the three ADN keep their order among themselves.
  c.navaids = {NavAidAt("ADN", "First", 100, 100),  NavAidAt("ZZZ", "Last", 0, 0),
               NavAidAt("ADN", "Second", 200, 200), NavAidAt("ADM", "Before", 0, 0),
               NavAidAt("ADN", "Third", 300, 300),  NavAidAt("ADNA", "After", 0, 0),
               NavAidAt("AD", "Two letters", 0, 0)};
  TempDir dir;
  ASSERT_TRUE(WriteRaw(dir.File("t.nav"), BuildOrDie(c)));
  AirportFile file;
  ASSERT_TRUE(file.Open(dir.File("t.nav")).ok);

  std::vector<std::string> table;
  for (const NavAid& n : file.navaids()) table.push_back(n.ident());
  EXPECT_EQ(table, (std::vector<std::string>{"AD", "ADM", "ADN", "ADN", "ADN", "ADNA", "ZZZ"}));

  EXPECT_EQ(Names(file.ReadNavAids("ADN")), (std::vector<std::string>{"First", "Second", "Third"}));
  EXPECT_EQ(file.ReadNavAids("ADN")[2].record.latitude, 300);
  NavAid first;
  std::string name;
  ASSERT_TRUE(file.ReadNavAid("ADN", &first, &name));
  EXPECT_EQ(name, "First");
  EXPECT_EQ(first.latitude, 100);
  EXPECT_EQ(Names(file.ReadNavAids("ADNA")), std::vector<std::string>{"After"});
  EXPECT_EQ(Names(file.ReadNavAids("AD")), std::vector<std::string>{"Two letters"});
  EXPECT_TRUE(file.ReadNavAids("ADO").empty());
  EXPECT_TRUE(file.ReadNavAids("A").empty());

  // A search lists each of them with its own position.
  std::vector<int32_t> latitudes;
  for (const SearchRow& r : file.SearchNavAids("")) {
    if (r.ident == "ADN") latitudes.push_back(r.latitude);
  }
  EXPECT_EQ(latitudes, (std::vector<int32_t>{300, 200, 100}));  // last entries first

  // Airports still may not share an identifier.
  NavFileContent airports;
  airports.airports = {MakeAirport("KSEA", "a", "", 0, 0), MakeAirport("KSEA", "b", "", 0, 0)};
  std::vector<uint8_t> bytes;
  EXPECT_FALSE(BuildNavFile(airports, &bytes).ok);
}

// Random tables over a few identifiers, so that runs of equal keys fall at every place of the
// binary search: each lookup gives exactly the entries with that identifier, in the order given.
TEST(SharedNavAidIdentifiers, EveryRunIsFoundWholeInRandomTables) {
  const std::vector<std::string> idents = {"AB", "ABC", "ABD", "B", "BA", "BAA", "ZZZZ"};
  std::mt19937 random(8);
  TempDir dir;
  for (int round = 0; round < 200; ++round) {
    const size_t count = 1 + random() % 40;
    NavFileContent c;
    for (size_t i = 0; i < count; ++i) {
      const std::string& ident = idents[random() % idents.size()];
      c.navaids.push_back(NavAidAt(ident, Format("%s #%zu", ident.c_str(), i), 0, 0));
    }
    const std::string path = dir.File(Format("r%d.nav", round));
    ASSERT_TRUE(WriteRaw(path, BuildOrDie(c)));
    AirportFile file;
    ASSERT_TRUE(file.Open(path).ok);
    for (const std::string& ident : idents) {
      std::vector<std::string> expected;
      for (const NavAidEntry& n : c.navaids) {
        if (n.name.rfind(ident + " #", 0) == 0) expected.push_back(n.name);
      }
      EXPECT_EQ(Names(file.ReadNavAids(ident)), expected) << ident << " round " << round;
      NavAid first;
      std::string name;
      EXPECT_EQ(file.ReadNavAid(ident, &first, &name), !expected.empty()) << ident;
      if (!expected.empty()) {
        EXPECT_EQ(name, expected.front()) << ident << " round " << round;
      }
    }
  }
}

namespace {

// A hand-written OurAirports set: two ADN VOR-DMEs 4,358 nm apart (Monterrey, Mexico and
// Aberdeen, Scotland), two DY NDBs, one near each, and an airport beside each pair.
const char* kFixtureAirports =
    "id,ident,type,name,latitude_deg,longitude_deg,elevation_ft,iso_country,municipality,"
    "icao_code,gps_code,local_code,iata_code\n"
    "1,EGPD,large_airport,Aberdeen International Airport,57.2019,-2.19778,215,GB,Aberdeen,"
    "EGPD,EGPD,,ABZ\n"
    "2,MMAN,medium_airport,Del Norte International Airport,25.865601,-100.237,1476,MX,"
    "Monterrey,MMAN,MMAN,,NTR\n";
const char* kFixtureNavaids =
    "id,ident,name,type,frequency_khz,latitude_deg,longitude_deg,iso_country,"
    "magnetic_variation_deg,power\n"
    "1,ADN,Roberto,VOR-DME,115400,25.8654,-100.2390,MX,6.258,HIGH\n"
    "2,ADN,Aberdeen,VOR-DME,114300,57.3106,-2.2672,GB,-4.148,HIGH\n"
    "3,DY,Dy Mexico,NDB,300,25.70,-100.10,MX,6.2,LOW\n"
    "4,DY,Dy Scotland,NDB,400,57.25,-2.30,GB,-4.1,LOW\n";

class SharedIdentifierRoutes : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(dir_.File("airports.csv")) << kFixtureAirports;
    std::ofstream(dir_.File("navaids.csv")) << kFixtureNavaids;
    std::ofstream(dir_.File("runways.csv"))
        << "airport_ref,length_ft,width_ft,closed,le_ident,le_latitude_deg,le_longitude_deg,"
           "he_ident,he_latitude_deg,he_longitude_deg\n";
    std::ofstream(dir_.File("airport-frequencies.csv"))
        << "airport_ref,type,description,frequency_mhz\n";
    OurAirportsOptions options;
    options.folder = dir_.path();
    NavFileContent content;
    ASSERT_TRUE(ImportOurAirports(options, &content, &summary_).ok);
    ASSERT_TRUE(WriteRaw(dir_.File("fixture.nav"), BuildOrDie(content)));
    ASSERT_TRUE(nav_.OpenAirportFile(dir_.File("fixture.nav")).ok);
  }

  FlightPlanResult Plan(const std::string& route) {
    LocationLookup lookup(nav_, waypoints_);
    return ComputeFlightPlan({route, "100", "", "", false, 10.0}, lookup);
  }

  TempDir dir_;
  ImportSummary summary_;
  MemorySettingsStore settings_;
  NavData nav_{settings_};
  std::vector<UserWaypoint> waypoints_;
};

}  // namespace

TEST_F(SharedIdentifierRoutes, TheImportKeepsBothAndLookupsWithoutAPositionTakeTheFirst) {
  EXPECT_EQ(summary_.navaids_kept, 4u);
  EXPECT_EQ(summary_.navaids_sharing_identifier, 4u);
  EXPECT_EQ(Names(nav_.file().ReadNavAids("ADN")),
            (std::vector<std::string>{"Roberto", "Aberdeen"}));  // equal rank: the lower id first
  NavAid record;
  std::string name;
  ASSERT_TRUE(nav_.FindNavAid("ADN", &record, &name));
  EXPECT_EQ(name, "Roberto");
  EXPECT_EQ(nav_.recent_navaids(), std::vector<std::string>{"ADN"});

  // A search row's position names its own navigation aid.
  ASSERT_TRUE(nav_.FindNavAidAt("ADN", DegreesToArcSeconds(57.3106), DegreesToArcSeconds(2.2672),
                                &record, &name));
  EXPECT_EQ(name, "Aberdeen");
  EXPECT_FLOAT_EQ(record.frequency, 114.3f);
}

// Expected distances by the haversine formula on the CSV degrees, rounded to whole miles:
// EGPD-ADN Aberdeen 6.90, EGPD-ADN Roberto 4357.84, MMAN-ADN Roberto 0.11, ADN Aberdeen-DY
// Scotland 3.79, DY Scotland-EGPD 4.40, ADN Aberdeen-MMAN 4353.33, MMAN-DY Mexico 12.39,
// DY Mexico-ADN Roberto 12.45.
TEST_F(SharedIdentifierRoutes, ARouteWordTakesTheNavAidNearestItsNeighbour) {
  struct Case {
    const char* route;
    std::vector<std::string> names;
    std::vector<double> distances;
  };
  const Case cases[] = {
      // A later word: nearest the point before it.
      {"EGPD ADN", {"Aberdeen International Airport", "Aberdeen"}, {7}},
      {"MMAN ADN", {"Del Norte International Airport", "Roberto"}, {0}},
      {"EGPD ADN MMAN",
       {"Aberdeen International Airport", "Aberdeen", "Del Norte International Airport"},
       {7, 4353}},
      {"MMAN DY ADN", {"Del Norte International Airport", "Dy Mexico", "Roberto"}, {12, 12}},
      // The first word: nearest the next point that is unique.
      {"ADN EGPD", {"Aberdeen", "Aberdeen International Airport"}, {7}},
      {"ADN MMAN", {"Roberto", "Del Norte International Airport"}, {0}},
      {"ADN DY EGPD", {"Aberdeen", "Dy Scotland", "Aberdeen International Airport"}, {4, 4}},
      // No unique point: the pair that lies closest.
      {"ADN DY", {"Aberdeen", "Dy Scotland"}, {4}},
      {"DY ADN", {"Dy Scotland", "Aberdeen"}, {4}},
      // A lone word: the first in the table.
      {"ADN", {"Roberto"}, {}},
  };
  for (const Case& c : cases) {
    const FlightPlanResult r = Plan(c.route);
    ASSERT_FALSE(r.message) << c.route << ": " << r.message->text;
    ASSERT_EQ(r.legs.size(), c.names.size()) << c.route;
    for (size_t i = 0; i < c.names.size(); ++i) {
      EXPECT_EQ(r.legs[i].name, c.names[i]) << c.route << " word " << i;
    }
    for (size_t i = 0; i < c.distances.size(); ++i) {
      EXPECT_EQ(r.legs[i].distance, c.distances[i]) << c.route << " leg " << i;
    }
  }
  EXPECT_EQ(nav_.recent_navaids().front(), "ADN");
  const FlightPlanResult missing = Plan("EGPD ADN XYZ");
  ASSERT_TRUE(missing.message);
  EXPECT_EQ(missing.message->text, "Identifier XYZ not found.");
  EXPECT_TRUE(missing.legs.empty());
}

TEST_F(SharedIdentifierRoutes, DistanceAndTrackTakesTheNavAidNearestTheOtherSide) {
  struct Case {
    DistanceTrackPlaces places;
    const char* from_name;
    const char* to_name;
    const char* distance;
  };
  const Case cases[] = {
      {{LocationKind::Airport, "EGPD", LocationKind::NavAid, "ADN"},
       "Aberdeen International Airport",
       "Aberdeen",
       "7nm"},
      {{LocationKind::NavAid, "ADN", LocationKind::Airport, "EGPD"},
       "Aberdeen",
       "Aberdeen International Airport",
       "7nm"},
      {{LocationKind::NavAid, "ADN", LocationKind::Airport, "MMAN"},
       "Roberto",
       "Del Norte International Airport",
       "0nm"},
      {{LocationKind::NavAid, "DY", LocationKind::NavAid, "ADN"}, "Dy Scotland", "Aberdeen", "4nm"},
  };
  for (const Case& c : cases) {
    LocationLookup lookup(nav_, waypoints_);
    const DistanceTrackResult r = CalculateDistanceTrack(c.places, lookup);
    ASSERT_TRUE(r.ok) << c.places.from << " " << c.places.to << ": " << r.message;
    EXPECT_EQ(r.from_name, c.from_name) << c.places.from;
    EXPECT_EQ(r.to_name, c.to_name) << c.places.to;
    EXPECT_EQ(r.distance, c.distance) << c.places.from << " " << c.places.to;
  }
}

TEST_F(SharedIdentifierRoutes, TheNavToolListsEveryOneWithItsPosition) {
  const std::string nav = "'" + dir_.File("fixture.nav") + "'";
  ToolRun r = RunNimbrelTool("nav navaid " + nav + " ADN");
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_NE(r.output.find("2 navigation aids share the identifier ADN"), std::string::npos)
      << r.output;
  // 57.3106 N is 206318 arc-seconds, 57 degrees 18 minutes 38 seconds: 18.63 minutes; 2.2672 W
  // is 8162 arc-seconds, 2 degrees 16 minutes 2 seconds: 16.03 minutes.
  EXPECT_NE(r.output.find("Name:  Aberdeen\nType:  VOR/DME\nLat:   57:18.63 N\nLon:   02:16.03 W"),
            std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("Name:  Roberto"), std::string::npos) << r.output;

  r = RunNimbrelTool("nav navaid " + nav + " ADN --json");
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_EQ(r.output.front(), '[');
  EXPECT_NE(r.output.find("\"name\": \"Roberto\""), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("\"latitude\": \"57:18.63 N\""), std::string::npos) << r.output;

  r = RunNimbrelTool("nav navaids " + nav + " dy");
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_NE(r.output.find("DY    Dy Scotland  (NDB)  57:15.00 N  02:18.00 W"), std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("DY    Dy Mexico  (NDB)  25:42.00 N  100:06.00 W"), std::string::npos)
      << r.output;
}
