/*
 * Writes a flight's fixes to a GPX file as they arrive, and finishes files that were left open.
 * OnTick drives the recording: a landing or a changed takeoff runs Close and resets the state, the
 * first usable point runs Open, and later points go to the same file_. A write error goes through
 * Fail, which sets failed_ so that the following ticks do nothing until the flight changes.
 * CloseCutTracks shares none of this state and works from the folder alone.
 */
#include "core/gps/track_log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "core/base/file_io.h"
#include "core/base/format.h"

namespace fs = std::filesystem;

TrackLog::TrackLog(std::string folder) : folder_(std::move(folder)) {}

TrackLog::~TrackLog() { Close(); }

Status TrackLog::Fail(const std::string& what) {
  // Read before fclose, which may itself change errno and so hide the real reason.
  const std::string reason = std::strerror(errno);
  if (file_) std::fclose(file_);
  file_ = nullptr;
  failed_ = true;
  return Status::Fail(
      Format("The track log %s could not be %s: %s", path_.c_str(), what.c_str(), reason.c_str()));
}

Status TrackLog::Open(int64_t takeoff) {
  std::error_code ec;
  fs::create_directories(folder_, ec);
  const std::string stem = TrackFileStem(takeoff);
  // A name of its own: a second track begun in the same minute gets "-2", "-3" ...
  for (int n = 1; n <= 99; ++n) {
    path_ = JoinPath(folder_, stem + (n == 1 ? "" : Format("-%d", n)) + ".gpx");
    errno = 0;
    // The x mode refuses a name already taken with EEXIST, which leads to the next suffix; another
    // error ends the loop at once. With all 99 names taken, file_ is still null and Fail reports
    // it.
    file_ = std::fopen(path_.c_str(), "wbx");
    if (file_ || errno != EEXIST) break;
  }
  if (!file_) return Fail("made");
  const std::string head = GpxTrackHead("Flight " + stem + "Z");
  if (std::fputs(head.c_str(), file_) < 0 || std::fflush(file_) != 0) return Fail("written");
  return Status::Ok();
}

Status TrackLog::OnTick(const FlightTimes& times, const std::optional<GpsFreshFix>& fix,
                        int64_t utc_now) {
  const bool airborne = times.takeoff && !times.landing;
  if (!airborne || takeoff_ != times.takeoff) {
    // Close comes before the reset because it can set failed_ itself. Cleared afterwards, an error
    // at the end of one flight does not block the next.
    Status closed = Close();
    takeoff_ = airborne ? times.takeoff : std::nullopt;
    failed_ = false;
    last_utc_.reset();
    points_ = 0;
    if (!airborne) {
      if (!closed.ok) return closed;
      return Status::Ok();
    }
    // Kept after a landing, so path() still names the finished track until another flight begins.
    path_.clear();
  }
  if (!fix || failed_) return Status::Ok();
  const std::optional<TrackPoint> point = TrackPointOf(*fix, utc_now);
  // With last_utc_ at 1000, a fix dated 1000 or 999 is skipped and one dated 1001 is written.
  if (!point || (last_utc_ && *point->utc <= *last_utc_)) return Status::Ok();
  if (!file_) {
    if (Status s = Open(*times.takeoff); !s.ok) return s;
  }
  const std::string line = GpxTrackPointText(*point);
  if (std::fputs(line.c_str(), file_) < 0 || std::fflush(file_) != 0) return Fail("written");
  last_utc_ = point->utc;
  ++points_;
  return Status::Ok();
}

Status TrackLog::Close() {
  if (!file_) return Status::Ok();
  const std::string tail(kGpxTrackTail);
  if (std::fputs(tail.c_str(), file_) < 0 || std::fflush(file_) != 0) return Fail("closed");
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (!closed) return Fail("closed");
  return Status::Ok();
}

// To be run while no TrackLog is recording in the folder, as a file being recorded has no tail yet
// either. A folder that does not exist gives an empty list and no error.
std::vector<std::string> CloseCutTracks(const std::string& folder,
                                        std::vector<std::string>* errors) {
  std::vector<std::string> closed;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return closed;
  // The paths are gathered before a file is rewritten, so the iteration does not run over a folder
  // that is changing.
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    if (entry.path().extension() == ".gpx" && entry.is_regular_file(ec))
      files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  for (const fs::path& path : files) {
    // A track of ours is far below this; a larger file is nobody's track to mend.
    if (fs::file_size(path, ec) > 64u * 1024 * 1024 || ec) continue;
    const FileBytes file = ReadWholeFile(path.string());
    if (!file.ok) continue;
    const std::optional<std::string> text = ClosedTrackText(
        std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
    if (!text) continue;
    if (const Status s = WriteFileAtomic(path.string(), *text); !s.ok) {
      if (errors) errors->push_back(s.message);
      continue;
    }
    closed.push_back(path.filename().string());
  }
  return closed;
}
