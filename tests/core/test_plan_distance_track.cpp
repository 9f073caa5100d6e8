/*
 * Checks the distance and track between two places, from lookup by kind to the formatted result,
 * and what that result feeds: the remembered places, the drop-down choices, the route and the
 * heading-and-time inputs. Calc resolves both places through a lookup and returns names, tracks
 * and distance, or a message. A successful calculation also writes LastTrackDistance and
 * RememberedDistanceTrack, while a failed one leaves them as they were. Both outlive a single
 * call, so the fixture clears them around each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/calculators/heading_time.h"
#include "core/planning/distance_track.h"
#include "plan_test_support.h"

namespace {

// The degree sign as its two UTF-8 bytes, so the expected strings do not depend on the encoding of
// the source.
const std::string kDeg = "\xC2\xB0";

// Starts every test with no last calculation and nothing remembered, and leaves it so.
class DistanceTrack : public PlanFixture {
 protected:
  void SetUp() override {
    PlanFixture::SetUp();
    LastTrackDistance() = {};
    RememberedDistanceTrack() = {};
  }
  void TearDown() override {
    LastTrackDistance() = {};
    RememberedDistanceTrack() = {};
  }
  // Each call gets a new lookup, yet what it finds stays in the fixture's nav_: a nav aid resolved
  // here shows up later in nav_.recent_navaids().
  DistanceTrackResult Calc(LocationKind fk, const char* from, LocationKind tk, const char* to) {
    LocationLookup l = lookup();
    return CalculateDistanceTrack({fk, from, tk, to}, l);
  }
};

constexpr LocationKind kAirport = LocationKind::Airport;
constexpr LocationKind kNavAid = LocationKind::NavAid;
constexpr LocationKind kUser = LocationKind::User;

}  // namespace

TEST_F(DistanceTrack, DueNorthShowsTheDistanceTracksAndNamesAndIsRemembered) {
  const DistanceTrackResult r = Calc(kAirport, "ORIG", kAirport, "NRTH");
  ASSERT_TRUE(r.ok) << r.message;
  // One degree of latitude along a meridian is about 60 nautical miles. Due north is written 360,
  // not 0; the next test expects 0 when there is no direction at all.
  EXPECT_EQ(r.distance, "60nm");
  EXPECT_EQ(r.track, "360" + kDeg + "T");
  EXPECT_EQ(r.return_track, "180" + kDeg + "T");
  EXPECT_EQ(r.from_name, "Origin Field");
  EXPECT_EQ(r.to_name, "North Field");
  // The remembered pair holds track first, then distance, as plain numbers without units.
  EXPECT_EQ(LastTrackDistance(), (TrackDistance{360, 60}));
  EXPECT_EQ(RememberedDistanceTrack().from, "ORIG");
  EXPECT_EQ(RememberedDistanceTrack().to, "NRTH");
}

// Two equal places have no direction between them, yet the calculation still succeeds. The return
// track is 0 as well, not the reciprocal 180.
TEST_F(DistanceTrack, SamePlaceGivesZeroes) {
  const DistanceTrackResult r = Calc(kAirport, "ORIG", kAirport, "ORIG");
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.distance, "0nm");
  EXPECT_EQ(r.track, "0" + kDeg + "T");
  EXPECT_EQ(r.return_track, "0" + kDeg + "T");
}

TEST_F(DistanceTrack, GreatCircleReturnIsNotTheReciprocal) {
  const DistanceTrackResult r = Calc(kAirport, "ORIG", kAirport, "KSEA");
  ASSERT_TRUE(r.ok);
  // Meridians converge, so a great circle meets them at a changing angle and the way back is not
  // the way out plus or minus 180. The absolute value covers both signs: 315 and 135 differ by
  // 180, 45 and 225 by -180.
  EXPECT_NE(std::abs(r.track_degrees - r.return_degrees), 180);
  EXPECT_EQ(r.to_name, "Seattle-Tacoma");  // the airport kind ignores the user waypoint KSEA
}

TEST_F(DistanceTrack, EachKindLooksInItsOwnPlace) {
  // The user waypoint is stored as WEST, so this also shows that case does not matter in that
  // lookup.
  const DistanceTrackResult r = Calc(kNavAid, "NV", kUser, "west");
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.from_name, "November");
  EXPECT_EQ(r.to_name, "West point");
  // Only the nav aid end is added to the recent nav aids; the user location is not.
  EXPECT_EQ(nav_.recent_navaids(), std::vector<std::string>{"NV"});
}

TEST_F(DistanceTrack, MessagesAndWhatStaysShown) {
  struct Case {
    LocationKind fk;
    const char* from;
    LocationKind tk;
    const char* to;
    const char* message;
    const char* from_name;
  };
  // From is resolved before To. The first four rows fail on From and show no name, while the last
  // two have already found ORIG and keep its name beside the message. NV and ORIG do exist, but
  // under the other kind, so these rows also show that a lookup does not fall back to another
  // kind.
  const Case cases[] = {
      {kAirport, "", kAirport, "ORIG", "Please enter a From location.", ""},
      {kAirport, "NV", kAirport, "ORIG", "Airport NV not found.", ""},
      {kNavAid, "ORIG", kAirport, "ORIG", "Nav aid ORIG not found.", ""},
      {kUser, "NRTH", kAirport, "ORIG", "User location NRTH not found.", ""},
      {kAirport, "ORIG", kAirport, "", "Please enter a To location.", "Origin Field"},
      {kAirport, "ORIG", kUser, "ZZ", "User location ZZ not found.", "Origin Field"},
  };
  // A value other than the default, so that a failure which cleared or overwrote the last
  // calculation would be noticed below.
  LastTrackDistance() = {90, 12};
  for (const Case& c : cases) {
    const DistanceTrackResult r = Calc(c.fk, c.from, c.tk, c.to);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, c.message);
    EXPECT_EQ(r.from_name, c.from_name) << c.message;
    EXPECT_EQ(r.to_name, "");
    EXPECT_EQ(r.distance, "");
    EXPECT_EQ(r.track, "");
  }
  EXPECT_EQ(LastTrackDistance(), (TrackDistance{90, 12}));
  EXPECT_EQ(RememberedDistanceTrack(), DistanceTrackPlaces());
}

TEST_F(DistanceTrack, MovingToIntoFromLeavesToEmpty) {
  ASSERT_TRUE(Calc(kAirport, "ORIG", kNavAid, "NV").ok);
  const DistanceTrackPlaces moved = MoveToIntoFrom({kAirport, "ORIG", kNavAid, "NV"});
  // To keeps its kind and loses only its identifier, ready for the next place of the same kind.
  EXPECT_EQ(moved, (DistanceTrackPlaces{kNavAid, "NV", kNavAid, ""}));
  LocationLookup l = lookup();
  // NV is found as From, so the message is about the empty To.
  EXPECT_EQ(CalculateDistanceTrack(moved, l).message, "Please enter a To location.");
}

TEST_F(DistanceTrack, DropDownChoicesFollowTheKind) {
  // The airport loaded last is listed first: NRTH then ORIG gives ORIG, NRTH.
  nav_.LoadAirport("NRTH");
  nav_.LoadAirport("ORIG");
  LocationLookup l = lookup();
  // A lookup alone is enough to put a nav aid among the choices. The user choices below need no
  // lookup, as they come from waypoints_.
  l.FindNavAid("EAST");
  EXPECT_EQ(LocationChoices(kAirport, nav_, waypoints_),
            (std::vector<std::string>{"ORIG", "NRTH"}));
  EXPECT_EQ(LocationChoices(kNavAid, nav_, waypoints_), std::vector<std::string>{"EAST"});
  EXPECT_EQ(LocationChoices(kUser, nav_, waypoints_), (std::vector<std::string>{"KSEA", "WEST"}));
  EXPECT_EQ(LocationKindItems(), (std::vector<std::string>{"Airport", "Nav aid", "User"}));
}

TEST(DistanceTrackPlan, ButtonsMakeTheRoute) {
  const DistanceTrackPlaces p = {kAirport, "KSEA", kAirport, "KPDX"};
  // Creating a plan drops the old route CYYZ and uses both places. Adding appends only To, so KSEA
  // does not appear, and None returns the route unchanged.
  EXPECT_EQ(RouteAfterDistanceTrack("CYYZ", DistanceTrackPlanButton::CreateNewFlightPlan, p),
            "KSEA KPDX");
  EXPECT_EQ(RouteAfterDistanceTrack("CYYZ", DistanceTrackPlanButton::AddToToFlightPlan, p),
            "CYYZ KPDX");
  EXPECT_EQ(RouteAfterDistanceTrack("CYYZ", DistanceTrackPlanButton::None, p), "CYYZ");
}

TEST_F(DistanceTrack, HeadingAndTimeOpensWithTheLastTrackAndDistance) {
  ASSERT_TRUE(Calc(kAirport, "ORIG", kAirport, "NRTH").ok);
  MemorySettingsStore store;
  // The stored values differ from the calculated 360 and 60, so the checks show that the last
  // calculation wins over the settings.
  store.SetString("Track.Track", "90");
  store.SetString("Track.Distance", "10");
  const HeadingTimeInputs in = LoadHeadingTimeInputs(store);
  EXPECT_EQ(in.track, "360");
  EXPECT_EQ(in.distance, "60");

  // Both numbers are rounded to the nearest whole: 123.4 goes down to 123 and 56.6 up to 57, where
  // truncation would give 56.
  LastTrackDistance() = {123.4, 56.6};
  const HeadingTimeInputs rounded = LoadHeadingTimeInputs(store);
  EXPECT_EQ(rounded.track, "123");
  EXPECT_EQ(rounded.distance, "57");
}
