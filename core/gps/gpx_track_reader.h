#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/gps/gpx_track.h"

// Reads the track points of a GPX 1.1 (or 1.0) file with expat: every <trkpt> of every <trk> and
// <trkseg> in order, with its position, <ele>, <time> and the speed and course of its
// extensions. A document type declaration is refused (so no entity is ever declared, let alone
// fetched), as are files over kGpxMaxBytes, positions out of range and numbers that are not
// finite ("nan", "1e400").

inline constexpr size_t kGpxMaxBytes = 10 * 1024 * 1024;

struct GpxTrackRead {
  bool ok = false;
  // The text ends inside the document (a file cut short): `points` holds the whole points
  // before the cut, and `error` says where.
  bool cut_short = false;
  std::string error;  // "line 3, column 7: ...", when not ok
  std::string name;   // the first track's <name>
  std::vector<TrackPoint> points;
};

GpxTrackRead ReadGpxTrack(std::string_view text);
// The file's size is checked before it is read.
GpxTrackRead ReadGpxTrackFile(const std::string& path);

// "2026-12-18T08:45:03Z" or with a fraction and an offset ("...03.250+01:00"): UTC seconds since
// 1970, the fraction dropped; nullopt for anything else.
std::optional<int64_t> ReadGpxTime(std::string_view text);
