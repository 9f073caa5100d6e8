#include "core/gps/nmea_replay.h"

#include <algorithm>

#include "core/gps/auto_times.h"
#include "core/gps/fix_age.h"
#include "core/gps/gps_fix.h"
#include "core/gps/nmea.h"

namespace {

int64_t SecondOfDay(uint32_t hhmmss) {
  return hhmmss / 10000 * 3600 + hhmmss / 100 % 100 * 60 + hhmmss % 100;
}

}  // namespace

std::vector<NmeaReplayLine> ScheduleNmeaLog(std::string_view bytes) {
  NmeaLineAssembler assembler;
  std::vector<std::string> lines = assembler.Feed(bytes);
  if (std::string rest = assembler.Flush(); !rest.empty()) lines.push_back(std::move(rest));
  std::vector<NmeaReplayLine> out;
  out.reserve(lines.size());
  std::optional<int64_t> last_second;
  int64_t due = 0;
  for (std::string& line : lines) {
    if (const std::optional<uint32_t> time = NmeaLineTime(line)) {
      const int64_t second = SecondOfDay(*time);
      if (last_second) {
        int64_t step = second - *last_second;
        if (step < -43200) step += 86400;  // past midnight
        // A step back (a line out of order, a receiver restarted) moves nothing.
        if (step > 0) due += std::min<int64_t>(step * 1000, kNmeaReplayMaxGapMs);
        if (step != 0) last_second = second;
      } else {
        last_second = second;
      }
    }
    out.push_back({std::move(line), due});
  }
  return out;
}

NmeaTrack TrackFromNmeaLog(std::string_view bytes, int32_t takeoff_speed) {
  NmeaTrack track;
  const std::vector<NmeaReplayLine> lines = ScheduleNmeaLog(bytes);
  GpsFix fix;
  FlightTimes times;
  CountTimers timers;
  std::optional<int64_t> last_utc;
  // The tick at the end of a second of the log (the lines of that second all arrived).
  const auto tick = [&](int64_t now_ms) {
    const std::optional<GpsFreshFix> fresh = FreshFix(fix, now_ms);
    std::optional<TrackPoint> point;
    if (fresh) {
      point = TrackPointOf(*fresh, last_utc);
      if (!point) ++track.undated;
    }
    if (takeoff_speed > 0) {
      // The log's own time stands in for the clock.
      const int64_t now = point ? *point->utc : last_utc.value_or(0);
      const AutoTimeEvent e = ApplyAutoTimes(
          times, timers, fresh ? std::optional<uint32_t>(fresh->ground_speed) : std::nullopt,
          takeoff_speed, now);
      if (e == AutoTimeEvent::Takeoff) track.takeoff_utc = now;
      if (e == AutoTimeEvent::Landing) track.landing_utc = now;
      if (!times.takeoff || times.landing) return;
    }
    if (!point || (last_utc && *point->utc <= *last_utc)) return;
    track.points.push_back(*point);
    last_utc = point->utc;
  };
  // Each line arrives 1 ms into its second; the tick comes at the second's end.
  std::optional<int64_t> second;
  for (const NmeaReplayLine& line : lines) {
    const int64_t s = line.due_ms / 1000;
    if (second && s != *second) tick(*second * 1000 + 999);
    second = s;
    fix.Apply(ParseNmeaLine(line.text), line.due_ms + 1);
  }
  if (second) tick(*second * 1000 + 999);
  return track;
}
