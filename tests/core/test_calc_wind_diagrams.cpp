#include <gtest/gtest.h>

#include <cstdlib>

#include "core/calculators/cross_wind.h"
#include "core/calculators/find_wind.h"
#include "core/calculators/ground_speed.h"
#include "core/calculators/wind_triangle_diagram.h"

namespace {

DiagramLine Line(int x1, int y1, int x2, int y2) { return {{x1, y1}, {x2, y2}}; }

}  // namespace

// A 240 x 220 control draws at full size: centre (120, 110), aircraft half length 30.
TEST(CrossWindDiagram, AircraftAloneBeforeTheFirstCalculation) {
  const CrossWindDiagram d = LayoutCrossWindDiagram(240, 220, false, {});
  ASSERT_EQ(d.aircraft.size(), 3u);
  EXPECT_EQ(d.aircraft[0], Line(119, 80, 119, 140));   // fuselage, nose up
  EXPECT_EQ(d.aircraft[1], Line(90, 87, 150, 87));     // wings 7 below the nose
  EXPECT_EQ(d.aircraft[2], Line(110, 133, 130, 133));  // tail 7 above the end
  EXPECT_FALSE(d.has_result);
  // A square screen's aircraft is 25 each way.
  const CrossWindDiagram square = LayoutCrossWindDiagram(240, 220, true, {});
  EXPECT_EQ(square.aircraft[0], Line(119, 85, 119, 135));
  EXPECT_EQ(square.aircraft[1], Line(90, 92, 150, 92));
}

TEST(CrossWindDiagram, HeadWindFromTheRight) {
  // Heading 360, wind 030 at 20.
  const CrossWindResult r = CalculateCrossWind({"360", "030", "20", false});
  const CrossWindDiagram d = LayoutCrossWindDiagram(240, 220, false, r.state);
  ASSERT_TRUE(d.has_result);
  // The arrow ends 3 above the nose (y0 = 110 - 30 - 3 = 77) and its shaft is 35 long.
  ASSERT_EQ(d.arrow.size(), 3u);
  EXPECT_EQ(d.arrow[0], Line(115, 72, 120, 77));
  EXPECT_EQ(d.arrow[1], Line(125, 72, 119, 77));
  EXPECT_EQ(d.arrow[2], Line(120, 77, 120, 42));
  EXPECT_EQ(d.arrow_text.text, "17");
  // Beside the middle of the shaft, on the left, away from the wind line.
  EXPECT_EQ(d.arrow_text.at, (DiagramPoint{115, 60}));
  EXPECT_EQ(d.arrow_text.anchor, DiagramTextAnchor::RightMiddle);
  // Wind line 100 long, 30° right of the nose: sin 30° x 100 falls a hair short of 50 with the
  // short pi and truncates to 49; cos 30° x 100 = 86.6 truncates to 86.
  EXPECT_EQ(d.wind, Line(120, 110, 169, 24));
  // Cross wind line to the right edge, its number above the middle.
  EXPECT_EQ(d.cross, Line(120, 110, 240, 110));
  EXPECT_EQ(d.cross_text.text, "10");
  EXPECT_EQ(d.cross_text.at, (DiagramPoint{180, 108}));
  EXPECT_EQ(d.cross_text.anchor, DiagramTextAnchor::BottomCentre);
}

TEST(CrossWindDiagram, TailWindAndLeftSide) {
  // Heading 090, wind 250 at 20: 20° right of the tail.
  CrossWindDiagram d =
      LayoutCrossWindDiagram(240, 220, false, CalculateCrossWind({"090", "250", "20"}).state);
  // y0 = 110 + 33 = 143, the arrow pointing up at the tail.
  EXPECT_EQ(d.arrow[0], Line(115, 148, 120, 143));
  EXPECT_EQ(d.arrow[1], Line(125, 148, 119, 143));
  EXPECT_EQ(d.arrow[2], Line(120, 143, 120, 178));
  EXPECT_EQ(d.arrow_text.text, "19");
  EXPECT_EQ(d.arrow_text.at, (DiagramPoint{115, 160}));
  // sin 20° x 100 = 34.2, cos 20° x 100 = 93.97: right and down.
  EXPECT_EQ(d.wind, Line(120, 110, 154, 203));
  EXPECT_EQ(d.cross, Line(120, 110, 240, 110));
  EXPECT_EQ(d.cross_text.text, "7");
  // Heading 090, wind 360: square from the left.
  d = LayoutCrossWindDiagram(240, 220, false, CalculateCrossWind({"090", "360", "20"}).state);
  EXPECT_EQ(d.wind, Line(120, 110, 20, 110));
  EXPECT_EQ(d.cross, Line(120, 110, 0, 110));
  EXPECT_EQ(d.cross_text.at, (DiagramPoint{60, 108}));
  EXPECT_EQ(d.cross_text.text, "20");
  EXPECT_EQ(d.arrow[2], Line(120, 77, 120, 42));        // 0 head wind: the arrow stays ahead
  EXPECT_EQ(d.arrow_text.at, (DiagramPoint{125, 60}));  // on the right, away from the wind
  EXPECT_EQ(d.arrow_text.anchor, DiagramTextAnchor::LeftMiddle);
}

