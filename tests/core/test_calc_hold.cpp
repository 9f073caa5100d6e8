#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>

#include "core/base/format.h"
#include "core/base/number_text.h"
#include "core/calculators/hold_entry.h"
#include "core/calculators/hold_times.h"
#include "tool_runner.h"

namespace {

HoldTimesInputs Times(const char* wd, const char* ws, const char* crs, const char* tas,
                      const char* time = "1:00", int k = 1) {
  HoldTimesInputs in;
  in.wind_direction = wd;
  in.wind_speed = ws;
  in.inbound_course = crs;
  in.tas = tas;
  in.inbound_time = time;
  in.correction = k;
  return in;
}

struct TimesCase {
  HoldTimesInputs in;
  const char *inbound, *outbound, *time, *distance;
  const char* message;
  bool note;
};

}  // namespace

TEST(HoldTimes, TableOfCases) {
  const char* kTime = "Invalid inbound time. The time must be minutes:seconds";
  const TimesCase cases[] = {
      // No wind: 120 kt for 1:00 is 2.0 nm, back in 1:00; 100 kt: 1.67 nm shown 1.7, back in
      // 1.7 / 100 h = 61.2 s.
      {Times("360", "0", "90", "120"), "90°", "270°", "1:00", "2.0", "", false},
      {Times("360", "0", "90", "100"), "90°", "270°", "1:01", "1.7", "", false},
      {Times("360", "0", "360", "120", "1:30"), "360°", "180°", "1:30", "3.0", "", false},
      {Times("10", "0", "180", "120", "2:00"), "180°", "360°", "2:00", "4.0", "", false},
      // Wind along the inbound course (from 360 on course 360): a headwind inbound, 100 kt,
      // 1.7 nm; a tailwind outbound at 140 kt: 1.7 / 140 h = 43.7 s.
      {Times("360", "20", "360", "120"), "360°", "180°", "0:44", "1.7", "", false},
      // A 20 kt crosswind from 090 on course 360 at 120 kt: correction asin(1/6) = 9.59 deg
      // right inbound, left outbound; ground speed 120 cos 9.59 = 118.3 both ways; 2.0 nm.
      {Times("90", "20", "360", "120"), "10°", "170°", "1:01", "2.0", "", false},
      // 2X and 3X outbound: asin(2/6) = 19.47, asin(3/6) = 30.
      {Times("90", "20", "360", "120", "1:00", 2), "10°", "161°", "1:01", "2.0", "", false},
      {Times("90", "20", "360", "120", "1:00", 3), "10°", "150°", "1:01", "2.0", "", false},
      // A wind from 045 at 30 kt on course 090 at 150 kt: A = 0.2 sin(-45) = -0.1414;
      // inbound heading 90 - 8.13 = 81.9, GS 150 * 0.98995 - 30 cos 45 = 127.28 kt, 2.1 nm;
      // outbound course 270: A = +0.1414, heading 278.1, GS 148.49 + 21.21 = 169.7 kt,
      // 2.1 / 169.7 h = 44.5 s.
      {Times("45", "30", "90", "150"), "82°", "278°", "0:45", "2.1", "", false},
      // "0" means 360.
      {Times("0", "0", "0", "120"), "360°", "180°", "1:00", "2.0", "", false},
      // Refused inputs: the headings and time read 0, the distance is kept.
      {Times("370", "10", "90", "120"), "0°", "0°", "0:00", "", "Invalid wind direction.", false},
      {Times("90", "10", "361", "120"), "0°", "0°", "0:00", "", "Invalid course value.", false},
      // A negative direction is the same direction a turn on, as in the wind calculators.
      // Wind 350 (-10, -370) at 10 on course 090 at 120 kt: A = (10/120) sin 260° = -0.08207,
      // inbound 90 - 4.71 = 85.3, GS 120 x 0.99663 + 1.74 = 121.33 kt, 2.0 nm; outbound 270 +
      // 4.71, GS 119.60 - 1.74 = 117.86 kt, 2.0 / 117.86 h = 61.1 s.
      {Times("350", "10", "90", "120"), "85°", "275°", "1:01", "2.0", "", false},
      {Times("-10", "10", "90", "120"), "85°", "275°", "1:01", "2.0", "", false},
      {Times("-370", "10", "90", "120"), "85°", "275°", "1:01", "2.0", "", false},
      // Course 355 (-5) with wind 090 at 10: A = (10/120) sin(-265°) = 0.08302, inbound 359.76,
      // GS 119.59 + 0.87 = 120.46 kt, 2.0 nm; outbound 175 - 4.76 = 170.2, GS 118.71 kt, 60.6 s.
      {Times("90", "10", "355", "120"), "360°", "170°", "1:01", "2.0", "", false},
      {Times("90", "10", "-5", "120"), "360°", "170°", "1:01", "2.0", "", false},
      // -360 is 360 (not the 0 that stops the calculation): no wind, 2.0 nm each way.
      {Times("90", "0", "-360", "120"), "360°", "180°", "1:00", "2.0", "", false},
      {Times("90", "10", "90", "120", "100"), "0°", "0°", "0:00", "", kTime, false},
      {Times("90", "10", "90", "120", "-1:0"), "0°", "0°", "0:00", "", kTime, false},
      {Times("90", "10", "90", "120", ""), "0°", "0°", "0:00", "", kTime, false},
      // Seconds run 0..59: 9:99 and 1:60 are no times; 1:59 is.
      {Times("90", "10", "90", "120", "9:99"), "0°", "0°", "0:00", "", kTime, false},
      {Times("90", "10", "90", "120", "1:60"), "0°", "0°", "0:00", "", kTime, false},
      // 119 s at 120 kt is 3.97 nm, shown 4.0, flown back in 4.0 / 120 h = 2:00.
      {Times("360", "0", "90", "120", "1:59"), "90°", "270°", "2:00", "4.0", "", false},
      // A speed below 0 has no legs.
      {Times("90", "10", "90", "-120"), "---", "---", "---", "---", "", true},
      {Times("90", "-10", "90", "120"), "---", "---", "---", "---", "", true},
      // TAS 0: nothing computed, no message.
      {Times("90", "10", "90", "0"), "0°", "0°", "0:00", "", "", false},
      {Times("90", "10", "90", "abc"), "0°", "0°", "0:00", "", "", false},
      // Crosswind stronger than the TAS: no solution on either leg.
      {Times("90", "150", "360", "120"), "---", "---", "---", "---", "", true},
      // 3X of a crosswind of 0.4 TAS: no outbound heading, the time still follows.
      {Times("90", "48", "360", "120", "1:00", 3), "24°", "---", "0:59", "1.8", "", true},
      // A headwind inbound as strong as the TAS: no distance.
      {Times("360", "120", "360", "120"), "360°", "180°", "---", "---", "", true},
      // Outbound headwind as strong as the TAS (wind from 180 on course 360); inbound 240 kt.
      {Times("180", "120", "360", "120"), "360°", "180°", "---", "4.0", "", true},
  };
  for (const TimesCase& c : cases) {
    const HoldTimesResult r = CalculateHoldTimes(c.in);
    const std::string where = Format(
        "wd %s ws %s crs %s tas %s %s %dX", c.in.wind_direction.c_str(), c.in.wind_speed.c_str(),
        c.in.inbound_course.c_str(), c.in.tas.c_str(), c.in.inbound_time.c_str(), c.in.correction);
    EXPECT_EQ(r.inbound_heading, c.inbound) << where;
    EXPECT_EQ(r.outbound_heading, c.outbound) << where;
    EXPECT_EQ(r.outbound_time, c.time) << where;
    EXPECT_EQ(r.distance_kept, *c.distance == 0) << where;
    if (*c.distance) {
      EXPECT_EQ(r.distance, c.distance) << where;
    }
    EXPECT_EQ(r.message, c.message) << where;
    EXPECT_EQ(!r.note.empty(), c.note) << where << " " << r.note;
  }
}

