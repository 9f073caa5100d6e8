#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/gps/gpx_track.h"

// What a track adds up to: when it began and ended, how far it went along its points (great
// circles on a sphere of 3437.747 nm radius) and the highest ground speed.
struct TrackSummary {
  size_t points = 0;
  std::optional<int64_t> start;  // the first point's time (UTC seconds)
  std::optional<int64_t> end;    // the last point's time
  double distance_nm = 0;
  // The highest speed the points recorded; without recorded speeds, the highest of the speeds
  // between successive timed points (distance over time). nullopt when neither is known.
  std::optional<double> max_speed_knots;
  bool speed_recorded = false;  // max_speed_knots came from the points' own speeds

  std::optional<int64_t> duration() const {
    if (!start || !end) return std::nullopt;
    return *end - *start;
  }
};

TrackSummary SummariseTrack(const std::vector<TrackPoint>& points);

// The great-circle distance in nautical miles between two positions in degrees (haversine: exact
// for the few metres between two fixes a second apart).
double TrackDistanceNm(double lat1, double lon1, double lat2, double lon2);
