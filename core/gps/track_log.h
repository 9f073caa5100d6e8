#pragma once
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "core/base/status.h"
#include "core/gps/fix_age.h"
#include "core/gps/gpx_track.h"
#include "core/times/flight_times.h"

// The track log of the flight under way: from the recorded takeoff to the landing, each fresh
// fix (one a second at most) is appended to "<folder>/<yyyy-mm-dd hhmm>.gpx", named by the
// takeoff's UTC time, and flushed at once, so that a crash or a kill loses a line at most; the
// landing (or a reset of the takeoff) closes the file. A file left open by a crash is closed at
// the next start (CloseCutTracks).
class TrackLog {
 public:
  // `folder`: the data folder's Tracks folder (created with the first track).
  explicit TrackLog(std::string folder);
  ~TrackLog();  // closes a file still open
  TrackLog(const TrackLog&) = delete;
  TrackLog& operator=(const TrackLog&) = delete;

  // Once a second. Airborne (a takeoff without a landing) with a fresh fix: its point is
  // appended when it is later than the last one (a fix does not count twice); the file is made
  // with the first point. Not airborne: an open file is closed. `utc_now` dates a fix whose
  // receiver sent no date. A failure to write ends this flight's track and is returned once.
  Status OnTick(const FlightTimes& times, const std::optional<GpsFreshFix>& fix, int64_t utc_now);
  // Closes the open file properly (its tail written); nothing when none is open.
  Status Close();

  bool recording() const { return file_ != nullptr; }
  // The file of this flight's track ("" before its first point).
  const std::string& path() const { return path_; }
  size_t points() const { return points_; }

 private:
  Status Open(int64_t takeoff);
  Status Fail(const std::string& what);

  std::string folder_;
  std::FILE* file_ = nullptr;
  std::string path_;
  std::optional<int64_t> takeoff_;  // the takeoff whose track this is
  bool failed_ = false;             // writing this flight's track failed: no more tries
  std::optional<int64_t> last_utc_;
  size_t points_ = 0;
};

// Closes every track file of `folder` that a crash left open (ClosedTrackText), each saved
// atomically. Returns the names of those closed; failures go to `errors`.
std::vector<std::string> CloseCutTracks(const std::string& folder,
                                        std::vector<std::string>* errors);

// The name of the data folder's folder of tracks.
inline constexpr const char* kTracksFolderName = "Tracks";
