#pragma once
#include <cstdint>
#include <optional>

// The UTC instant `utc_seconds` with its hours, minutes and seconds replaced by those of the GPS
// time hhmmss; the date stays. A time that is no time of day (hours above 23, minutes or seconds
// above 59) gives nothing.
std::optional<int64_t> WithGpsTimeOfDay(int64_t utc_seconds, uint32_t hhmmss);
