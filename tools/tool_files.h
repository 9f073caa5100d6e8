#pragma once
#include <string>
#include <vector>

#include "core/aircraft/fuel_policy.h"
#include "core/navdata/user_waypoint.h"

// Data files several tool commands read.

// The waypoints of a waypoints.db, read only and sorted (a version 2 file is converted in
// memory). An empty path gives no waypoints.
bool LoadWaypoints(const std::string& path, std::vector<UserWaypoint>* out, std::string* error);

// The fuel plan settings of a fuelplan.txt (--fuel-plan). An empty path gives none; a missing or
// damaged file fails with "PATH: " and the reason.
bool LoadFuelPolicies(const std::string& path, FuelPolicyTable* out, std::string* error);
