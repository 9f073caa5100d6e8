#include "core/timezones/zone_database.h"

#include <date/tz.h>

#include <chrono>
#include <exception>

#include "core/timezones/zone_offset.h"
#include "core/timezones/zone_table.h"

namespace {

struct IanaName {
  uint32_t id;
  const char* iana;
};

// Each zone of the table and the IANA zone whose time it shows, by one rule: the first place the
// name gives (a region stands for its main zone) whose standard time is still the name's offset,
// that is, whose offset on 15 January and on 15 July is the name's offset or, in its summer, one
// hour more; where none of the name's places keeps that offset any longer, a neighbouring place
// that does, so that no row contradicts the offset its name shows. A zone given for a place keeps
// that place's time (Warsaw for Sarajevo). The notes name the places that left the offset.
constexpr IanaName kIanaNames[kZoneCount] = {
    {175, "Asia/Kabul"},
    {3, "America/Anchorage"},
    {150, "Asia/Riyadh"},
    {165, "Asia/Dubai"},
    {158, "Asia/Baghdad"},  // Iraq has kept +03 all year since 2008
    {50, "America/Halifax"},
    {245, "Australia/Darwin"},
    {255, "Australia/Sydney"},
    {80, "Atlantic/Azores"},
    {25, "America/Regina"},
    {83, "Atlantic/Cape_Verde"},
    {170, "Asia/Baku"},  // Baku, Tbilisi and Yerevan all keep +04 without daylight saving
    {250, "Australia/Adelaide"},
    {33, "America/Guatemala"},  // Central America: -06 without daylight saving
    {195, "Asia/Dhaka"},        // Astana has been +05 since 2024
    {95, "Europe/Belgrade"},
    {100, "Europe/Warsaw"},
    {280, "Asia/Magadan"},
    {20, "America/Chicago"},
    {210, "Asia/Shanghai"},
    {350, "Etc/GMT+12"},  // no place keeps -12; the fixed zone does
    {155, "Africa/Nairobi"},
    {260, "Australia/Brisbane"},
    {115, "Europe/Bucharest"},
    {65, "America/Sao_Paulo"},  // Brazil has had no daylight saving since 2019
    {35, "America/New_York"},
    {120, "Africa/Cairo"},
    {180, "Asia/Yekaterinburg"},
    {285, "Pacific/Fiji"},
    {125, "Europe/Helsinki"},
    {85, "Europe/London"},
    {73, "America/Miquelon"},  // no part of Greenland keeps -03 (Nuuk -02 since 2023)
    {90, "Africa/Monrovia"},   // Casablanca keeps +01 outside Ramadan
    {130, "Europe/Athens"},    // Istanbul and Minsk keep +03 all year
    {2, "Pacific/Honolulu"},
    {190, "Asia/Kolkata"},
    {160, "Asia/Tehran"},  // Iran has had no daylight saving since 2022
    {135, "Asia/Jerusalem"},
    {230, "Asia/Seoul"},
    {30, "America/Mexico_City"},     // Mexico has had no daylight saving since 2022
    {13, "America/Mazatlan"},        // La Paz (Baja California Sur); Chihuahua -06 since 2022
    {75, "Atlantic/South_Georgia"},  // Mid-Atlantic: -02 without daylight saving
    {10, "America/Denver"},
    {203, "Asia/Yangon"},
    {201, "Asia/Omsk"},  // Almaty +05 since 2024, Novosibirsk +07 since 2016
    {193, "Asia/Kathmandu"},
    {290, "Pacific/Auckland"},
    {60, "America/St_Johns"},
    {227, "Asia/Irkutsk"},
    {207, "Asia/Krasnoyarsk"},
    {56, "America/Santiago"},
    {4, "America/Los_Angeles"},
    {105, "Europe/Paris"},
    {145, "Europe/Moscow"},
    {70, "America/Argentina/Buenos_Aires"},
    {45, "America/Bogota"},
    {55, "America/Caracas"},
    {1, "Pacific/Pago_Pago"},  // Midway's -11; Samoa itself moved to +13 in 2011
    {205, "Asia/Bangkok"},
    {215, "Asia/Singapore"},
    {140, "Africa/Johannesburg"},
    {200, "Asia/Dhaka"},  // Sri Lanka has kept +05:30 since 2006
    {220, "Asia/Taipei"},
    {265, "Australia/Hobart"},
    {235, "Asia/Tokyo"},
    {300, "Pacific/Tongatapu"},
    {40, "America/Indiana/Indianapolis"},  // Indiana has had daylight saving since 2006
    {15, "America/Phoenix"},
    {270, "Asia/Vladivostok"},
    {225, "Australia/Perth"},
    {113, "Africa/Lagos"},
    {110, "Europe/Berlin"},
    {185, "Asia/Karachi"},
    {275, "Pacific/Guam"},
    {240, "Asia/Yakutsk"},
};

}  // namespace

const char* IanaZoneName(int64_t id) {
  for (const IanaName& entry : kIanaNames) {
    if (entry.id == id) return entry.iana;
  }
  return nullptr;
}

std::optional<int32_t> NamedZoneOffset(std::string_view name, int64_t utc_seconds) {
  // The library reports a missing zone or an unreadable database by throwing.
  try {
    const date::time_zone* zone = date::locate_zone(name);
    const date::sys_seconds instant{std::chrono::seconds{utc_seconds}};
    const date::sys_info info = zone->get_info(instant);
    return static_cast<int32_t>(std::chrono::floor<std::chrono::minutes>(info.offset).count());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<int32_t> DatabaseZoneOffset(int64_t id, int64_t utc_seconds) {
  const char* name = IanaZoneName(id);
  if (!name) return std::nullopt;
  return NamedZoneOffset(name, utc_seconds);
}

ZoneOffsetAt CurrentZoneOffset(int64_t id, int64_t utc_seconds) {
  if (const auto minutes = DatabaseZoneOffset(id, utc_seconds)) {
    return {*minutes, ZoneOffsetSource::Database};
  }
  return {ZoneOffset(id, utc_seconds), ZoneOffsetSource::Table};
}
