#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/gps/gpx_track.h"

// A receiver's log played back at its own pace: each line is due when the sentences' UTC times
// say it came.

// A log this large is not replayed (a day at 1 Hz is a few megabytes).
inline constexpr size_t kNmeaReplayMaxBytes = 64 * 1024 * 1024;
// A pause in the log longer than this is cut to it.
inline constexpr int64_t kNmeaReplayMaxGapMs = 60 * 1000;

struct NmeaReplayLine {
  std::string text;    // the line as logged, without its line feed
  int64_t due_ms = 0;  // after the log's start
};

// The log's lines (as the link assembles them) with the time each is due: the first line with a
// time (an RMC or GGA, NmeaLineTime) starts the clock at 0; each later time moves it on by the
// difference (across midnight too), never back, and by kNmeaReplayMaxGapMs at most; a line
// without a time is due with the line before it.
std::vector<NmeaReplayLine> ScheduleNmeaLog(std::string_view bytes);

// The track a log gives, as the live link and the one-second tick would record it: the lines
// arrive when due, and at the end of each second of the log the fresh fix, if any, gives a
// point when it is later than the last. With `takeoff_speed` above 0 only the points between
// the automatic takeoff and landing are kept. Fixes without a date take the date of the point
// before; those before the first dated fix are left out and counted in `undated`.
struct NmeaTrack {
  std::vector<TrackPoint> points;
  int undated = 0;
  std::optional<int64_t> takeoff_utc, landing_utc;
};
NmeaTrack TrackFromNmeaLog(std::string_view bytes, int32_t takeoff_speed);
