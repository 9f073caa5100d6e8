/*
 * Reads data files for tool commands with one convention: an empty path succeeds and leaves *out
 * as it was, and a failure returns false with the path and reason in *error, also leaving *out
 * alone.
 */
#include "tools/tool_files.h"

#include "core/base/file_io.h"

bool LoadWaypoints(const std::string& path, std::vector<UserWaypoint>* out, std::string* error) {
  if (path.empty()) return true;
  const FileBytes file = ReadWholeFile(path);
  if (!file.ok) {
    *error = path + ": " + file.error;
    return false;
  }
  DecodedWaypoints decoded = DecodeWaypointsFile(file.bytes);
  // The version is checked before *out is replaced, so a refused file changes nothing.
  if (decoded.version != 2 && decoded.version != kWaypointsFileVersion) {
    *error = path + ": not a waypoints file of version 2 or 3";
    return false;
  }
  *out = std::move(decoded.waypoints);
  SortWaypoints(*out);
  return true;
}

bool LoadFuelPolicies(const std::string& path, FuelPolicyTable* out, std::string* error) {
  if (path.empty()) return true;
  const FuelPolicyRead read = ReadFuelPolicyFile(path);
  if (read.kind != FuelPolicyRead::Kind::Ok) {
    *error = path + ": " +
             (read.kind == FuelPolicyRead::Kind::Missing ? "no such file" : read.message);
    return false;
  }
  *out = read.table;
  return true;
}
