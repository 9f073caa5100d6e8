/*
 * Runs the wind calculators of the command-line tool end to end and checks what a user would see.
 * Each RunNimbrelTool call takes one argument line and gives back a ToolRun with the exit code and
 * the captured text. The plain layout is compared whole for cross-wind, while JSON and longer
 * outputs are searched for single fragments, with the output streamed on failure.
 */
#include <gtest/gtest.h>

#include "tool_runner.h"

TEST(CalcWindTool, CrossWindPrintsItsComponents) {
  const ToolRun r = RunNimbrelTool("calc cross-wind heading=090 wind_direction=250 wind_speed=20");
  EXPECT_EQ(r.exit_code, 0);
  // The wind is 160° off the nose: 20 x sin 160° = 6.8 prints as 7, and 20 x cos 160° = -18.8
  // prints as a tail wind of 19.
  EXPECT_EQ(r.output,
            "cross_wind:  7\n"
            "tail_wind:   19\n"
            "angle:       160° right\n");
}

TEST(CalcWindTool, GroundSpeedAndFindWindAsJson) {
  ToolRun r =
      RunNimbrelTool("calc ground-speed wind_direction=090 wind_speed=20 course=0 tas=100 --json");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_NE(r.output.find("\"calculator\": \"ground-speed\""), std::string::npos) << r.output;
  // The wind is square to the course, so the correction is asin(20 / 100) = 11.5°, shown as 12,
  // and the ground speed is 100 x cos 11.5° = 98.
  EXPECT_NE(r.output.find("\"heading\": \"12°\""), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("\"ground_speed\": \"98\""), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("\"message\": \"\""), std::string::npos) << r.output;
  r = RunNimbrelTool("calc find-wind heading=010 ground_speed=100 course=360 tas=100 --json");
  EXPECT_NE(r.output.find("\"wind_direction\": \"95°\""), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("\"wind_speed\": \"17\""), std::string::npos) << r.output;
}

TEST(CalcWindTool, MessagesNotesAndUnknownFields) {
  ToolRun r = RunNimbrelTool("calc find-wind heading=400 ground_speed=100 course=360 tas=100");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_NE(r.output.find("message: Invalid heading value."), std::string::npos) << r.output;
  r = RunNimbrelTool("calc ground-speed wind_direction=090 wind_speed=150 course=360 tas=100");
  EXPECT_NE(r.output.find("heading:       ---"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("message: No wind solution: the crosswind is stronger than the TAS."),
            std::string::npos)
      << r.output;
  // Only the heading message is printed, although 1e400 is also beyond the range of a double.
  r = RunNimbrelTool("calc cross-wind heading=361 wind_speed=1e400");
  EXPECT_EQ(r.output, "message: Invalid heading value.\n");
  // The error text can only be searched for because stderr is kept in the output here.
  r = RunNimbrelTool("calc cross-wind course=360", /*drop_stderr=*/false);
  EXPECT_NE(r.exit_code, 0);
  EXPECT_NE(r.output.find("has no field 'course'"), std::string::npos) << r.output;
  r = RunNimbrelTool("calc --help");
  for (const char* name : {"cross-wind:", "ground-speed:", "find-wind:", "wind_direction"}) {
    EXPECT_NE(r.output.find(name), std::string::npos) << name;
  }
}
