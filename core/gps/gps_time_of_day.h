#pragma once
#include <cstdint>
#include <optional>

// The UTC instant `utc_seconds` with its hours, minutes and seconds replaced by those of the GPS
// time hhmmss. The date stays, except across midnight: of the instants with that time of day the
// nearest one is taken, so a clock at 23:59:58 given 00:00:01 moves 3 seconds on into the next
// day rather than almost a day back (and the other way round). A time that is no time of day
// (hours above 23, minutes or seconds above 59) gives nothing.
std::optional<int64_t> WithGpsTimeOfDay(int64_t utc_seconds, uint32_t hhmmss);
