#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/timezones/clock_locations.h"

// A calendar date (the device's local date).
struct CivilDate {
  int32_t year = 1970;
  uint32_t month = 1;
  uint32_t day = 1;

  bool operator==(const CivilDate&) const = default;
};

// The date at `utc_seconds` shifted by `offset_minutes`.
CivilDate DateAt(int64_t utc_seconds, int32_t offset_minutes);

// The time of day at `utc_seconds` shifted by `offset_minutes`, "%02u:%02u", followed by "+" when
// that date is the day after `device_date` or "-" when it is the day before.
std::string ZoneClockText(int64_t utc_seconds, int32_t offset_minutes, CivilDate device_date);

// One row of the world clock.
struct ZoneClockRow {
  std::string name;
  std::string time;  // ZoneClockText of the zone's current offset

  bool operator==(const ZoneClockRow&) const = default;
};

// The rows of the shown locations (positive id), in list order, with each zone's offset from the
// time-zone database (the table's rules where it lacks the zone).
std::vector<ZoneClockRow> ZoneClockRows(const std::vector<ClockLocation>& locations,
                                        int64_t utc_seconds, CivilDate device_date);

// The UTC minute of `utc_seconds` (the view redraws when it changes).
int64_t UtcMinute(int64_t utc_seconds);
