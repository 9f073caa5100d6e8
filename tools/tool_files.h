#pragma once
#include <string>
#include <vector>

#include "core/navdata/user_waypoint.h"

// Data files several tool commands read.

// The waypoints of a waypoints.db, read only and sorted (a version 2 file is converted in
// memory). An empty path gives no waypoints.
bool LoadWaypoints(const std::string& path, std::vector<UserWaypoint>* out, std::string* error);
