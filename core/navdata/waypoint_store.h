#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/status.h"
#include "core/navdata/user_waypoint.h"

// The document's user waypoints and their file "waypoints.db". The file is read from the data
// folder's path, else from the program folder's, and always written to the data folder's path,
// atomically. A failed save keeps the previous file and the list in memory and is reported.
class WaypointStore {
 public:
  void SetPaths(std::string primary, std::string fallback);
  const std::string& path() const { return primary_; }

  // Reads the list (empty when neither file can be read or the version is unknown) and sorts
  // it. A version 2 file is saved at once as version 3; the status reports that save. Records
  // whose position is outside the globe are left out and named in the status's message; the
  // file keeps them until the next save.
  Status LoadWaypoints();

  const std::vector<UserWaypoint>& waypoints() const { return waypoints_; }
  size_t count() const { return waypoints_.size(); }

  // The first waypoint, in list order, whose identifier equals `identifier` in full (ignoring
  // ASCII letter case).
  std::optional<UserWaypoint> FindWaypoint(std::string_view identifier) const;

  // Appends (texts cut to their fields), sorts and saves.
  Status AddWaypoint(const UserWaypoint& waypoint);
  // Appends several, sorts and saves once.
  Status AddWaypoints(const std::vector<UserWaypoint>& waypoints);
  // Removes the waypoint at `index` keeping the others' order, and saves.
  Status DeleteWaypoint(size_t index);
  // Replaces the waypoint at `index` in place (no sorting) and saves.
  Status ReplaceWaypoint(size_t index, const UserWaypoint& waypoint);
  Status SaveWaypoints() const;

 private:
  std::string primary_;
  std::string fallback_;
  std::vector<UserWaypoint> waypoints_;
};
