/*
 * Holds the fixed table of zones and offers it whole, by id or sorted by name. The functions point
 * into this constant data rather than copy it, so a row found by FindZone and the same row in
 * ZonesByName share one address. ZoneOffset turns the numbers into an offset: id 35 has a bias of
 * -300 and a daylight extra of 60, starts daylight time on the first Sunday of April and ends it
 * on the last Sunday of October, so it gives -240 in July and -300 in January.
 */
#include "core/timezones/zone_table.h"

#include <algorithm>
#include <string_view>

namespace {

// id, name, bias, daylight extra, daylight start {month, week, weekday, hour}, standard extra,
// daylight end. Week 5 is the last such weekday of the month.
constexpr ZoneInfo kZones[kZoneCount] = {
    {175, "(GMT+04:30) Kabul", 270, 60, {}, 0, {}},
    {3, "(GMT-09:00) Alaska", -540, 60, {4, 1, 0, 2}, 0, {10, 5, 0, 2}},
    {150, "(GMT+03:00) Kuwait, Riyadh", 180, 60, {}, 0, {}},
    {165, "(GMT+04:00) Abu Dhabi, Muscat", 240, 60, {}, 0, {}},
    {158, "(GMT+03:00) Baghdad", 180, 60, {4, 1, 0, 3}, 0, {10, 1, 0, 4}},
    {50, "(GMT-04:00) Atlantic Time (Canada)", -240, 60, {4, 1, 0, 2}, 0, {10, 5, 0, 2}},
    {245, "(GMT+09:30) Darwin", 570, 60, {}, 0, {}},
    {255, "(GMT+10:00) Canberra, Melbourne, Sydney", 600, 60, {10, 5, 0, 2}, 0, {3, 5, 0, 3}},
    {80, "(GMT-01:00) Azores", -60, 60, {3, 5, 0, 2}, 0, {10, 5, 0, 3}},
    {25, "(GMT-06:00) Saskatchewan", -360, 60, {}, 0, {}},
    {83, "(GMT-01:00) Cape Verde Is.", -60, 60, {}, 0, {}},
    {170, "(GMT+04:00) Baku, Tbilisi, Yerevan", 240, 60, {3, 5, 0, 2}, 0, {10, 5, 0, 3}},
    {250, "(GMT+09:30) Adelaide", 570, 60, {10, 5, 0, 2}, 0, {3, 5, 0, 3}},
    {33, "(GMT-06:00) Central America", -360, 60, {}, 0, {}},
    {195, "(GMT+06:00) Astana, Dhaka", 360, 60, {}, 0, {}},
    {95,
     "(GMT+01:00) Belgrade, Bratislava, Budapest, Ljubljana, Prague",
     60,
     60,
     {3, 5, 0, 2},
     0,
     {10, 5, 0, 3}},
    {100, "(GMT+01:00) Sarajevo, Skopje, Warsaw, Zagreb", 60, 60, {3, 5, 0, 2}, 0, {10, 5, 0, 3}},
    {280, "(GMT+11:00) Magadan, Solomon Is., New Caledonia", 660, 60, {}, 0, {}},
    {20, "(GMT-06:00) Central Time (US & Canada)", -360, 60, {4, 1, 0, 2}, 0, {10, 5, 0, 2}},
    {210, "(GMT+08:00) Beijing, Chongqing, Hong Kong, Urumqi", 480, 60, {}, 0, {}},
    {350, "(GMT-12:00) International Date Line West", -720, 60, {}, 0, {}},
    {155, "(GMT+03:00) Nairobi", 180, 60, {}, 0, {}},
    {260, "(GMT+10:00) Brisbane", 600, 60, {}, 0, {}},
    {115, "(GMT+02:00) Bucharest", 120, 60, {3, 5, 0, 0}, 0, {10, 5, 0, 1}},
    {65, "(GMT-03:00) Brasilia", -180, 60, {10, 3, 0, 2}, 0, {2, 2, 0, 2}},
    {35, "(GMT-05:00) Eastern Time (US & Canada)", -300, 60, {4, 1, 0, 2}, 0, {10, 5, 0, 2}},
    {120, "(GMT+02:00) Cairo", 120, 60, {5, 1, 5, 2}, 0, {9, 5, 3, 2}},
    {180, "(GMT+05:00) Ekaterinburg", 300, 60, {3, 5, 0, 2}, 0, {10, 5, 0, 3}},
    {285, "(GMT+12:00) Fiji, Kamchatka, Marshall Is.", 720, 60, {}, 0, {}},
    {125,
     "(GMT+02:00) Helsinki, Kyiv, Riga, Sofia, Tallinn, Vilnius",
     120,
     60,
     {3, 5, 0, 3},
     0,
     {10, 5, 0, 4}},
    {85,
     "(GMT) Greenwich Mean Time : Dublin, Edinburgh, Lisbon, London",
     0,
     60,
     {3, 5, 0, 1},
     0,
     {10, 5, 0, 2}},
    {73, "(GMT-03:00) Greenland", -180, 60, {4, 1, 0, 2}, 0, {10, 5, 0, 2}},
    {90, "(GMT) Casablanca, Monrovia", 0, 60, {}, 0, {}},
    {130, "(GMT+02:00) Athens, Beirut, Istanbul, Minsk", 120, 60, {3, 5, 0, 2}, 0, {10, 5, 0, 3}},
    {2, "(GMT-10:00) Hawaii", -600, 60, {}, 0, {}},
    {190, "(GMT+05:30) Chennai, Kolkata, Mumbai, New Delhi", 330, 60, {}, 0, {}},
    {160, "(GMT+03:30) Tehran", 210, 60, {3, 1, 0, 2}, 0, {9, 4, 2, 2}},
    {135, "(GMT+02:00) Jerusalem", 120, 60, {}, 0, {}},
    {230, "(GMT+09:00) Seoul", 540, 60, {}, 0, {}},
    {30,
     "(GMT-06:00) Guadalajara, Mexico City, Monterrey",
     -360,
     60,
     {4, 1, 0, 2},
     0,
     {10, 5, 0, 2}},
    {13, "(GMT-07:00) Chihuahua, La Paz, Mazatlan", -420, 60, {4, 1, 0, 2}, 0, {10, 5, 0, 2}},
    {75, "(GMT-02:00) Mid-Atlantic", -120, 60, {3, 5, 0, 2}, 0, {9, 5, 0, 2}},
    {10, "(GMT-07:00) Mountain Time (US & Canada)", -420, 60, {4, 1, 0, 2}, 0, {10, 5, 0, 2}},
    {203, "(GMT+06:30) Rangoon", 390, 60, {}, 0, {}},
    {201, "(GMT+06:00) Almaty, Novosibirsk", 360, 60, {3, 5, 0, 2}, 0, {10, 5, 0, 3}},
    {193, "(GMT+05:45) Kathmandu", 345, 60, {}, 0, {}},
    {290, "(GMT+12:00) Auckland, Wellington", 720, 60, {10, 1, 0, 2}, 0, {3, 3, 0, 2}},
    {60, "(GMT-03:30) Newfoundland", -210, 60, {4, 1, 0, 2}, 0, {10, 5, 0, 2}},
    {227, "(GMT+08:00) Irkutsk, Ulaan Bataar", 480, 60, {3, 5, 0, 2}, 0, {10, 5, 0, 3}},
    {207, "(GMT+07:00) Krasnoyarsk", 420, 60, {3, 5, 0, 2}, 0, {10, 5, 0, 3}},
    {56, "(GMT-04:00) Santiago", -240, 60, {10, 2, 6, 0}, 0, {3, 2, 6, 0}},
    {4,
     "(GMT-08:00) Pacific Time (US & Canada); Tijuana",
     -480,
     60,
     {4, 1, 0, 2},
     0,
     {10, 5, 0, 2}},
    {105,
     "(GMT+01:00) Brussels, Copenhagen, Madrid, Paris",
     60,
     60,
     {3, 5, 0, 2},
     0,
     {10, 5, 0, 3}},
    {145, "(GMT+03:00) Moscow, St. Petersburg, Volgograd", 180, 60, {3, 5, 0, 2}, 0, {10, 5, 0, 3}},
    {70, "(GMT-03:00) Buenos Aires, Georgetown", -180, 60, {}, 0, {}},
    {45, "(GMT-05:00) Bogota, Lima, Quito", -300, 60, {}, 0, {}},
    {55, "(GMT-04:00) Caracas, La Paz", -240, 60, {}, 0, {}},
    {1, "(GMT-11:00) Midway Island, Samoa", -660, 60, {}, 0, {}},
    {205, "(GMT+07:00) Bangkok, Hanoi, Jakarta", 420, 60, {}, 0, {}},
    {215, "(GMT+08:00) Kuala Lumpur, Singapore", 480, 60, {}, 0, {}},
    {140, "(GMT+02:00) Harare, Pretoria", 120, 60, {}, 0, {}},
    {200, "(GMT+06:00) Sri Jayawardenepura", 360, 60, {}, 0, {}},
    {220, "(GMT+08:00) Taipei", 480, 60, {}, 0, {}},
    {265, "(GMT+10:00) Hobart", 600, 60, {10, 1, 0, 2}, 0, {3, 5, 0, 3}},
    {235, "(GMT+09:00) Osaka, Sapporo, Tokyo", 540, 60, {}, 0, {}},
    {300, "(GMT+13:00) Nuku'alofa", 780, 60, {}, 0, {}},
    {40, "(GMT-05:00) Indiana (East)", -300, 60, {}, 0, {}},
    {15, "(GMT-07:00) Arizona", -420, 60, {}, 0, {}},
    {270, "(GMT+10:00) Vladivostok", 600, 60, {3, 5, 0, 2}, 0, {10, 5, 0, 3}},
    {225, "(GMT+08:00) Perth", 480, 60, {}, 0, {}},
    {113, "(GMT+01:00) West Central Africa", 60, 60, {}, 0, {}},
    {110,
     "(GMT+01:00) Amsterdam, Berlin, Bern, Rome, Stockholm, Vienna",
     60,
     60,
     {3, 5, 0, 2},
     0,
     {10, 5, 0, 3}},
    {185, "(GMT+05:00) Islamabad, Karachi, Tashkent", 300, 60, {}, 0, {}},
    {275, "(GMT+10:00) Guam, Port Moresby", 600, 60, {}, 0, {}},
    {240, "(GMT+09:00) Yakutsk", 540, 60, {3, 5, 0, 2}, 0, {10, 5, 0, 3}},
};

}  // namespace

