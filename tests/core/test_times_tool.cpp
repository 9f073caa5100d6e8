/*
 * Runs the tool's times export command through RunNimbrelTool and compares exit codes and printed
 * text. The line it must print is /a, then startup, shutdown and their difference, then takeoff,
 * landing and theirs, with a space after the last field. Bad arguments must end with exit code 2
 * and a message.
 */
#include <gtest/gtest.h>

#include "tool_runner.h"

// Differences wrap at midnight: 23:40 to 00:30 is 00:50. Options may come in either order, 7:00 is
// padded to 07:00, and a pair left out is sent as three 00:00 fields.
TEST(TimesTool, PrintsTheExportCommandLine) {
  struct Case {
    const char* arguments;
    const char* line;
  } const cases[] = {
      {"--startup 08:05 --shutdown 10:20 --takeoff 08:15 --landing 10:10",
       "/a 08:05 10:20 02:15 08:15 10:10 01:55 \n"},
      {"--startup 23:40 --shutdown 00:30", "/a 23:40 00:30 00:50 00:00 00:00 00:00 \n"},
      {"--shutdown 7:00 --startup 6:45 --takeoff 23:50 --landing 0:10",
       "/a 06:45 07:00 00:15 23:50 00:10 00:20 \n"},
  };
  for (const Case& c : cases) {
    const ToolRun run = RunNimbrelTool(std::string("times export ") + c.arguments);
    EXPECT_EQ(run.exit_code, 0) << c.arguments;
    EXPECT_EQ(run.output, c.line) << c.arguments;
  }
}

TEST(TimesTool, ATakeoffWithoutLandingIsSentAsNotRecordedAfterTheQuestion) {
  // The second argument drops standard error, so only the command line is left to compare.
  ToolRun run =
      RunNimbrelTool("times export --startup 08:05 --shutdown 10:20 --takeoff 08:15", true);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.output, "/a 08:05 10:20 02:15 00:00 00:00 00:00 \n");
  run = RunNimbrelTool("times export --startup 08:05 --shutdown 10:20 --takeoff 08:15");
  EXPECT_NE(run.output.find("the program asks first: No landing time has been recorded"),
            std::string::npos);
  // The reverse case, a landing without a takeoff, is refused outright.
  EXPECT_EQ(
      RunNimbrelTool("times export --startup 08:05 --shutdown 10:20 --landing 10:10").exit_code, 2);
}

TEST(TimesTool, JsonGivesTheArgumentList) {
  // The space at the end belongs to command_line alone; the seven list items carry none.
  const ToolRun run = RunNimbrelTool("times export --startup 08:05 --shutdown 10:20 --json");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.output,
            "{\n  \"arguments\": [\n    \"/a\",\n    \"08:05\",\n    \"10:20\",\n    \"02:15\",\n"
            "    \"00:00\",\n    \"00:00\",\n    \"00:00\"\n  ],\n"
            "  \"command_line\": \"/a 08:05 10:20 02:15 00:00 00:00 00:00 \"\n}\n");
}

TEST(TimesTool, BadTimesAreUsageErrors) {
  const char* const bad[] = {"--startup 08:05",
                             "--shutdown 10:20",
                             "--startup 8 --shutdown 10:20",
                             "--startup 08:05 --shutdown 24:00",
                             "--startup nan --shutdown 10:20",
                             "--startup 08:05 --shutdown 10:20 --takeoff 1e400",
                             "--startup 08:05 --shutdown 10:20 --landing",
                             "--startup 08:05 --shutdown -1:00",
                             "--startup 08:05 --shutdown 10:20 --taxi 09:00"};
  for (const char* arguments : bad) {
    const ToolRun run = RunNimbrelTool(std::string("times export ") + arguments);
    EXPECT_EQ(run.exit_code, 2) << arguments;
    EXPECT_NE(run.output.find("nimbrel-tool: "), std::string::npos) << arguments;
  }
  // Valid times do not help when the word export is missing.
  EXPECT_EQ(RunNimbrelTool("times --startup 08:05 --shutdown 10:20").exit_code, 2);
}
