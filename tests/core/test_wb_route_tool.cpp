#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/aircraft/aircraft_db_file.h"
#include "core/aircraft/fuel_policy.h"
#include "core/base/file_io.h"
#include "core/planning/plan_file.h"
#include "plan_test_support.h"
#include "route_test_support.h"

namespace {

// TWIN (route_test_support.h) planned ORIG NRTH NV: 60 NM and 60 NM due north at 100 kts, 0.6 h
// and 30 lbs a leg at 50 lbs an hour. Loaded with 22 lbs in front and 100 in the rear, burned in
// sequence:
//   ORIG: 1122 lbs, (40000 + 22 x 20 + 100 x 100) / 1122 = 50440 / 1122 = 44.955 in
//   NRTH: 30 burned, the front's 22 then 8 from the rear: 1092 lbs, (40000 + 92 x 100) / 1092
//         = 49200 / 1092 = 45.055 in, aft of 45.0
//   NV:   60 burned, 38 from the rear: 1062 lbs, 46200 / 1062 = 43.503 in
class WbRouteTool : public PlanFixture {
 protected:
  void SetUp() override {
    PlanFixture::SetUp();
    AircraftDatabase db;
    db.types.push_back(TwinTankType());
    db.aircraft.push_back(TwinTankAircraft());
    db.next_type_id = db.next_aircraft_id = 2;
    db_path_ = dir_.File("aircraft.db");
    ASSERT_TRUE(SaveAircraftDb(db_path_, db).ok);
    fp_path_ = dir_.File("route.fp");
    ASSERT_TRUE(SaveFlightPlanFile(fp_path_, {"TWIN", "100", "ORIG NRTH NV", "0", "0", false}).ok);
    loading_path_ = dir_.File("twin.wb");
    ASSERT_TRUE(
        WriteFileAtomic(loading_path_,
                        "Aircraft=N2TK\r\nFuel=Custom\r\nFront=22.0,0.0\r\nRear=100.0,0.0\r\n")
            .ok);
    FuelPolicyTable policies;
    TypeFuelPolicy p;
    p.type_id = 1;
    p.burn_order = BurnOrder::Sequence;
    policies.Set(p);
    policy_path_ = dir_.File("fuelplan.txt");
    ASSERT_TRUE(WriteFuelPolicyFile(policy_path_, policies).ok);
  }
  std::string Args() const {
    return "wb --db '" + db_path_ + "' --loading '" + loading_path_ + "' --plan '" + fp_path_ +
           "' --nav '" + nav_path_ + "' --fuel-plan '" + policy_path_ + "'";
  }
  std::string db_path_, fp_path_, loading_path_, policy_path_;
};

}  // namespace

TEST_F(WbRouteTool, PrintsTheWeightAndCgAtEveryWaypoint) {
  const ToolRun run = RunNimbrelTool(Args());
  ASSERT_EQ(run.exit_code, 0) << run.output;
  const char* expected[] = {
      "Along the route (Tanks in sequence):",
      "Waypoint  Burned  Weight     CG    CG limits  Result",
      "ORIG         0.0  1122.0  44.96  35.00-45.00  within",
      "NRTH        30.0  1092.0  45.05  35.00-45.00     OUT",
      "NV          60.0  1062.0  43.50  35.00-45.00  within",
      "CG leaves the envelope at NRTH: 45.1 in, aft limit 45.0",
      "Minimum at ramp:     60.0 lbs",
  };
  for (const char* line : expected) {
    EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
  }
}

TEST_F(WbRouteTool, JsonAndMostWithinLimits) {
  const ToolRun run = RunNimbrelTool(Args() + " --json --most-payload 'Nose locker'", true);
  ASSERT_EQ(run.exit_code, 0) << run.output;
  const nlohmann::json j = nlohmann::json::parse(run.output);
  ASSERT_EQ(j["route"]["points"].size(), 3u);
  EXPECT_NEAR(j["route"]["points"][1]["cg"].get<double>(), 49200.0 / 1092, 1e-9);
  EXPECT_EQ(j["route"]["first_out"], 1);
  EXPECT_FALSE(j["route"]["within_limits"].get<bool>());
  EXPECT_TRUE(j["within_limits"].get<bool>());  // takeoff and landing are within
  // Nose locker at 10 in: NRTH needs (49200 + 10x) / (1092 + x) <= 45: x >= 60 / 35 = 1.71; the
  // zero fuel CG (40000 + 10x) / (1000 + x) >= 35 allows up to 200.
  EXPECT_NEAR(j["most_payload"]["weight"].get<double>(), 200, 1e-6);
  const ToolRun missing = RunNimbrelTool(Args() + " --most-payload Cargo");
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_NE(missing.output.find("has no station Cargo"), std::string::npos) << missing.output;
}

TEST_F(WbRouteTool, LessThanTheMinimumIsRefused) {
  ASSERT_TRUE(WriteFileAtomic(loading_path_,
                              "Aircraft=N2TK\r\nFuel=Custom\r\nFront=22.0,0.0\r\nRear=30.0,0.0\r\n")
                  .ok);
  const ToolRun run = RunNimbrelTool(Args());
  EXPECT_EQ(run.exit_code, 1);
  // 52.0 loaded, the trip alone needs 60.0.
  EXPECT_NE(run.output.find("The loading holds 52.0 lbs at ramp: 8.0 lbs less than the minimum "
                            "of 60.0 lbs."),
            std::string::npos)
      << run.output;
}
