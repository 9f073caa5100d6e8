#pragma once
#include "core/navdata/lat_lon.h"

// Great-circle geometry on a sphere in unrounded values, for positions given as LatLon (degrees,
// north and west positive): distances in nautical miles, courses in degrees true 0..360.

double DistanceNm(const LatLon& from, const LatLon& to);
// Initial true course from `from` to `to`; 0 for identical points or a start at a pole.
double TrueCourse(const LatLon& from, const LatLon& to);

// Where a position lies against the great circle from `start` to `end`.
struct TrackOffset {
  double cross_nm = 0;  // distance off the track; positive right of it (looking toward `end`)
  double along_nm = 0;  // distance along the track from `start` to abeam the position
};
TrackOffset OffsetFromTrack(const LatLon& start, const LatLon& end, const LatLon& position);

// The position `distance_nm` from `from` on the initial true course `course`.
LatLon Destination(const LatLon& from, double course, double distance_nm);

// A true direction made magnetic with a variation (degrees, west positive), in 0..360.
double MagneticFromTrue(double true_degrees, double variation_west);
