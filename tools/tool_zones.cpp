// nimbrel-tool zones: the 75 zones of the world clock with their offsets and clock texts at one
// instant, from the same code as the time zones view.
#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "core/base/format.h"
#include "core/timezones/utc_instant.h"
#include "core/timezones/zone_clock_text.h"
#include "core/timezones/zone_database.h"
#include "core/timezones/zone_table.h"
#include "tools/tool_command.h"

namespace {

using nlohmann::ordered_json;

// "+05:45", "-03:30", "+00:00".
std::string OffsetText(int32_t minutes) {
  // The sign is kept apart from the digits so that offsets under an hour do not lose it: -30 / 60
  // is 0, but this gives "-00:30". Likewise -210 becomes 210, then 3 and 30, printed as "-03:30".
  const int32_t magnitude = minutes < 0 ? -minutes : minutes;
  return Format("%c%02d:%02d", minutes < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
}

int RunZones(const ToolArgs& args) {
  // Everything except --at and --json is refused, stray words included. The extra ++i steps over
  // the value of --at; if --at comes last, the loop simply ends.
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--at") {
      ++i;
    } else if (args[i] != "--json") {
      return UsageError("zones: unexpected argument '" + args[i] + "'");
    }
  }
  // One instant is fixed here and used for all zones, so the rows cannot straddle a minute change
  // while they are being built.
  int64_t at = UtcSecondsNow();
  if (HasFlag(args, "--at")) {
    const std::string text = OptionValue(args, "--at", "");
    const auto parsed = ParseUtcInstant(text);
    if (!parsed) {
      return UsageError(
          "zones: --at needs a UTC time as YYYY-MM-DDTHH:MMZ (for example "
          "2026-01-15T12:00Z), got '" +
          text + "'");
    }
    at = *parsed;
  }
  // The marks compare each zone's date with the date at UTC.
  const CivilDate utc_date = DateAt(at, 0);
  // A row holds pointers to the zone and its names, not copies, so the entries of ZoneTable() must
  // stay in place until the output is done. The offset and the clock text are held by value.
  struct Row {
    const ZoneInfo* zone;
    const char* iana;
    ZoneOffsetAt offset;
    std::string clock;
  };
  std::vector<Row> rows;
  for (const ZoneInfo& zone : ZoneTable()) {
    // The offset is looked up once per zone and then feeds the clock text as well as the printed
    // offset, so the two agree.
    const ZoneOffsetAt offset = CurrentZoneOffset(zone.id, at);
    const char* iana = IanaZoneName(zone.id);
    // A zone without an IANA name gets an empty string. A null pointer would be undefined
    // behaviour in the std::string built for the width below and in printf's %s.
    rows.push_back({&zone, iana ? iana : "", offset, ZoneClockText(at, offset.minutes, utc_date)});
  }
  // Any source other than Database is reported as "table".
  auto source_name = [](ZoneOffsetSource source) {
    return source == ZoneOffsetSource::Database ? "tzdata" : "table";
  };
  if (HasFlag(args, "--json")) {
    ordered_json zones = ordered_json::array();
    for (const Row& row : rows) {
      // The offset is given both as signed minutes for calculation and as text; the raw minutes
      // are what OffsetText formats.
      zones.push_back({{"id", row.zone->id},
                       {"name", row.zone->name},
                       {"iana", row.iana},
                       {"offset_minutes", row.offset.minutes},
                       {"offset", OffsetText(row.offset.minutes)},
                       {"clock", row.clock},
                       {"source", source_name(row.offset.source)}});
    }
    const ordered_json out = {{"at", FormatUtcInstant(at)}, {"zones", zones}};
    std::printf("%s\n", out.dump(2).c_str());
    return 0;
  }
  // Starts at 4, the length of the heading "IANA", so the column is never narrower than its title.
  // With "Europe/London" as the longest name it would grow to 13.
  size_t iana_width = 4;
  for (const Row& row : rows) iana_width = std::max(iana_width, std::string(row.iana).size());
  std::printf("At %s (marks: the zone's date after or before the UTC date)\n",
              FormatUtcInstant(at).c_str());
  // The * in the format takes its width from an int argument, hence the conversion; passing a
  // size_t there would be undefined behaviour. Heading and rows use the same widths, so change
  // both together.
  std::printf("%3s  %-6s  %-6s  %-*s  %s\n", "Id", "Offset", "Clock", int(iana_width), "IANA",
              "Name");
  for (const Row& row : rows) {
    // Only rows whose offset came from the built-in table are marked; the JSON names the source
    // for every zone.
    const char* note = row.offset.source == ZoneOffsetSource::Table ? "  (table rules)" : "";
    std::printf("%3u  %-6s  %-6s  %-*s  %s%s\n", row.zone->id,
                OffsetText(row.offset.minutes).c_str(), row.clock.c_str(), int(iana_width),
                row.iana, row.zone->name, note);
  }
  return 0;
}

// Constructing this object registers RunZones with its name and help text.
const ToolCommandRegistrar kRegister({
    "zones",
    "zones [--at YYYY-MM-DDTHH:MMZ] [--json]\n"
    "    Prints the 75 zones of the world clock with id, UTC offset, clock text (\"+\"/\"-\" when\n"
    "    the zone's date is after/before the UTC date), IANA zone and name, at the given UTC\n"
    "    time (default now); offsets come from the system's time-zone database",
    RunZones,
});

}  // namespace
