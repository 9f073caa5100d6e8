// nimbrel-tool nmea: replays a receiver's NMEA log through the program's line assembly and
// parser, and shows each fix and the takeoff and landing the automatic times would record.
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "core/base/file_io.h"
#include "core/base/number_text.h"
#include "core/gps/auto_times.h"
#include "core/gps/fix_age.h"
#include "core/gps/gps_fix.h"
#include "core/gps/nmea.h"
#include "tool_command.h"

namespace {

using nlohmann::ordered_json;

const char* EventName(AutoTimeEvent e) {
  return e == AutoTimeEvent::Takeoff ? "takeoff" : e == AutoTimeEvent::Landing ? "landing" : "";
}

int RunNmea(const ToolArgs& args) {
  const ToolArgs pos = Positionals(args, {"--takeoff-gs"});
  if (pos.size() != 1) return UsageError("nmea needs FILE");
  int32_t takeoff_speed = 0;
  const std::string gs = OptionValue(args, "--takeoff-gs", "0");
  if (!ParseWholeInt32(gs, &takeoff_speed) || takeoff_speed < 0 || takeoff_speed > 999) {
    return UsageError("--takeoff-gs takes a whole number of knots from 0 to 999");
  }
  const FileBytes file = ReadWholeFile(pos[0]);
  if (!file.ok) {
    std::fprintf(stderr, "nimbrel-tool: %s: %s\n", pos[0].c_str(), file.error.c_str());
    return 1;
  }
  const bool json = HasFlag(args, "--json");
  NmeaLineAssembler assembler;
  GpsFix fix;
  FlightTimes times;
  CountTimers timers;
  ordered_json fixes = ordered_json::array();
  ordered_json events = ordered_json::array();
  int dropped = 0;
  std::vector<std::string> lines = assembler.Feed(
      std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
  lines.push_back(assembler.Flush());  // a last line without its line feed
  for (size_t n = 0; n < lines.size(); ++n) {
    const NmeaValues v = ParseNmeaLine(lines[n]);
    if (v.sentence == NmeaSentence::BadChecksum || v.sentence == NmeaSentence::VoidFix) ++dropped;
    // Each line stands for its own arrival: a millisecond after the one before.
    const int64_t arrival_ms = static_cast<int64_t>(n) + 1;
    fix.Apply(v, arrival_ms);
    if (v.sentence != NmeaSentence::Rmc) continue;
    const uint32_t t = fix.time;
    // The log's own time of day stands in for the clock.
    const int64_t now = t / 10000 * 3600 + t / 100 % 100 * 60 + t % 100;
    const std::optional<GpsFreshFix> fresh = FreshFix(fix, arrival_ms);
    const AutoTimeEvent e = ApplyAutoTimes(
        times, timers, fresh ? std::optional<uint32_t>(fresh->ground_speed) : std::nullopt,
        takeoff_speed, now);
    const std::string time = GpsTimeText(t).substr(6);
    if (json) {
      fixes.push_back({{"line", n + 1},
                       {"time", fix.time.load()},
                       {"ground_speed", fix.ground_speed.load()},
                       {"heading", fix.heading.load()},
                       {"altitude", fix.altitude.load()},
                       {"latitude", fix.latitude.load()},
                       {"longitude_west", fix.longitude.load()}});
      if (e != AutoTimeEvent::None) events.push_back({{"event", EventName(e)}, {"time", time}});
    } else {
      std::printf("%-10s %4u kt %3u deg %6d ft %10.5f %11.5f%s%s\n", time.c_str(),
                  fix.ground_speed.load(), fix.heading.load(), fix.altitude.load(),
                  fix.latitude.load(), fix.longitude.load(), e == AutoTimeEvent::None ? "" : "  ",
                  EventName(e));
    }
  }
  if (json) {
    ordered_json j = {{"takeoff_gs", takeoff_speed}, {"dropped", dropped}};
    j["fixes"] = fixes;
    j["events"] = events;
    std::printf("%s\n", j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
  } else {
    std::printf("%d sentences dropped (bad checksum or no fix)\n", dropped);
  }
  return 0;
}

const ToolCommandRegistrar kRegister({
    "nmea",
    "nmea FILE [--takeoff-gs N] [--json]\n"
    "    Replays a receiver's NMEA log as the GPS link reads it: each RMC fix (time, speed,\n"
    "    magnetic heading, altitude, latitude, longitude west positive) and the takeoff and\n"
    "    landing the automatic times record at a takeoff ground speed of N knots",
    RunNmea,
});

}  // namespace
