// "nimbrel-tool calc": the registry, its arguments, and the calculators built before it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tool_runner.h"

namespace {

// Wraps a path in single quotes so that spaces in it do not split the argument; s must not contain
// a single quote itself.
std::string Quoted(const std::string& s) { return "'" + s + "'"; }

}  // namespace

TEST(CalcTool, HelpListsEveryCalculatorWithItsFields) {
  const ToolRun run = RunNimbrelTool("calc --help");
  ASSERT_EQ(run.exit_code, 0) << run.output;
  // The leading spaces and the trailing space in the last three entries match a field's own
  // indented line, not a mention of the name elsewhere.
  for (const char* line :
       {"heading-time:", "distance-track:", "weight-shift:", "convert-temperature:",
        "convert-weight:", "convert-pressure:", "convert-feet-metres:",
        "convert-inches-millimetres:", "convert-inches-centimetres:", "convert-distance:",
        "convert-volume:", "    wind_direction ", "    arm_distance ", "    unit "}) {
    EXPECT_NE(run.output.find(line), std::string::npos) << line;
  }
  EXPECT_NE(RunNimbrelTool("help").output.find("calc NAME FIELD=VALUE"), std::string::npos);
}

TEST(CalcTool, BadArgumentsAreUsageErrors) {
  struct Case {
    const char* args;
    const char* says;
  } cases[] = {{"calc no-such", "unknown calculator 'no-such'"},
               {"calc heading-time speed=100", "has no field 'speed'"},
               {"calc heading-time track", "expected FIELD=VALUE, got 'track'"},
               {"calc heading-time =5", "expected FIELD=VALUE"}};
  for (const Case& c : cases) {
    const ToolRun run = RunNimbrelTool(c.args);
    // Exit code 2 marks a command line that could not be accepted, as opposed to a calculator
    // message, which the tests below expect with exit code 0.
    EXPECT_EQ(run.exit_code, 2) << c.args;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << c.args << "\n" << run.output;
  }
}

TEST(CalcTool, HeadingAndTimeAsTheDialogComputesIt) {
  // Track 360, 100 nm, TAS 100, wind 360 at 20: GS 80, 1:15 en route, departure 22:30 -> 23:45.
  const ToolRun run = RunNimbrelTool(
      "calc heading-time track=360 distance=100 tas=100 wind_direction=360 wind_speed=20 "
      "variation=10 east=yes departure=22:30 --json");
  // Stops here on failure, because parse throws on text that is not JSON.
  ASSERT_EQ(run.exit_code, 0) << run.output;
  const auto j = nlohmann::json::parse(run.output);
  EXPECT_EQ(j["calculator"], "heading-time");
  EXPECT_EQ(j["results"]["ground_speed"], "80");
  // North is shown as 360, not 0. East variation is subtracted from the true heading: 360 - 10 =
  // 350.
  EXPECT_EQ(j["results"]["true_heading"], "360\u00b0");
  EXPECT_EQ(j["results"]["mag_heading"], "350\u00b0");
  EXPECT_EQ(j["results"]["estimated_time"], "01:15:00");
  EXPECT_EQ(j["results"]["arrival"], "23:45:00");
  EXPECT_EQ(j["message"], "");

  // The dialog's messages, and a departure that is no clock time.
  struct Case {
    const char* args;
    const char* message;
  } cases[] = {{"track=", "Please enter a track."},
               {"track=400", "Invalid track."},
               {"tas=", "Please enter a true air speed."},
               {"wind_direction=361", "Invalid wind direction."},
               {"departure=25:00", "The departure must be hh:mm, from 00:00 to 23:59."},
               {"departure=nan", "The departure must be hh:mm, from 00:00 to 23:59."}};
  // Each case sets one field and leaves the rest out, so the omitted fields must raise no message
  // of their own ahead of the one expected.
  for (const Case& c : cases) {
    const ToolRun failed = RunNimbrelTool(std::string("calc heading-time ") + c.args + " --json");
    ASSERT_EQ(failed.exit_code, 0) << failed.output;
    EXPECT_EQ(nlohmann::json::parse(failed.output)["message"], c.message) << c.args;
  }
}