// A view of the table in the order it is written, which follows neither id nor offset: it starts
// with 175, 3, 150. Nothing is copied, and the array lasts as long as the program, so the span may
// be kept. ZonesByName gives a sorted list.
std::span<const ZoneInfo> ZoneTable() { return kZones; }

// Scans from the top, because the ids are not in order and a binary search would miss rows. The
// pointer leads into the table, stays valid and must not be freed. An id without a row gives
// nullptr, which callers must test before use, as ZoneOffset does when it returns 0.
const ZoneInfo* FindZone(int64_t id) {
  for (const ZoneInfo& zone : kZones) {
    // The id is compared at its full 64 bits, so 4294967331, which would be 35 if cut to 32 bits,
    // finds nothing. A negative id matches no row either: a hidden location stored as -35 has to
    // pass through ClockLocation::zone() first.
    if (zone.id == id) return &zone;
  }
  return nullptr;
}

std::vector<const ZoneInfo*> ZonesByName() {
  // Pointers are gathered because the table itself is constant and cannot be reordered; sorting
  // moves only them.
  std::vector<const ZoneInfo*> rows;
  for (const ZoneInfo& zone : kZones) rows.push_back(&zone);
  // Compares the full names byte by byte, offset text included. ")" sorts before "+" and "+"
  // before "-", so the "(GMT)" rows lead, then +01:00 up to +13:00, then -01:00 on to -12:00.
  // Within one offset the place names decide, which puts Casablanca (90) ahead of Greenwich (85).
  // No two names are equal, so the order is the same on each call even though std::sort does not
  // preserve the order of equal elements.
  std::sort(rows.begin(), rows.end(), [](const ZoneInfo* a, const ZoneInfo* b) {
    return std::string_view(a->name) < std::string_view(b->name);
  });
  return rows;
}
