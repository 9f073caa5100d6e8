/*
 * Runs the plan command-line tool on flight plan files written to a test folder and checks its
 * output and exit codes. For plans that succeed, most expected values come from ComputeFlightPlan
 * called in process on the same fields, so the tool is held to the numbers and texts of the view.
 * SetUp writes the waypoints file, Plan saves the fields as a route file, and Args joins both
 * paths with nav_path_ into the command line, to which a test can append further options.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/aircraft/aircraft_db_file.h"
#include "core/aircraft/sample_aircraft.h"
#include "core/base/file_io.h"
#include "core/planning/flight_plan.h"
#include "core/planning/plan_file.h"
#include "plan_test_support.h"

namespace {

class PlanTool : public PlanFixture {
 protected:
  void SetUp() override {
    PlanFixture::SetUp();
    waypoints_path_ = dir_.File("waypoints.db");
    ASSERT_TRUE(WriteRaw(waypoints_path_, EncodeWaypointsFile(waypoints_)));
  }
  // Each call writes the same route.fp, so run the tool on one plan before saving the next. A
  // failed save marks the test as failed but still returns the path.
  std::string Plan(const PlanFields& fields) {
    const std::string path = dir_.File("route.fp");
    EXPECT_TRUE(SaveFlightPlanFile(path, fields).ok);
    return path;
  }
  std::string Args(const std::string& fp) {
    return "plan '" + fp + "' --nav '" + nav_path_ + "' --waypoints '" + waypoints_path_ + "'";
  }
  // The plan as the view computes it with the sample type C172.
  FlightPlanResult InProcess(const PlanFields& fields) {
    LocationLookup l = lookup();
    // The burn is that of C172 whatever type the fields name, so use this for C172 plans.
    return ComputeFlightPlan(
        MakePlanInputs(fields, MakeSampleDatabase().FindTypeByName("C172")->fuel_burn), l);
  }

  std::string waypoints_path_;
};

// The route mixes kinds of point: the JSON test expects the first to be a user waypoint and the
// third a nav aid. The last field marks the wind as magnetic.
const PlanFields kMixed = {"C172", "110", "WEST ORIG NV EAST", "270", "15", true};

}  // namespace

TEST_F(PlanTool, PrintsTheLegListAndTheSummaryOfTheView) {
  const PlanToolRun run = RunPlanTool(Args(Plan(kMixed)));
  ASSERT_EQ(run.exit_code, 0) << run.output;
  const FlightPlanResult r = InProcess(kMixed);
  // Checked first, because with no rows the loop below would pass without comparing anything.
  ASSERT_EQ(r.display.rows.size(), 4u);
  // Starting at the ID heading keeps text printed before the table from matching a cell.
  size_t at = run.output.find("ID");
  ASSERT_NE(at, std::string::npos);
  for (const PlanRowTexts& row : r.display.rows) {
    for (const std::string& cell : row) {
      if (cell.empty()) continue;
      // Each search begins where the last match ended, so the cells must appear row by row in the
      // view's order. Column widths and separators are left open.
      const size_t next = run.output.find(cell, at);
      ASSERT_NE(next, std::string::npos) << cell << "\n" << run.output;
      at = next + cell.size();
    }
  }
  EXPECT_NE(run.output.find(r.display.summary + "\n", at), std::string::npos) << run.output;
}

TEST_F(PlanTool, JsonCarriesValuesAndTextsAndGpxIsWritten) {
  const std::string gpx = dir_.File("route.gpx");
  const PlanToolRun run = RunPlanTool(Args(Plan(kMixed)) + " --json --gpx '" + gpx + "'");
  ASSERT_EQ(run.exit_code, 0) << run.output;
  // The whole output must be one JSON document: parse throws if other text is printed around it.
  const nlohmann::json j = nlohmann::json::parse(run.output);
  const FlightPlanResult r = InProcess(kMixed);
  ASSERT_EQ(j["legs"].size(), r.legs.size());
  EXPECT_EQ(j["legs"][0]["kind"], "User");
  EXPECT_EQ(j["legs"][2]["kind"], "Nav aid");
  EXPECT_TRUE(j["magnetic_wind"].get<bool>());
  // The last leg is left out because it has no distance, as checked below. Column 3 of the display
  // rows holds the MH text.
  for (size_t i = 0; i + 1 < r.legs.size(); ++i) {
    EXPECT_DOUBLE_EQ(j["legs"][i]["fuel"].get<double>(), r.legs[i].fuel);
    EXPECT_EQ(j["legs"][i]["texts"]["MH"], r.display.rows[i][3]);
  }
  EXPECT_FALSE(j["legs"].back().contains("distance"));
  EXPECT_EQ(j["summary"], r.display.summary);

  const FileBytes written = ReadWholeFile(gpx);
  ASSERT_TRUE(written.ok);
  const std::string text(written.bytes.begin(), written.bytes.end());
  size_t points = 0;
  // The opening bracket and the blank make this match start tags and not closing ones, so each
  // route point counts once.
  for (size_t at = text.find("<rtept "); at != std::string::npos; at = text.find("<rtept ", at + 1))
    ++points;
  EXPECT_EQ(points, 4u);
}

TEST_F(PlanTool, FuelBurnComesFromTheTypeInTheGivenDatabase) {
  AircraftDatabase db = MakeSampleDatabase();
  AircraftType thirsty = *db.FindTypeByName("C172");
  thirsty.name = "THIRSTY";
  // Half an hour at 60 per hour gives the 30.0 expected in the summary.
  thirsty.fuel_burn = 60;
  db.AddType(thirsty);
  const std::string db_path = dir_.File("aircraft.db");
  ASSERT_TRUE(WriteRaw(db_path, EncodeAircraftDb(db)));
  // 60 nm at 120 kt with no wind: half an hour.
  const PlanFields f = {"THIRSTY", "120", "ORIG NRTH", "", "", false};
  const PlanToolRun run = RunPlanTool(Args(Plan(f)) + " --db '" + db_path + "'");
  ASSERT_EQ(run.exit_code, 0) << run.output;
  EXPECT_NE(run.output.find("Total time: 00:30:00  Fuel: 30.0\n"), std::string::npos) << run.output;
}

TEST_F(PlanTool, FailuresGiveTheViewsMessagesAndExitCodes) {
  struct Case {
    PlanFields fields;
    const char* message;
  };
  // Each row has one bad field: an unknown identifier, an unknown type, and a heading one degree
  // past the full circle.
  const Case cases[] = {
      {{"C172", "100", "ORIG ZZZZ", "", "", false}, "Identifier ZZZZ not found."},
      {{"PA28", "100", "ORIG NRTH", "", "", false}, "Unknown aircraft type in flight plan."},
      {{"C172", "100", "ORIG NRTH", "361", "", false}, "Error: Invalid wind heading (361)"},
  };
  for (const Case& c : cases) {
    const PlanToolRun run = RunPlanTool(Args(Plan(c.fields)));
    EXPECT_EQ(run.exit_code, 1) << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
  }
  const PlanToolRun missing = RunPlanTool(Args(dir_.File("none.fp")));
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_NE(missing.output.find("Error, Unable to open file."), std::string::npos);
  // The plan file is absent here too, so code 2 shows that a missing option is reported ahead of a
  // file that cannot be opened.
  EXPECT_EQ(RunPlanTool("plan '" + dir_.File("none.fp") + "'").exit_code, 2);  // no --nav
}
