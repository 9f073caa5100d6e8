// What nimbrel-tool says when there is nothing to show: no command, no match, an aircraft that
// is not in the file.
#include <gtest/gtest.h>

#include "core/aircraft/aircraft_db_file.h"
#include "core/aircraft/sample_aircraft.h"
#include "core/base/file_io.h"
#include "temp_folder.h"
#include "tool_runner.h"

namespace {

bool StartsWith(const std::string& text, const std::string& start) {
  return text.rfind(start, 0) == 0;
}

bool Contains(const std::string& text, const std::string& piece) {
  return text.find(piece) != std::string::npos;
}

const std::string kSampleNav = std::string("'") + NIMBREL_SAMPLE_NAV + "'";

}  // namespace

TEST(ToolMessages, NoCommandPrintsTheUsageOnStandardErrorAndExitsTwo) {
  const ToolRun both = RunNimbrelTool("");
  EXPECT_EQ(both.exit_code, 2);
  EXPECT_TRUE(StartsWith(both.output, "Usage: nimbrel-tool COMMAND")) << both.output;
  EXPECT_TRUE(Contains(both.output, "nav navaid FILE IDENT")) << both.output;
  EXPECT_EQ(RunNimbrelTool("", /*drop_stderr=*/true).output, "");  // nothing on standard output

  for (const char* ask : {"help", "--help", "-h"}) {
    const ToolRun help = RunNimbrelTool(ask, /*drop_stderr=*/true);
    EXPECT_EQ(help.exit_code, 0) << ask;
    EXPECT_TRUE(StartsWith(help.output, "Usage: nimbrel-tool COMMAND")) << ask;
  }
}

TEST(ToolMessages, ASearchWithoutMatchSaysSo) {
  struct Case {
    const char* arguments;
    const char* message;
  };
  for (const Case c :
       {Case{"nav search", "No airports found."}, Case{"nav navaids", "No nav aids found."}}) {
    const std::string args = std::string(c.arguments) + " " + kSampleNav + " xyzzy";
    const ToolRun run = RunNimbrelTool(args);
    EXPECT_EQ(run.exit_code, 1) << c.arguments;
    EXPECT_EQ(run.output, std::string(c.message) + "\n") << c.arguments;
    // JSON output stays valid: an empty list, the message on standard error.
    const ToolRun json = RunNimbrelTool(args + " --json", /*drop_stderr=*/true);
    EXPECT_EQ(json.exit_code, 1) << c.arguments;
    EXPECT_EQ(json.output, "[]\n") << c.arguments;
  }
  const ToolRun found = RunNimbrelTool("nav search " + kSampleNav + " seattle");
  EXPECT_EQ(found.exit_code, 0);
  EXPECT_FALSE(Contains(found.output, "No airports found.")) << found.output;
}

TEST(ToolMessages, AnAircraftNotInTheFileIsNamedAndFails) {
  TempFolder folder;
  const std::string db = folder.File("aircraft.db");
  ASSERT_TRUE(SaveAircraftDb(db, MakeSampleDatabase()).ok);

  // A loading for an aircraft the database does not hold.
  const std::string loading = folder.File("loading.wb");
  ASSERT_TRUE(WriteFileAtomic(loading, std::string("Aircraft=N999\r\nPilot seat=170\r\n")).ok);
  ToolRun run = RunNimbrelTool("wb --db '" + db + "' --loading '" + loading + "'");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_TRUE(Contains(run.output, "Unknown aircraft.")) << run.output;
  EXPECT_TRUE(Contains(run.output, "N999")) << run.output;

  // A flight plan for a type the database does not hold.
  const std::string plan = folder.File("plan.fp");
  ASSERT_TRUE(WriteFileAtomic(plan, std::string("Aircraft=PA28\r\nTAS=100\r\nRoute=KSEA KPDX\r\n"
                                                "WindDir=0\r\nWindSpeed=0\r\n"))
                  .ok);
  run = RunNimbrelTool("plan '" + plan + "' --nav " + kSampleNav + " --db '" + db + "'");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.output, "Unknown aircraft type in flight plan.\n");
}

// A folder given as a file was read as a file of absurd size, and the tool ended on bad_alloc.
TEST(ToolMessages, AFolderGivenAsAFileIsRefusedWithAMessage) {
  TempFolder folder;
  const ToolRun run = RunNimbrelTool("aircraft dump '" + folder.path() + "'");
  EXPECT_EQ(run.exit_code, 1) << run.output;
  EXPECT_TRUE(Contains(run.output, "Is a directory")) << run.output;
  const FileBytes read = ReadWholeFile(folder.path());
  EXPECT_FALSE(read.ok);
  EXPECT_TRUE(read.bytes.empty());
}
