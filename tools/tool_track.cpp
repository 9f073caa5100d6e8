// nimbrel-tool track: the summary of a GPX track (a flight's track log, or any GPX 1.1 track).
#include <cstdio>
#include <string>

#include "core/base/format.h"
#include "core/gps/gpx_track_reader.h"
#include "core/gps/track_summary.h"
#include "tools/tool_command.h"

namespace {

// Two cases end as "unknown": a time that is absent, and one that GpxTimeText cannot turn into
// text.
std::string TimeText(const std::optional<int64_t>& utc) {
  if (!utc) return "unknown";
  return GpxTimeText(*utc).value_or("unknown");
}

std::string DurationText(const std::optional<int64_t>& seconds) {
  if (!seconds) return "unknown";
  // The sign is taken off first because / and % on a negative number would put a minus in every
  // part. -3725 gives 3725, printed as "-1:02:05". Hours are not wrapped at a day: 90000 seconds
  // is "25:00:00".
  const int64_t s = *seconds < 0 ? -*seconds : *seconds;
  return Format("%s%lld:%02lld:%02lld", *seconds < 0 ? "-" : "", static_cast<long long>(s / 3600),
                static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
}

int RunTrack(const ToolArgs& args) {
  const ToolArgs pos = Positionals(args, {});
  if (pos.size() != 1) return UsageError("track needs FILE.gpx");
  const GpxTrackRead read = ReadGpxTrackFile(pos[0]);
  if (!read.ok) {
    std::fprintf(stderr, "nimbrel-tool: %s: %s\n", pos[0].c_str(), read.error.c_str());
    // A failed read ends here unless the file was cut short and some whole points were kept. In
    // that case the error is already printed and the summary still follows.
    if (!read.cut_short || read.points.empty()) return 1;
    std::fprintf(stderr, "nimbrel-tool: the %zu whole points before the cut follow\n",
                 read.points.size());
  }
  // A readable file without points is an error of its own. Past this test there is at least one
  // point, whichever way the read ended.
  if (read.ok && read.points.empty()) {
    std::fprintf(stderr, "nimbrel-tool: %s: no track points\n", pos[0].c_str());
    return 1;
  }
  const TrackSummary s = SummariseTrack(read.points);
  if (!read.name.empty()) std::printf("Track:      %s\n", read.name.c_str());
  std::printf("Points:     %zu\n", s.points);
  std::printf("Start:      %s\n", TimeText(s.start).c_str());
  std::printf("End:        %s\n", TimeText(s.end).c_str());
  std::printf("Duration:   %s\n", DurationText(s.duration()).c_str());
  std::printf("Distance:   %.1f nm\n", s.distance_nm);
  if (s.max_speed_knots) {
    // The note tells recorded speeds from computed ones, since the two can differ for the same
    // track.
    std::printf("Max ground speed: %.0f kt (%s)\n", *s.max_speed_knots,
                s.speed_recorded ? "recorded" : "from positions and times");
  } else {
    std::printf("Max ground speed: unknown\n");
  }
  // A cut file gives status 1 even though its summary was printed, so a script can tell it from a
  // complete one.
  return read.ok ? 0 : 1;
}

const ToolCommandRegistrar kRegister({
    "track",
    "track FILE.gpx\n"
    "    Summary of a GPX track (the track log of a flight, or any GPX 1.0/1.1 track): start and\n"
    "    end (UTC), duration, distance along the points (great circles, nm) and maximum ground\n"
    "    speed (the points' recorded speeds, or else from successive positions and times).\n"
    "    Files over 10 MB, with a DTD, or with values out of range are refused; of a file cut\n"
    "    short, the whole points before the cut are summarised (exit status 1)",
    RunTrack,
});

}  // namespace
