#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/base/settings_store.h"
#include "core/navdata/nav_data.h"
#include "core/navdata/user_waypoint.h"
#include "core/planning/location_lookup.h"
#include "nav_test_util.h"
#include "tool_runner.h"

// A small airport file for planning tests (arc-seconds, longitude west positive):
//   ORIG (0, 0) var 0          NRTH (1 N, 0) var 0: 60 nm due north of ORIG
//   VARA (0, 0) var 20 W       VARB (1 N, 0.1763 W) var 20 W: true course 350 from VARA
//   KSEA, an airport that a user waypoint of the same identifier hides
//   navigation aids NV (two letters) at (2 N, 0) and EAST at (1 N, 1 E), var 0
inline NavFileContent PlanTestNavContent() {
  NavFileContent c;
  c.description = "Planning test data";
  auto airport = [](const char* ident, const char* name, int32_t lat, int32_t lon, float var) {
    Airport a = MakeAirport(ident, name, "Testville", lat, lon);
    a.header.variation = var;
    return a;
  };
  c.airports = {
      airport("ORIG", "Origin Field", 0, 0, 0.0f), airport("NRTH", "North Field", 3600, 0, 0.0f),
      airport("VARA", "Variation A", 0, 0, 20.0f), airport("VARB", "Variation B", 3600, 635, 20.0f),
      airport("KSEA", "Seattle-Tacoma", 170000, 440000, 15.0f)};
  auto navaid = [](const char* ident, const char* name, int32_t lat, int32_t lon) {
    NavAidEntry n = MakeNavAid(ident, kNavNdb, name, 350.0f);
    n.record.latitude = lat;
    n.record.longitude = lon;
    n.record.variation = 0.0f;
    return n;
  };
  c.navaids = {navaid("NV", "November", 7200, 0), navaid("EAST", "Eastern", 3600, -3600)};
  return c;
}

// The airport file above, opened in a NavData, and user waypoints beside it.
class PlanFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    nav_path_ = dir_.File("plan.nav");
    ASSERT_TRUE(WriteRaw(nav_path_, BuildOrDie(PlanTestNavContent())));
    ASSERT_TRUE(nav_.OpenAirportFile(nav_path_).ok);
    // WEST lies one degree west of NRTH; KSEA hides the airport of that identifier.
    waypoints_ = {{"KSEA", "Home strip", 1800, 1800, 0}, {"WEST", "West point", 3600, 3600, 0}};
  }

  LocationLookup lookup() { return LocationLookup(nav_, waypoints_); }

  TempDir dir_;
  std::string nav_path_;
  MemorySettingsStore settings_;
  NavData nav_{settings_};
  std::vector<UserWaypoint> waypoints_;
};

using PlanToolRun = ToolRun;
inline ToolRun RunPlanTool(const std::string& arguments) { return RunNimbrelTool(arguments); }
