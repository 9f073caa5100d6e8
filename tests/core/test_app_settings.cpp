/*
 * Checks how settings load from and save to a store, and how "key=value" lines and comma lists are
 * read from text. The settings tests that need a store build a fresh in-memory one, seed raw keys
 * where needed and load it, so no state passes between them. The text tests are plain string in,
 * value out.
 */
#include <gtest/gtest.h>

#include "core/base/app_settings.h"
#include "core/base/key_value_text.h"
#include "core/base/settings_keys.h"

TEST(AppSettings, FirstStartGivesDefaultsAndWritesVersion) {
  MemorySettingsStore store;
  const AppSettings s = LoadAppSettings(store);
  EXPECT_DOUBLE_EQ(s.avgas_density, 6.01);
  EXPECT_DOUBLE_EQ(s.jet_density, 7.0);
  EXPECT_EQ(s.time_zone_offset, 0);
  EXPECT_FALSE(s.metric || s.seconds || s.kilos_per_litre);
  EXPECT_EQ(s.graph_options, -1);
  EXPECT_EQ(s.current_view, 32881);
  // The fallback is 0, so 544 shows that loading itself wrote the key. 544 is 0x220, the encoding
  // of 2, 2, 0 checked below.
  EXPECT_EQ(store.GetInt(keys::kVersion, 0), 544);
}

TEST(AppSettings, VersionEncoding) {
  EXPECT_EQ(EncodeVersion(2, 2, 0), 0x220);
  // Oversized parts are cut before shifting: 0x1FFFF to 16 bits and 0x1F3 to 8 bits. The total is
  // 0xFFFF31.
  EXPECT_EQ(EncodeVersion(0x1FFFF, 0x1F3, 1), (0xFFFF << 8) | (0xF3 << 4) | 1);
}

TEST(AppSettings, StoredViewIsKeptOnlyWhenItIsAView) {
  struct Case {
    int32_t stored;
    int32_t expected;
  };
  // Of these four only 1 is not a view, so it falls back to the default 32881.
  for (const Case c :
       {Case{33127, 33127}, Case{1, 32881}, Case{32880, 32880}, Case{33030, 33030}}) {
    MemorySettingsStore store;
    store.SetInt(keys::kView, c.stored);
    EXPECT_EQ(LoadAppSettings(store).current_view, c.expected) << c.stored;
  }
}

TEST(AppSettings, DensityTextsAndPreferenceBits) {
  MemorySettingsStore store;
  store.SetString(keys::kJetWeight, "6.70");
  store.SetString(keys::kAvGasWeight, "");
  // 5 has bits 0 and 2 set, which turn on metric and kilos_per_litre and leave seconds off.
  store.SetInt(keys::kPreferences, 5);
  AppSettings s = LoadAppSettings(store);
  EXPECT_DOUBLE_EQ(s.jet_density, 6.7);
  EXPECT_DOUBLE_EQ(s.avgas_density, 6.01);
  EXPECT_TRUE(s.metric);
  EXPECT_FALSE(s.seconds);
  EXPECT_TRUE(s.kilos_per_litre);
  SavePreferences(store, s);
  EXPECT_EQ(store.GetInt(keys::kPreferences, 0), 5);
  EXPECT_EQ(store.GetString(keys::kJetWeight, ""), "6.70");
  // Saving replaces the empty text with the default that loading put in its place, written with
  // two decimals.
  EXPECT_EQ(store.GetString(keys::kAvGasWeight, ""), "6.01");
}

TEST(AppSettings, CustomOffsetShiftsAcrossMidnightAndYear) {
  std::tm utc{};
  utc.tm_year = 2006 - 1900;
  utc.tm_mon = 0;
  utc.tm_mday = 1;
  utc.tm_hour = 3;
  // The offset is in minutes: -300 is five hours back, from 03:00 on 1 January to 22:00 on 31
  // December.
  const std::tm local = ToLocalTime(utc, -300);
  EXPECT_EQ(local.tm_year, 2005 - 1900);
  EXPECT_EQ(local.tm_mon, 11);
  EXPECT_EQ(local.tm_mday, 31);
  EXPECT_EQ(local.tm_hour, 22);
}

TEST(KeyValueText, FindKeyValueNeedsATerminatingCarriageReturn) {
  const std::string text = "TAS=110\r\nRoute=KBOS";
  EXPECT_EQ(FindKeyValue(text, "TAS"), "110");
  EXPECT_EQ(FindKeyValue(text, "Route"), "");
  EXPECT_EQ(FindKeyValue(text, "Wind"), "");
}

TEST(KeyValueText, KeyMatchesOnlyAtTheStartOfALine) {
  const std::string text = "Co-Pilot=80.0\r\nPilot=75.0\r\nXTAS=1\r\n\nTAS=2\r\n";
  EXPECT_EQ(FindKeyValue(text, "Pilot"), "75.0");
  EXPECT_EQ(FindKeyValue(text, "Co-Pilot"), "80.0");
  EXPECT_EQ(FindKeyValue(text, "TAS"), "2");
  // The text after the key must be "=", and here it is a carriage return.
  EXPECT_EQ(FindKeyValue(text, "Pilot=75.0"), "");
}

// Texts that make a substring search compare almost the whole key at every position (a key of
// 200,000 "a" in a text of 1,000,000 "a": some 10^11 character comparisons). Walking line starts
// compares each character about once. The result is checked; the time is not.
TEST(KeyValueText, AdversarialTextsAreReadInOneWalk) {
  const std::string key(200000, 'a');
  const std::string text = std::string(1000000, 'a') + "\r\n" + key + "=found\r\n";
  EXPECT_EQ(FindKeyValue(text, key), "found");
  // Without a line break there is one line start. The key matches there, but "a" follows instead
  // of "=".
  EXPECT_EQ(FindKeyValue(std::string(1000000, 'a'), key), "");
  std::string lines;
  for (int i = 0; i < 200000; ++i) lines += "a=\n";
  EXPECT_EQ(FindKeyValue(lines + "b=1\r\n", "b"), "1");

  const std::vector<std::string> many = ParseRecentList(std::string(1000000, ','));
  EXPECT_EQ(many.size(), 1000000u);
  EXPECT_TRUE(many.back().empty());
}

TEST(KeyValueText, RecentListKeepsOnlyCommaTerminatedEntries) {
  using L = std::vector<std::string>;
  EXPECT_EQ(ParseRecentList("KJFK,KBOS,"), (L{"KJFK", "KBOS"}));
  EXPECT_EQ(ParseRecentList("KJFK,KBOS"), (L{"KJFK"}));
  EXPECT_EQ(ParseRecentList("KJFK"), L{});
  EXPECT_EQ(ParseRecentList(""), L{});
  EXPECT_EQ(ParseRecentList("A,,B,"), (L{"A", "", "B"}));
  // A comma follows the last entry too; without it, reading the list back would drop that entry.
  EXPECT_EQ(FormatRecentList({"KJFK", "KBOS"}), "KJFK,KBOS,");
}
