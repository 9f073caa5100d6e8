// One rule for every zone of the world clock, checked against the system's time-zone database:
// a zone shows the time of the first place its name gives that still keeps the name's offset as
// its standard time; where none does, a place that keeps that offset.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/timezones/zone_database.h"
#include "core/timezones/zone_table.h"

namespace {

int64_t Utc(int y, unsigned m, unsigned d, int hh, int mm = 0) {
  using namespace std::chrono;
  const sys_days day{year{y} / month{m} / std::chrono::day{d}};
  return day.time_since_epoch().count() * 86400 + hh * 3600 + mm * 60;
}

// Each zone's name read by hand: the offset it shows in minutes and the IANA zones of the places
// it names, in the name's order (a region such as "Alaska" by its main zone).
struct NamedPlaces {
  uint32_t id;
  int32_t offset;
  std::vector<const char*> places;
};

const std::vector<NamedPlaces>& Names() {
  static const std::vector<NamedPlaces> names = {
      {175, 270, {"Asia/Kabul"}},
      {3, -540, {"America/Anchorage"}},
      {150, 180, {"Asia/Kuwait", "Asia/Riyadh"}},
      {165, 240, {"Asia/Dubai", "Asia/Muscat"}},
      {158, 180, {"Asia/Baghdad"}},
      {50, -240, {"America/Halifax"}},
      {245, 570, {"Australia/Darwin"}},
      {255, 600, {"Australia/Sydney", "Australia/Melbourne", "Australia/Sydney"}},
      {80, -60, {"Atlantic/Azores"}},
      {25, -360, {"America/Regina"}},
      {83, -60, {"Atlantic/Cape_Verde"}},
      {170, 240, {"Asia/Baku", "Asia/Tbilisi", "Asia/Yerevan"}},
      {250, 570, {"Australia/Adelaide"}},
      {33, -360, {"America/Guatemala"}},
      {195, 360, {"Asia/Almaty", "Asia/Dhaka"}},  // Astana keeps Almaty's time
      {95,
       60,
       {"Europe/Belgrade", "Europe/Bratislava", "Europe/Budapest", "Europe/Ljubljana",
        "Europe/Prague"}},
      {100, 60, {"Europe/Sarajevo", "Europe/Skopje", "Europe/Warsaw", "Europe/Zagreb"}},
      {280, 660, {"Asia/Magadan", "Pacific/Guadalcanal", "Pacific/Noumea"}},
      {20, -360, {"America/Chicago"}},
      {210, 480, {"Asia/Shanghai", "Asia/Shanghai", "Asia/Hong_Kong", "Asia/Urumqi"}},
      {350, -720, {"Etc/GMT+12"}},
      {155, 180, {"Africa/Nairobi"}},
      {260, 600, {"Australia/Brisbane"}},
      {115, 120, {"Europe/Bucharest"}},
      {65, -180, {"America/Sao_Paulo"}},
      {35, -300, {"America/New_York"}},
      {120, 120, {"Africa/Cairo"}},
      {180, 300, {"Asia/Yekaterinburg"}},
      {285, 720, {"Pacific/Fiji", "Asia/Kamchatka", "Pacific/Majuro"}},
      {125,
       120,
       {"Europe/Helsinki", "Europe/Kyiv", "Europe/Riga", "Europe/Sofia", "Europe/Tallinn",
        "Europe/Vilnius"}},
      {85, 0, {"Europe/Dublin", "Europe/London", "Europe/Lisbon", "Europe/London"}},
      {73, -180, {"America/Nuuk"}},
      {90, 0, {"Africa/Casablanca", "Africa/Monrovia"}},
      {130, 120, {"Europe/Athens", "Asia/Beirut", "Europe/Istanbul", "Europe/Minsk"}},
      {2, -600, {"Pacific/Honolulu"}},
      {190, 330, {"Asia/Kolkata"}},
      {160, 210, {"Asia/Tehran"}},
      {135, 120, {"Asia/Jerusalem"}},
      {230, 540, {"Asia/Seoul"}},
      {30, -360, {"America/Mexico_City", "America/Mexico_City", "America/Monterrey"}},
      {13, -420, {"America/Chihuahua", "America/Mazatlan", "America/Mazatlan"}},
      {75, -120, {"Atlantic/South_Georgia"}},
      {10, -420, {"America/Denver"}},
      {203, 390, {"Asia/Yangon"}},
      {201, 360, {"Asia/Almaty", "Asia/Novosibirsk"}},
      {193, 345, {"Asia/Kathmandu"}},
      {290, 720, {"Pacific/Auckland", "Pacific/Auckland"}},
      {60, -210, {"America/St_Johns"}},
      {227, 480, {"Asia/Irkutsk", "Asia/Ulaanbaatar"}},
      {207, 420, {"Asia/Krasnoyarsk"}},
      {56, -240, {"America/Santiago"}},
      {4, -480, {"America/Los_Angeles", "America/Tijuana"}},
      {105, 60, {"Europe/Brussels", "Europe/Copenhagen", "Europe/Madrid", "Europe/Paris"}},
      {145, 180, {"Europe/Moscow", "Europe/Moscow", "Europe/Volgograd"}},
      {70, -180, {"America/Argentina/Buenos_Aires", "America/Guyana"}},
      {45, -300, {"America/Bogota", "America/Lima", "America/Guayaquil"}},
      {55, -240, {"America/Caracas", "America/La_Paz"}},
      {1, -660, {"Pacific/Midway", "Pacific/Apia"}},
      {205, 420, {"Asia/Bangkok", "Asia/Ho_Chi_Minh", "Asia/Jakarta"}},
      {215, 480, {"Asia/Kuala_Lumpur", "Asia/Singapore"}},
      {140, 120, {"Africa/Harare", "Africa/Johannesburg"}},
      {200, 360, {"Asia/Colombo"}},
      {220, 480, {"Asia/Taipei"}},
      {265, 600, {"Australia/Hobart"}},
      {235, 540, {"Asia/Tokyo", "Asia/Tokyo", "Asia/Tokyo"}},
      {300, 780, {"Pacific/Tongatapu"}},
      {40, -300, {"America/Indiana/Indianapolis"}},
      {15, -420, {"America/Phoenix"}},
      {270, 600, {"Asia/Vladivostok"}},
      {225, 480, {"Australia/Perth"}},
      {113, 60, {"Africa/Lagos"}},
      {110,
       60,
       {"Europe/Amsterdam", "Europe/Berlin", "Europe/Zurich", "Europe/Rome", "Europe/Stockholm",
        "Europe/Vienna"}},
      {185, 300, {"Asia/Karachi", "Asia/Karachi", "Asia/Tashkent"}},
      {275, 600, {"Pacific/Guam", "Pacific/Port_Moresby"}},
      {240, 540, {"Asia/Yakutsk"}},
  };
  return names;
}

std::optional<int32_t> Offset(const char* zone, int64_t t) { return NamedZoneOffset(zone, t); }

// Standard time at the name's offset: on 15 January and 15 July 2026 the offset is the name's, or
// in the place's summer one hour more.
bool KeepsOffset(const char* zone, int32_t offset) {
  const auto jan = Offset(zone, Utc(2026, 1, 15, 12));
  const auto jul = Offset(zone, Utc(2026, 7, 15, 12));
  if (!jan || !jul) return false;
  return (*jan == offset && (*jul == offset || *jul == offset + 60)) ||
         (*jul == offset && *jan == offset + 60);
}

}  // namespace

