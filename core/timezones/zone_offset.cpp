/*
 * Works out a zone's offset from the table's yearly daylight rules. ZoneOffset finds the row,
 * turns both rules into hour counts since 1970 for the instant's UTC year, and adds either the
 * daylight or the standard extra to the bias. RuleDay needs a checked rule, so ValidRule runs
 * first.
 */
#include "core/timezones/zone_offset.h"

#include <chrono>

#include "core/timezones/zone_table.h"

namespace {

using std::chrono::days;
using std::chrono::sys_days;

// The day number (days since 1970-01-01) of the rule's weekday in its month of `year`.
int64_t RuleDay(const ZoneRule& rule, std::chrono::year year) {
  using namespace std::chrono;
  const weekday wanted{static_cast<unsigned>(rule.weekday)};
  const auto month_of = std::chrono::month{static_cast<unsigned>(rule.month)};
  sys_days day;
  // Week 5 means the last such weekday, since a fifth one may not exist: in a month with four
  // Sundays, wanted[5] would name no day of that month.
  if (rule.week >= 5) {
    day = sys_days{year / month_of / wanted[last]};
  } else {
    day = sys_days{year / month_of / wanted[static_cast<unsigned>(rule.week)]};
  }
  return day.time_since_epoch().count();
}

bool ValidRule(const ZoneRule& rule) {
  return rule.month >= 1 && rule.month <= 12 && rule.week >= 1 && rule.week <= 5 &&
         rule.weekday >= 0 && rule.weekday <= 6;
}

}  // namespace

int32_t ZoneOffset(int64_t id, int64_t utc_seconds) {
  const ZoneInfo* zone = FindZone(id);
  if (!zone) return 0;
  const ZoneRule& start = zone->daylight_start;
  const ZoneRule& end = zone->daylight_end;
  // A month of 0 marks a zone without daylight saving; rules out of range get the same standard
  // offset.
  if (start.month == 0 || end.month == 0 || !ValidRule(start) || !ValidRule(end)) {
    return zone->bias + zone->standard_extra;
  }
  const std::chrono::sys_seconds instant{std::chrono::seconds{utc_seconds}};
  const sys_days day = std::chrono::floor<days>(instant);
  const int64_t today = day.time_since_epoch().count();
  const int64_t hour = std::chrono::floor<std::chrono::hours>(instant - day).count();
  const std::chrono::year year = std::chrono::year_month_day{day}.year();
  const int64_t now = today * 24 + hour;
  const int64_t start_hours = RuleDay(start, year) * 24 + start.hour;
  const int64_t end_hours = RuleDay(end, year) * 24 + end.hour;
  // Where the end month precedes the start month, daylight time spans the new year: Sydney runs
  // from October to March, so January gives 600 + 60 = 660 and July 600.
  const bool daylight = end.month >= start.month ? (now > start_hours && now < end_hours)
                                                 : (now < end_hours || now > start_hours);
  return zone->bias + (daylight ? zone->daylight_extra : zone->standard_extra);
}
