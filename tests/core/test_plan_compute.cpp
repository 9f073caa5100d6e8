/*
 * Route, TAS and wind go in as text, ComputeFlightPlan resolves the words through a
 * LocationLookup, and the tests check the legs, the display rows, the summary and any message that
 * come out. Most cases run on the shared points of PlanFixture; others build their own airport
 * file, go through a whole document or hand finished legs straight to MakePlanDisplay. Expected
 * numbers come partly from the navigation functions and partly from separate hand calculations, so
 * an error shared by the code and its helpers still shows. Positions are in arc-seconds, with west
 * longitude and west variation positive.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "core/app/nimbrel_doc.h"
#include "core/base/clock_text.h"
#include "core/base/format.h"
#include "core/navdata/nav_math.h"
#include "core/planning/flight_plan.h"
#include "plan_test_support.h"

namespace {

// Above 360 subtract 360, then below 0 add 360.
double Normalized(double degrees) {
  // One turn at most is taken off or added, so 370 becomes 10 and -5 becomes 355, while exactly
  // 360 stays 360, the way a course due north is shown.
  if (degrees > 360) degrees -= 360;
  return degrees < 0 ? degrees + 360 : degrees;
}

const std::string kDeg = "\xC2\xB0";

// By default both wind texts are empty, which the plan accepts as no wind, the wind reference is
// true and the burn is 9 an hour.
FlightPlanInputs Inputs(const std::string& route, const std::string& tas,
                        const std::string& wind_dir = "", const std::string& wind_speed = "",
                        bool mag = false, double fuel_burn = 9.0) {
  return {route, tas, wind_dir, wind_speed, mag, fuel_burn};
}

class PlanCompute : public PlanFixture {
 protected:
  // The lookup is made anew for each call, after whatever the test has changed in nav_.
  FlightPlanResult Compute(const FlightPlanInputs& in) {
    LocationLookup l = lookup();
    return ComputeFlightPlan(in, l);
  }
};

}  // namespace

TEST_F(PlanCompute, NoWindFliesTheCourseAtTasAndListsEveryColumn) {
  const FlightPlanResult r = Compute(Inputs("ORIG NRTH NV", "120", "", "", false, 10.0));
  // The text is read only when the assertion fails, which is just when there is a message to read.
  ASSERT_FALSE(r.message) << r.message->text;
  ASSERT_EQ(r.legs.size(), 3u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(r.legs[i].distance, 60);  // one degree along a meridian
    EXPECT_EQ(r.legs[i].course, 360);   // due north shows 360, not 0
    EXPECT_EQ(r.legs[i].heading, r.legs[i].course);
    EXPECT_EQ(r.legs[i].ground_speed, 120);
    EXPECT_DOUBLE_EQ(r.legs[i].time, 60.0 / 120.0);
  }
  // Fuel is a running total, not the leg's own: each leg takes 0.5 h at 10.0 an hour, so 5.0 after
  // the first and 10.0 after the second.
  EXPECT_DOUBLE_EQ(r.legs[1].fuel, 10.0);
  EXPECT_DOUBLE_EQ(r.legs[1].total_time, 1.0);
  // The last waypoint starts no leg, so its entry carries only identity and position and the other
  // fields keep their defaults. 7200 arc-seconds are 2 degrees north.
  EXPECT_EQ(r.legs[2], (PlanLeg{"NV", LocationKind::NavAid, "November", 7200, 0}));

  // The columns are identifier, distance, course, heading, ground speed, leg time, running fuel
  // and running time. Later tests address them by index, 0 to 7.
  const std::vector<PlanRowTexts> rows = {
      {"ORIG", "60", "360" + kDeg, "360" + kDeg, "120", "00:30:00", "5.0", "00:30:00"},
      {"NRTH", "60", "360" + kDeg, "360" + kDeg, "120", "00:30:00", "10.0", "01:00:00"},
      {"NV", "", "", "", "", "", "", ""}};
  EXPECT_EQ(r.display.rows, rows);
  EXPECT_EQ(r.display.summary, "Total time: 01:00:00  Fuel: 10.0");
}

// Each leg is checked twice: first against the same navigation functions the planner can use,
// which proves the wiring, then against constants worked by hand, which proves the functions.
TEST_F(PlanCompute, MixedKindsResolveAndRunningTotalsAddUp) {
  const FlightPlanResult r = Compute(Inputs("WEST ORIG VARB EAST", "95", "200", "15", false, 7.5));
  ASSERT_FALSE(r.message);
  ASSERT_EQ(r.legs.size(), 4u);
  EXPECT_EQ(r.legs[0].kind, LocationKind::User);
  EXPECT_EQ(r.legs[1].kind, LocationKind::Airport);
  EXPECT_EQ(r.legs[3].kind, LocationKind::NavAid);
  double fuel = 0, total = 0;
  for (size_t i = 0; i < 3; ++i) {
    const PlanLeg& a = r.legs[i];
    const PlanLeg& b = r.legs[i + 1];
    const LatLon pa = {a.latitude / 3600, a.longitude / 3600};
    const LatLon pb = {b.latitude / 3600, b.longitude / 3600};
    // The course takes the mean variation of both ends. With west positive it is added to the true
    // value: ORIG has 0 and VARB 20, so a true 350 becomes 350 + 10 = 360.
    const double avg_var = (a.variation + b.variation) / 2;
    // The triangle is solved with true directions, as the wind here is given as true. The
    // variation is added to the heading only afterwards.
    const WindSolution w =
        WindTriangle(InitialCourse(pa, pb), GreatCircleDistance(pa, pb), 95, 15, 200);
    EXPECT_EQ(a.distance, GreatCircleDistance(pa, pb)) << i;
    EXPECT_NEAR(a.course, Normalized(InitialCourse(pa, pb) + avg_var), 1e-9) << i;
    EXPECT_NEAR(a.heading, Normalized(w.heading + avg_var), 1e-9) << i;
    EXPECT_NEAR(a.ground_speed, w.ground_speed, 1e-9) << i;
    // The sums use unrounded times, so the totals must not be built from the rounded texts of the
    // rows.
    fuel += a.time * 7.5;
    total += a.time;
    EXPECT_NEAR(a.fuel, fuel, 1e-9) << i;
    EXPECT_NEAR(a.total_time, total, 1e-9) << i;
  }
  EXPECT_EQ(r.legs[1].variation, 0);
  EXPECT_EQ(r.legs[2].variation, 20);
  EXPECT_EQ(r.display.summary,
            "Total time: " + FormatHoursMinutesSeconds(total) + Format("  Fuel: %.1f", fuel));

  // The same legs worked independently: haversine distance (60 nm a degree) rounded, atan2
  // bearing rounded, then the wind triangle as vectors with the wind from 200 at 15:
  //   wca = asin(15 / 95 x sin(200 - course)), GS = 95 cos(wca) - 15 cos(200 - course),
  //   heading = course + wca (+ the mean variation, west positive), time = distance / GS.
  // WEST (1N 1W) - ORIG: 84.85 nm -> 85, bearing 135.00 -> 135, wca 8.227, GS 87.683
  // ORIG - VARB (1N 0.1764W): 60.93 -> 61, 350.00 -> 350, var 10 W: course 360, heading
  //   345.472 + 10 = 355.472, GS 107.694
  // VARB - EAST (1N 1E): 70.57 -> 71, 89.99 -> 90, var 10 W: course 100, heading 108.533,
  //   GS 99.079; total 2.25242 h = 02:15:08, fuel 16.893
  struct Worked {
    int distance;
    double course, heading, ground_speed, total_time, fuel;
  };
  const Worked worked[] = {{85, 135, 143.2273, 87.6830, 0.969401, 7.270509},
                           {61, 360, 355.4719, 107.6939, 1.535822, 11.518662},
                           {71, 100, 108.5326, 99.0788, 2.252423, 16.893172}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(r.legs[i].distance, worked[i].distance) << i;
    // Courses come from whole-degree bearings and can be matched tightly; the headings and speeds
    // below are written to four decimals, hence their wider tolerance.
    EXPECT_NEAR(r.legs[i].course, worked[i].course, 1e-9) << i;
    EXPECT_NEAR(r.legs[i].heading, worked[i].heading, 1e-3) << i;
    EXPECT_NEAR(r.legs[i].ground_speed, worked[i].ground_speed, 1e-3) << i;
    EXPECT_NEAR(r.legs[i].total_time, worked[i].total_time, 1e-5) << i;
    EXPECT_NEAR(r.legs[i].fuel, worked[i].fuel, 1e-5) << i;
  }
  // 2.252423 h is 2 h 15 min 8.72 s and shows as 02:15:08, so seconds are cut, while the fuel of
  // 16.893 is rounded to 16.9.
  EXPECT_EQ(r.display.summary, "Total time: 02:15:08  Fuel: 16.9");
}

// Variation 20 W at both ends and a true course of 350: the magnetic course is 10. A wind on the
// nose takes 20 kt off the ground speed whichever reference names it.
TEST_F(PlanCompute, MagneticAndTrueWindUseTheirReferences) {
  // The cases below rest on this bearing, so the test stops here if the two points no longer give
  // a true course of 350.
  ASSERT_EQ(InitialCourse(0, 0, 1, 635.0 / 3600), 350);
  struct Case {
    bool mag;
    const char* dir;
    bool on_the_nose;
  };
  // A magnetic 10 less 20 of west variation is a true 350, straight down the course. The two other
  // cases put the wind 20 degrees to one side.
  for (const Case c : {Case{true, "10", true}, Case{false, "350", true}, Case{true, "350", false},
                       Case{false, "10", false}}) {
    const FlightPlanResult r = Compute(Inputs("VARA VARB", "100", c.dir, "20", c.mag));
    ASSERT_EQ(r.legs.size(), 2u);
    const PlanLeg& leg = r.legs[0];
    EXPECT_EQ(leg.course, 10) << c.dir << c.mag;
    if (c.on_the_nose) {
      EXPECT_EQ(leg.ground_speed, 80) << c.dir << c.mag;
      EXPECT_EQ(leg.heading, 10) << c.dir << c.mag;
      EXPECT_DOUBLE_EQ(leg.time, leg.distance / 80);
    } else {
      // The margin is small: 20 degrees off the nose the ground speed is about 81, from 100
      // cos(3.9) - 20 cos(20).
      EXPECT_GT(leg.ground_speed, 80) << c.dir << c.mag;
      EXPECT_NE(leg.heading, 10) << c.dir << c.mag;
    }
  }
}

TEST_F(PlanCompute, ZeroTasGivesNoGroundSpeedAndSaysSoInsteadOfTimes) {
  const FlightPlanResult r = Compute(Inputs("ORIG NRTH NV", "0", "270", "10"));
  ASSERT_EQ(r.legs.size(), 3u);
  for (size_t i = 0; i < 2; ++i) {
    const PlanLeg& leg = r.legs[i];
    EXPECT_EQ(leg.ground_speed, 0);
    // Without airspeed no correction angle can be formed, so the heading falls back to the course
    // although the wind is a pure crosswind.
    EXPECT_EQ(leg.heading, leg.course);
    EXPECT_EQ(leg.time, 0);
    EXPECT_EQ(leg.fuel, 0);
    EXPECT_EQ(leg.problem, LegProblem::NoGroundSpeed);
    const PlanRowTexts& row = r.display.rows[i];
    EXPECT_EQ(row[3], "360" + kDeg);  // the heading exists
    // From ground speed onwards every column shows the placeholder, even though the numeric fields
    // hold plain zeros.
    for (size_t col = 4; col < kPlanColumnCount; ++col) EXPECT_EQ(row[col], kPlanNoValue) << col;
  }
  // Both legs have the problem, but the summary names the first one only.
  EXPECT_EQ(r.display.summary, "Leg ORIG-NRTH: no ground speed, no time or fuel.");
}

TEST_F(PlanCompute, HeadwindStrongerThanTasIsNoGroundSpeedNotANegativeTime) {
  const FlightPlanResult r = Compute(Inputs("ORIG NRTH", "50", "360", "60"));
  ASSERT_EQ(r.legs.size(), 2u);
  // The leg keeps the true result, 50 - 60 = -10, and only the row hides it. Dividing by it would
  // give a negative time.
  EXPECT_EQ(r.legs[0].ground_speed, -10);
  EXPECT_EQ(r.legs[0].time, 0);
  EXPECT_EQ(r.legs[0].problem, LegProblem::NoGroundSpeed);
  EXPECT_EQ(r.display.rows[0][4], kPlanNoValue);
}

TEST_F(PlanCompute, CrosswindAboveTasHasNoHeadingAndNamesTheLeg) {
  // The correction angle would need a sine of 80 / 50 = 1.6, which no angle has, so here even the
  // heading column stays without a value.
  const FlightPlanResult r = Compute(Inputs("ORIG NRTH", "50", "90", "80"));
  ASSERT_EQ(r.legs.size(), 2u);
  EXPECT_EQ(r.legs[0].problem, LegProblem::NoWindSolution);
  EXPECT_EQ(r.legs[0].time, 0);
  const PlanRowTexts row = r.display.rows[0];
  EXPECT_EQ(row[2], "360" + kDeg);  // the course exists
  for (size_t col = 3; col < kPlanColumnCount; ++col) EXPECT_EQ(row[col], kPlanNoValue) << col;
  EXPECT_EQ(r.display.summary, "Leg ORIG-NRTH: crosswind above TAS, no time or fuel.");
}

TEST(PlanDisplay, TotalsAfterALegWithoutTimeAreNotShown) {
  // The legs are filled by hand to place a problem between two good legs, with no route or lookup
  // involved. The fourth entry only ends the third leg.
  std::vector<PlanLeg> legs(4);
  const char* ids[] = {"A", "B", "C", "D"};
  for (size_t i = 0; i < 4; ++i) legs[i].identifier = ids[i];
  legs[0].time = legs[0].total_time = legs[2].time = 1;
  legs[0].ground_speed = legs[2].ground_speed = 100;
  legs[1].problem = LegProblem::NoGroundSpeed;
  const PlanDisplay d = MakePlanDisplay(legs);
  ASSERT_EQ(d.rows.size(), 4u);
  EXPECT_EQ(d.rows[0][7], "01:00:00");
  EXPECT_EQ(d.rows[2][5], "01:00:00");  // its own leg time exists
  // Running fuel and time would leave out the leg from B, so they are withheld from that leg on,
  // while the leg's own time remains valid.
  EXPECT_EQ(d.rows[2][6], kPlanNoValue);
  EXPECT_EQ(d.rows[2][7], kPlanNoValue);
  EXPECT_EQ(d.summary, "Leg B-C: no ground speed, no time or fuel.");
}

TEST_F(PlanCompute, OneWaypointIsALoneRowWithoutSummary) {
  const FlightPlanResult r = Compute(Inputs("ORIG", "100"));
  ASSERT_FALSE(r.message);
  ASSERT_EQ(r.legs.size(), 1u);
  EXPECT_EQ(r.display.rows, (std::vector<PlanRowTexts>{{"ORIG", "", "", "", "", "", "", ""}}));
  EXPECT_EQ(r.display.summary, "");
}

TEST_F(PlanCompute, EmptyRouteGivesAnEmptyPlanWithoutMessage) {
  const FlightPlanResult r = Compute(Inputs("   ", "100"));
  EXPECT_FALSE(r.message);
  // A blank route is a valid request for an empty table: the change flag is set so that old rows
  // give way, and no message is raised.
  EXPECT_TRUE(r.table_changed);
  EXPECT_EQ(r.route, "");
  EXPECT_TRUE(r.legs.empty());
  EXPECT_EQ(r.display, PlanDisplay());
}

TEST_F(PlanCompute, UnknownIdentifierEmptiesThePlan) {
  // ORIG and NRTH both exist, yet one unknown word drops the whole plan; no partial route is
  // returned.
  const FlightPlanResult r = Compute(Inputs("ORIG ZZZZ NRTH", "100"));
  ASSERT_TRUE(r.message);
  EXPECT_EQ(r.message->text, "Identifier ZZZZ not found.");
  EXPECT_EQ(r.message->icon, UserMessage::Icon::Exclamation);
  EXPECT_TRUE(r.table_changed);
  EXPECT_TRUE(r.legs.empty());
  EXPECT_TRUE(r.display.rows.empty());
}

TEST_F(PlanCompute, UserWaypointHidesTheAirportOfTheSameIdentifier) {
  const FlightPlanResult r = Compute(Inputs("KSEA", "100"));
  ASSERT_EQ(r.legs.size(), 1u);
  EXPECT_EQ(r.legs[0].kind, LocationKind::User);
  EXPECT_EQ(r.legs[0].name, "Home strip");
  EXPECT_EQ(r.legs[0].latitude, 1800);
}

TEST_F(PlanCompute, WithoutAirportFileOnlyUserWaypointsAreFound) {
  // Closing the file leaves the user waypoints in place, so WEST and KSEA still resolve while the
  // airport ORIG does not.
  nav_.CloseAirportFile();
  EXPECT_EQ(Compute(Inputs("WEST KSEA", "100")).legs.size(), 2u);
  EXPECT_EQ(Compute(Inputs("WEST ORIG", "100")).message->text, "Identifier ORIG not found.");
}

TEST_F(PlanCompute, RouteIsTrimmedUpperCasedAndSplitAtRunsOfSpaces) {
  const FlightPlanResult r = Compute(Inputs("  orig  NRTH\t", "100"));
  // The outer blanks and the tab go, but the double space inside the returned route stays. It
  // yields no empty waypoint, as a run of spaces counts as one break.
  EXPECT_EQ(r.route, "ORIG  NRTH");
  ASSERT_EQ(r.legs.size(), 2u);
  EXPECT_EQ(r.legs[0].identifier, "ORIG");
  EXPECT_EQ(r.legs[1].identifier, "NRTH");
}

TEST_F(PlanCompute, NavAidLookupMovesItToTheFrontOfTheRecentList) {
  Compute(Inputs("ORIG EAST NV", "100"));
  // NV is looked up last and so stands first. ORIG is an airport and does not enter the list, and
  // the same order is written to the settings.
  EXPECT_EQ(nav_.recent_navaids(), (std::vector<std::string>{"NV", "EAST"}));
  EXPECT_EQ(settings_.GetString("Nav", ""), "NV,EAST,");
}

TEST_F(PlanCompute, WindLimitsAreInclusiveAndOutsideThemNothingChanges) {
  struct Case {
    const char* dir;
    const char* speed;
    const char* message;  // nullptr: accepted
  };
  // In the row with 400 and 95 both values are out of range and the message names the heading, so
  // the direction is judged before the speed. Negative values pass.
  const Case cases[] = {{"360", "90", nullptr},
                        {"-20", "-5", nullptr},
                        {"", "", nullptr},
                        {"361", "10", "Error: Invalid wind heading (361)"},
                        {"400", "95", "Error: Invalid wind heading (400)"},
                        {"270", "91", "Error: Invalid wind speed (91)"}};
  for (const Case& c : cases) {
    const FlightPlanResult r = Compute(Inputs(" ORIG NRTH ", "150", c.dir, c.speed));
    EXPECT_EQ(r.route, "ORIG NRTH");  // written back even when the wind is refused
    if (!c.message) {
      EXPECT_FALSE(r.message) << c.dir << " " << c.speed;
      EXPECT_EQ(r.legs.size(), 2u);
      continue;
    }
    ASSERT_TRUE(r.message) << c.dir << " " << c.speed;
    EXPECT_EQ(r.message->text, c.message);
    EXPECT_EQ(r.message->icon, UserMessage::Icon::Information);
    // Unlike an unknown identifier, a refused wind leaves the change flag off, which tells the
    // caller to keep the table it already shows.
    EXPECT_FALSE(r.table_changed);
    EXPECT_TRUE(r.legs.empty());
  }
}

TEST_F(PlanCompute, MoreThanTwentyFiveWordsAreRefusedBeforeAnyLookup) {
  std::string route;
  for (int i = 0; i < 25; ++i) route += "NV ";
  const FlightPlanResult r = Compute(Inputs(route + "ORIG", "100"));
  ASSERT_TRUE(r.message);
  EXPECT_EQ(r.message->text, "The route has 26 waypoints; a flight plan holds at most 25.");
  EXPECT_EQ(r.message->icon, UserMessage::Icon::Exclamation);
  EXPECT_TRUE(r.legs.empty());
  // A lookup of NV would have put it in the recent list, so the empty list shows that the words
  // were counted before any was resolved.
  EXPECT_TRUE(nav_.recent_navaids().empty());

  // Exactly 25 words pass. The trailing space adds no word, and repeating one waypoint is allowed.
  EXPECT_EQ(Compute(Inputs(route, "100")).legs.size(), 25u);
}

// Airports are looked up by their first four characters, so an eleven-character word still names
// one; a twelfth character is refused rather than cut.
TEST_F(PlanCompute, WordOfTwelveCharactersIsRefusedNotCut) {
  const FlightPlanResult fits = Compute(Inputs("ORIGXXXXXXX NRTH", "100"));
  ASSERT_EQ(fits.legs.size(), 2u);
  EXPECT_EQ(fits.legs[0].identifier, "ORIGXXXXXXX");
  EXPECT_EQ(fits.legs[0].kind, LocationKind::Airport);

  const FlightPlanResult r = Compute(Inputs("NRTH ORIGXXXXXXXX ZZZZ", "100"));
  ASSERT_TRUE(r.message);
  // The too-long word is reported although the last word, ZZZZ, is unknown as well.
  EXPECT_EQ(r.message->text, "Identifier ORIGXXXXXXXX is longer than 11 characters.");
  EXPECT_TRUE(r.legs.empty());
}

TEST(ClockText, SplitsHoursWithoutWrapping) {
  EXPECT_EQ(FormatHoursMinutesSeconds(27.5), "27:30:00");
  EXPECT_EQ(FormatHoursMinutesSeconds(1.25), "01:15:00");
  EXPECT_EQ(FormatHoursMinutesSeconds(0), "00:00:00");
  EXPECT_EQ(FormatHoursMinutesSeconds(-1), "00:00:00");
  // 1/3600 has no exact double, so the product may fall a hair off 61 seconds; the text must still
  // show a full second 01 and not 00.
  EXPECT_EQ(FormatHoursMinutesSeconds(1.0 / 3600 * 61), "00:01:01");
}

// The document's overload over the shipped sample file and a user waypoint saved by the document.
TEST(PlanComputeOnDocument, SampleRoutesResolveThroughTheDocument) {
  // Locals are destroyed in reverse order, so the folder and the store declared ahead of the
  // document outlive it.
  TempDir root;
  MemorySettingsStore store;
  DataPaths paths;
  paths.data_folder = root.File("data/");
  paths.program_folder = root.File("program/");
  paths.default_airport_file = NIMBREL_SAMPLE_NAV;
  CNimbrelDoc doc(store, AppSettings{}, paths);
  ASSERT_TRUE(doc.OnNewDocument());
  // The test opens no file itself: the default airport file named in the paths has to be loaded by
  // the time OnNewDocument returns.
  ASSERT_TRUE(doc.nav_data().is_loaded());
  // The waypoint takes an airport-style identifier, and its name tells at the end which source
  // answered.
  ASSERT_TRUE(doc.waypoints().AddWaypoint({"KPDX", "Not the airport", 3600, 3600, 0}).ok);

  LocationLookup lookup = doc.location_lookup();
  const FlightPlanResult two = ComputeFlightPlan({"KSEA  SEA", "100", "", "", false, 9}, lookup);
  ASSERT_EQ(two.legs.size(), 2u);
  EXPECT_EQ(two.legs[1].kind, LocationKind::NavAid);
  // KSEA resolves as well, but only the navaid SEA is entered in the recent list.
  EXPECT_EQ(doc.nav_data().recent_navaids(), std::vector<std::string>{"SEA"});

  const FlightPlanResult one = ComputeFlightPlan({"CYYZ", "100", "", "", false, 9}, lookup);
  ASSERT_EQ(one.legs.size(), 1u);
  EXPECT_EQ(one.display.rows.size(), 1u);
  EXPECT_EQ(one.display.summary, "");

  const FlightPlanResult user = ComputeFlightPlan({"KPDX", "100", "", "", false, 9}, lookup);
  ASSERT_EQ(user.legs.size(), 1u);
  EXPECT_EQ(user.legs[0].name, "Not the airport");
}

// A wind as strong as the TAS a few degrees off the nose leaves a ground speed of about 1e-14:
// it shows as 0, so the leg has no time or fuel. TAS 60, wind 005 at 60, course 001 (hand
// check: 60 cos(asin(sin 4 deg)) - 60 cos 4 deg = 0).
TEST_F(PlanCompute, GroundSpeedThatShowsAsZeroIsNoGroundSpeed) {
  // With the wind as strong as the TAS and 5 degrees off the nose, the correction angle is 5
  // degrees too, so both terms are 60 cos 5 = 59.77 and cancel but for rounding noise.
  const FlightPlanResult r = Compute(Inputs("ORIG NRTH", "60", "5", "60"));
  ASSERT_EQ(r.legs.size(), 2u);
  // ORIG - NRTH is due north: course 360, so put the wind 4 degrees off the nose explicitly.
  const FlightPlanResult off = Compute(Inputs("ORIG NRTH", "60", "4", "60"));
  for (const FlightPlanResult* p : {&r, &off}) {
    // Half a knot is the bound because anything smaller shows as 0, and dividing the distance by
    // such a remainder would give an absurd time.
    EXPECT_NEAR(p->legs[0].ground_speed, 0.0, 0.5);
    EXPECT_EQ(p->legs[0].problem, LegProblem::NoGroundSpeed);
    EXPECT_EQ(p->legs[0].time, 0);
    EXPECT_EQ(p->display.rows[0][4], kPlanNoValue);
    EXPECT_EQ(p->display.summary, "Leg ORIG-NRTH: no ground speed, no time or fuel.");
  }
}

namespace {

// Three airports whose cosine sum with themselves rounds to just below 1 (arc-seconds from the
// OurAirports positions, longitude west positive).
class IdenticalPointsPlan : public ::testing::Test {
 protected:
  void SetUp() override {
    NavFileContent c;
    c.description = "Identical points";
    c.airports = {MakeAirport("KBOS", "Boston", "Boston", 152503, 255628),
                  MakeAirport("EHAM", "Schiphol", "Amsterdam", 188311, -17150),
                  MakeAirport("LEMD", "Barajas", "Madrid", 145776, 12860)};
    // Zero variation keeps the expected courses equal to the rounded true bearings.
    for (Airport& a : c.airports) a.header.variation = 0;
    path_ = dir_.File("three.nav");
    ASSERT_TRUE(WriteRaw(path_, BuildOrDie(c)));
    ASSERT_TRUE(nav_.OpenAirportFile(path_).ok);
  }
  FlightPlanResult Compute(const std::string& route) {
    LocationLookup l(nav_, waypoints_);
    return ComputeFlightPlan(Inputs(route, "450"), l);
  }
  // Order matters among these members: nav_ is built from settings_, which must therefore come
  // first, and dir_ is destroyed last, after nav_ has gone.
  TempDir dir_;
  std::string path_;
  MemorySettingsStore settings_;
  NavData nav_{settings_};
  std::vector<UserWaypoint> waypoints_;
};

}  // namespace

// Worked independently (haversine and atan2 on a sphere of 60 nm a degree): KBOS - EHAM 2993.49
// nm, initial bearing 50.79; EHAM - LEMD 787.15 nm, bearing 209.06.
TEST_F(IdenticalPointsPlan, ZeroLengthLegHasCourseZero) {
  // The first and fourth legs join an airport to itself. An arc cosine of a value just below 1 is
  // small but not 0, so these pairs show whether such a remainder leaks into distance or course.
  const FlightPlanResult r = Compute("KBOS KBOS EHAM LEMD LEMD");
  ASSERT_FALSE(r.message);
  ASSERT_EQ(r.legs.size(), 5u);
  EXPECT_EQ(r.legs[0].distance, 0);
  // A leg without length has no direction and shows 0, whereas a real leg due north shows 360.
  EXPECT_EQ(r.legs[0].course, 0);
  EXPECT_EQ(r.legs[1].distance, 2993);
  EXPECT_EQ(r.legs[1].course, 51);
  EXPECT_EQ(r.legs[2].distance, 787);
  EXPECT_EQ(r.legs[2].course, 209);
  EXPECT_EQ(r.legs[3].distance, 0);
  EXPECT_EQ(r.legs[3].course, 0);
}

// Random TAS, winds and routes over the test points: whenever the ground speed shows above 0
// (rounds to 1 or more) the time and fuel are finite and the time is distance / ground speed.
TEST_F(PlanCompute, SweepFiniteTimeWheneverGroundSpeedShows) {
  std::mt19937 rng(3);
  const char* words[] = {"ORIG", "NRTH", "VARA", "VARB", "NV", "EAST", "WEST"};
  // Wind direction and speed stay within the accepted limits, so a message in this sweep is always
  // a failure. TAS starts at 0 to reach the legs without ground speed.
  std::uniform_int_distribution<int> word(0, 6), dir(0, 360), speed(0, 90), tas(0, 200);
  int timed = 0;
  for (int i = 0; i < 400; ++i) {
    std::string route;
    // The same word may be drawn twice in a row, so legs of zero length occur as well.
    for (int k = 0; k < 4; ++k) route += std::string(words[word(rng)]) + " ";
    const FlightPlanResult r =
        Compute(Inputs(route, std::to_string(tas(rng)), std::to_string(dir(rng)),
                       std::to_string(speed(rng)), i % 2 == 0));
    ASSERT_FALSE(r.message) << route;
    for (size_t k = 0; k + 1 < r.legs.size(); ++k) {
      const PlanLeg& leg = r.legs[k];
      EXPECT_GE(leg.course, 0);
      EXPECT_LE(leg.course, 360);
      if (leg.problem == LegProblem::None) {
        ++timed;
        // A speed of 0.5 or less would show as 0, so a leg without a problem must lie above it.
        EXPECT_GT(leg.ground_speed, 0.5);
        ASSERT_TRUE(std::isfinite(leg.time) && std::isfinite(leg.fuel));
        EXPECT_NEAR(leg.time, leg.distance / leg.ground_speed, 1e-9);
      } else {
        EXPECT_EQ(leg.time, 0);
        EXPECT_EQ(r.display.rows[k][5], kPlanNoValue);
      }
    }
  }
  // 400 routes of three legs make 1200 legs. Requiring over 300 timed ones keeps the sweep from
  // passing merely because nearly all legs were refused.
  EXPECT_GT(timed, 300);
}
