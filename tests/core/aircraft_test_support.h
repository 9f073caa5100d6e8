#pragma once
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/aircraft/aircraft_records.h"
#include "temp_folder.h"


// A type whose envelope is given; no stations or tanks.
inline AircraftType EnvelopeType(const std::vector<EnvelopePoint>& points) {
  AircraftType t;
  for (const auto& p : points) t.envelope[t.envelope_count++] = p;
  return t;
}

// A rotary type whose lateral envelope is given.
inline AircraftType LateralType(const std::vector<LateralPoint>& points) {
  AircraftType t;
  t.flags = TypeFlags::Rotary;
  for (const auto& p : points) t.lateral[t.lateral_count++] = p;
  return t;
}
