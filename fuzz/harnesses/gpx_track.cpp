// GPX track files: the reader on any bytes, the summary of what it reads, and the repair of a
// track cut short. Whatever is read is in range and finite, and written again it reads the same.
#include "core/gps/gpx_track.h"

#include <cmath>

#include "core/gps/gpx_track_reader.h"
#include "core/gps/track_summary.h"
#include "fuzz/fuzz_target.h"

namespace {

void CheckPoints(const GpxTrackRead& r) {
  for (const TrackPoint& p : r.points) {
    FUZZ_CHECK(std::isfinite(p.latitude) && std::fabs(p.latitude) <= 90);
    FUZZ_CHECK(std::isfinite(p.longitude) && std::fabs(p.longitude) <= 180);
    FUZZ_CHECK(!p.elevation_m || std::isfinite(*p.elevation_m));
    FUZZ_CHECK(!p.speed_knots || (std::isfinite(*p.speed_knots) && *p.speed_knots >= 0));
    FUZZ_CHECK(!p.course || (*p.course >= 0 && *p.course < 360));
  }
}

}  // namespace

NIMBREL_FUZZ_TARGET(gpx_track) {
  const std::string_view text = FuzzText(data, size);
  const GpxTrackRead r = ReadGpxTrack(text);
  FUZZ_CHECK(r.ok == r.error.empty());
  FUZZ_CHECK(!r.cut_short || !r.ok);
  CheckPoints(r);
  const TrackSummary s = SummariseTrack(r.points);
  FUZZ_CHECK(std::isfinite(s.distance_nm) && s.distance_nm >= 0);
  FUZZ_CHECK(!s.max_speed_knots || (std::isfinite(*s.max_speed_knots) && *s.max_speed_knots >= 0));
  FUZZ_CHECK(s.points == r.points.size());

  // Written as this program writes tracks, the points read back the same.
  std::string again = GpxTrackHead(r.name);
  for (const TrackPoint& p : r.points) again += GpxTrackPointText(p);
  const std::optional<std::string> closed = ClosedTrackText(again);
  FUZZ_CHECK(closed.has_value());
  const GpxTrackRead back = ReadGpxTrack(*closed);
  FUZZ_CHECK(back.ok);
  FUZZ_CHECK(back.points.size() == r.points.size());
  for (size_t i = 0; i < r.points.size(); ++i) {
    FUZZ_CHECK(std::fabs(back.points[i].latitude - r.points[i].latitude) <= 1e-7);
    FUZZ_CHECK(std::fabs(back.points[i].longitude - r.points[i].longitude) <= 1e-7);
    const std::optional<int64_t>& utc = r.points[i].utc;
    if (utc && GpxTimeText(*utc)) FUZZ_CHECK(back.points[i].utc == utc);
  }
  FUZZ_CHECK(!ClosedTrackText(*closed));

  // The input as a cut track: its repair, if any, is closed.
  if (const std::optional<std::string> repaired = ClosedTrackText(text)) {
    FUZZ_CHECK(!ClosedTrackText(*repaired));
    CheckPoints(ReadGpxTrack(*repaired));
  }
  return 0;
}
