#pragma once
#include <cstdint>
#include <span>
#include <vector>

// A daylight-saving change: month 1-12 (0 = no daylight saving), week 1-4 (5 = the last such
// weekday of the month), weekday 0 = Sunday .. 6 = Saturday, hour.
struct ZoneRule {
  int32_t month = 0;
  int32_t week = 0;
  int32_t weekday = 0;
  int32_t hour = 0;

  bool operator==(const ZoneRule&) const = default;
};

// One row of the built-in zone table.
struct ZoneInfo {
  uint32_t id = 0;  // the value stored in the settings
  const char* name = "";
  int32_t bias = 0;  // standard time minus UTC, minutes
  int32_t daylight_extra = 0;
  ZoneRule daylight_start;
  int32_t standard_extra = 0;
  ZoneRule daylight_end;
};

inline constexpr int kZoneCount = 75;

// The 75 zones in their stored order.
std::span<const ZoneInfo> ZoneTable();
// The row with this id (linear search), or nullptr.
const ZoneInfo* FindZone(int64_t id);
// The rows ordered by name (character codes), as the zone chooser lists them.
std::vector<const ZoneInfo*> ZonesByName();