// Straight from behind (heading 340, wind 160, 180° off the nose): the wind line goes straight
// down from the centre, the arrow points up at the tail with the tail wind beside it.
TEST(CrossWindDiagram, WindStraightFromBehind) {
  const CrossWindResult r = CalculateCrossWind({"340", "160", "20"});
  ASSERT_EQ(r.state.angle, 180);
  const CrossWindDiagram d = LayoutCrossWindDiagram(240, 220, false, r.state);
  EXPECT_EQ(d.wind, Line(120, 110, 120, 210));
  EXPECT_EQ(d.arrow[2], Line(120, 143, 120, 178));
  EXPECT_EQ(d.arrow_text.text, "20");
  EXPECT_EQ(d.cross_text.text, "0");
}

TEST(CrossWindDiagram, SmallControlDrawsInProportion) {
  // 240 x 104: half the full size (104 / 208).
  const CrossWindDiagram d =
      LayoutCrossWindDiagram(240, 104, false, CalculateCrossWind({"360", "030", "20"}).state);
  EXPECT_EQ(d.aircraft[0], Line(119, 37, 119, 67));  // half length 15
  EXPECT_EQ(d.aircraft[1], Line(105, 40, 135, 40));  // 15 each way, 3 below the nose
  // 49 / 2 = 24 right, 86 / 2 = 43 up.
  EXPECT_EQ(d.wind, Line(120, 52, 144, 9));
  EXPECT_EQ(d.cross, Line(120, 52, 240, 52));
  // Everything stays inside the control.
  for (const DiagramLine& l : d.arrow) {
    for (DiagramPoint p : {l.from, l.to}) {
      EXPECT_TRUE(p.x >= 0 && p.x <= 240 && p.y >= 0 && p.y <= 104) << p.x << "," << p.y;
    }
  }
}

// 240 x 160: centre (120, 80), lines L = 120, fuselage half r = 60, wing offset q = 30, tail
// half t = 15.
TEST(WindTriangleDiagram, AircraftNorthAndEast) {
  WindTriangleDiagram d = LayoutWindTriangleDiagram(240, 160, {});
  ASSERT_EQ(d.aircraft.size(), 3u);
  EXPECT_EQ(d.aircraft[0], Line(120, 20, 120, 140));   // nose at the top
  EXPECT_EQ(d.aircraft[1], Line(180, 50, 60, 50));     // wings 30 toward the nose
  EXPECT_EQ(d.aircraft[2], Line(135, 140, 105, 140));  // tail at the bottom end
  EXPECT_FALSE(d.has_result);
  d = LayoutWindTriangleDiagram(240, 160, {90, false, 0, 0});
  EXPECT_EQ(d.aircraft[0], Line(180, 80, 60, 80));    // nose east
  EXPECT_EQ(d.aircraft[1], Line(150, 140, 150, 20));  // wings 30 east of the centre
  EXPECT_EQ(d.aircraft[2], Line(60, 95, 60, 65));     // tail at the west end
}

TEST(WindTriangleDiagram, LinesTowardTheWindAndTheCourse) {
  // Ground Speed: wind 090 at 20, course 360, TAS 100; the aircraft turned to 11.5°.
  const GroundSpeedResult gs = CalculateGroundSpeed({"090", "20", "360", "100"});
  WindTriangleDiagram d = LayoutWindTriangleDiagram(240, 160, gs.state);
  ASSERT_TRUE(d.has_result);
  EXPECT_EQ(d.wind, Line(120, 80, 240, 80));     // east, 120 long
  EXPECT_EQ(d.course, Line(120, 80, 120, -40));  // north, beyond the top edge
  // Find Wind: heading 010, course 360, TAS 100, GS 100: wind from 095.
  const FindWindResult fw = CalculateFindWind({"010", "100", "360", "100"});
  d = LayoutWindTriangleDiagram(240, 160, fw.state);
  // 95°: sin x 120 = 119.54 -> 119, cos x 120 = -10.46 -> -10 (truncated toward zero).
  EXPECT_EQ(d.wind, Line(120, 80, 239, 90));
  EXPECT_EQ(d.course, Line(120, 80, 120, -40));
  // The nose at 010: 60 x sin 10° = 10.4 -> 10 right, 60 x cos 10° = 59.1 -> 59 up.
  EXPECT_EQ(d.aircraft[0].from, (DiagramPoint{130, 21}));
  // A direction is rounded to the whole degree: 224.5 draws at 225 (south-west).
  d = LayoutWindTriangleDiagram(240, 160, {0, true, 224.5, -0.3});
  EXPECT_EQ(d.wind, Line(120, 80, 36, 164));  // 120 x 0.7071 = 84.85 -> 84
  EXPECT_EQ(d.course, Line(120, 80, 120, -40));
  // Headings and directions beyond any turn draw without fault.
  d = LayoutWindTriangleDiagram(240, 160, {-1e300, true, -1e300, 1e300});
  for (const DiagramLine& l : d.aircraft) {
    for (DiagramPoint p : {l.from, l.to}) {
      EXPECT_LE(std::abs(p.x - 120), 90);  // half the fuselage plus the wings' offset
      EXPECT_LE(std::abs(p.y - 80), 90);
    }
  }
}
