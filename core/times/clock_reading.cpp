/*
 * Reads a typed time of day by splitting it at the first colon and checking both parts before
 * converting them.
 */
#include "core/times/clock_reading.h"

#include <algorithm>
#include <cstdint>

#include "core/base/number_text.h"

namespace {

// Empty text gives false, so ":30" is refused.
bool AllDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::optional<int> ReadClockMinutes(std::string_view text) {
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view hours = text.substr(0, colon);
  const std::string_view minutes = text.substr(colon + 1);
  // A second colon ends up in the minutes and fails here, so "7:05:00" is refused.
  if (hours.size() > 2 || minutes.size() != 2 || !AllDigits(hours) || !AllDigits(minutes)) {
    return std::nullopt;
  }
  int32_t h = 0, m = 0;
  if (!ParseWholeInt32(hours, &h) || !ParseWholeInt32(minutes, &m)) return std::nullopt;
  if (h > 23 || m > 59) return std::nullopt;
  // "7:05" gives 7 * 60 + 5 = 425; the largest result is 1439.
  return h * 60 + m;
}