TEST(HoldTimes, ZeroBecomes360InTheFields) {
  const HoldTimesResult r = CalculateHoldTimes(Times("0", "10", "0", "120"));
  EXPECT_EQ(r.inputs.wind_direction, "360");
  EXPECT_EQ(r.inputs.inbound_course, "360");
  // Also when a later field is refused.
  const HoldTimesResult refused = CalculateHoldTimes(Times("0", "10", "400", "120"));
  EXPECT_EQ(refused.inputs.wind_direction, "360");
  EXPECT_EQ(refused.message, "Invalid course value.");
}

TEST(HoldTimes, ChoicesOfTheLists) {
  const HoldTimesChoices c = MakeHoldTimesChoices();
  EXPECT_EQ(c.wind_direction.size(), 36u);
  EXPECT_EQ(c.wind_speed.front(), "4");
  EXPECT_EQ(c.wind_speed.back(), "48");
  EXPECT_EQ(c.wind_speed.size(), 23u);
  EXPECT_EQ(c.tas.front(), "90");
  EXPECT_EQ(c.tas.back(), "195");
  EXPECT_EQ(c.inbound_time, (std::vector<std::string>{"1:00", "1:30", "2:00"}));
  EXPECT_EQ(c.correction, (std::vector<std::string>{"1X", "2X", "3X"}));
}

