/*
 * Tests the code that turns an airport header and its runways into strokes, labels and a note, all
 * in pixels within a given rectangle. Small builders make runways and headers from degrees,
 * LayoutRunwayDrawing lays them out with a fixed-size text measure, and the results are judged
 * mainly by ratios, headings and relative positions rather than by exact pixels. ExpectTidy is the
 * shared check for bounds and overlaps. The last test applies it to imported airports and is
 * skipped when the data folder has none.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>

#include "core/base/file_io.h"
#include "core/navdata/lat_lon.h"
#include "core/navdata/ourairports_import.h"
#include "core/navdata/runway_drawing.h"

namespace {

// Labels 6 pixels a character, 10 high.
TextExtent Measure(std::string_view text) { return {6.0 * text.size(), 10.0}; }

// Left, top, width, height. Tests that need a single area use the first one, and some expected
// notes depend on its width of 232, which holds 38 characters of Measure's text.
const DrawRect kAreas[] = {{0, 0, 232, 240}, {0, 0, 312, 150}, {0, 0, 232, 160}};

// Degrees (longitude west positive) to a runway with positions.
Runway Surveyed(const char* first, const char* second, double lat1, double lon1, double lat2,
                double lon2, int32_t length = 5000, int32_t width = 150) {
  Runway r;
  r.first_end = first;
  r.second_end = second;
  r.first_latitude = DegreesToArcSeconds(lat1);
  r.first_longitude = DegreesToArcSeconds(lon1);
  r.second_latitude = DegreesToArcSeconds(lat2);
  r.second_longitude = DegreesToArcSeconds(lon2);
  r.length = length;
  r.width = width;
  return r;
}

// Leaves the four coordinates at their defaults, which the layout has to treat as having no
// position, so that only designators and length are left to draw from.
Runway Unsurveyed(const char* first, const char* second, int32_t length, int32_t width = 150) {
  Runway r;
  r.first_end = first;
  r.second_end = second;
  r.length = length;
  r.width = width;
  return r;
}

// Variation is in degrees, west positive like the longitudes: 13.2 stands for 13.2 W.
AirportHeader Header(double lat, double lon, float variation = 0) {
  AirportHeader h;
  h.latitude = DegreesToArcSeconds(lat);
  h.longitude = DegreesToArcSeconds(lon);
  h.variation = variation;
  return h;
}

// Seattle-Tacoma as the sample file gives it: three parallel north-south runways.
std::vector<Runway> SeaTacRunways() {
  // Listed from east to west, since the smallest west longitude comes first. The tests address
  // these runways by index, so the order matters.
  return {Surveyed("16L", "34R", 47.4638, 122.3073, 47.4312, 122.3073, 11901),
          Surveyed("16C", "34C", 47.4638, 122.3106, 47.4380, 122.3106, 9426),
          Surveyed("16R", "34L", 47.4638, 122.3179, 47.4405, 122.3179, 8500)};
}

double Length(const RunwayStroke& s) {
  return std::hypot(s.second.x - s.first.x, s.second.y - s.first.y);
}

// True heading of the stroke from its first end to its second (screen y grows downwards).
double StrokeHeading(const RunwayStroke& s) {
  // The arguments are east and north, so the angle runs clockwise from north: from (0,10) to
  // (10,0) gives atan2(10, 10), 45 degrees. Westward strokes come out negative and are moved into
  // 0 to 360, so -90 becomes 270.
  const double h = std::atan2(s.second.x - s.first.x, s.first.y - s.second.y) * kRadiansToDegrees;
  return h < 0 ? h + 360 : h;
}

DrawPoint Middle(const RunwayStroke& s) {
  return {(s.first.x + s.second.x) / 2, (s.first.y + s.second.y) / 2};
}

// Everything inside the area, labels beyond their own ends and clear of each other.
void ExpectTidy(const RunwayDrawing& d, const DrawRect& area) {
  // Gathered over all runways, so that the overlap check below also compares labels of different
  // runways.
  std::vector<DrawRect> labels;
  for (const RunwayStroke& s : d.runways) {
    // A stroke reaches half its pen width past its end points, so a square of that size around the
    // end must fit, not just the point. A pen of 4 needs 2 pixels on each side.
    const double half = s.pen_width / 2.0;
    for (const DrawPoint& p : {s.first, s.second}) {
      EXPECT_TRUE(area.Contains({p.x - half, p.y - half, 2 * half, 2 * half}))
          << s.first_label.text << " end at " << p.x << "," << p.y;
    }
    // Pairs each label with its own end first and the opposite end second; the direction test
    // below relies on that order.
    const std::pair<const RunwayLabel*, std::pair<DrawPoint, DrawPoint>> ends[] = {
        {&s.first_label, {s.first, s.second}}, {&s.second_label, {s.second, s.first}}};
    for (const auto& [label, points] : ends) {
      const auto& [end, other] = points;
      EXPECT_TRUE(area.Contains(label->rect)) << label->text;
      const DrawPoint c = label->rect.centre();
      // Dot product of the way from the end to the label's centre with the outward direction of
      // the runway. With the end at (0,0), the other at (0,100) and a centre at (0,-8), it is -8 *
      // -100 = 800, so the label is beyond the end. A centre exactly abreast of the end gives 0
      // and fails.
      EXPECT_GT((c.x - end.x) * (end.x - other.x) + (c.y - end.y) * (end.y - other.y), 0)
          << label->text << " lies beyond its end";
      labels.push_back(label->rect);
    }
  }
  // Starting at i + 1 compares each pair once and no label with itself. A drawing without runways
  // has no labels and passes.
  for (size_t i = 0; i < labels.size(); ++i) {
    for (size_t j = i + 1; j < labels.size(); ++j) {
      EXPECT_FALSE(labels[i].Intersects(labels[j])) << "labels " << i << " and " << j;
    }
  }
}

TEST(RunwayDrawing, ParallelRunwaysKeepHeadingOrderAndRelativeLengths) {
  const std::vector<Runway> runways = SeaTacRunways();
  for (const DrawRect& area : kAreas) {
    const RunwayDrawing d = LayoutRunwayDrawing(Header(47.4490, 122.3093), runways, area, Measure);
    ASSERT_EQ(d.kind, RunwayLayoutKind::Surveyed);
    ASSERT_EQ(d.runways.size(), 3u);
    EXPECT_TRUE(d.note.empty());
    for (const RunwayStroke& s : d.runways) {
      EXPECT_NEAR(s.first.x, s.second.x, 1e-6);  // due north-south
      EXPECT_LT(s.first.y, s.second.y);          // the 16 ends at the north
      // Surveyed gives a width of 150 feet by default, which RunwayPenWidth maps to 4 pixels.
      EXPECT_EQ(s.pen_width, 4);
    }
    // West to east: 16R, 16C, 16L.
    EXPECT_LT(d.runways[2].first.x, d.runways[1].first.x);
    EXPECT_LT(d.runways[1].first.x, d.runways[0].first.x);
    // Lengths in pixels in the ratio of the latitude spans; east-west gaps in the ratio of the
    // longitude differences.
    auto lat_span = [&](size_t i) {
      // Arc seconds from north end to south end. 16C spans 0.0258 degrees and 16L 0.0326, a ratio
      // near 0.79. The strokes must follow these positions, not the length fields, whose ratio is
      // close but differs by far more than 1e-9.
      return double(runways[i].first_latitude - runways[i].second_latitude);
    };
    auto lon_gap = [&](size_t i, size_t j) {
      // Positive when j lies west of i, because longitudes grow westwards. The gaps are 0.0033 and
      // 0.0073 degrees, a ratio of about 0.45.
      return double(runways[j].first_longitude - runways[i].first_longitude);
    };
    EXPECT_NEAR(Length(d.runways[1]) / Length(d.runways[0]), lat_span(1) / lat_span(0), 1e-9);
    EXPECT_NEAR((d.runways[0].first.x - d.runways[1].first.x) /
                    (d.runways[1].first.x - d.runways[2].first.x),
                lon_gap(0, 1) / lon_gap(1, 2), 1e-9);
    // One scale for both axes: a second of longitude is cos(latitude) of a second of latitude.
    const double px_per_second_lat = Length(d.runways[0]) / lat_span(0);
    const double px_per_second_lon = (d.runways[0].first.x - d.runways[2].first.x) / lon_gap(0, 2);
    EXPECT_NEAR(px_per_second_lon / px_per_second_lat, std::cos(47.4490 * kDegreesToRadians), 1e-4);
    // The longest runway fills most of the height.
    EXPECT_GT(Length(d.runways[0]), 0.75 * (area.height - kRunwayAreaMargin));
    ExpectTidy(d, area);
  }
}

TEST(RunwayDrawing, DiagonalRunwayKeepsItsTrueHeadingAtHighLatitude) {
  // From 60N 10W one minute north and two minutes east: about 45 degrees true.
  const std::vector<Runway> runways = {
      Surveyed("04", "22", 60.0, 10.0, 60.0 + 1.0 / 60, 10.0 - 2.0 / 60)};
  // The cosine halves the two minutes of longitude at 60 degrees, giving atan2(1, 1). A layout
  // that left it out would draw the runway at about 63 degrees.
  const double expected =
      std::atan2(2.0 * std::cos(60.0 * kDegreesToRadians), 1.0) * kRadiansToDegrees;
  for (const DrawRect& area : kAreas) {
    const RunwayDrawing d = LayoutRunwayDrawing(Header(60.008, 9.98), runways, area, Measure);
    ASSERT_EQ(d.runways.size(), 1u);
    EXPECT_NEAR(StrokeHeading(d.runways[0]), expected, 0.2);
    ExpectTidy(d, area);
  }
}

TEST(RunwayDrawing, NorthIsUpAndEastIsRightInEveryHemisphere) {
  // Longitudes are west positive: -100 is 100 degrees east.
  const std::pair<double, double> places[] = {{30, 100}, {-30, 100}, {30, -100}, {-30, -100}};
  // Subtracting from a west positive longitude moves east on both sides of Greenwich: 100 becomes
  // 99.99 W, and -100 becomes 100.01 E.
  for (const auto& [lat, lon] : places) {
    // The second end lies north-east of the first.
    const std::vector<Runway> runways = {Surveyed("04", "22", lat, lon, lat + 0.01, lon - 0.01)};
    const RunwayDrawing d =
        LayoutRunwayDrawing(Header(lat + 0.005, lon - 0.005), runways, kAreas[0], Measure);
    ASSERT_EQ(d.runways.size(), 1u) << lat << "," << lon;
    EXPECT_GT(d.runways[0].second.x, d.runways[0].first.x) << lat << "," << lon;
    EXPECT_LT(d.runways[0].second.y, d.runways[0].first.y) << lat << "," << lon;
  }
}

TEST(RunwayDrawing, RunwayAcrossTheEquatorAndTheDateLineIsNotFolded) {
  // From 10 seconds south at 179:59:50 E (west of the date line) to 20 seconds north at
  // 179:59:50 W (east of it).
  Runway r;
  r.first_end = "04";
  r.second_end = "22";
  r.first_latitude = -10;
  // Plain subtraction of the two longitudes gives 1,295,980 seconds, nearly a full circle of
  // 1,296,000. Only after wrapping does the true 20 seconds remain.
  r.first_longitude = -(180 * 3600 - 10);
  r.second_latitude = 20;
  r.second_longitude = 180 * 3600 - 10;
  r.length = 3000;
  r.width = 100;
  AirportHeader h;
  // The reference point is north of the equator and 2 seconds east of the date line, so the first
  // end is across both lines from it.
  h.latitude = 5;
  h.longitude = 180 * 3600 - 2;
  const RunwayDrawing d = LayoutRunwayDrawing(h, {r}, kAreas[0], Measure);
  ASSERT_EQ(d.runways.size(), 1u);
  const RunwayStroke& s = d.runways[0];
  // 30 seconds north and 20 seconds east (not 360 degrees west): heading atan(20/30).
  EXPECT_NEAR(StrokeHeading(s), std::atan2(20.0, 30.0) * kRadiansToDegrees, 0.5);
  EXPECT_GT(Length(s), 100);
  ExpectTidy(d, kAreas[0]);
}

TEST(RunwayDrawing, RunwayWithoutUsablePositionIsNotDrawnAndNamed) {
  // A zero coordinate, an end on the wrong side of the prime meridian (a sign error), both ends
  // at one point.
  const std::function<void(Runway&)> faults[] = {
      [](Runway& r) { r.second_longitude = 0; }, [](Runway& r) { r.first_latitude = 0; },
      [](Runway& r) { r.first_longitude = -r.first_longitude; },
      [](Runway& r) {
        r.second_latitude = r.first_latitude;
        r.second_longitude = r.first_longitude;
      }};
  // The fault goes into a fresh copy each time and touches only the middle runway, so its
  // neighbours must still be drawn from their positions.
  for (const auto& fault : faults) {
    std::vector<Runway> runways = SeaTacRunways();
    fault(runways[1]);
    const RunwayDrawing d =
        LayoutRunwayDrawing(Header(47.4490, 122.3093), runways, kAreas[0], Measure);
    ASSERT_EQ(d.kind, RunwayLayoutKind::Surveyed);
    ASSERT_EQ(d.runways.size(), 2u);
    // The index refers to the input list, not to the drawn strokes, so it skips the runway that
    // was left out.
    EXPECT_EQ(d.runways[0].index, 0u);
    EXPECT_EQ(d.runways[1].index, 2u);
    EXPECT_EQ(d.note, "No position, not drawn: 16C/34C");
    EXPECT_NEAR(d.note_rect.bottom(), kAreas[0].bottom(), 1e-9);
    for (const RunwayStroke& s : d.runways) {
      // ExpectTidy knows nothing of the note, so the gap between labels and note is checked here.
      EXPECT_LE(s.first_label.rect.bottom(), d.note_rect.top);
      EXPECT_LE(s.second_label.rect.bottom(), d.note_rect.top);
    }
    ExpectTidy(d, kAreas[0]);
  }
}

TEST(RunwayDrawing, NotesTakeAShorterFormWhenTheyDoNotFit) {
  const std::vector<Runway> unsurveyed = {Unsurveyed("09", "27", 5000)};
  // At 6 pixels a character the long form takes 35 * 6 = 210 pixels and the short one 28 * 6 =
  // 168, so a width of 200 forces the short form.
  const std::pair<double, const char*> cases[] = {{400, "Schematic: runway positions unknown"},
                                                  {200, "Schematic: positions unknown"}};
  for (const auto& [width, note] : cases) {
    const RunwayDrawing d =
        LayoutRunwayDrawing(Header(47.4, 122.3), unsurveyed, {0, 0, width, 200}, Measure);
    EXPECT_EQ(d.note, note) << width;
  }
}

TEST(RunwayDrawing, NoteCountsRunwaysWhenTheirNamesDoNotFit) {
  std::vector<Runway> runways = SeaTacRunways();
  // One zero coordinate is enough to make the whole runway unusable.
  runways[0].first_latitude = 0;
  runways[1].first_latitude = 0;
  const RunwayDrawing wide =
      LayoutRunwayDrawing(Header(47.4490, 122.3093), runways, {0, 0, 400, 200}, Measure);
  // The two names make 40 characters, 240 pixels: they fit in 400 but not in the 232 of the narrow
  // area, where the count takes 33 * 6 = 198.
  EXPECT_EQ(wide.note, "No position, not drawn: 16L/34R, 16C/34C");
  const RunwayDrawing narrow =
      LayoutRunwayDrawing(Header(47.4490, 122.3093), runways, kAreas[0], Measure);
  EXPECT_EQ(narrow.note, "No position, not drawn: 2 runways");
}

TEST(RunwayDrawing, WrongPositionsAloneGiveTheSchematicLayout) {
  // Negative longitudes put this runway 81.58 degrees east while the header lies 81.58 west. With
  // no other runway to draw by position, the layout falls back to designators and length.
  std::vector<Runway> runways = {Surveyed("15", "33", 28.7105, -81.5842, 28.7028, -81.5787, 3284)};
  const RunwayDrawing d =
      LayoutRunwayDrawing(Header(28.7072, 81.5817), runways, kAreas[0], Measure);
  EXPECT_EQ(d.kind, RunwayLayoutKind::Schematic);
  ASSERT_EQ(d.runways.size(), 1u);
  EXPECT_EQ(d.note, "Schematic: runway positions unknown");
}

TEST(RunwayDrawing, ReferencePointZeroOrNothingToDrawGivesTheMessage) {
  // No position, and a designator that gives no heading, so the schematic layout has nothing to
  // draw either.
  const std::vector<Runway> helipad = {Unsurveyed("H1", "", 60)};
  // The default header has no reference point, and that alone must rule out a drawing even though
  // its runways have good positions.
  const std::pair<AirportHeader, std::vector<Runway>> cases[] = {{AirportHeader(), SeaTacRunways()},
                                                                 {Header(47.4, 122.3), helipad},
                                                                 {Header(47.4, 122.3), {}}};
  for (const auto& [header, runways] : cases) {
    const RunwayDrawing d = LayoutRunwayDrawing(header, runways, kAreas[0], Measure);
    EXPECT_EQ(d.kind, RunwayLayoutKind::NotAvailable);
    EXPECT_EQ(d.message, "Runway information not available.");
    EXPECT_TRUE(d.runways.empty());
  }
}

TEST(RunwayDrawing, HeadingsFromDesignators) {
  // The heading is true and runs from the first end to the second; nullopt means that neither
  // designator gives a direction.
  struct Case {
    const char* first;
    const char* second;
    float variation;
    std::optional<double> heading;
  };
  // A number counts tens of degrees, less the west positive variation: 13R with 13.2 gives 130 -
  // 13.2 = 116.8. A blank or out of range first end is replaced by the reverse of the second, so
  // 37/19 gives 190 - 180 = 10. Compass letters are taken as true, so N stays 0 despite a
  // variation of 5. Results wrap: 10 - 20 becomes 350.
  const Case cases[] = {{"16L", "34R", 0, 160},
                        {"09", "27", -15.2f, 105.2},
                        {"13R", "31L", 13.2f, 116.8},
                        {"", "27", 0, 90},
                        {"N", "S", 5, 0},
                        {"NE", "SW", 0, 45},
                        {"H1", "", 0, std::nullopt},
                        {"37", "19", 0, 10},
                        {"01", "19", 20, 350}};
  for (const Case& c : cases) {
    Runway r;
    r.first_end = c.first;
    r.second_end = c.second;
    const auto h = RunwayHeadingFromDesignators(r, c.variation);
    ASSERT_EQ(h.has_value(), c.heading.has_value()) << c.first << "/" << c.second;
    if (h) {
      // The tolerance leaves room for the variation being a float, which cannot hold values such
      // as 13.2 exactly.
      EXPECT_NEAR(*h, *c.heading, 1e-4) << c.first << "/" << c.second;
    }
  }
}

TEST(RunwayDrawing, PenWidthFromRunwayWidth) {
  // The middle values agree with feet divided by 40 and rounded (150 gives 3.75, so 4). An unknown
  // width of 0 still gets a visible pen of 1, and 5000 feet is held at 10.
  const std::pair<int32_t, int> cases[] = {{150, 4}, {200, 5}, {36, 1}, {0, 1}, {5000, 10}};
  for (const auto& [feet, pen] : cases) EXPECT_EQ(RunwayPenWidth(feet), pen) << feet;
}

TEST(RunwayDrawing, SchematicLayoutFromDesignatorsAndLengths) {
  // Kennedy without end positions: two pairs of parallels, variation 13.2 W.
  const std::vector<Runway> runways = {
      Unsurveyed("13R", "31L", 14511), Unsurveyed("04L", "22R", 12079),
      Unsurveyed("13L", "31R", 10000), Unsurveyed("04R", "22L", 8400)};
  for (const DrawRect& area : kAreas) {
    const RunwayDrawing d =
        LayoutRunwayDrawing(Header(40.6398, 73.7789, 13.2f), runways, area, Measure);
    ASSERT_EQ(d.kind, RunwayLayoutKind::Schematic);
    ASSERT_EQ(d.runways.size(), 4u);
    EXPECT_EQ(d.note, "Schematic: runway positions unknown");
    // Magnetic 130 and 40 less the variation of 13.2, in the order of the runways above; parallels
    // share a heading.
    const double headings[] = {116.8, 26.8, 116.8, 26.8};
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_NEAR(StrokeHeading(d.runways[i]), headings[i], 1e-6);
      // Without positions the stroke lengths come from the length fields: the shortest runway gets
      // 8400 / 14511, about 0.58 of the longest.
      EXPECT_NEAR(Length(d.runways[i]) / Length(d.runways[0]), runways[i].length / 14511.0, 1e-6);
    }
    // Seen along the heading, L lies left of R.
    auto right_of = [&](size_t a, size_t b, double heading) {
      // Projects the way from b's middle to a's onto the direction right of the heading. For
      // heading 0 that direction is (1, 0), east; for 90 it is (0, 1), down the screen and so
      // south. A positive result puts a on the right.
      const double h = heading * kDegreesToRadians;
      const DrawPoint ma = Middle(d.runways[a]);
      const DrawPoint mb = Middle(d.runways[b]);
      // Right of the heading on screen: (cos h, sin h) with y down.
      return (ma.x - mb.x) * std::cos(h) + (ma.y - mb.y) * std::sin(h);
    };
    EXPECT_GT(right_of(0, 2, 116.8), 0);  // 13R right of 13L
    EXPECT_GT(right_of(3, 1, 26.8), 0);   // 04R right of 04L
    ExpectTidy(d, area);
    EXPECT_LE(d.runways[0].first_label.rect.bottom(), d.note_rect.top);
  }
}

TEST(RunwayDrawing, LabelsStayInsideSmallAreas) {
  // The first area does not start at the origin, so a layout that ignored left and top would fail.
  // The second is only 90 wide, while three labels of 18 pixels side by side already take 54.
  for (const DrawRect& area : {DrawRect{10, 30, 120, 90}, DrawRect{0, 0, 90, 200}}) {
    const RunwayDrawing d =
        LayoutRunwayDrawing(Header(47.4490, 122.3093), SeaTacRunways(), area, Measure);
    ASSERT_EQ(d.runways.size(), 3u);
    ExpectTidy(d, area);
  }
}

}  // namespace

// Real airports: United States airports of the OurAirports data (every one with three runways or
// more, and every tenth of the others) laid out in the three screen shapes.
TEST(RunwayDrawingRealData, UnitedStatesAirportsStayTidy) {
  // The environment variable wins over the compiled-in path; an empty value counts as not set.
  const char* env = std::getenv("NIMBREL_SHARED_DATA");
  const std::string folder = std::string(env && *env ? env : NIMBREL_SHARED_DATA) + "/ourairports";
  // Only a missing airports.csv skips the test. Once it is there, a failed import is a failure.
  if (!FileExists(folder + "/airports.csv")) {
    GTEST_SKIP() << "OurAirports data not found in " << folder
                 << " (set NIMBREL_SHARED_DATA to the shared data folder)";
  }
  OurAirportsOptions o;
  o.folder = folder;
  o.countries = {"US"};
  NavFileContent content;
  ImportSummary summary;
  ASSERT_TRUE(ImportOurAirports(o, &content, &summary).ok);
  size_t checked = 0;
  size_t surveyed = 0;
  size_t schematic = 0;
  for (size_t i = 0; i < content.airports.size(); ++i) {
    const Airport& a = content.airports[i];
    // The index counts all imported airports, including those without runways, so the sample of
    // small airports is those whose index is a multiple of ten.
    if (a.runways.empty() || (a.runways.size() < 3 && i % 10 != 0)) continue;
    for (const DrawRect& area : kAreas) {
      const RunwayDrawing d = LayoutRunwayDrawing(a.header, a.runways, area, Measure);
      // Adds the airport's identifier to failures reported in the rest of this pass, ExpectTidy's
      // included if they come after it.
      SCOPED_TRACE(a.ident());
      ExpectTidy(d, area);
      if (d.kind != RunwayLayoutKind::NotAvailable) {
        // A scale this small would draw a 10,000 foot runway only 10 pixels long.
        EXPECT_GT(d.pixels_per_foot, 0.001);
      }
      // Adds 0 or 1 for each area, so one airport can count three times here but only once in
      // checked.
      surveyed += d.kind == RunwayLayoutKind::Surveyed;
      schematic += d.kind == RunwayLayoutKind::Schematic;
    }
    ++checked;
    // Stops after the first airport with a failure, once its three areas are done, to keep the
    // output short. The totals below may then fail as well, because fewer airports were checked.
    if (HasFatalFailure() || testing::Test::HasFailure()) break;
  }
  // Without these totals an import that yielded no airports, or no drawings of one kind, would
  // pass unnoticed.
  EXPECT_GT(checked, 1000u);
  EXPECT_GT(surveyed, 0u);
  EXPECT_GT(schematic, 0u);
}
