// The world clock's zones: the table, its own daylight-saving rules, and the offsets taken from
// the system's time-zone database.
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <set>
#include <string>

#include "core/timezones/zone_database.h"
#include "core/timezones/zone_offset.h"
#include "core/timezones/zone_table.h"

namespace {

// Seconds since 1970 of a UTC date and time.
int64_t Utc(int y, unsigned m, unsigned d, int hh, int mm = 0) {
  using namespace std::chrono;
  // The qualified std::chrono::day is needed because the variable being declared hides the type's
  // name.
  const sys_days day{year{y} / month{m} / std::chrono::day{d}};
  return day.time_since_epoch().count() * 86400 + hh * 3600 + mm * 60;
}

// Pins the row count, the unique ids and sample rows. The order is the stored one, not sorted by
// id or offset: it begins with 175, has 85 at index 30 and ends with 240.
TEST(ZoneTable, HoldsTheSeventyFiveZonesInStoredOrder) {
  const auto table = ZoneTable();
  // Fatal, because the checks below index the table directly.
  ASSERT_EQ(table.size(), 75u);
  std::set<uint32_t> ids;
  for (const ZoneInfo& zone : table) {
    // insert reports false in second when the id is already there, so a duplicate row fails here.
    EXPECT_TRUE(ids.insert(zone.id).second) << zone.id;
    // Holds for zones without daylight saving as well, so this field alone does not tell whether a
    // zone changes its clocks.
    EXPECT_EQ(zone.daylight_extra, 60) << zone.id;
    EXPECT_EQ(zone.standard_extra, 0) << zone.id;
  }
  EXPECT_EQ(table.front().id, 175u);
  EXPECT_STREQ(table.front().name, "(GMT+04:30) Kabul");
  // The bias is in minutes east of UTC: 4 hours 30 is 270, and the date line in the west is -720.
  EXPECT_EQ(table.front().bias, 270);
  EXPECT_EQ(table[30].id, 85u);
  EXPECT_STREQ(table[30].name, "(GMT) Greenwich Mean Time : Dublin, Edinburgh, Lisbon, London");
  // A rule reads month, week, weekday, hour, with Sunday as 0 and week 5 meaning the last one in
  // the month: here the last Sunday of March, hour 1.
  EXPECT_EQ(table[30].daylight_start, (ZoneRule{3, 5, 0, 1}));
  EXPECT_EQ(table[30].daylight_end, (ZoneRule{10, 5, 0, 2}));
  EXPECT_EQ(table.back().id, 240u);
  EXPECT_STREQ(table.back().name, "(GMT+09:00) Yakutsk");
  const ZoneInfo* cairo = FindZone(120);
  ASSERT_NE(cairo, nullptr);
  // The first Friday of May at hour 2; the end below is the last Wednesday of September.
  EXPECT_EQ(cairo->daylight_start, (ZoneRule{5, 1, 5, 2}));
  EXPECT_EQ(cairo->daylight_end, (ZoneRule{9, 5, 3, 2}));
  EXPECT_STREQ(FindZone(300)->name, "(GMT+13:00) Nuku'alofa");
  EXPECT_EQ(FindZone(350)->bias, -720);
  EXPECT_EQ(FindZone(0), nullptr);
  // The lookup does not drop the sign, so the negative id of a hidden location finds nothing even
  // though zone 35 exists.
  EXPECT_EQ(FindZone(-35), nullptr);
}

// The table's own rules, on dates of 2026 worked out by hand from a calendar.
TEST(ZoneOffsetRules, FollowTheTablesRulesAtTheirHours) {
  // Each zone is probed just before and just after its change. The rule's hour is compared with
  // the hour of the UTC time passed in: Cairo's end hour 2 takes effect at 02:00 UTC. The two ends
  // differ: daylight time begins only once the start hour has passed (London's hour 1 leaves 01:59
  // at 0 and gives 60 at 02:00), while it stops as soon as the end hour is reached. Where the end
  // month comes before the start month, daylight time runs across the new year.
  struct Case {
    // 64 bits wide, so that ids far outside the table, down to the smallest integer, can be passed
    // unchanged.
    int64_t id;
    int64_t utc;
    // The full offset from UTC, daylight hour included, not just the extra.
    int32_t minutes;
    const char* why;
  } cases[] = {
      // October 2026 has four Sundays (4, 11, 18, 25): the last is the fourth.
      {85, Utc(2026, 10, 25, 1, 59), 60, "London before the last Sunday of October, 2:00"},
      {85, Utc(2026, 10, 25, 2, 0), 0, "London at the change: equal counts are standard time"},
      {85, Utc(2026, 11, 1, 1, 30), 0, "not a fifth Sunday counted into November"},
      // March 2026 has five Sundays (1 .. 29): the last is the fifth.
      {85, Utc(2026, 3, 29, 1, 59), 0, "London start hour 1: 01:59 is still hour 1"},
      {85, Utc(2026, 3, 29, 2, 0), 60, "London after the start"},
      {85, Utc(2026, 3, 22, 12), 0, "London the Sunday before"},
      // Southern rules (end month before start month).
      {255, Utc(2026, 1, 15, 12), 660, "Sydney in January"},
      {255, Utc(2026, 7, 15, 12), 600, "Sydney in July"},
      {255, Utc(2026, 3, 29, 2, 30), 660, "Sydney before the end, 3:00"},
      {255, Utc(2026, 3, 29, 3, 0), 600, "Sydney at the end"},
      {255, Utc(2026, 10, 25, 2, 0), 600, "Sydney at the start"},
      {255, Utc(2026, 10, 25, 3, 0), 660, "Sydney after the start"},
      // Nth weekdays.
      {65, Utc(2026, 2, 8, 1), -120, "Brasilia before the 2nd Sunday of February (8th)"},
      {65, Utc(2026, 2, 8, 2), -180, "Brasilia at its end"},
      {65, Utc(2026, 10, 18, 2), -180, "Brasilia at the 3rd Sunday of October (18th)"},
      {65, Utc(2026, 10, 18, 3), -120, "Brasilia after it"},
      {160, Utc(2026, 3, 1, 2), 210, "Tehran at the 1st Sunday of March (1st)"},
      {160, Utc(2026, 3, 1, 3), 270, "Tehran after it"},
      {160, Utc(2026, 9, 22, 1), 270, "Tehran before the 4th Tuesday of September (22nd)"},
      {160, Utc(2026, 9, 22, 2), 210, "Tehran at it"},
      {120, Utc(2026, 5, 1, 3), 180, "Cairo after the 1st Friday of May (1st)"},
      {120, Utc(2026, 9, 30, 1), 180, "Cairo before the last Wednesday of September (30th)"},
      {120, Utc(2026, 9, 30, 2), 120, "Cairo at it"},
      {56, Utc(2026, 3, 13, 23), -180, "Santiago before the 2nd Saturday of March (14th)"},
      {56, Utc(2026, 3, 14, 0), -240, "Santiago at it"},
      {56, Utc(2026, 10, 9, 23), -240, "Santiago before the 2nd Saturday of October (10th)"},
      {56, Utc(2026, 10, 10, 1), -180, "Santiago after it"},
      // The old United States rule: first Sunday of April.
      {35, Utc(2026, 3, 15, 12), -300, "New York by the old rule in March"},
      {35, Utc(2026, 4, 15, 12), -240, "New York by the old rule in April"},
      // No rules.
      {193, Utc(2026, 7, 15, 12), 345, "Kathmandu"},
      {350, Utc(2026, 1, 1, 0), -720, "Date line west"},
      // Not in the table.
      {999, Utc(2026, 7, 15, 12), 0, "unknown id"},
      {0, Utc(2026, 7, 15, 12), 0, "id 0"},
      {-35, Utc(2026, 7, 15, 12), 0, "negative id"},
      {std::numeric_limits<int64_t>::min(), 0, 0, "smallest id"},
  };
  // ZoneOffset works from the table's rules alone. That is why New York is still at -300 on 15
  // March here, while CurrentZoneOffset gives -240 for the same moment.
  for (const Case& c : cases) EXPECT_EQ(ZoneOffset(c.id, c.utc), c.minutes) << c.why;
}

// Offsets known by hand for each zone on five dates of 2026 at 12:00 UTC: 15 January, 15 March
// (United States on daylight saving, Europe not yet), 15 April, 15 July and 1 November (after
// every northern change, southern daylight saving begun).
TEST(ZoneDatabaseOffsets, AllSeventyFiveZonesOnFiveDatesOf2026) {
  struct Expected {
    uint32_t id;
    // Not unique: ids 195 and 200 both map to Asia/Dhaka. Only the ids are checked for duplicates.
    const char* iana;
    // In the order of dates[] below; a change to one order has to be made in both.
    int32_t minutes[5];
  } expected[] = {
      {175, "Asia/Kabul", {270, 270, 270, 270, 270}},
      {3, "America/Anchorage", {-540, -480, -480, -480, -540}},
      {150, "Asia/Riyadh", {180, 180, 180, 180, 180}},
      {165, "Asia/Dubai", {240, 240, 240, 240, 240}},
      {158, "Asia/Baghdad", {180, 180, 180, 180, 180}},
      {50, "America/Halifax", {-240, -180, -180, -180, -240}},
      {245, "Australia/Darwin", {570, 570, 570, 570, 570}},
      {255, "Australia/Sydney", {660, 660, 600, 600, 660}},
      {80, "Atlantic/Azores", {-60, -60, 0, 0, -60}},
      {25, "America/Regina", {-360, -360, -360, -360, -360}},
      {83, "Atlantic/Cape_Verde", {-60, -60, -60, -60, -60}},
      {170, "Asia/Baku", {240, 240, 240, 240, 240}},
      {250, "Australia/Adelaide", {630, 630, 570, 570, 630}},
      {33, "America/Guatemala", {-360, -360, -360, -360, -360}},
      {195, "Asia/Dhaka", {360, 360, 360, 360, 360}},
      {95, "Europe/Belgrade", {60, 60, 120, 120, 60}},
      {100, "Europe/Warsaw", {60, 60, 120, 120, 60}},
      {280, "Asia/Magadan", {660, 660, 660, 660, 660}},
      {20, "America/Chicago", {-360, -300, -300, -300, -360}},
      {210, "Asia/Shanghai", {480, 480, 480, 480, 480}},
      {350, "Etc/GMT+12", {-720, -720, -720, -720, -720}},
      {155, "Africa/Nairobi", {180, 180, 180, 180, 180}},
      {260, "Australia/Brisbane", {600, 600, 600, 600, 600}},
      {115, "Europe/Bucharest", {120, 120, 180, 180, 120}},
      {65, "America/Sao_Paulo", {-180, -180, -180, -180, -180}},
      {35, "America/New_York", {-300, -240, -240, -240, -300}},
      {120, "Africa/Cairo", {120, 120, 120, 180, 120}},
      {180, "Asia/Yekaterinburg", {300, 300, 300, 300, 300}},
      {285, "Pacific/Fiji", {720, 720, 720, 720, 720}},
      {125, "Europe/Helsinki", {120, 120, 180, 180, 120}},
      {85, "Europe/London", {0, 0, 60, 60, 0}},
      {73, "America/Miquelon", {-180, -120, -120, -120, -180}},
      {90, "Africa/Monrovia", {0, 0, 0, 0, 0}},
      {130, "Europe/Athens", {120, 120, 180, 180, 120}},
      {2, "Pacific/Honolulu", {-600, -600, -600, -600, -600}},
      {190, "Asia/Kolkata", {330, 330, 330, 330, 330}},
      {160, "Asia/Tehran", {210, 210, 210, 210, 210}},
      {135, "Asia/Jerusalem", {120, 120, 180, 180, 120}},
      {230, "Asia/Seoul", {540, 540, 540, 540, 540}},
      {30, "America/Mexico_City", {-360, -360, -360, -360, -360}},
      {13, "America/Mazatlan", {-420, -420, -420, -420, -420}},
      {75, "Atlantic/South_Georgia", {-120, -120, -120, -120, -120}},
      {10, "America/Denver", {-420, -360, -360, -360, -420}},
      {203, "Asia/Yangon", {390, 390, 390, 390, 390}},
      {201, "Asia/Omsk", {360, 360, 360, 360, 360}},
      {193, "Asia/Kathmandu", {345, 345, 345, 345, 345}},
      {290, "Pacific/Auckland", {780, 780, 720, 720, 780}},
      {60, "America/St_Johns", {-210, -150, -150, -150, -210}},
      {227, "Asia/Irkutsk", {480, 480, 480, 480, 480}},
      {207, "Asia/Krasnoyarsk", {420, 420, 420, 420, 420}},
      {56, "America/Santiago", {-180, -180, -240, -240, -180}},
      {4, "America/Los_Angeles", {-480, -420, -420, -420, -480}},
      {105, "Europe/Paris", {60, 60, 120, 120, 60}},
      {145, "Europe/Moscow", {180, 180, 180, 180, 180}},
      {70, "America/Argentina/Buenos_Aires", {-180, -180, -180, -180, -180}},
      {45, "America/Bogota", {-300, -300, -300, -300, -300}},
      {55, "America/Caracas", {-240, -240, -240, -240, -240}},
      {1, "Pacific/Pago_Pago", {-660, -660, -660, -660, -660}},
      {205, "Asia/Bangkok", {420, 420, 420, 420, 420}},
      {215, "Asia/Singapore", {480, 480, 480, 480, 480}},
      {140, "Africa/Johannesburg", {120, 120, 120, 120, 120}},
      {200, "Asia/Dhaka", {360, 360, 360, 360, 360}},
      {220, "Asia/Taipei", {480, 480, 480, 480, 480}},
      {265, "Australia/Hobart", {660, 660, 600, 600, 660}},
      {235, "Asia/Tokyo", {540, 540, 540, 540, 540}},
      {300, "Pacific/Tongatapu", {780, 780, 780, 780, 780}},
      {40, "America/Indiana/Indianapolis", {-300, -240, -240, -240, -300}},
      {15, "America/Phoenix", {-420, -420, -420, -420, -420}},
      {270, "Asia/Vladivostok", {600, 600, 600, 600, 600}},
      {225, "Australia/Perth", {480, 480, 480, 480, 480}},
      {113, "Africa/Lagos", {60, 60, 60, 60, 60}},
      {110, "Europe/Berlin", {60, 60, 120, 120, 60}},
      {185, "Asia/Karachi", {300, 300, 300, 300, 300}},
      {275, "Pacific/Guam", {600, 600, 600, 600, 600}},
      {240, "Asia/Yakutsk", {540, 540, 540, 540, 540}},
  };
  ASSERT_EQ(std::size(expected), 75u);
  // The dates are chosen to separate the rule families. On 15 March New York is already at -240
  // while London is still at 0; Cairo has its daylight hour only on the July date.
  const int64_t dates[5] = {Utc(2026, 1, 15, 12), Utc(2026, 3, 15, 12), Utc(2026, 4, 15, 12),
                            Utc(2026, 7, 15, 12), Utc(2026, 11, 1, 12)};
  std::set<uint32_t> covered;
  for (const Expected& e : expected) {
    // Together with the final count this proves full coverage: 75 distinct ids, each found in a
    // table of 75 rows.
    ASSERT_NE(FindZone(e.id), nullptr) << e.id;
    covered.insert(e.id);
    EXPECT_STREQ(IanaZoneName(e.id), e.iana) << e.id;
    for (int d = 0; d < 5; ++d) {
      const ZoneOffsetAt offset = CurrentZoneOffset(e.id, dates[d]);
      // The minutes alone would not show where they came from. Kathmandu, for one, gives 345 from
      // the table too, so a failed database lookup could pass unnoticed.
      EXPECT_EQ(offset.source, ZoneOffsetSource::Database) << e.id;
      EXPECT_EQ(offset.minutes, e.minutes[d]) << e.id << " " << e.iana << " date " << d;
    }
  }
  EXPECT_EQ(covered.size(), 75u);
}

// The database's changes fall where the calendar puts them (the United States' second Sunday of
// March and first Sunday of November, 2:00 local).
TEST(ZoneDatabaseOffsets, ChangesAtTheCurrentRulesHours) {
  // New York changes at 2:00 local standard time, which at -300 is 07:00 UTC.
  EXPECT_EQ(CurrentZoneOffset(35, Utc(2026, 3, 8, 6, 59)).minutes, -300);
  EXPECT_EQ(CurrentZoneOffset(35, Utc(2026, 3, 8, 7, 0)).minutes, -240);
  // In autumn 2:00 local is still daylight time, so at -240 the change falls at 06:00 UTC, an hour
  // earlier than in spring.
  EXPECT_EQ(CurrentZoneOffset(35, Utc(2026, 11, 1, 5, 59)).minutes, -240);
  EXPECT_EQ(CurrentZoneOffset(35, Utc(2026, 11, 1, 6, 0)).minutes, -300);
  EXPECT_EQ(CurrentZoneOffset(85, Utc(2026, 10, 25, 0, 59)).minutes, 60);
  // The database ends London's summer at 01:00 UTC, an hour before the table's own rule does, so
  // this also tells the two sources apart.
  EXPECT_EQ(CurrentZoneOffset(85, Utc(2026, 10, 25, 1, 0)).minutes, 0);
}

// CurrentZoneOffset asks the database first and takes the table's rules when that gives nothing;
// for an id the table lacks, the rules answer 0.
TEST(ZoneDatabaseOffsets, IdsOutsideTheTableFallBackToTheRulesAndGiveUtc) {
  // The id -90 is the negative of a real zone and must not be taken for it, and 1 << 40 does not
  // fit in 32 bits, so the lookup has to cope with wide ids.
  for (const int64_t id : {int64_t{0}, int64_t{999}, int64_t{-90}, int64_t{1} << 40}) {
    EXPECT_EQ(IanaZoneName(id), nullptr) << id;
    // An empty result differs from an offset of 0, which is a valid answer for London in winter.
    EXPECT_EQ(DatabaseZoneOffset(id, Utc(2026, 7, 15, 12)), std::nullopt) << id;
    const ZoneOffsetAt offset = CurrentZoneOffset(id, Utc(2026, 7, 15, 12));
    EXPECT_EQ(offset.minutes, 0) << id;
    EXPECT_EQ(offset.source, ZoneOffsetSource::Table) << id;
  }
}

// Every zone on every hour of 2026: the offset lies within the span of real offsets, and a zone
// without daylight saving in the database never changes.
TEST(ZoneDatabaseOffsets, SweepOf2026StaysWithinRealOffsets) {
  for (const ZoneInfo& zone : ZoneTable()) {
    std::set<int32_t> seen;
    // The end is exclusive: 8760 hourly steps for each zone of a 365-day year.
    for (int64_t t = Utc(2026, 1, 1, 0); t < Utc(2027, 1, 1, 0); t += 3600) {
      const ZoneOffsetAt offset = CurrentZoneOffset(zone.id, t);
      // Fatal checks inside the loop stop at the first bad hour, where a plain expectation could
      // repeat the same failure for thousands of hours.
      ASSERT_EQ(offset.source, ZoneOffsetSource::Database) << zone.id;
      ASSERT_GE(offset.minutes, -12 * 60) << zone.id;
      ASSERT_LE(offset.minutes, 14 * 60) << zone.id;
      seen.insert(offset.minutes);
    }
    // One offset for a zone that stays put, two for one with daylight saving; a third would mean
    // that the zone changed its standard time during the year.
    ASSERT_LE(seen.size(), 2u) << zone.id;
    if (seen.size() == 2) {
      // The set is sorted, so its last element minus its first is the size of the daylight shift,
      // one hour for each zone that changes.
      EXPECT_EQ(*seen.rbegin() - *seen.begin(), 60) << zone.id;
    }
  }
}

}  // namespace

// The order is that of the name's characters, not of the offsets. In ASCII ")" comes before "+"
// and "+" before "-", so the plain "(GMT)" names lead, the zones east of Greenwich follow and
// "(GMT-12:00)" comes last.
TEST(ZoneTable, ChooserOrderIsAlphabetical) {
  const auto rows = ZonesByName();
  ASSERT_EQ(rows.size(), 75u);
  EXPECT_STREQ(rows.front()->name, "(GMT) Casablanca, Monrovia");
  EXPECT_STREQ(rows[1]->name, "(GMT) Greenwich Mean Time : Dublin, Edinburgh, Lisbon, London");
  EXPECT_STREQ(rows[2]->name, "(GMT+01:00) Amsterdam, Berlin, Bern, Rome, Stockholm, Vienna");
  EXPECT_STREQ(rows.back()->name, "(GMT-12:00) International Date Line West");
  // Starts at 1 because each row is compared with the one before it. The strict comparison also
  // rules out two rows with the same name.
  for (size_t i = 1; i < rows.size(); ++i) {
    // Converted to std::string because comparing the two char pointers would order addresses, not
    // texts.
    EXPECT_LT(std::string(rows[i - 1]->name), std::string(rows[i]->name));
  }
}