TEST(HoldTimes, HostileTextsNeverShowNanInfOrGarbage) {
  const char* texts[] = {"abc",  "nan", "inf", "1e400", "1e300", "-5",  "",
                         "0x10", "1e9", "999", "0",     "360",   "1e-9"};
  const char* times[] = {"1:00", ":", "9:99", "1e9:", "abc", "0:00", "1:1e400", "99:9"};
  for (const char* wd : texts) {
    for (const char* ws : texts) {
      for (const char* crs : texts) {
        for (const char* tas : texts) {
          for (const char* time : times) {
            for (int k : {1, 3}) {
              const HoldTimesResult r = CalculateHoldTimes(Times(wd, ws, crs, tas, time, k));
              for (const std::string* text :
                   {&r.inbound_heading, &r.outbound_heading, &r.outbound_time, &r.distance}) {
                EXPECT_EQ(text->find("nan"), std::string::npos) << *text;
                EXPECT_EQ(text->find("inf"), std::string::npos) << *text;
                EXPECT_NE(*text, "-0.0");
                EXPECT_LE(text->size(), 10u)
                    << wd << " " << ws << " " << crs << " " << tas << " " << time << " " << *text;
              }
            }
          }
        }
      }
    }
  }
}

// Sweep: the flown legs close on the ground. On each leg, with heading H and ground speed GS,
// the air vector (TAS along H) plus the wind (toward WD + 180) lies along the leg's course with
// length GS; with no wind both legs take the inbound time.
TEST(HoldTimes, LegsCloseOnTheGround) {
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> dir(1, 36), speed(0, 24), tas(18, 39);
  constexpr double kRad = 3.14159265358979 / 180;
  for (int i = 0; i < 2000; ++i) {
    const int wd = dir(rng) * 10, ws = speed(rng) * 2, crs = dir(rng) * 10, v = tas(rng) * 5;
    const HoldTimesResult r =
        CalculateHoldTimes(Times(Format("%d", wd).c_str(), Format("%d", ws).c_str(),
                                 Format("%d", crs).c_str(), Format("%d", v).c_str()));
    ASSERT_TRUE(r.message.empty());
    ASSERT_NE(r.inbound_heading, "---");
    const double h = ParseLeadingNumber(r.inbound_heading) * kRad;
    // Cross-track component of air + wind on the inbound course: below the heading's rounding.
    const double wind_to = (wd + 180) * kRad;
    const double cross = v * std::sin(h - crs * kRad) + ws * std::sin(wind_to - crs * kRad);
    EXPECT_LT(std::fabs(cross), v * 0.5 * kRad + 1e-9) << wd << " " << ws << " " << crs << " " << v;
    // The inbound distance is the along-track speed for one minute.
    const double along = v * std::cos(h - crs * kRad) + ws * std::cos(wind_to - crs * kRad);
    EXPECT_NEAR(ParseLeadingNumber(r.distance), along / 60, 0.05 + v * 0.5 * kRad / 60);
  }
}

// Over every listed direction: a direction typed as itself less one or two whole turns gives
// the same hold as the direction itself.
TEST(HoldTimes, NegativeDirectionsAreTheSameDirectionsATurnOn) {
  for (int wd = 10; wd <= 360; wd += 10) {
    for (int crs = 10; crs <= 360; crs += 30) {
      const HoldTimesResult plain = CalculateHoldTimes(
          Times(Format("%d", wd).c_str(), "24", Format("%d", crs).c_str(), "120"));
      for (int turns : {1, 2}) {
        const std::string negative_wd = Format("%d", wd - 360 * turns);
        const std::string negative_crs = Format("%d", crs - 360 * turns);
        for (const HoldTimesResult& r :
             {CalculateHoldTimes(
                  Times(negative_wd.c_str(), "24", Format("%d", crs).c_str(), "120")),
              CalculateHoldTimes(
                  Times(Format("%d", wd).c_str(), "24", negative_crs.c_str(), "120"))}) {
          ASSERT_EQ(r.message, "") << wd << " " << crs << " " << turns;
          EXPECT_EQ(r.inbound_heading, plain.inbound_heading) << wd << " " << crs;
          EXPECT_EQ(r.outbound_heading, plain.outbound_heading) << wd << " " << crs;
          EXPECT_EQ(r.outbound_time, plain.outbound_time) << wd << " " << crs;
          EXPECT_EQ(r.distance, plain.distance) << wd << " " << crs;
        }
      }
    }
  }
}

