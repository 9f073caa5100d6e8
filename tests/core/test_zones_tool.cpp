// "nimbrel-tool zones": the 75 zones at one instant, as text and as JSON.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "tool_runner.h"

namespace {

// Standard error is dropped so that only the tool's standard output reaches the parser. The parse
// is told not to throw: malformed text comes back as a discarded value, which the caller can test
// with is_discarded(). The exit code is checked with EXPECT because gtest's ASSERT macros need a
// function returning void.
nlohmann::json ZonesJson(const std::string& at) {
  const ToolRun run = RunNimbrelTool("zones --json --at " + at, true);
  EXPECT_EQ(run.exit_code, 0) << run.output;
  return nlohmann::json::parse(run.output, nullptr, false);
}

// The pointer points into `out`, so `out` must outlive it; an id that is not listed gives null.
const nlohmann::json* Zone(const nlohmann::json& out, int id) {
  for (const auto& zone : out["zones"]) {
    if (zone["id"] == id) return &zone;
  }
  return nullptr;
}

TEST(ZonesTool, JsonListsEveryZoneWithItsOffsetAndClock) {
  const nlohmann::json out = ZonesJson("2026-01-15T12:00Z");
  ASSERT_FALSE(out.is_discarded());
  EXPECT_EQ(out["at"], "2026-01-15T12:00Z");
  ASSERT_EQ(out["zones"].size(), 75u);
  std::set<int> ids;
  for (const auto& zone : out["zones"]) {
    ids.insert(zone["id"].get<int>());
    EXPECT_EQ(zone["source"], "tzdata") << zone["id"];
  }
  // A repeated id would still pass the length check above but leave fewer than 75 in the set.
  EXPECT_EQ(ids.size(), 75u);
  EXPECT_EQ(out["zones"][0]["id"], 175);  // the stored order
  // `minutes` is the signed offset from UTC, and `clock` is 12:00 moved by it: 345 minutes is 5 h
  // 45 min, so Kathmandu shows 17:45. Tongatapu reaches 25:00, which is 01:00 on the next day,
  // hence the trailing "+".
  struct Case {
    int id;
    const char* iana;
    int minutes;
    const char* offset;
    const char* clock;
  } cases[] = {{85, "Europe/London", 0, "+00:00", "12:00"},
               {255, "Australia/Sydney", 660, "+11:00", "23:00"},
               {35, "America/New_York", -300, "-05:00", "07:00"},
               {193, "Asia/Kathmandu", 345, "+05:45", "17:45"},
               {60, "America/St_Johns", -210, "-03:30", "08:30"},
               {300, "Pacific/Tongatapu", 780, "+13:00", "01:00+"}};
  for (const Case& c : cases) {
    const nlohmann::json* zone = Zone(out, c.id);
    ASSERT_NE(zone, nullptr) << c.id;
    EXPECT_EQ((*zone)["iana"], c.iana);
    EXPECT_EQ((*zone)["offset_minutes"], c.minutes) << c.id;
    EXPECT_EQ((*zone)["offset"], c.offset) << c.id;
    EXPECT_EQ((*zone)["clock"], c.clock) << c.id;
  }
  EXPECT_EQ((*Zone(out, 90))["name"], "(GMT) Casablanca, Monrovia");
}

// The marks must hold where day, month and year change together. Zone 255 at +11:00 turns 23:30
// into 10:30 on January 1, marked "+"; zone 2, ten hours behind, turns 00:30 into 14:30 on
// December 31, marked "-".
TEST(ZonesTool, MarksAcrossTheYearEnd) {
  const nlohmann::json eve = ZonesJson("2026-12-31T23:30Z");
  EXPECT_EQ((*Zone(eve, 255))["clock"], "10:30+");
  EXPECT_EQ((*Zone(eve, 2))["clock"], "13:30");
  const nlohmann::json day = ZonesJson("2027-01-01T00:30Z");
  EXPECT_EQ((*Zone(day, 2))["clock"], "14:30-");
  EXPECT_EQ((*Zone(day, 85))["clock"], "00:30");
}

TEST(ZonesTool, TextHasAHeaderAndOneLinePerZone) {
  const ToolRun run = RunNimbrelTool("zones --at 2026-07-15T12:00Z");
  ASSERT_EQ(run.exit_code, 0) << run.output;
  std::istringstream lines(run.output);
  std::string line;
  int count = 0;
  bool london = false;
  while (std::getline(lines, line)) {
    ++count;
    // Matching at position 0 ties the id, offset and clock to the start of one line. July puts
    // London on summer time, so 12:00Z reads 13:00.
    if (line.find(" 85  +01:00  13:00 ") == 0 && line.find("Europe/London") != std::string::npos &&
        line.find("(GMT) Greenwich Mean Time") != std::string::npos) {
      london = true;
    }
  }
  EXPECT_EQ(count, 2 + 75) << run.output;
  EXPECT_TRUE(london) << run.output;
  EXPECT_NE(run.output.find("At 2026-07-15T12:00Z"), std::string::npos);
}

TEST(ZonesTool, WithoutAtItUsesTheCurrentTime) {
  const ToolRun run = RunNimbrelTool("zones --json", true);
  ASSERT_EQ(run.exit_code, 0);
  const auto out = nlohmann::json::parse(run.output, nullptr, false);
  ASSERT_FALSE(out.is_discarded());
  EXPECT_EQ(out["zones"].size(), 75u);
  // The current time can't be predicted, so only the length of YYYY-MM-DDTHH:MMZ is checked: 10 +
  // 1 + 5 + 1 = 17.
  EXPECT_EQ(out["at"].get<std::string>().size(), 17u);
}

TEST(ZonesTool, BadAtTextsAreUsageErrors) {
  // The inner single quotes are for the shell: they keep a text with a space as one argument and
  // let an empty one through. February 29 fails because 2026 is not a leap year.
  for (const char* at :
       {"2026-13-01T00:00Z", "2026-02-29T00:00Z", "2026-01-15T24:00Z", "2026-01-15T12:60Z",
        "'2026-01-15 12:00Z'", "2026-01-15T12:00", "+2026-01-15T12:00Z", "2026-1-15T12:00Z", "nan",
        "''", "1e400", "2026-01-15T12:00Z0", "-026-01-15T12:00Z", "' 026-01-15T12:00Z'"}) {
    const ToolRun run = RunNimbrelTool(std::string("zones --at ") + at);
    EXPECT_EQ(run.exit_code, 2) << at;
    EXPECT_NE(run.output.find("--at needs a UTC time as YYYY-MM-DDTHH:MMZ"), std::string::npos)
        << at << "\n"
        << run.output;
  }
  EXPECT_EQ(RunNimbrelTool("zones --at").exit_code, 2);
  const ToolRun extra = RunNimbrelTool("zones --bogus");
  EXPECT_EQ(extra.exit_code, 2);
  EXPECT_NE(extra.output.find("unexpected argument '--bogus'"), std::string::npos);
  EXPECT_NE(RunNimbrelTool("help").output.find("zones [--at YYYY-MM-DDTHH:MMZ] [--json]"),
            std::string::npos);
}

}  // namespace