TEST(ZoneRule, EveryZoneShowsTheFirstNamedPlaceThatKeepsItsOffsetElseOneThatDoes) {
  ASSERT_EQ(Names().size(), 75u);
  std::set<uint32_t> covered;
  std::set<std::pair<uint32_t, std::string>> left;  // named places that left the offset
  for (const NamedPlaces& n : Names()) {
    ASSERT_NE(FindZone(n.id), nullptr) << n.id;
    covered.insert(n.id);
    const char* mapped = IanaZoneName(n.id);
    ASSERT_NE(mapped, nullptr) << n.id;
    const char* shown = nullptr;
    for (const char* place : n.places) {
      ASSERT_TRUE(Offset(place, Utc(2026, 1, 15, 12))) << place << " not in the database";
      if (KeepsOffset(place, n.offset)) {
        if (!shown) shown = place;
      } else {
        left.insert({n.id, place});
      }
    }
    if (!shown) {
      // None of its places keeps the offset: the zone shows one that does.
      EXPECT_TRUE(KeepsOffset(mapped, n.offset)) << n.id << " " << mapped;
      continue;
    }
    // The first place keeping the offset: the same time at every hour of two years.
    for (int64_t t = Utc(2025, 7, 1, 0, 30); t < Utc(2027, 7, 1, 0); t += 3600) {
      ASSERT_EQ(Offset(mapped, t), Offset(shown, t))
          << n.id << " shows " << mapped << " for " << shown << " at " << t;
    }
  }
  EXPECT_EQ(covered.size(), 75u);
  // The places the README lists as no longer at their name's offset.
  const std::set<std::pair<uint32_t, std::string>> expected_left = {
      {1, "Pacific/Apia"},   {13, "America/Chihuahua"}, {70, "America/Guyana"},
      {73, "America/Nuuk"},  {90, "Africa/Casablanca"}, {130, "Europe/Istanbul"},
      {130, "Europe/Minsk"}, {195, "Asia/Almaty"},      {200, "Asia/Colombo"},
      {201, "Asia/Almaty"},  {201, "Asia/Novosibirsk"}, {210, "Asia/Urumqi"},
  };
  EXPECT_EQ(left, expected_left);
}

// The zones whose names no place keeps: the offset their name shows, all year.
TEST(ZoneRule, ZonesWhosePlacesLeftTheirOffsetShowTheNamesOffset) {
  struct Case {
    uint32_t id;
    int32_t january;
    int32_t july;
  } cases[] = {
      {201, 360, 360},   // "(GMT+06:00) Almaty, Novosibirsk"
      {200, 360, 360},   // "(GMT+06:00) Sri Jayawardenepura"
      {73, -180, -120},  // "(GMT-03:00) Greenland", daylight saving in the northern summer
      {195, 360, 360},   // "(GMT+06:00) Astana, Dhaka"
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CurrentZoneOffset(c.id, Utc(2026, 1, 15, 12)).minutes, c.january) << c.id;
    EXPECT_EQ(CurrentZoneOffset(c.id, Utc(2026, 7, 15, 12)).minutes, c.july) << c.id;
  }
}