TEST(HoldEntry, SectorsOfTheListedCourses) {
  struct Case {
    int inbound, approach;
    bool left;
    HoldEntry entry;
  } cases[] = {
      {360, 0, false, HoldEntry::Direct},
      {360, 100, false, HoldEntry::Direct},
      {360, 110, false, HoldEntry::Offset},
      {360, 170, false, HoldEntry::Offset},
      {360, 180, false, HoldEntry::Parallel},
      {360, 190, false, HoldEntry::Parallel},
      {360, 280, false, HoldEntry::Parallel},
      {360, 290, false, HoldEntry::Direct},
      {360, 360, false, HoldEntry::Direct},
      // Left hand: the mirror image about the inbound course.
      {360, 0, true, HoldEntry::Direct},
      {360, 70, true, HoldEntry::Direct},
      {360, 80, true, HoldEntry::Parallel},
      {360, 110, true, HoldEntry::Parallel},
      {360, 170, true, HoldEntry::Parallel},
      {360, 180, true, HoldEntry::Parallel},
      {360, 190, true, HoldEntry::Offset},
      {360, 250, true, HoldEntry::Offset},
      {360, 260, true, HoldEntry::Direct},
      {360, 280, true, HoldEntry::Direct},
      {360, 290, true, HoldEntry::Direct},
      // Inbound 090 approached on 360: d = 270. Standard: arriving from the holding side,
      // Parallel; left hand: from the side away from the pattern, a plain left turn: Direct.
      {90, 360, false, HoldEntry::Parallel},
      {90, 360, true, HoldEntry::Direct},
      {90, 0, false, HoldEntry::Parallel},
      {270, 90, true, HoldEntry::Parallel},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindHoldEntry(c.inbound, c.approach, c.left), c.entry)
        << c.inbound << " " << c.approach << " " << c.left;
  }
  EXPECT_EQ(HoldEntryLabel(HoldEntry::Direct), "Entry: Direct");
  EXPECT_EQ(HoldEntryLabel(HoldEntry::Offset), "Entry: Offset");
  EXPECT_EQ(HoldEntryLabel(HoldEntry::Parallel), "Entry: Parallel");
  EXPECT_EQ(HoldCourseItems().size(), size_t(kHoldCourseCount));
  EXPECT_EQ(HoldCourseItems().back(), "360");
}

// Sweep over every pair of courses: each approach falls in one sector, the sectors are 180
// (Direct), 70 (Offset) and 110 (Parallel) degrees wide, the same relative course gives the same
// entry for any inbound course, and left hand is standard mirrored.
TEST(HoldEntry, SectorsPartitionEveryApproach) {
  for (bool left : {false, true}) {
    for (int inbound = 0; inbound <= 360; inbound += 10) {
      int counts[3] = {0, 0, 0};
      std::set<int> seen;
      for (int approach = 0; approach < 360; approach += 10) {
        const HoldEntry e = FindHoldEntry(inbound, approach, left);
        ++counts[static_cast<int>(e)];
        int d = approach - inbound % 360;
        if (d < 0) d += 360;
        EXPECT_EQ(e, FindHoldEntry(0, d, left)) << inbound << " " << approach;
        if (left && d != 180) {
          EXPECT_EQ(e, FindHoldEntry(0, (360 - d) % 360, false)) << inbound << " " << approach;
        }
        seen.insert(approach);
      }
      EXPECT_EQ(seen.size(), 36u);
      // 18 Direct; Offset 7 and Parallel 11 (the boundary at 180 counts as Parallel).
      EXPECT_EQ(counts[0], 18) << inbound << left;
      EXPECT_EQ(counts[1], 7) << inbound << left;
      EXPECT_EQ(counts[2], 11) << inbound << left;
    }
  }
}

