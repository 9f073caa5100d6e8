#pragma once
#include <cstdint>

#include "core/aircraft/aircraft_database.h"

// Modified time of the built-in types: 2000-01-01 00:00:00 UTC.
inline constexpr int32_t kSampleModifiedTime = 0;

// The built-in database that exists before aircraft.db is read: types "C172" (id 1) and "R22"
// (id 2), aircraft "N123A" (id 1) and "N22R" (id 2); next ids 3 and 3.
AircraftDatabase MakeSampleDatabase();
