/*
 * Splits and formats durations, and converts UTC times to local ones. Both text overloads meet in
 * the one that takes split parts, so they format alike. ToLocalTime can follow a given offset, but
 * LocalDateText uses the system's zone regardless.
 */
#include "core/base/clock_text.h"

#include <chrono>
#include <cmath>

#include "core/base/format.h"

namespace {
constexpr double kMaxHours = 1e12;
}

HoursMinutesSeconds SplitHours(double hours) {
  HoursMinutesSeconds out;
  if (!(hours > 0)) return out;  // also NaN
  // Keeps the cast to uint64_t in range. Positive infinity lands here as well and becomes 1e12
  // hours, 0 minutes, 0 seconds.
  if (hours > kMaxHours) hours = kMaxHours;
  const double h = std::floor(hours);
  const double minutes = (hours - h) * 60;
  const double m = std::floor(minutes);
  // Each part is cut off, not rounded: 1.3125 hours leaves 18.75 minutes, and the 0.75 gives 45
  // seconds, so 1:18:45.
  const double s = std::floor((minutes - m) * 60);
  out.hours = static_cast<uint64_t>(h);
  out.minutes = static_cast<uint32_t>(m);
  out.seconds = static_cast<uint32_t>(s);
  return out;
}

std::string FormatHoursMinutesSeconds(const HoursMinutesSeconds& parts) {
  return Format("%02llu:%02u:%02u", static_cast<unsigned long long>(parts.hours), parts.minutes,
                parts.seconds);
}

std::string FormatHoursMinutesSeconds(double hours) {
  return FormatHoursMinutesSeconds(SplitHours(hours));
}

std::tm ToLocalTime(const std::tm& utc, int32_t offset_minutes) {
  std::tm copy = utc;
  // timegm reads the fields as UTC and may normalise them in place, hence the copy.
  const time_t t = timegm(&copy);
  std::tm out{};
  if (offset_minutes != 0) {
    // An offset of -300 turns 12:00 UTC into 07:00; gmtime_r then splits the shifted time without
    // applying a zone again.
    const time_t shifted = t + static_cast<time_t>(offset_minutes) * 60;
    gmtime_r(&shifted, &out);
  } else {
    localtime_r(&t, &out);
  }
  return out;
}

int64_t UtcSecondsNow() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::string LocalDateText(int64_t utc_seconds) {
  const time_t t = static_cast<time_t>(utc_seconds);
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}
