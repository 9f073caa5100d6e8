/*
 * Shifts UTC instants by an offset in minutes and reads the result as if it were UTC, which yields
 * a zone's local date and time without a time-zone type. ZoneClockRows asks CurrentZoneOffset for
 * each shown location's offset and lets ZoneClockText format the time against the device's date.
 */
#include "core/timezones/zone_clock_text.h"

#include <chrono>

#include "core/base/format.h"
#include "core/timezones/zone_database.h"

namespace {

using std::chrono::sys_seconds;

// The instant shifted by the offset, as a local day and the seconds into it.
sys_seconds Shifted(int64_t utc_seconds, int32_t offset_minutes) {
  // Widened before the multiplication so that a large offset cannot overflow 32 bits.
  return sys_seconds{std::chrono::seconds{utc_seconds + static_cast<int64_t>(offset_minutes) * 60}};
}

int64_t DayNumber(CivilDate date) {
  using namespace std::chrono;
  const year_month_day ymd{year{date.year}, month{date.month}, day{date.day}};
  return sys_days{ymd}.time_since_epoch().count();
}

}  // namespace

CivilDate DateAt(int64_t utc_seconds, int32_t offset_minutes) {
  using namespace std::chrono;
  // floor rounds towards the past, so second -1 belongs to 1969-12-31; a plain cast would round
  // towards zero and give 1970-01-01.
  const year_month_day ymd{floor<days>(Shifted(utc_seconds, offset_minutes))};
  return {static_cast<int32_t>(ymd.year()), static_cast<unsigned>(ymd.month()),
          static_cast<unsigned>(ymd.day())};
}

std::string ZoneClockText(int64_t utc_seconds, int32_t offset_minutes, CivilDate device_date) {
  using namespace std::chrono;
  const sys_seconds shifted = Shifted(utc_seconds, offset_minutes);
  const sys_days local_day = floor<days>(shifted);
  const hh_mm_ss<seconds> time_of_day{shifted - local_day};
  const auto hours = static_cast<unsigned>(time_of_day.hours().count());
  const auto minutes = static_cast<unsigned>(time_of_day.minutes().count());
  const int64_t day = local_day.time_since_epoch().count();
  std::string text = Format("%02u:%02u", hours, minutes);
  const int64_t device_day = DayNumber(device_date);
  // At 23:30 UTC with offset 60 the text is "00:30+" if the device's date is still the UTC one. A
  // gap of more than one day gets no mark.
  if (day == device_day + 1) {
    text += '+';
  } else if (day + 1 == device_day) {
    text += '-';
  }
  return text;
}

std::vector<ZoneClockRow> ZoneClockRows(const std::vector<ClockLocation>& locations,
                                        int64_t utc_seconds, CivilDate device_date) {
  std::vector<ZoneClockRow> rows;
  for (const ClockLocation& location : locations) {
    // Checked before zone(), which drops the sign that marks a hidden location.
    if (!location.shown()) continue;
    const int32_t offset = CurrentZoneOffset(location.zone(), utc_seconds).minutes;
    rows.push_back({location.name, ZoneClockText(utc_seconds, offset, device_date)});
  }
  return rows;
}

int64_t UtcMinute(int64_t utc_seconds) {
  return std::chrono::floor<std::chrono::minutes>(std::chrono::seconds{utc_seconds}).count();
}
