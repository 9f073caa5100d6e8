/*
 * Converts between a fixed 17-character UTC text and seconds since 1970-01-01. Parsing checks the
 * shape first, then the digits, then the calendar and clock ranges, so fixed positions are read
 * only once the length is known. Formatting takes the date from DateAt with a zero offset and
 * works out the time of day itself.
 */
#include "core/timezones/utc_instant.h"

#include <chrono>

#include "core/base/format.h"
#include "core/base/number_text.h"
#include "core/timezones/zone_clock_text.h"

namespace {

// The digits of text[pos, pos + count) as a number; false when any is not a digit.
bool ReadDigits(std::string_view text, size_t pos, size_t count, int32_t* out) {
  const std::string_view digits = text.substr(pos, count);
  if (digits.size() != count) return false;
  for (const char c : digits) {
    // Checked one by one so that a signed field such as "-1" or "+5" is refused.
    if (c < '0' || c > '9') return false;
  }
  return ParseWholeInt32(digits, out);
}

}  // namespace

std::optional<int64_t> ParseUtcInstant(std::string_view text) {
  // 0123456789012345 6
  // YYYY-MM-DDTHH:MMZ
  if (text.size() != 17 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != 'Z') {
    return std::nullopt;
  }
  int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0;
  if (!ReadDigits(text, 0, 4, &year) || !ReadDigits(text, 5, 2, &month) ||
      !ReadDigits(text, 8, 2, &day) || !ReadDigits(text, 11, 2, &hour) ||
      !ReadDigits(text, 14, 2, &minute)) {
    return std::nullopt;
  }
  using namespace std::chrono;
  const year_month_day date{std::chrono::year{year}, std::chrono::month{unsigned(month)},
                            std::chrono::day{unsigned(day)}};
  // The chrono types hold impossible dates without complaint; ok() is what turns away 30 February
  // or month 13.
  if (!date.ok() || hour > 23 || minute > 59) return std::nullopt;
  const int64_t days_since_epoch = sys_days{date}.time_since_epoch().count();
  return days_since_epoch * 86400 + hour * 3600 + minute * 60;
}

std::string FormatUtcInstant(int64_t utc_seconds) {
  const CivilDate date = DateAt(utc_seconds, 0);
  // The second remainder lifts negative results: -60 gives 86340, minute 1439, which is 23:59 on
  // 1969-12-31.
  const int64_t minute_of_day = ((utc_seconds % 86400 + 86400) % 86400) / 60;
  return Format("%04d-%02u-%02uT%02u:%02uZ", date.year, date.month, date.day,
                static_cast<unsigned>(minute_of_day / 60),
                static_cast<unsigned>(minute_of_day % 60));
}
