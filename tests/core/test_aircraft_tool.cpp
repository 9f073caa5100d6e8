#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>

#include "aircraft_test_support.h"
#include "core/aircraft/aircraft_db_file.h"
#include "core/aircraft/sample_aircraft.h"
#include "core/base/file_io.h"
#include "tool_runner.h"

namespace {

// Runs nimbrel-tool with the arguments (each quoted), capturing stdout; stderr is dropped.
ToolRun RunTool(const std::vector<std::string>& args) {
  std::string arguments;
  for (const auto& a : args) arguments += " '" + a + "'";
  return RunNimbrelTool(arguments, /*drop_stderr=*/true);
}

}  // namespace

TEST(AircraftTool, SampleWritesTheProgramsOwn997Bytes) {
  TempFolder folder;
  const std::string path = folder.File("aircraft.db");
  ASSERT_EQ(RunTool({"aircraft", "sample", path}).exit_code, 0);
  const FileBytes file = ReadWholeFile(path);
  ASSERT_TRUE(file.ok);
  EXPECT_EQ(file.bytes.size(), 997u);
  EXPECT_EQ(file.bytes, EncodeAircraftDb(MakeSampleDatabase()));
}

TEST(AircraftTool, DumpShowsEveryRecordAsTextAndJson) {
  TempFolder folder;
  const std::string path = folder.File("aircraft.db");
  ASSERT_TRUE(SaveAircraftDb(path, MakeSampleDatabase()).ok);

  const ToolRun text = RunTool({"aircraft", "dump", path});
  ASSERT_EQ(text.exit_code, 0);
  for (const char* piece :
       {"Type 2 \"R22\"", "\"Baggage 2\"  max weight 50  arm 123", "95.5 / -0.8",
        "Aircraft 2 \"N22R\"  type 2 (R22)", "Next aircraft id: 3"}) {
    EXPECT_NE(text.output.find(piece), std::string::npos) << piece;
  }

  const ToolRun json = RunTool({"aircraft", "dump", path, "--json"});
  ASSERT_EQ(json.exit_code, 0);
  ASSERT_FALSE(json.output.empty());
  EXPECT_EQ(json.output.front(), '{');
  for (const char* piece : {"\"next_type_id\": 3", "\"name\": \"C172\"", "\"ident\": \"N123A\"",
                            "\"lateral_arm\": -9.3", "\"rotary\": true", "\"startup_fuel\": 2.0"}) {
    EXPECT_NE(json.output.find(piece), std::string::npos) << piece;
  }
}

TEST(AircraftTool, ErrorsExitNonZero) {
  TempFolder folder;
  EXPECT_NE(RunTool({"aircraft", "dump", folder.File("none.db")}).exit_code, 0);
  EXPECT_NE(RunTool({"aircraft", "sample"}).exit_code, 0);
  ASSERT_TRUE(WriteFileAtomic(folder.File("plain"), std::string("x")).ok);
  EXPECT_NE(RunTool({"aircraft", "sample", folder.File("plain/aircraft.db")}).exit_code, 0);
  EXPECT_NE(RunTool({"aircraft", "frobnicate"}).exit_code, 0);
}

namespace {

// A folder holding the sample aircraft.db and one loading file.
struct WbFixture {
  TempFolder folder;
  std::string db = folder.File("aircraft.db");
  std::string loading = folder.File("loading.wb");

  explicit WbFixture(const std::string& text,
                     const AircraftDatabase& database = MakeSampleDatabase()) {
    EXPECT_TRUE(SaveAircraftDb(db, database).ok);
    EXPECT_TRUE(WriteFileAtomic(loading, text).ok);
  }
};

// "nan", "inf" and "-0" in any spelling, as separate words.
bool ShowsNanInfOrNegativeZero(const std::string& text) {
  for (const char* bad : {"nan", "inf", "-0 ", "-0\n", "-0.0", "-0\""}) {
    if (text.find(bad) != std::string::npos) return true;
  }
  return false;
}

bool Contains(const std::string& text, const std::string& piece) {
  return text.find(piece) != std::string::npos;
}

}  // namespace

TEST(WbTool, PrintsDetailsFlagsAndMessage) {
  WbFixture f("Aircraft=N123A\r\nPilot seat=170.0\r\nFuel=Custom\r\nMain fuel=40.0,20.0\r\n");
  const ToolRun run = RunTool({"wb", "--db", f.db, "--loading", f.loading});
  ASSERT_EQ(run.exit_code, 0);
  for (const char* piece : {"Position", "ARM Limit", "Zero fuel         1720    38.8  35.0-47.0",
                            "Startup             12", "Remaining fuel\n", "Landing OK:   yes",
                            "Aircraft is within limits."}) {
    EXPECT_TRUE(Contains(run.output, piece)) << piece << "\n" << run.output;
  }
}

// The heavy loading of the report: the zero fuel CG (49.34 at 2350 lb) lies aft of the envelope
// (38.56 to 47 there).
TEST(WbTool, ZeroFuelCgOutsideTheEnvelopeIsNotOk) {
  WbFixture f(
      "Aircraft=N123A\r\nPilot seat=180.0\r\nRight seat=170.0\r\nRear left=200.0\r\n"
      "Baggage 1=100.0\r\nBaggage 2=150.0\r\nFuel=Full\r\nMain fuel=50.0,0.0\r\n");
  const ToolRun run = RunTool({"wb", "--db", f.db, "--loading", f.loading});
  ASSERT_EQ(run.exit_code, 0);
  // Above the envelope no limits: the dash lines up with the limits above it.
  for (const char* piece : {"Zero fuel         2350    49.3  38.6-47.0",
                            "Ramp              2650    49.2          \u2014", "Zero fuel OK: no",
                            "Aircraft exceeds max landing weight."}) {
    EXPECT_TRUE(Contains(run.output, piece)) << piece << "\n" << run.output;
  }
}

