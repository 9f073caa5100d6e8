#pragma once
#include <cstdint>
#include <ctime>
#include <string>

// A duration in hours split into whole hours, minutes and seconds:
// h = floor(T); m = floor((T - h) x 60); s = floor(((T - h) x 60 - m) x 60).
struct HoursMinutesSeconds {
  uint64_t hours = 0;
  uint32_t minutes = 0;
  uint32_t seconds = 0;

  bool operator==(const HoursMinutesSeconds&) const = default;
};

// Negative or non-finite durations give 0; hours are not wrapped (capped far beyond any flight).
HoursMinutesSeconds SplitHours(double hours);

// "%02u:%02u:%02u" of SplitHours (27.5 hours gives "27:30:00").
std::string FormatHoursMinutesSeconds(double hours);
std::string FormatHoursMinutesSeconds(const HoursMinutesSeconds& parts);

// UTC broken-down time to local: UTC plus the offset in minutes when it is non-zero, else the
// system's zone.
std::tm ToLocalTime(const std::tm& utc, int32_t offset_minutes);

// The system clock's current UTC time in whole seconds since 1970.
int64_t UtcSecondsNow();

// The system's local date at a UTC time (seconds since 1970) as "YYYY-MM-DD".
std::string LocalDateText(int64_t utc_seconds);