TEST(CalcTool, ConvertersGoEitherWay) {
  // 100 lb = 45.36 kg; 0 degrees C = 32 F; 100 statute miles = 86.9 nm and 160.9 km (the
  // distance converter adds half a tenth before showing one decimal).
  struct Case {
    const char* args;
    const char* expected;
  } cases[] = {{"convert-weight pounds=100", "kilograms:  45.4\n"},
               {"convert-temperature celsius=0", "fahrenheit:  32.0\n"},
               {"convert-distance value=100", "nautical_miles:  87.0\nkilometres:      161.0\n"},
               {"convert-distance value=100 unit=Kilometres",
                "nautical_miles:  54.0\nstatute_miles:   62.2\n"},
               {"convert-volume value=10 unit=2", "us_gallons:   2.6\nimp_gallons:  2.2\n"},
               {"convert-weight pounds=1 kilograms=1e308", "kilograms:  0.5\npounds:     ---\n"},
               {"convert-weight", "message: Enter a value in pounds or kilograms.\n"},
               {"convert-distance value=1 unit=furlongs",
                "message: Unknown unit 'furlongs': statute_miles, nautical_miles or "
                "kilometres.\n"}};
  // With both weights given, both directions are worked out: 1 lb is 0.4536 kg, shown as 0.5,
  // while 1e308 kg in pounds is beyond the range of a double and shows as ---. A unit can also be
  // given by number: unit=2 turns 10 litres into 2.64 U.S. and 2.20 imperial gallons. For 100 km
  // the added half tenth is visible: 62.137 + 0.05 = 62.187 shows as 62.2, where plain rounding
  // would give 62.1.
  for (const Case& c : cases) {
    // The whole output is compared, spacing included, so stderr is dropped to keep other text out
    // of it.
    const ToolRun run = RunNimbrelTool(std::string("calc ") + c.args, true);
    EXPECT_EQ(run.exit_code, 0) << c.args;
    EXPECT_EQ(run.output, c.expected) << c.args;
  }
}

TEST(CalcTool, WeightShiftAndDistanceTrack) {
  // 2400 lb aircraft, weight carried 80 in, CG to move 2 in: 2400 x 2 / 80 = 60 lb.
  ToolRun run = RunNimbrelTool(
      "calc weight-shift aircraft_weight=2400 arm_distance=80 distance_to_move=2", true);
  EXPECT_EQ(run.output, "weight_to_move:  60.0\n");
  // Both aircraft_weight and distance_to_move are missing here; a single message comes back, the
  // one for the weight.
  run = RunNimbrelTool("calc weight-shift arm_distance=2", true);
  EXPECT_EQ(run.output, "message: Please enter the aircraft weight.\n");

  // KSEA to KBOS: haversine 2161.3 nm, initial true course 78.7 (computed apart from Nimbrel).
  run = RunNimbrelTool(
      "calc distance-track from=KSEA to=KBOS nav=" + Quoted(NIMBREL_SAMPLE_NAV) + " --json", true);
  ASSERT_EQ(run.exit_code, 0) << run.output;
  const auto j = nlohmann::json::parse(run.output);
  // Results are rounded to whole units: 2161.3 nm becomes 2161 and 78.7 degrees becomes 79.
  EXPECT_EQ(j["results"]["distance"], "2161nm");
  EXPECT_EQ(j["results"]["track"], "79\u00b0T");
  EXPECT_EQ(j["message"], "");
  run = RunNimbrelTool("calc distance-track from=KSEA to=ZZZZ nav=" + Quoted(NIMBREL_SAMPLE_NAV),
                       true);
  EXPECT_NE(run.output.find("message: Airport ZZZZ not found."), std::string::npos) << run.output;
  // The wording for a file that cannot be opened is left open; what counts is that a message
  // appears and that no distance is printed beside it.
  run = RunNimbrelTool("calc distance-track from=KSEA to=KBOS nav=/nonexistent.nav", true);
  EXPECT_NE(run.output.find("message: "), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("distance:"), std::string::npos) << run.output;
}
