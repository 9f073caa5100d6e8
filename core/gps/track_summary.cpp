/*
 * Walks a track once, adding up its length and keeping two candidate top speeds, one read from the
 * points and one worked out from distance and time. A recorded speed wins, even if it is 0.
 */
#include "core/gps/track_summary.h"

#include <algorithm>
#include <cmath>

#include "core/navdata/route_geometry.h"

double TrackDistanceNm(double lat1, double lon1, double lat2, double lon2) {
  return DistanceNm({lat1, lon1}, {lat2, lon2});
}

TrackSummary SummariseTrack(const std::vector<TrackPoint>& points) {
  TrackSummary s;
  s.points = points.size();
  std::optional<double> recorded, derived;
  const TrackPoint* last_timed = nullptr;
  for (size_t i = 0; i < points.size(); ++i) {
    const TrackPoint& p = points[i];
    if (i > 0) {
      const TrackPoint& q = points[i - 1];
      s.distance_nm += TrackDistanceNm(q.latitude, q.longitude, p.latitude, p.longitude);
    }
    if (p.speed_knots) recorded = std::max(recorded.value_or(0), *p.speed_knots);
    if (!p.utc) continue;
    if (!s.start) s.start = p.utc;
    s.end = p.utc;
    if (last_timed && *p.utc > *last_timed->utc) {
      // Along the points between the two timed ones.
      double nm = 0;
      // Steps through the vector's adjacent elements, so untimed points still add their bends. 0.1
      // nm in 2 s gives 0.1 * 3600 / 2 = 180 knots.
      for (const TrackPoint* a = last_timed; a != &p; ++a) {
        nm += TrackDistanceNm(a->latitude, a->longitude, a[1].latitude, a[1].longitude);
      }
      const double knots = nm * 3600 / static_cast<double>(*p.utc - *last_timed->utc);
      derived = std::max(derived.value_or(0), knots);
    }
    // Moves only to a later time, so the divisor above stays positive: with times 10, 8, 12 the
    // last speed is taken over the 2 s since 10.
    if (!last_timed || *p.utc > *last_timed->utc) last_timed = &p;
  }
  if (recorded) {
    s.max_speed_knots = recorded;
    s.speed_recorded = true;
  } else {
    s.max_speed_knots = derived;
  }
  return s;
}