// The pilot alone puts the zero fuel point (970 lb, lateral 1819 / 970 = 1.875) right of the
// lateral envelope (1.864 at its CG of 100.10): zero fuel is not OK.
TEST(WbTool, JsonGivesFlagsMessageAndTheLoadsTheViewWouldUse) {
  WbFixture f("Aircraft=N22R\r\nPilot seat=170.0\r\nFuel=Full\r\nMain fuel=24.0,10.0\r\n");
  const ToolRun run = RunTool({"wb", "--db", f.db, "--loading", f.loading, "--json"});
  ASSERT_EQ(run.exit_code, 0);
  for (const char* piece :
       {"\"fuel\": \"Full\"", "\"load\": 75.0", "\"burn\": 10.0", "\"columns\": [", "\"Lat\"",
        "\"zero_fuel_ok\": false", "\"kilos_per_litre\": false",
        "\"within_limits\": ", "\"message\": \""}) {
    EXPECT_TRUE(Contains(run.output, piece)) << piece << "\n" << run.output;
  }
}

TEST(WbTool, DensityOptionsReachTheComputation) {
  WbFixture f("Aircraft=N123A\r\nFuel=Custom\r\nMain fuel=10.0,0.0\r\n");
  const ToolRun run = RunTool(
      {"wb", "--db", f.db, "--loading", f.loading, "--avgas", "0.72", "--kg-per-litre", "--json"});
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_TRUE(Contains(run.output, "\"kilos_per_litre\": true")) << run.output;
  EXPECT_TRUE(Contains(run.output, "\"avgas\": 0.72")) << run.output;
  // Ramp fuel of 10 gallons at 0.72 kg/l: 10 x 0.72 x 8.464788 = 60.946... pounds.
  EXPECT_TRUE(Contains(run.output, "\"ramp_fuel_weight\": 60.94")) << run.output;
}

TEST(WbTool, ErrorsExitNonZero) {
  WbFixture f("Aircraft=N999\r\n");
  EXPECT_NE(RunTool({"wb", "--db", f.db, "--loading", f.loading}).exit_code, 0);
  EXPECT_NE(RunTool({"wb", "--db", f.db}).exit_code, 0);
  EXPECT_NE(RunTool({"wb", "--db", f.folder.File("none.db"), "--loading", f.loading}).exit_code, 0);
  EXPECT_NE(RunTool({"wb", "--db", f.db, "--loading", f.folder.File("none.wb")}).exit_code, 0);
  EXPECT_NE(RunTool({"wb", "--db", f.db, "--loading", f.loading, "--avgas", "x"}).exit_code, 0);
}

// N123A with an empty weight of 0 and nothing loaded: no condition weighs anything, so no CG can
// be computed; the text shows "---" and the JSON null.
TEST(WbTool, ConditionsWithoutWeightShowNoCg) {
  AircraftDatabase db = MakeSampleDatabase();
  db.aircraft[0].empty_weight = 0;
  WbFixture f("Aircraft=N123A\r\nFuel=Custom\r\nMain fuel=0.0,0.0\r\n", db);
  const ToolRun text = RunTool({"wb", "--db", f.db, "--loading", f.loading});
  ASSERT_EQ(text.exit_code, 0);
  EXPECT_FALSE(ShowsNanInfOrNegativeZero(text.output)) << text.output;
  EXPECT_TRUE(Contains(text.output, "Zero fuel            0     ---")) << text.output;
  const ToolRun json = RunTool({"wb", "--db", f.db, "--loading", f.loading, "--json"});
  ASSERT_EQ(json.exit_code, 0);
  EXPECT_TRUE(Contains(json.output, "\"zero_fuel_cg\": null")) << json.output;
  EXPECT_FALSE(ShowsNanInfOrNegativeZero(json.output)) << json.output;
}

// N22R with 2.6 in the left seat (lateral -9.3): lateral CG -24.18 / 802.6 = -0.03, shown 0.0.
TEST(WbTool, LateralCgThatRoundsToZeroHasNoSign) {
  WbFixture f(
      "Aircraft=N22R\r\nLeft seat=2.6\r\nFuel=Custom\r\nMain fuel=0.0,0.0\r\n"
      "Aux fuel=0.0,0.0\r\n");
  const ToolRun run = RunTool({"wb", "--db", f.db, "--loading", f.loading});
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_TRUE(Contains(run.output, "Zero fuel          803   104.7    0.0")) << run.output;
  EXPECT_FALSE(ShowsNanInfOrNegativeZero(run.output)) << run.output;
}

// A burn of 1e307 or 1e308 gallons is refused: no 308-digit weight, no "-inf".
TEST(WbTool, BurnTooLargeForItsColumnIsRefused) {
  for (const char* burn : {"1e307", "1e308"}) {
    WbFixture f(std::string("Aircraft=N123A\r\nFuel=Custom\r\nMain fuel=40.0,") + burn + "\r\n");
    const ToolRun run = RunTool({"wb", "--db", f.db, "--loading", f.loading});
    EXPECT_NE(run.exit_code, 0) << burn;
    EXPECT_EQ(run.output, "") << burn;
  }
}
