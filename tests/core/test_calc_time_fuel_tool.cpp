/*
 * Runs the time, speed and fuel calculators as command lines and checks the text or JSON that
 * comes back. Each test hands a calculator name and field=value pairs to RunNimbrelTool, then
 * looks at the returned ToolRun. A calculator's own message, such as one for a missing entry, is
 * ordinary output, while an unknown field name makes the command fail.
 */
#include <gtest/gtest.h>

#include "tool_runner.h"

// The calculators through "nimbrel-tool calc", as a user runs them.

TEST(TimeFuelTool, TimeSpeedDistanceFillsTheEmptyField) {
  const ToolRun r = RunNimbrelTool("calc time-speed-distance distance=120 time=1:30");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.output, "speed:     80.0\ndistance:  120\ntime:      1:30\n");
  const ToolRun only = RunNimbrelTool("calc time-speed-distance distance=120");
  EXPECT_NE(only.output.find("message: Please enter a speed or a time."), std::string::npos)
      << only.output;
}

TEST(TimeFuelTool, JsonResults) {
  // No fuel_type is given, so 136.3 also pins the fuel used by default: about 2.73 kg per U.S.
  // gallon, times 50.
  const ToolRun r = RunNimbrelTool(
      "calc fuel-quantity fuel_quantity=50 units='U.S. Gallons' result_units=Kilos --json");
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_EQ(r.output,
            "{\n  \"calculator\": \"fuel-quantity\",\n  \"results\": {\n    \"result\": "
            "\"136.3\"\n  },\n  \"message\": \"\"\n}\n");
  const ToolRun burn = RunNimbrelTool("calc fuel-burn fuel_quantity=30 fuel_burn=8 --json");
  EXPECT_NE(burn.output.find("\"time\": \"3:45\""), std::string::npos) << burn.output;
}

TEST(TimeFuelTool, TimeStepsRunInOrder) {
  struct Case {
    const char* steps;
    const char* output;
  } cases[] = {
      {"'+1:45 +0:30'", "total:  2:15\n"},
      {"'+1:45 +0:30 -3:00'", "total:  0:00\n"},
      {"'1:00 -0:20 +0:75'", "total:  1:55\n"},  // no sign adds
      {"'+1:00 +90 +1:00'", "total:  1:00\nmessage: Invalid time format, must be hh:mm.\n"},
  };
  // A bad step ends the run but keeps what came before it: +90 has no colon, so the total stays
  // 1:00 and the last +1:00 is not added.
  for (const Case& c : cases) {
    const ToolRun r = RunNimbrelTool(std::string("calc time time=") + c.steps);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.output, c.output) << c.steps;
  }
}

TEST(TimeFuelTool, DescentAndItsMessages) {
  // 2000 ft at 700 ft a minute takes 2.857 minutes, shown as minutes and seconds, 02:51; at 90
  // knots that covers 4.29 nm, shown as 4.
  EXPECT_EQ(RunNimbrelTool("calc descent current_alt=4000 desired_alt=2000 ground_speed=90 "
                           "rate=700")
                .output,
            "distance:  4nm\ntime:      02:51\n");
  EXPECT_EQ(RunNimbrelTool("calc descent current_alt=8500 ground_speed=120 rate=500").output,
            "distance:  \ntime:      \nmessage: Please enter the desired altitude.\n");
}

TEST(TimeFuelTool, UnknownFieldsAndChoicesAreRefused) {
  const ToolRun field = RunNimbrelTool("calc descent altitude=5000", /*drop_stderr=*/false);
  EXPECT_NE(field.exit_code, 0);
  EXPECT_NE(field.output.find("calculator 'descent' has no field 'altitude'"), std::string::npos)
      << field.output;
  // A bad choice, unlike a bad field name, comes back as a calculator message with exit code 0.
  const ToolRun choice = RunNimbrelTool("calc fuel-quantity fuel_quantity=10 fuel_type=Diesel");
  EXPECT_EQ(choice.exit_code, 0);
  EXPECT_NE(choice.output.find(R"(fuel_type must be one of "AVGas", "Jet A", "Jet B")"),
            std::string::npos)
      << choice.output;
  const ToolRun help = RunNimbrelTool("calc --help");
  for (const char* name : {"time-speed-distance:", "fuel-burn:", "fuel-quantity:", "time:",
                           "descent:", "+1:45 +0:30 -3:00"}) {
    EXPECT_NE(help.output.find(name), std::string::npos) << name;
  }
}
