/*
 * Checks how routes travel between files and flight plans. Small builders assemble GPX and Garmin
 * flight plan texts, reading turns such a text into points in degrees, and importing turns the
 * points into route words, proposing new user waypoints where no known place fits. Exporting goes
 * the other way, so the round trip tests feed its output back through reading and importing. The
 * refusal tests hold reading to its limits on size, nesting and content, and the last test runs
 * the same path through the command line tool with real files.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/base/file_io.h"
#include "core/planning/flight_plan.h"
#include "core/planning/plan_gpx.h"
#include "core/planning/route_file.h"
#include "core/planning/route_import.h"
#include "plan_test_support.h"

namespace {

// Used to go past the limits on points and nesting; 0 repeats give an empty text.
std::string Repeated(const std::string& s, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) out += s;
  return out;
}

// `before` lands between the XML declaration and the root element, the place where a document type
// declaration belongs. The XML declaration itself has to stay at the very start of the text.
std::string Gpx(const std::string& body, const std::string& before = "") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + before +
         "<gpx version=\"1.1\" creator=\"other\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n" +
         body + "</gpx>\n";
}

// Takes the inner markup of the two sections as it is, without escaping, so a test can leave one
// empty or put broken content in it.
std::string Fpl(const std::string& table, const std::string& route,
                const std::string& before = "") {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + before +
         "<flight-plan xmlns=\"http://www8.garmin.com/xmlschemas/FlightPlan/v1\">\n"
         "<created>2026-05-01T10:00:00Z</created>\n<waypoint-table>" +
         table + "</waypoint-table>\n<route>" + route + "</route>\n</flight-plan>\n";
}

// Positions are passed as text, so that values such as "nan" can be written. The comment is made
// from the identifier, and the reading test expects it back as the description: "KSEA COMMENT".
std::string FplWaypoint(const std::string& id, const std::string& type, const std::string& lat,
                        const std::string& lon, const std::string& country = "") {
  return "<waypoint><identifier>" + id + "</identifier><type>" + type + "</type><country-code>" +
         country + "</country-code><lat>" + lat + "</lat><lon>" + lon + "</lon><comment>" + id +
         " COMMENT</comment><elevation>100</elevation></waypoint>\n";
}

// A route point carries no position. Identifier, type and country code have to lead to an entry of
// the waypoint table, which holds the coordinates.
std::string FplPoint(const std::string& id, const std::string& type,
                     const std::string& country = "") {
  return "<route-point><waypoint-identifier>" + id + "</waypoint-identifier><waypoint-type>" +
         type + "</waypoint-type><waypoint-country-code>" + country +
         "</waypoint-country-code></route-point>\n";
}

// A GPX route of `n` points named P1, P2, ... along the equator.
std::string GpxRouteOf(size_t n) {
  // The number of the point is also its longitude. At 101 points that is still below 180, so the
  // count is the only limit such a route can break.
  std::string body = "<rte>";
  for (size_t i = 1; i <= n; ++i) {
    body += "<rtept lat=\"0\" lon=\"" + std::to_string(i) + "\"><name>P" + std::to_string(i) +
            "</name></rtept>";
  }
  return Gpx(body + "</rte>");
}

}  // namespace

// A GPX file as other programs write it: metadata, loose waypoints, two routes; the first route
// is taken, with names, descriptions and types.
TEST(RouteFiles, ReadsTheFirstGpxRoute) {
  const RouteFileRead r = ReadRouteText(
      Gpx("<metadata><name>Not the route</name></metadata>\n"
          "<wpt lat=\"10\" lon=\"20\"><name>LOOSE</name></wpt>\n"
          "<rte><name>Sunday trip</name>\n"
          "<rtept lat=\"47.449889\" lon=\"-122.311778\"><ele>132</ele><name> KSEA </name>"
          "<desc>Seattle-Tacoma</desc><type>Airport</type></rtept>\n"
          "<rtept lat=\"-33.5\" lon=\"151.25\"><name>Lake house</name><cmt>dock</cmt>"
          "<extensions><x:a xmlns:x=\"urn:x\"><x:name>ignored</x:name></x:a></extensions></rtept>\n"
          "</rte>\n<rte><rtept lat=\"1\" lon=\"1\"><name>SECOND</name></rtept></rte>\n"));
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.format, RouteFileFormat::Gpx);
  EXPECT_EQ(r.name, "Sunday trip");
  // The name loses the spaces around it, and a point without a description takes its comment text,
  // here "dock". The name inside the extensions belongs to another namespace and must not replace
  // "Lake house"; the metadata name must not become the route name.
  const std::vector<RoutePoint> expected = {
      {"KSEA", "Seattle-Tacoma", "Airport", 47.449889, -122.311778},
      {"Lake house", "dock", "", -33.5, 151.25}};
  EXPECT_EQ(r.points, expected);
}

// Loose waypoints count only when there is no route. The track between them is skipped and its
// name is not taken for the name of a point.
TEST(RouteFiles, GpxWithoutARouteGivesItsWaypointsInOrder) {
  const RouteFileRead r =
      ReadRouteText(Gpx("<wpt lat=\"1.5\" lon=\"2\"><name>A</name></wpt><trk><name>t</name></trk>"
                        "<wpt lat=\"-1\" lon=\"-2.25\"><name>B</name><desc>bee</desc></wpt>"));
  ASSERT_TRUE(r.ok) << r.error;
  const std::vector<RoutePoint> expected = {{"A", "", "", 1.5, 2}, {"B", "bee", "", -1, -2.25}};
  EXPECT_EQ(r.points, expected);
}

// A flight plan whose waypoint table lists the places in another order than the route, with an
// unused entry and two entries of one identifier told apart by type.
TEST(RouteFiles, ReadsAGarminFlightPlan) {
  const std::string table = FplWaypoint("OLM", "VOR", "46.971667", "-122.901944", "K1") +
                            FplWaypoint("KSEA", "AIRPORT", "47.449889", "-122.311778", "K1") +
                            FplWaypoint("UNUSED", "USER WAYPOINT", "1", "1") +
                            FplWaypoint("OLM", "NDB", "40", "-120", "K1") +
                            FplWaypoint("KPDX", "AIRPORT", "45.588722", "-122.5975", "K1");
  // The order of flight comes from these points, not from the table. OLM is asked for as a VOR, so
  // the entry at 46.97 must be chosen and the NDB at 40 passed over.
  const std::string route =
      "<route-name>KSEA TO KPDX</route-name>"
      "<flight-plan-index>1</flight-plan-index>" +
      FplPoint("KSEA", "AIRPORT", "K1") + FplPoint("OLM", "VOR", "K1") +
      FplPoint("KPDX", "AIRPORT", "K1");
  const RouteFileRead r = ReadRouteText(Fpl(table, route));
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.format, RouteFileFormat::Fpl);
  EXPECT_EQ(r.name, "KSEA TO KPDX");
  // The unused table entry must not appear, since a place enters the route only through a route
  // point.
  const std::vector<RoutePoint> expected = {
      {"KSEA", "KSEA COMMENT", "AIRPORT", 47.449889, -122.311778},
      {"OLM", "OLM COMMENT", "VOR", 46.971667, -122.901944},
      {"KPDX", "KPDX COMMENT", "AIRPORT", 45.588722, -122.5975}};
  EXPECT_EQ(r.points, expected);
}

// Hostile and broken files: each refused with a message saying why.
TEST(RouteFiles, RefusesHostileFiles) {
  // Sound pieces, so that a case built from them fails for the one thing it changes.
  const std::string point = "<rte><rtept lat=\"1\" lon=\"2\"><name>A</name></rtept></rte>";
  const std::string table = FplWaypoint("A", "AIRPORT", "1", "2");
  const std::string route = FplPoint("A", "AIRPORT");
  // `says` is a fragment looked for inside the error, so the wording around it may change.
  struct Case {
    std::string text;
    std::string says;
  };
  // A document type declaration is refused as such, whether or not its entities are used. Texts
  // like "inf", "0x10" and "1e400" are there because C number parsing recognises such forms, while
  // a coordinate has to be a plain number in range. The 80 open elements are never closed, yet the
  // nesting message must come first, so depth is checked while reading. The text of spaces is
  // refused for its size; otherwise the complaint would be that no element was found. A gpx root
  // without the GPX namespace is not accepted as GPX.
  const std::vector<Case> cases = {
      {Gpx(point, "<!DOCTYPE gpx [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]>\n"),
       "document type declaration"},
      {Gpx("<rte><rtept lat=\"1\" lon=\"2\"><name>&xxe;</name></rtept></rte>",
           "<!DOCTYPE gpx [<!ENTITY xxe SYSTEM \"file:///etc/passwd\">]>\n"),
       "document type declaration"},
      {Fpl(table, route, "<!DOCTYPE flight-plan SYSTEM \"http://example.com/fpl.dtd\">\n"),
       "document type declaration"},
      {Gpx("<rte><rtept lat=\"1\" lon=\"2\"><name>&undeclared;</name></rtept></rte>"),
       "undefined entity"},
      {Gpx("<rte><rtept lat=\"nan\" lon=\"2\"/></rte>"), "lat=\"nan\" is not a latitude"},
      {Gpx("<rte><rtept lat=\"1e400\" lon=\"2\"/></rte>"), "lat=\"1e400\""},
      {Gpx("<rte><rtept lat=\"1\" lon=\"inf\"/></rte>"), "lon=\"inf\""},
      {Gpx("<rte><rtept lat=\"0x10\" lon=\"2\"/></rte>"), "lat=\"0x10\""},
      {Gpx("<rte><rtept lat=\"90.5\" lon=\"2\"/></rte>"), "latitude from -90 to 90"},
      {Gpx("<rte><rtept lon=\"2\"/></rte>"), "without lat and lon"},
      {Gpx("<wpt lat=\"1\" lon=\"-180.5\"/>"), "longitude from -180 to 180"},
      {Fpl(FplWaypoint("A", "AIRPORT", "nan", "2"), route), "<lat>nan</lat>"},
      {Fpl(FplWaypoint("A", "AIRPORT", "1", "-999"), route), "<lon>-999</lon>"},
      {Fpl("<waypoint><identifier>A</identifier><lat>1</lat></waypoint>", route),
       "without identifier, lat and lon"},
      {Fpl(table, FplPoint("B", "AIRPORT")), "route point B is not in the waypoint table"},
      {Fpl(table, ""), "no route points"},
      {Gpx("<trk><trkseg><trkpt lat=\"1\" lon=\"2\"/></trkseg></trk>"), "no route"},
      {Gpx("<rte><rtept lat=\"1\" lon=\"2\"><name>" + std::string(300, 'A') +
           "</name></rtept></rte>"),
       "longer than 256"},
      {GpxRouteOf(kRouteFileMaxPoints + 1), "more than 100 points"},
      {Fpl(table, Repeated(route, kRouteFileMaxPoints + 1)), "more than 100 points"},
      {"<kml xmlns=\"http://www.opengis.net/kml/2.2\"/>", "neither GPX nor"},
      {"<gpx version=\"1.1\"><rte/></gpx>", "neither GPX nor"},
      {"", "no element found"},
      {"\x89PNG\r\n\x1a\n\0\0garbage", "line 1"},
      {Gpx(point).substr(0, 150), "cut short"},
      {Fpl(table, route).substr(0, 300), "cut short"},
      {Gpx(Repeated("<x>", 80)), "nested more than 64"},
      {std::string(kRouteFileMaxBytes + 1, ' '), "larger than 10 MB"},
      // Encodings: bytes that are not UTF-8 in a UTF-8 document, an encoding expat does not
      // know, and UTF-16 declared but not given.
      {Gpx("<rte><rtept lat=\"1\" lon=\"2\"><name>Z\xFCrich</name></rtept></rte>"),
       "not well-formed"},
      {"<?xml version=\"1.0\" encoding=\"KOI8-R\"?><gpx/>", "unknown encoding"},
      {"<?xml version=\"1.0\" encoding=\"UTF-16\"?><gpx/>", "line 1"},
  };
  for (const Case& c : cases) {
    const RouteFileRead r = ReadRouteText(c.text);
    EXPECT_FALSE(r.ok) << c.says;
    // A failed read hands over no points, not even those read before the error.
    EXPECT_TRUE(r.points.empty()) << c.says;
    EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error << " / " << c.says;
  }
}

// Other encodings expat reads arrive as UTF-8.
TEST(RouteFiles, ReadsLatin1AndUtf16Files) {
  // The byte FC is the letter ü in Latin-1. In UTF-8 the same letter takes the two bytes C3 BC,
  // which is what the identifier must hold.
  const std::string latin1 =
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
      "<gpx xmlns=\"http://www.topografix.com/GPX/1/1\"><rte><rtept lat=\"47\" lon=\"8\">"
      "<name>Z\xFCrich</name></rtept></rte></gpx>";
  RouteFileRead r = ReadRouteText(latin1);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.points[0].identifier, "Z\xC3\xBCrich");
  // The same as UTF-16 little-endian with its byte order mark.
  std::string utf16 = "\xFF\xFE";
  for (char c : std::string("<gpx xmlns=\"http://www.topografix.com/GPX/1/1\"><wpt lat=\"1\" "
                            "lon=\"2\"><name>W</name></wpt></gpx>")) {
    // For ASCII characters the low byte is the character and the high byte is zero, so this loop
    // is enough for UTF-16 little-endian here.
    utf16 += c;
    utf16 += '\0';
  }
  // This text has no XML declaration; the byte order mark alone tells the parser the encoding.
  r = ReadRouteText(utf16);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.points[0].identifier, "W");
}

TEST(RouteFiles, HundredPointsAreReadAndLargeFilesRefusedBeforeReading) {
  // The upper edge of the limit: 100 points pass, while the refusal test covers 101.
  EXPECT_TRUE(ReadRouteText(GpxRouteOf(kRouteFileMaxPoints)).ok);
  TempDir dir;
  const std::string path = dir.File("big.gpx");
  {
    // Moving past the end and writing one byte gives a file one byte over the limit without
    // writing its content. The inner block closes the stream, so the byte has reached the file
    // before it is read.
    std::ofstream out(path, std::ios::binary);
    out.seekp(static_cast<std::streamoff>(kRouteFileMaxBytes));
    out.put('x');
  }
  // The message shows that the size alone decides and the content is never loaded.
  EXPECT_EQ(ReadRouteFile(path).error, "larger than 10 MB: not read");
  EXPECT_FALSE(ReadRouteFile(dir.File("missing.gpx")).ok);
  // A directory exists but is no regular file, so it gets its own message.
  EXPECT_EQ(ReadRouteFile(dir.path()).error, "not a file");
}

// Format names are parsed strictly and an unknown one gives false. For paths the case of the
// extension is ignored, and only the last part of the path counts: "/a/b.fpl/route" has no
// extension and falls back to GPX.
TEST(RouteFiles, FormatsByNameAndExtension) {
  RouteFileFormat f = RouteFileFormat::Gpx;
  EXPECT_TRUE(ParseRouteFileFormat("fpl", &f));
  EXPECT_EQ(f, RouteFileFormat::Fpl);
  EXPECT_TRUE(ParseRouteFileFormat("text", &f));
  EXPECT_EQ(f, RouteFileFormat::Text);
  EXPECT_FALSE(ParseRouteFileFormat("kml", &f));
  EXPECT_EQ(RouteFileFormatOfPath("/a/b/Trip.FPL"), RouteFileFormat::Fpl);
  EXPECT_EQ(RouteFileFormatOfPath("/a/b.d/route.txt"), RouteFileFormat::Text);
  EXPECT_EQ(RouteFileFormatOfPath("/a/b.fpl/route"), RouteFileFormat::Gpx);
  EXPECT_EQ(RouteFileFormatOfPath("route.gpx"), RouteFileFormat::Gpx);
}

// Adds the two directions of the round trip to the plan fixture: route words to legs, and points
// to route words.
class RouteImportTest : public PlanFixture {
 protected:
  // Builds a fresh lookup for the call, so nothing one import may have left in a lookup reaches
  // the next.
  RouteImport Import(const std::vector<RoutePoint>& points) {
    LocationLookup l = lookup();
    return ImportRoute(points, l, nav_.file());
  }
  // Sets the route alone and leaves the other inputs at their defaults, as these tests need places
  // and not times. The message is read only when the check fails, so it is not dereferenced when
  // it is absent.
  std::vector<PlanLeg> Legs(const std::string& route) {
    LocationLookup l = lookup();
    FlightPlanInputs in;
    in.route = route;
    const FlightPlanResult r = ComputeFlightPlan(in, l);
    EXPECT_FALSE(r.message) << r.message->text;
    return r.legs;
  }
};

// Written by Nimbrel, a route reads back to the same route words and needs no new waypoint:
// airports, navigation aids (one of them sharing no identifier) and user waypoints, in both
// formats.
TEST_F(RouteImportTest, GpxAndFlightPlanRoundTrips) {
  // The routes mix the kinds of place, and one visits KSEA twice, so a repeated place has to come
  // back as two words and not one.
  for (const std::string route : {"ORIG NRTH", "WEST ORIG NV EAST", "KSEA VARB VARA KSEA",
                                  "EAST NRTH WEST NV ORIG VARB KSEA"}) {
    const std::vector<PlanLeg> legs = Legs(route);
    ASSERT_FALSE(legs.empty()) << route;
    for (const RouteFileFormat format : {RouteFileFormat::Gpx, RouteFileFormat::Fpl}) {
      SCOPED_TRACE(route + (format == RouteFileFormat::Gpx ? " gpx" : " fpl"));
      const RouteFileRead read = ReadRouteText(FlightPlanExport(legs, format));
      ASSERT_TRUE(read.ok) << read.error;
      EXPECT_EQ(read.format, format);
      // Without a name of its own a route is named after its identifiers joined by spaces, which
      // equals the text it was computed from.
      EXPECT_EQ(read.name, route);
      const RouteImport back = Import(read.points);
      ASSERT_TRUE(back.ok) << back.message;
      EXPECT_EQ(back.route, route);
      // Six decimals of a degree are far finer than the one mile allowed for a match, so rounding
      // in the file must not create a waypoint.
      EXPECT_TRUE(back.new_waypoints.empty());
    }
  }
}

// The words are taken from the legs and not from what was typed, so the double space disappears;
// the line ends with a newline.
TEST_F(RouteImportTest, TextLineIsTheRouteWords) {
  EXPECT_EQ(FlightPlanExport(Legs("WEST ORIG  NV"), RouteFileFormat::Text), "WEST ORIG NV\n");
}

// A flight plan as Nimbrel writes it, field by field (identifiers once in the table).
TEST_F(RouteImportTest, FlightPlanTextOfARoute) {
  // ORIG is flown twice but stands once in the table and twice in the route. The legs count west
  // as positive and the sign is turned for the file, yet a longitude of 0 must read "0.000000"
  // without a minus sign. The country code elements are written even when empty.
  const std::string fpl = FlightPlanFpl(Legs("ORIG NV ORIG"));
  EXPECT_EQ(fpl,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<flight-plan xmlns=\"http://www8.garmin.com/xmlschemas/FlightPlan/v1\">\n"
            "  <waypoint-table>\n"
            "    <waypoint>\n"
            "      <identifier>ORIG</identifier>\n"
            "      <type>AIRPORT</type>\n"
            "      <country-code></country-code>\n"
            "      <lat>0.000000</lat>\n"
            "      <lon>0.000000</lon>\n"
            "      <comment>Origin Field</comment>\n"
            "    </waypoint>\n"
            "    <waypoint>\n"
            "      <identifier>NV</identifier>\n"
            "      <type>VOR</type>\n"
            "      <country-code></country-code>\n"
            "      <lat>2.000000</lat>\n"
            "      <lon>0.000000</lon>\n"
            "      <comment>November</comment>\n"
            "    </waypoint>\n"
            "  </waypoint-table>\n"
            "  <route>\n"
            "    <route-name>ORIG NV ORIG</route-name>\n"
            "    <flight-plan-index>1</flight-plan-index>\n"
            "    <route-point>\n"
            "      <waypoint-identifier>ORIG</waypoint-identifier>\n"
            "      <waypoint-type>AIRPORT</waypoint-type>\n"
            "      <waypoint-country-code></waypoint-country-code>\n"
            "    </route-point>\n"
            "    <route-point>\n"
            "      <waypoint-identifier>NV</waypoint-identifier>\n"
            "      <waypoint-type>VOR</waypoint-type>\n"
            "      <waypoint-country-code></waypoint-country-code>\n"
            "    </route-point>\n"
            "    <route-point>\n"
            "      <waypoint-identifier>ORIG</waypoint-identifier>\n"
            "      <waypoint-type>AIRPORT</waypoint-type>\n"
            "      <waypoint-country-code></waypoint-country-code>\n"
            "    </route-point>\n"
            "  </route>\n"
            "</flight-plan>\n");
}

// A nautical mile is a minute of latitude: 0.9 nm north of ORIG is ORIG, 1.1 nm is not (and
// ORIG being taken, the new waypoint is ORI1: ORIG1 would find the airport ORIG by its first four
// characters).
TEST_F(RouteImportTest, PlacesMatchWithinOneNauticalMile) {
  // `creates` separates a word that names a known place from one made up for a new waypoint.
  struct Case {
    RoutePoint point;
    std::string word;
    bool creates;
  };
  // The offsets are minutes turned into degrees: 0.9 / 60 = 0.015. A new word is built from the
  // identifier, or from the name if that is empty, in capitals, without spaces and at most six
  // characters long: "Lake house" gives LAKEHO. If nothing usable is left, as with "--", the word
  // is WPT. WEST becomes WEST1, but ORIG cannot simply gain a digit because of the airport of that
  // name.
  const std::vector<Case> cases = {
      {{"ORIG", "", "", 0.9 / 60, 0}, "ORIG", false},
      {{"orig", "", "", 0, -0.9 / 60}, "ORIG", false},  // lower case, 0.9 nm east
      {{"ORIG", "", "", 1.1 / 60, 0}, "ORI1", true},
      {{"NV", "", "", 2 + 0.5 / 60, 0}, "NV", false},  // a navigation aid
      {{"West", "", "", 1, -1}, "WEST", false},        // a user waypoint (west positive 3600)
      {{"WEST", "", "", 1, 1}, "WEST1", true},         // the same name elsewhere
      // The user waypoint KSEA hides the airport: a point at the airport cannot use the word,
      // but KSEA1 names the airport (by its first four characters) and nothing hides it.
      {{"KSEA", "", "", 170000 / 3600.0, -440000 / 3600.0}, "KSEA1", false},
      {{"KSEA", "", "", 170000 / 3600.0 + 0.5, -440000 / 3600.0}, "KSE1", true},
      {{"NOWHERE123456", "", "", 10, 10}, "NOWHER", true},  // over 11 characters
      {{"", "Lake house", "", 10, 10}, "LAKEHO", true},
      {{"--", "", "", 10, 10}, "WPT", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.point.identifier + " " + c.word);
    // One point per import, so a word cannot be influenced by names given out earlier in the same
    // route.
    const RouteImport r = Import({c.point});
    ASSERT_TRUE(r.ok) << r.message;
    ASSERT_EQ(r.words.size(), 1u);
    EXPECT_EQ(r.words[0], c.word);
    EXPECT_EQ(r.new_waypoints.size(), c.creates ? 1u : 0u);
  }
}

// New waypoints: name, position in arc-seconds (west positive), the variation of the nearest
// airport (VARB, 20 W), one waypoint for a place visited twice, distinct identifiers for two
// places of one name.
TEST_F(RouteImportTest, NewWaypointsAreProposedNotAdded) {
  // VARB lies at 1 degree north and 635 arc-seconds west. Adding 0.1 degree moves the point 6 nm
  // north, too far to be VARB itself but still nearest to it, so its variation applies.
  const double varb_lat = 3600 / 3600.0, varb_lon_east = -635 / 3600.0;
  const RouteImport r = Import({{"Lake house", "", "", varb_lat + 0.1, varb_lon_east},
                                {"ORIG", "", "", 0, 0},
                                {"Lake house", "", "", varb_lat + 0.1, varb_lon_east},
                                {"Lake house", "", "", -10, -20}});
  ASSERT_TRUE(r.ok) << r.message;
  // Both visits to the first place share LAKEHO. The other place of that name needs a word of its
  // own, and the digit replaces the last letter to stay within six characters.
  EXPECT_EQ(r.route, "LAKEHO ORIG LAKEHO LAKEH1");
  ASSERT_EQ(r.new_waypoints.size(), 2u);
  // 1.1 degrees north is 3960 arc-seconds. The longitude changes sign, so 635 arc-seconds west is
  // stored as +635; in the question below it reads 00:10:35 W.
  EXPECT_EQ(r.new_waypoints[0], (UserWaypoint{"LAKEHO", "Lake house", 3960, 635, 20}));
  EXPECT_EQ(r.new_waypoints[1].identifier, "LAKEH1");
  EXPECT_EQ(r.new_waypoints[1].latitude, -36000);
  EXPECT_EQ(r.new_waypoints[1].longitude, 72000);
  EXPECT_EQ(waypoints_.size(), 2u);  // nothing added to the list
  EXPECT_EQ(NewWaypointsQuestion({r.new_waypoints[0]}, true),
            "The route needs a new user waypoint:\nLAKEHO Lake house  01:06:00 N 00:10:35 W\n"
            "Create it?");
}

// 25 points make a plan; 26 are refused whole with the limit named.
TEST_F(RouteImportTest, RouteLongerThanAPlanIsRefusedNotCut) {
  // The same place repeated is enough, because the limit counts points and not different places.
  std::vector<RoutePoint> points(kMaxPlanWaypoints, RoutePoint{"ORIG", "", "", 0, 0});
  EXPECT_TRUE(Import(points).ok);
  points.push_back(points.back());
  const RouteImport r = Import(points);
  EXPECT_FALSE(r.ok);
  // The words are empty as well, so a caller cannot take a shortened route by mistake.
  EXPECT_TRUE(r.words.empty());
  EXPECT_NE(r.message.find("26 points; a flight plan holds at most 25 waypoints"),
            std::string::npos)
      << r.message;
  // No points at all is refused too: an empty route is not a successful import.
  EXPECT_FALSE(Import({}).ok);
}

// The tool: export in the three formats and import back.
TEST_F(RouteImportTest, ToolExportsAndImports) {
  // The tool runs on files and cannot see the waypoints held by the fixture, so they are encoded
  // and written out first.
  const std::string waypoints_path = dir_.File("waypoints.db");
  ASSERT_TRUE(WriteRaw(waypoints_path, EncodeWaypointsFile(waypoints_)));
  const std::string fp = dir_.File("trip.fp");
  ASSERT_TRUE(WriteFileAtomic(fp,
                              "Aircraft=C172\r\nTAS=100\r\nRoute=WEST ORIG NV\r\nWindDir=0"
                              "\r\nWindSpeed=0\r\n")
                  .ok);
  // The paths are in single quotes because the whole command is passed as one line, where a space
  // in a path would split it.
  const std::string common = " --nav '" + nav_path_ + "' --waypoints '" + waypoints_path + "'";
  // Without --out the text goes to the tool's output, where it can be compared directly.
  const ToolRun text = RunNimbrelTool("plan export '" + fp + "'" + common + " --format text");
  EXPECT_EQ(text.exit_code, 0) << text.output;
  EXPECT_EQ(text.output, "WEST ORIG NV\n");
  for (const char* format : {"gpx", "fpl"}) {
    const std::string out = dir_.File(std::string("trip.") + format);
    const ToolRun run = RunNimbrelTool("plan export '" + fp + "'" + common + " --format " + format +
                                       " --out '" + out + "'");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    // Both places known to the waypoints file and the navigation data are found again, so the
    // output is the route line alone, with no new waypoint listed.
    const ToolRun back = RunNimbrelTool("plan import '" + out + "'" + common);
    EXPECT_EQ(back.exit_code, 0) << back.output;
    EXPECT_EQ(back.output, "Route: WEST ORIG NV\n");
  }
  // An unknown format ends with 2, unlike the 1 for a file that cannot be read below.
  EXPECT_EQ(RunNimbrelTool("plan export '" + fp + "'" + common + " --format kml").exit_code, 2);

  // A new place: listed, then added with --add, then found.
  const std::string gpx = dir_.File("new.gpx");
  ASSERT_TRUE(WriteFileAtomic(gpx, Gpx("<rte><rtept lat=\"1\" lon=\"-1\"><name>WEST</name>"
                                       "</rtept><rtept lat=\"5\" lon=\"5\"><name>Farm</name>"
                                       "</rtept></rte>"))
                  .ok);
  // WEST at 1 north, 1 west is the known user waypoint and is matched; Farm is not near any known
  // place. Without --add the waypoint is only listed.
  ToolRun run = RunNimbrelTool("plan import '" + gpx + "'" + common);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.output,
            "Route: WEST FARM\nNew user waypoint: FARM (Farm) 05:00:00 N 05:00:00 E, variation "
            "0\n");
  run = RunNimbrelTool("plan import '" + gpx + "'" + common + " --add");
  EXPECT_NE(run.output.find("Added user waypoint: FARM"), std::string::npos) << run.output;
  // The third run starts again from the file, so the missing "New user waypoint" line proves that
  // --add stored FARM.
  run = RunNimbrelTool("plan import '" + gpx + "'" + common);
  EXPECT_EQ(run.output, "Route: WEST FARM\n");
  // A hostile file: a message and exit 1, the waypoints file unchanged.
  const FileBytes before = ReadWholeFile(waypoints_path);
  ASSERT_TRUE(WriteFileAtomic(gpx, Gpx("<rte/>", "<!DOCTYPE gpx [<!ENTITY a \"b\">]>")).ok);
  // Run with --add on purpose: that is the mode which writes, so it is the one that must leave the
  // file alone when reading fails.
  run = RunNimbrelTool("plan import '" + gpx + "'" + common + " --add");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.output.find("document type declaration"), std::string::npos) << run.output;
  // Compares the raw bytes, which also catches a rewrite that would decode to the same waypoints.
  EXPECT_EQ(ReadWholeFile(waypoints_path).bytes, before.bytes);
}
