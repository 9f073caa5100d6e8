// The world clock's locations in the settings store, and the texts of its rows.
#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include "core/base/settings_store.h"
#include "core/timezones/clock_locations.h"
#include "core/timezones/zone_clock_text.h"

namespace {

// Seconds since 1970 for a UTC date and time, negative before 1970: 31 December 1969 at 23:59 is
// day -1, so -86400 + 86340 = -60.
int64_t Utc(int y, unsigned m, unsigned d, int hh, int mm = 0) {
  using namespace std::chrono;
  // std::chrono::day is spelled out because the variable day already hides the type's name inside
  // its own initializer.
  const sys_days day{year{y} / month{m} / std::chrono::day{d}};
  return day.time_since_epoch().count() * 86400 + hh * 3600 + mm * 60;
}

using Locations = std::vector<ClockLocation>;

// With no key stored the defaults stand in, and keys_read stays 0, which tells a later write that
// no old key was used up.
TEST(ClockLocations, NoKeysGiveTheFourDefaults) {
  MemorySettingsStore store;
  const StoredClockLocations stored = ReadClockLocations(store);
  EXPECT_EQ(stored.locations,
            (Locations{{"London", 90}, {"Toronto", 35}, {"Seattle", 4}, {"Sydney", 255}}));
  EXPECT_EQ(stored.keys_read, 0);
}

// The value is split at its first "=", so "A=B=35" gives the name "A" and the unreadable number
// "B=35", which becomes 0. Leading blanks and trailing letters around a number are tolerated ("
// 12abc" is 12), while a number beyond 32 bits becomes 0 instead of being clamped. If no location
// comes out of the keys, the four defaults are returned.
TEST(ClockLocations, ReadingStopsAtTheFirstEmptyOrMissingKeyAndSkipsValuesWithoutEquals) {
  struct Case {
    std::vector<std::pair<const char*, const char*>> keys;
    Locations expected;
    // Counts the keys passed, including those without "=", so it can differ from the number of
    // locations: two junk values give 2 here beside four defaults.
    int32_t keys_read;
  } cases[] = {
      {{{"TimeZone0", "Paris=105"}, {"TimeZone2", "Tokyo=235"}}, {{"Paris", 105}}, 1},
      {{{"TimeZone0", "Paris=105"}, {"TimeZone1", ""}, {"TimeZone2", "Tokyo=235"}},
       {{"Paris", 105}},
       1},
      {{{"TimeZone0", "junk"}, {"TimeZone1", "Toronto=-35"}}, {{"Toronto", -35}}, 2},
      {{{"TimeZone0", "A=B=35"}}, {{"A", 0}}, 1},
      {{{"TimeZone0", "=90"}}, {{"", 90}}, 1},
      {{{"TimeZone0", "Home= 12abc"}}, {{"Home", 12}}, 1},
      {{{"TimeZone0", "Big=99999999999"}}, {{"Big", 0}}, 1},
      {{{"TimeZone0", "Nan=nan"}}, {{"Nan", 0}}, 1},
      {{{"TimeZone0", "Low=-2147483648"}}, {{"Low", std::numeric_limits<int32_t>::min()}}, 1},
      {{{"TimeZone1", "Orphan=105"}},
       {{"London", 90}, {"Toronto", 35}, {"Seattle", 4}, {"Sydney", 255}},
       0},
      {{{"TimeZone0", "no equals"}, {"TimeZone1", "also none"}},
       {{"London", 90}, {"Toronto", 35}, {"Seattle", 4}, {"Sydney", 255}},
       2},
  };
  for (const Case& c : cases) {
    // A fresh store for each case, since a key left from the case before would lengthen the list.
    MemorySettingsStore store;
    for (const auto& [key, value] : c.keys) store.SetString(key, value);
    const StoredClockLocations stored = ReadClockLocations(store);
    EXPECT_EQ(stored.locations, c.expected) << c.keys.front().second;
    EXPECT_EQ(stored.keys_read, c.keys_read) << c.keys.front().second;
  }
}

// Skipped values make the stored keys and the locations drift apart: three keys hold two
// locations, so writing moves Tokyo from TimeZone2 down to TimeZone1.
TEST(ClockLocations, WritingRemovesTheKeysReadAndWritesOnePerLocation) {
  MemorySettingsStore store;
  store.SetString("TimeZone0", "Paris=105");
  store.SetString("TimeZone1", "junk");
  store.SetString("TimeZone2", "Tokyo=235");
  const StoredClockLocations stored = ReadClockLocations(store);
  ASSERT_EQ(stored.locations, (Locations{{"Paris", 105}, {"Tokyo", 235}}));
  // The junk value counts too. A count of 2 would not cover TimeZone2.
  ASSERT_EQ(stored.keys_read, 3);

  WriteClockLocations(store, stored.locations, stored.keys_read);
  // The fallback "?" cannot be mistaken for a stored value, so a missing key fails the comparison.
  EXPECT_EQ(store.GetString("TimeZone0", "?"), "Paris=105");
  EXPECT_EQ(store.GetString("TimeZone1", "?"), "Tokyo=235");
  EXPECT_FALSE(store.Contains("TimeZone2"));  // else Tokyo would read twice
  EXPECT_EQ(ReadClockLocations(store).locations, stored.locations);
}

// Reading and writing do not apply the name rules: an empty name and one with outer blanks come
// back unchanged, though LocationNameProblem refuses an empty one. The second list is shorter on
// purpose, to show that the surplus keys of the first disappear.
TEST(ClockLocations, RoundTripOfShownHiddenAndOddNames) {
  const Locations lists[] = {
      {{"Toronto", 35}, {"Hidden", -4}, {"Zürich home", 110}, {"", 90}, {"  spaced  ", -255}},
      {{"One", 1}},
  };
  MemorySettingsStore store;
  // Nothing has been read from the empty store yet. The second pass hands over 5, so TimeZone1 to
  // TimeZone4 go when the single location is written.
  int32_t keys_read = 0;
  for (const Locations& list : lists) {
    WriteClockLocations(store, list, keys_read);
    const StoredClockLocations back = ReadClockLocations(store);
    EXPECT_EQ(back.locations, list);
    EXPECT_EQ(back.keys_read, static_cast<int32_t>(list.size()));
    keys_read = back.keys_read;
  }
  EXPECT_EQ(store.GetString("TimeZone0", ""), "One=1");
  EXPECT_FALSE(store.Contains("TimeZone1"));
  EXPECT_EQ(ClockLocationValue({"Toronto", 35}), "Toronto=35");
  EXPECT_EQ(ClockLocationValue({"Seattle", -4}), "Seattle=-4");
}

// Reading stops at the missing TimeZone1 with keys_read 1, so TimeZone2 is never seen. Writing two
// locations fills that gap, and the stale TimeZone2 would then join the list as a third entry
// unless the write also ends the list after its last location.
TEST(ClockLocations, WritingAfterAStoppedListEndsItAtTheLastLocation) {
  MemorySettingsStore store;
  store.SetString("TimeZone0", "Paris=105");
  store.SetString("TimeZone2", "Stale=235");
  const StoredClockLocations stored = ReadClockLocations(store);
  Locations grown = stored.locations;
  grown.push_back({"Tokyo", 235});
  WriteClockLocations(store, grown, stored.keys_read);
  EXPECT_EQ(ReadClockLocations(store).locations, grown);
}

// A name is stored whole or refused: blank, with "=", or longer than 16 characters.
TEST(ClockLocations, NamesBlankWithEqualsOrTooLongAreRefused) {
  struct Case {
    // The limit counts characters, not bytes: sixteen "Å" take 32 bytes in UTF-8 and are accepted,
    // a seventeenth is refused.
    std::string name;
    // An empty text means the name is accepted. "=" is refused because reading splits at the first
    // one, so "a=b" would come back as "a" with the id 0.
    const char* problem;
  } cases[] = {
      {"Paris", ""},
      {"ABCDEFGHIJKLMNOP", ""},  // 16 characters
      {"Zürich Kloten Ap", ""},  // 16 characters, one of two bytes
      {"ÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅ", ""},
      {"ABCDEFGHIJKLMNOPQ", "A name can have at most 16 characters."},
      {"ÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅ", "A name can have at most 16 characters."},
      {"", "Enter a name."},
      {"   ", "Enter a name."},
      {"\t", "Enter a name."},
      {"a=b", "A name cannot contain \"=\"."},
      {"=", "A name cannot contain \"=\"."},
  };
  for (const Case& c : cases) EXPECT_EQ(LocationNameProblem(c.name), c.problem) << c.name;
}

// One signed number holds two facts: the sign says whether the location is shown, the magnitude
// which zone it has. Zero counts as not shown.
TEST(ClockLocations, ShownAndZoneOfSignedIds) {
  // The extra parentheses keep the macro from splitting its argument at the comma inside the
  // braces.
  EXPECT_TRUE((ClockLocation{"a", 35}.shown()));
  EXPECT_FALSE((ClockLocation{"a", -35}.shown()));
  EXPECT_FALSE((ClockLocation{"a", 0}.shown()));
  EXPECT_EQ((ClockLocation{"a", -35}.zone()), 35);
  // The magnitude of the smallest 32-bit id does not fit in 32 bits, so zone() has to widen before
  // it negates.
  EXPECT_EQ((ClockLocation{"a", std::numeric_limits<int32_t>::min()}.zone()), 2147483648LL);
  EXPECT_EQ(SignedZoneId(35, true), 35);
  EXPECT_EQ(SignedZoneId(35, false), -35);
  // The sign of the incoming id is ignored; only the flag decides the sign of the result.
  EXPECT_EQ(SignedZoneId(-35, true), 35);
  // A magnitude too large for 32 bits ends at the limit, 2147483647, before the sign is applied.
  EXPECT_EQ(SignedZoneId(2147483648LL, false), -2147483647);
}

// The mark compares the zone's date with the device's: "+" for one day later, "-" for one day
// earlier, none otherwise. At 23:30 UTC on 15 July, 660 minutes more is 10:30 on the 16th, so a
// device on the 15th sees "10:30+". Comparing day numbers alone would fail where a month or year
// ends.
TEST(ZoneClockText, TimesAndMarksCompareWholeDates) {
  struct Case {
    int64_t utc;
    int32_t offset;
    // Passed in separately from the UTC time, because the device may itself be on another date
    // than UTC.
    CivilDate device;
    const char* text;
    const char* why;
  } cases[] = {
      {Utc(2026, 7, 15, 9, 5), 0, {2026, 7, 15}, "09:05", "same day"},
      {Utc(2026, 7, 15, 23, 30), 660, {2026, 7, 15}, "10:30+", "next day"},
      {Utc(2026, 7, 15, 0, 30), -600, {2026, 7, 15}, "14:30-", "day before"},
      {Utc(2026, 1, 31, 23, 30), 660, {2026, 1, 31}, "10:30+", "across a month end"},
      {Utc(2026, 3, 1, 0, 30), -600, {2026, 3, 1}, "14:30-", "back across February's end"},
      {Utc(2026, 12, 31, 23, 30), 660, {2026, 12, 31}, "10:30+", "across the year end"},
      {Utc(2027, 1, 1, 0, 30), -600, {2027, 1, 1}, "14:30-", "back across the year end"},
      {Utc(2026, 7, 15, 23, 30), 345, {2026, 7, 16}, "05:15", "device a day ahead, same date"},
      {Utc(2026, 7, 15, 20, 0), 0, {2026, 7, 16}, "20:00-", "device in the east, zone at UTC"},
      {Utc(2026, 7, 15, 12, 0), 0, {2026, 7, 17}, "12:00", "two days apart: no mark"},
      {Utc(2026, 7, 15, 12, 0), 0, {2026, 8, 16}, "12:00", "same day of another month"},
      {Utc(1969, 12, 31, 23, 59), 0, {1969, 12, 31}, "23:59", "before 1970"},
  };
  for (const Case& c : cases) EXPECT_EQ(ZoneClockText(c.utc, c.offset, c.device), c.text) << c.why;
}

TEST(ZoneClockRows, DefaultLocationsOnNewYearsEveWithAUtcDevice) {
  const int64_t utc = Utc(2026, 12, 31, 23, 30);
  const CivilDate device = DateAt(utc, 0);
  EXPECT_EQ(device, (CivilDate{2026, 12, 31}));
  Locations locations = DefaultClockLocations();
  // A negative id is hidden and must give no row.
  locations.push_back({"Hidden", -235});
  // An unknown id still gives a row, at offset 0, hence the same 23:30 as London.
  locations.push_back({"Nowhere", 999});
  EXPECT_EQ(ZoneClockRows(locations, utc, device),
            (std::vector<ZoneClockRow>{{"London", "23:30"},
                                       {"Toronto", "18:30"},
                                       {"Seattle", "15:30"},
                                       {"Sydney", "10:30+"},
                                       {"Nowhere", "23:30"}}));
  // The opposite direction: 00:30 less 600 minutes is 14:30 on 31 December, a day behind the
  // device.
  const int64_t after = Utc(2027, 1, 1, 0, 30);
  EXPECT_EQ(ZoneClockRows({{"Hawaii", 2}}, after, DateAt(after, 0)),
            (std::vector<ZoneClockRow>{{"Hawaii", "14:30-"}}));
}

TEST(ZoneClockRows, UtcMinuteChangesOnTheMinute) {
  EXPECT_EQ(UtcMinute(Utc(2026, 1, 1, 0, 0)), UtcMinute(Utc(2026, 1, 1, 0, 0) + 59));
  EXPECT_NE(UtcMinute(Utc(2026, 1, 1, 0, 0)), UtcMinute(Utc(2026, 1, 1, 0, 1)));
  // Minutes are rounded down, not toward zero; otherwise the second before 1970 would share minute
  // 0 with the 59 seconds after it.
  EXPECT_EQ(UtcMinute(-1), -1);
}

}  // namespace
