#include "core/gps/gps_time_of_day.h"

std::optional<int64_t> WithGpsTimeOfDay(int64_t utc_seconds, uint32_t hhmmss) {
  const uint32_t hours = hhmmss / 10000;
  const uint32_t minutes = hhmmss / 100 % 100;
  const uint32_t seconds = hhmmss % 100;
  if (hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
  constexpr int64_t kDay = 86400;
  // The day's start, rounding down for instants before 1970 as well.
  int64_t day = utc_seconds / kDay;
  if (utc_seconds % kDay < 0) --day;
  int64_t result = day * kDay + hours * 3600 + minutes * 60 + seconds;
  // More than half a day away: the same time on the neighbouring day is nearer.
  if (result - utc_seconds > kDay / 2) result -= kDay;
  if (utc_seconds - result > kDay / 2) result += kDay;
  return result;
}
