/*
 * Holds the waypoint list in memory and rewrites the whole file after each edit. Edits change the
 * list first and save second, so the returned status tells how the save went, not whether the list
 * changed. The paths must be set before loading or saving.
 */
#include "core/navdata/waypoint_store.h"

#include "core/base/file_io.h"

void WaypointStore::SetPaths(std::string primary, std::string fallback) {
  primary_ = std::move(primary);
  fallback_ = std::move(fallback);
}

Status WaypointStore::LoadWaypoints() {
  // Cleared before reading, so a failed load leaves an empty list instead of the previous one.
  waypoints_.clear();
  FileBytes file = ReadWholeFile(primary_);
  if (!file.ok && !fallback_.empty()) file = ReadWholeFile(fallback_);
  if (!file.ok) return Status::Ok();
  DecodedWaypoints decoded = DecodeWaypointsFile(file.bytes);
  waypoints_ = std::move(decoded.waypoints);
  SortWaypoints(waypoints_);
  // Saving follows the sort, so the converted file is written in list order, and to the primary
  // path even when the fallback was read.
  const Status saved = decoded.version == 2 ? SaveWaypoints() : Status::Ok();
  if (decoded.refused.empty()) return saved;
  std::string message = RefusedWaypointsMessage(decoded.refused);
  if (!saved) message += "\n" + saved.message;
  // The status fails although the accepted waypoints are loaded.
  return Status::Fail(message);
}

std::optional<UserWaypoint> WaypointStore::FindWaypoint(std::string_view identifier) const {
  for (const UserWaypoint& w : waypoints_) {
    if (CompareWaypointIdentifiers(w.identifier, identifier) == 0) return w;
  }
  return std::nullopt;
}

Status WaypointStore::AddWaypoint(const UserWaypoint& waypoint) {
  // Cut before sorting, so the order is that of the identifiers as stored.
  waypoints_.push_back(NormalizeWaypoint(waypoint));
  SortWaypoints(waypoints_);
  return SaveWaypoints();
}

Status WaypointStore::AddWaypoints(const std::vector<UserWaypoint>& waypoints) {
  for (const UserWaypoint& w : waypoints) waypoints_.push_back(NormalizeWaypoint(w));
  SortWaypoints(waypoints_);
  return SaveWaypoints();
}

Status WaypointStore::DeleteWaypoint(size_t index) {
  // An index past the end changes nothing, writes nothing and reports success.
  if (index >= waypoints_.size()) return Status::Ok();
  waypoints_.erase(waypoints_.begin() + static_cast<std::ptrdiff_t>(index));
  return SaveWaypoints();
}

Status WaypointStore::ReplaceWaypoint(size_t index, const UserWaypoint& waypoint) {
  if (index >= waypoints_.size()) return Status::Ok();
  waypoints_[index] = NormalizeWaypoint(waypoint);
  return SaveWaypoints();
}

Status WaypointStore::SaveWaypoints() const {
  return WriteFileAtomic(primary_, EncodeWaypointsFile(waypoints_));
}