TEST(HoldEntry, DiagramGeometry) {
  // 240 x 200, portrait: cx 120, cy 100, racetrack 85..155 by 25..175.
  const HoldDiagram g = MakeHoldDiagram(240, 200, false, 360, 0, false);
  EXPECT_EQ(g.left, 85);
  EXPECT_EQ(g.right, 155);
  EXPECT_EQ(g.top, 25);
  EXPECT_EQ(g.bottom, 175);
  EXPECT_EQ(g.fix, (HoldPixel{85, 65}));
  EXPECT_EQ(g.fix_box, (HoldPixel{80, 60}));
  EXPECT_EQ(g.outbound_arrow[0], (HoldStroke{{154, 100}, {146, 90}}));
  EXPECT_EQ(g.outbound_arrow[1], (HoldStroke{{153, 100}, {161, 90}}));
  // Approach along the inbound course: the line runs straight down, 100 pixels.
  EXPECT_EQ(g.approach, (HoldStroke{{85, 65}, {85, 165}}));
  EXPECT_TRUE(g.entry.empty());
  EXPECT_TRUE(g.turn.empty());

  // Landscape: 130 pixels tall.
  const HoldDiagram wide = MakeHoldDiagram(320, 200, true, 360, 0, false);
  EXPECT_EQ(wide.top, 35);
  EXPECT_EQ(wide.bottom, 165);

  // Approach course 090 on inbound 360 (from the west): the line runs left.
  const HoldDiagram west = MakeHoldDiagram(240, 200, false, 360, 90, false);
  EXPECT_EQ(west.approach.to, (HoldPixel{-15, 65}));

  // Offset, standard (approach 150): the angled leg 45 right, 65 down; the straight leg; the
  // arrow head up and left from the angled leg's middle; the turn centred 22 right, 65 down.
  const HoldDiagram offset = MakeHoldDiagram(240, 200, false, 360, 150, false);
  ASSERT_EQ(offset.entry.size(), 4u);
  EXPECT_EQ(offset.entry[0], (HoldStroke{{85, 65}, {130, 130}}));
  EXPECT_EQ(offset.entry[1], (HoldStroke{{85, 67}, {85, 131}}));
  EXPECT_EQ(offset.entry[2], (HoldStroke{{107, 95}, {107, 85}}));
  EXPECT_EQ(offset.entry[3], (HoldStroke{{107, 95}, {97, 95}}));
  // The turn: 22 pixels around (107, 130), lower half, meeting both legs.
  for (const HoldPixel p : offset.turn) {
    EXPECT_GE(p.y, 130);
    EXPECT_NEAR(std::hypot(p.x - 107, p.y - 130), 22, 1);
  }
  const std::set<std::pair<int, int>> turn = [&] {
    std::set<std::pair<int, int>> s;
    for (const HoldPixel p : offset.turn) s.insert({p.x, p.y});
    return s;
  }();
  EXPECT_TRUE(turn.count({85, 130}) && turn.count({129, 130}) && turn.count({107, 152}));

  // Parallel, left hand (approach 150 on inbound 360 is d = 150): fix at the right leg's top.
  const HoldDiagram parallel = MakeHoldDiagram(240, 200, false, 360, 150, true);
  EXPECT_EQ(parallel.fix, (HoldPixel{154, 65}));
  EXPECT_EQ(parallel.fix_box, (HoldPixel{149, 60}));
  EXPECT_EQ(parallel.outbound_arrow[0].from, (HoldPixel{85, 100}));
  ASSERT_EQ(parallel.entry.size(), 4u);
  EXPECT_EQ(parallel.entry[0], (HoldStroke{{154, 65}, {109, 130}}));
  EXPECT_EQ(parallel.entry[2], (HoldStroke{{146, 99}, {154, 107}}));
  EXPECT_EQ(parallel.entry[3], (HoldStroke{{162, 99}, {153, 107}}));
  for (const HoldPixel p : parallel.turn) EXPECT_NEAR(std::hypot(p.x - 132, p.y - 130), 22, 1);
}

TEST(HoldEntry, RememberedCoursesStartAt360And0) {
  EXPECT_EQ(RememberedHoldEntryCourses().inbound, 360);
  EXPECT_EQ(RememberedHoldEntryCourses().approach, 0);
}

TEST(HoldTimes, ToolRunsTheCalculators) {
  const ToolRun t = RunNimbrelTool(
      "calc hold-times wind_direction=360 wind_speed=0 inbound_course=90 tas=100 --json");
  EXPECT_EQ(t.exit_code, 0);
  EXPECT_NE(t.output.find("\"outbound_time\": \"1:01\""), std::string::npos) << t.output;
  EXPECT_NE(t.output.find("\"distance\": \"1.7\""), std::string::npos) << t.output;
  const ToolRun e = RunNimbrelTool("calc hold-entry inbound_course=90 approach=360");
  EXPECT_EQ(e.exit_code, 0);
  EXPECT_EQ(e.output, "entry:  Parallel\n");
  const ToolRun bad = RunNimbrelTool("calc hold-entry approach=45");
  EXPECT_NE(bad.output.find("must be one of"), std::string::npos) << bad.output;
  const ToolRun unknown = RunNimbrelTool("calc hold-times wind=10");
  EXPECT_NE(unknown.exit_code, 0);
}
