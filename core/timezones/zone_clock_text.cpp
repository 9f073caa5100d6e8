#include "core/timezones/zone_clock_text.h"

#include <chrono>

#include "core/base/format.h"
#include "core/timezones/zone_database.h"

namespace {

constexpr int64_t kSecondsPerDay = 86400;

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

int64_t DayNumber(CivilDate date) {
  using namespace std::chrono;
  const year_month_day ymd{year{date.year}, month{date.month}, day{date.day}};
  return sys_days{ymd}.time_since_epoch().count();
}

}  // namespace

CivilDate DateAt(int64_t utc_seconds, int32_t offset_minutes) {
  using namespace std::chrono;
  const int64_t shifted = utc_seconds + static_cast<int64_t>(offset_minutes) * 60;
  const year_month_day ymd{sys_days{days{FloorDiv(shifted, kSecondsPerDay)}}};
  return {static_cast<int32_t>(ymd.year()), static_cast<unsigned>(ymd.month()),
          static_cast<unsigned>(ymd.day())};
}

std::string ZoneClockText(int64_t utc_seconds, int32_t offset_minutes, CivilDate device_date) {
  const int64_t shifted = utc_seconds + static_cast<int64_t>(offset_minutes) * 60;
  const int64_t day = FloorDiv(shifted, kSecondsPerDay);
  const int64_t second_of_day = shifted - day * kSecondsPerDay;
  const auto hours = static_cast<unsigned>(second_of_day / 3600);
  const auto minutes = static_cast<unsigned>(second_of_day % 3600 / 60);
  std::string text = Format("%02u:%02u", hours, minutes);
  const int64_t device_day = DayNumber(device_date);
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
    if (!location.shown()) continue;
    const int32_t offset = CurrentZoneOffset(location.zone(), utc_seconds).minutes;
    rows.push_back({location.name, ZoneClockText(utc_seconds, offset, device_date)});
  }
  return rows;
}

int64_t UtcMinute(int64_t utc_seconds) { return FloorDiv(utc_seconds, 60); }
