/*
 * Checks how the aircraft database is stored as bytes and on disk. Tests encode a database, patch
 * chosen bytes at known offsets, decode the result, and compare the records or the exact error
 * text. The current version 6 comes from EncodeAircraftDb, while the older version 5 is written by
 * a helper here. Later tests save and load real files in temporary folders to fix where the
 * program looks first. The offsets hold only for the unchanged sample database, so changing that
 * sample means working them out again.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "aircraft_test_support.h"
#include "core/aircraft/aircraft_db_file.h"
#include "core/aircraft/sample_aircraft.h"
#include "core/base/byte_io.h"
#include "core/base/file_io.h"
#include "core/base/text_codec.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Offsets in the version-6 file of the sample database.
constexpr size_t kC172Block = 16;
// The name follows the 4-byte type id.
constexpr size_t kC172Name = kC172Block + 4;
// Block start 16, plus id 4, counted name 9 ("C172", its terminator and a 4-byte count), time 4,
// flags 4 and eight doubles 64, gives 101.
constexpr size_t kC172EnvelopeCount = 101;
// The envelope count and five points of 16 bytes follow 101: 101 + 4 + 80 = 185.
constexpr size_t kC172StationCount = 185;
constexpr size_t kC172TankCount = 372;
constexpr size_t kC172TankRows = 414;
// The sample's tank has no table rows, so the preset count comes right after the 4-byte row count:
// 414 + 4 = 418.
constexpr size_t kC172PresetCount = 418;
constexpr size_t kR22Block = kC172Block + 406;
// Reached by the same sum as for the C172, with a name one byte shorter and six envelope points: 8
// bytes of id and time, 8 of name, 4 of flags, 64 of doubles and 4 + 96 of envelope make 184, so
// the count is at byte 606.
constexpr size_t kR22LateralCount = kR22Block + 184;
constexpr size_t kAircraftCount = kR22Block + 488;
constexpr size_t kN123ABlock = kAircraftCount + 4;
// The N123A block is two ids 8, the counted ident 10 and three doubles 24, which makes 42.
constexpr size_t kN22RBlock = kN123ABlock + 42;

Bytes SampleBytes() { return EncodeAircraftDb(MakeSampleDatabase()); }

// Goes through ByteWriter so the bytes are in the order the file uses, and overwrites in place, so
// later offsets stay valid.
void PutInt32(Bytes& bytes, size_t at, int32_t v) {
  ByteWriter w;
  w.WriteInt32(v);
  std::memcpy(bytes.data() + at, w.bytes().data(), 4);
}

int32_t Int32At(const Bytes& bytes, size_t at) {
  ByteReader r(std::span<const uint8_t>(bytes).subspan(at));
  return r.ReadInt32();
}

// The counted string at `at`, checked to be zero-terminated.
std::string CountedStringAt(const Bytes& bytes, size_t at) {
  // The count includes the terminator: "C172" is stored with 5, the zero is the last counted byte,
  // and the returned text leaves it out.
  const int32_t n = Int32At(bytes, at);
  EXPECT_GE(n, 1);
  EXPECT_EQ(bytes.at(at + 4 + n - 1), 0);
  return std::string(bytes.begin() + at + 4, bytes.begin() + at + 4 + n - 1);
}

// Replaces the counted string at `at` with `count` and `content` as given.
Bytes SpliceCountedString(const Bytes& bytes, size_t at, int32_t count,
                          const std::string& content) {
  // The old count tells how much to drop: its own 4 bytes and the string it announces. The new
  // count is passed apart from the content, so the two need not agree. Offsets after the string
  // shift by the difference in length.
  const int32_t old = Int32At(bytes, at);
  ByteWriter w;
  w.WriteInt32(count);
  w.WriteBytes(content);
  Bytes out(bytes.begin(), bytes.begin() + at);
  out.insert(out.end(), w.bytes().begin(), w.bytes().end());
  out.insert(out.end(), bytes.begin() + at + 4 + old, bytes.end());
  return out;
}

// Built from a length and a character, because appending the literal "\0" would add nothing.
std::string Terminated(const std::string& s) { return s + std::string(1, '\0'); }

// Version-5 layout of a database, with junk in the fields that reading ignores.
Bytes EncodeVersion5(const AircraftDatabase& db) {
  ByteWriter w;
  w.WriteInt32(5);
  w.WriteInt32(db.next_type_id);
  w.WriteInt32(db.next_aircraft_id);
  w.WriteInt32(static_cast<int32_t>(db.types.size()));
  for (const auto& t : db.types) {
    const bool rotary = t.Has(TypeFlags::Rotary);
    w.WriteInt32(t.id);
    // In this layout a name takes a fixed 32 bytes with no count before it.
    w.WriteBytes(Utf8ToUtf16LeFixed(t.name, 16));
    w.WriteInt32(t.modified_time);
    w.WriteInt32(static_cast<int32_t>(t.flags));
    for (double v : {t.max_ramp_weight, t.max_zero_fuel_weight, t.max_takeoff_weight,
                     t.max_landing_weight, t.mac_leading_edge, t.mac_length, t.tas, t.fuel_burn}) {
      w.WriteDouble(v);
    }
    w.WriteInt32(t.envelope_count);
    for (int i = 0; i < t.envelope_count; ++i) {
      w.WriteDouble(t.envelope[i].weight);
      w.WriteDouble(t.envelope[i].arm);
    }
    // The lateral section is present for rotary types only; for others even its count is left out.
    if (rotary) {
      w.WriteInt32(t.lateral_count);
      for (int i = 0; i < t.lateral_count; ++i) {
        w.WriteDouble(t.lateral[i].longitudinal_arm);
        w.WriteDouble(t.lateral[i].lateral_arm);
      }
    }
    w.WriteInt32(t.station_count);
    for (int i = 0; i < t.station_count; ++i) {
      const Station& s = t.stations[i];
      w.WriteBytes(Utf8ToUtf16LeFixed(s.name, 16));
      // Nonzero junk goes into the ignored slots, so a reader that takes one of them for a real
      // field gives a database unlike the original.
      w.WriteDouble(77);  // loaded weight
      w.WriteDouble(s.max_weight);
      w.WriteDouble(-1);  // unused
      w.WriteDouble(s.arm);
      w.WriteDouble(555);                           // moment
      // A fixed-wing type has to come back with lateral arm 0, so 3.5 shows up in the comparison
      // if the reader keeps it.
      w.WriteDouble(rotary ? s.lateral_arm : 3.5);  // ignored for fixed-wing types
      w.WriteDouble(666);                           // lateral moment
    }
    w.WriteInt32(t.tank_count);
    for (int i = 0; i < t.tank_count; ++i) {
      const FuelTank& tank = t.tanks[i];
      w.WriteBytes(Utf8ToUtf16LeFixed(tank.name, 16));
      w.WriteDouble(tank.capacity);
      w.WriteDouble(tank.arm);
      if (rotary) w.WriteDouble(tank.lateral_arm);
      w.WriteDouble(tank.startup_fuel);
      w.WriteInt32(tank.row_count);
      // All quantities come before all arms. With row_count 3 that is six doubles, and swapping
      // the loops would exchange the two columns.
      for (int r = 0; r < tank.row_count; ++r) w.WriteDouble(tank.row_quantities[r]);
      for (int r = 0; r < tank.row_count; ++r) w.WriteDouble(tank.row_arms[r]);
    }
    w.WriteInt32(t.preset_count);
    for (int i = 0; i < t.preset_count; ++i) {
      w.WriteBytes(Utf8ToUtf16LeFixed(t.presets[i].name, 16));
      for (double q : t.presets[i].quantities) w.WriteDouble(q);
    }
  }
  w.WriteInt32(static_cast<int32_t>(db.aircraft.size()));
  for (const auto& a : db.aircraft) {
    w.WriteInt32(a.id);
    w.WriteInt32(a.type_id);
    w.WriteBytes(Utf8ToUtf16LeFixed(a.ident, 16));
    w.WriteDouble(a.empty_weight);
    w.WriteDouble(a.empty_arm);
    w.WriteDouble(a.empty_lateral_arm);
  }
  return w.bytes();
}

// The sample database with a variable-arm table and presets, so every field is exercised.
AircraftDatabase RicherDatabase() {
  AircraftDatabase db = MakeSampleDatabase();
  FuelTank& aux = db.types[1].tanks[1];
  // The row count must match the number of values in both columns, since only that many rows are
  // written.
  aux.row_count = 3;
  aux.row_quantities = {0, 10, 37};
  aux.row_arms = {103, 103.5, 104};
  AircraftType& c172 = db.types[0];
  c172.preset_count = 2;
  c172.presets[0].name = "Tabs";
  c172.presets[0].quantities = {34, 0, 0, 0, 0, 0};
  // The non-ASCII letters check that names survive the text conversion of both layouts.
  c172.presets[1].name = "Ferry ÄÖ";
  c172.presets[1].quantities = {1, 2, 3, 4, 5, 6};
  c172.mac_leading_edge = 25.5;
  c172.mac_length = 58.8;
  c172.max_zero_fuel_weight = 2200;
  c172.modified_time = 771234567;
  return db;
}

// Writes the bytes as they are, including damaged ones, which SaveAircraftDb could not produce
// from a database.
void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

TEST(AircraftDbFile, SampleDatabaseIs997BytesWithTheBlocksInPlace) {
  const Bytes bytes = SampleBytes();
  // Stops here if the size is wrong, because the offsets used below would then point at other
  // fields or past the end.
  ASSERT_EQ(bytes.size(), 997u);
  // The header is four integers: the version, the next type id, the next aircraft id and the type
  // count.
  EXPECT_EQ(Int32At(bytes, 0), 6);
  EXPECT_EQ(Int32At(bytes, 4), 3);
  EXPECT_EQ(Int32At(bytes, 8), 3);
  EXPECT_EQ(Int32At(bytes, 12), 2);
  // C172 block: 406 bytes from byte 16.
  EXPECT_EQ(Int32At(bytes, kC172Block), 1);
  EXPECT_EQ(CountedStringAt(bytes, kC172Name), "C172");
  EXPECT_EQ(Int32At(bytes, kC172EnvelopeCount), 5);
  EXPECT_EQ(Int32At(bytes, kC172StationCount), 6);  // no lateral section before it
  EXPECT_EQ(Int32At(bytes, kC172TankCount), 1);
  EXPECT_EQ(Int32At(bytes, kC172PresetCount), 0);
  // R22 block: 488 bytes, with the 7 lateral points.
  EXPECT_EQ(Int32At(bytes, kR22Block), 2);
  EXPECT_EQ(CountedStringAt(bytes, kR22Block + 4), "R22");
  EXPECT_EQ(Int32At(bytes, kR22LateralCount), 7);
  // Aircraft count and the blocks of 42 and 41 bytes.
  EXPECT_EQ(Int32At(bytes, kAircraftCount), 2);
  EXPECT_EQ(Int32At(bytes, kN123ABlock), 1);
  EXPECT_EQ(CountedStringAt(bytes, kN123ABlock + 8), "N123A");
  EXPECT_EQ(Int32At(bytes, kN22RBlock), 2);
  EXPECT_EQ(Int32At(bytes, kN22RBlock + 4), 2);
  // The last block ends exactly at the end of the file, 956 + 41 = 997, so nothing follows the
  // aircraft.
  EXPECT_EQ(kN22RBlock + 41, 997u);
}

TEST(AircraftDbFile, CountedStringsIncludeTheirTerminator) {
  AircraftDatabase db = MakeSampleDatabase();
  db.aircraft[0].ident = "";
  const Bytes bytes = EncodeAircraftDb(db);
  // An empty ident still has count 1 and its terminator, five bytes together.
  EXPECT_EQ(Bytes(bytes.begin() + kN123ABlock + 8, bytes.begin() + kN123ABlock + 13),
            (Bytes{1, 0, 0, 0, 0}));
  // Without the five letters of N123A its block shrinks from 42 to 37 bytes, and the next block
  // moves up.
  const size_t n22r = kN123ABlock + 37;
  EXPECT_EQ(Bytes(bytes.begin() + n22r + 8, bytes.begin() + n22r + 17),
            (Bytes{5, 0, 0, 0, 'N', '2', '2', 'R', 0}));
}

TEST(AircraftDbFile, RoundTripGivesIdenticalRecords) {
  // The second database adds presets, a table of arms and a changed time, so more than the
  // sample's plain values go through the round trip.
  for (const AircraftDatabase& db : {MakeSampleDatabase(), RicherDatabase()}) {
    const AircraftDbRead read = DecodeAircraftDb(EncodeAircraftDb(db));
    ASSERT_TRUE(read.ok()) << read.message;
    EXPECT_EQ(read.version, 6);
    EXPECT_FALSE(read.was_version5);
    EXPECT_EQ(read.database, db);
  }
}

TEST(AircraftDbFile, FixedWingBlockCarriesNoLateralValues) {
  AircraftDatabase db = MakeSampleDatabase();
  db.types[0].stations[0].lateral_arm = 4;  // not stored for a fixed-wing type
  const Bytes bytes = EncodeAircraftDb(db);
  // The size is the same as without the lateral arm, so the value was left out and not stored
  // somewhere else.
  EXPECT_EQ(bytes.size(), 997u);
  const AircraftDbRead read = DecodeAircraftDb(bytes);
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read.database.types[0].stations[0].lateral_arm, 0);
}

TEST(AircraftDbFile, Version5IsReadAndMarkedForRewriting) {
  const AircraftDatabase db = RicherDatabase();
  const AircraftDbRead read = DecodeAircraftDb(EncodeVersion5(db));
  ASSERT_TRUE(read.ok()) << read.message;
  EXPECT_EQ(read.version, 5);
  EXPECT_TRUE(read.was_version5);
  // Equality also shows that the junk in the ignored fields did not reach the database.
  EXPECT_EQ(read.database, db);
}

TEST(AircraftDbFile, Version5FileOnDiskBecomesVersion6WithTheSameContent) {
  TempFolder data, program;
  const AircraftDatabase db = RicherDatabase();
  WriteFile(AircraftDbPath(data.path()), EncodeVersion5(db));

  // What the document does with the result.
  const AircraftDbRead read = LoadAircraftDb(data.path(), program.path());
  ASSERT_TRUE(read.ok());
  ASSERT_TRUE(read.was_version5);
  // Loading does not rewrite the file; it only sets was_version5, and the caller has to save to
  // get version 6 on disk.
  ASSERT_TRUE(SaveAircraftDb(AircraftDbPath(data.path()), read.database).ok);

  const AircraftDbRead again = ReadAircraftDbFile(AircraftDbPath(data.path()));
  ASSERT_TRUE(again.ok());
  EXPECT_EQ(again.version, 6);
  EXPECT_EQ(again.database, db);
}

TEST(AircraftDbFile, OtherVersionsAreRefusedWithTheVersionMessage) {
  // The readable versions are 5 and 6, so this takes the neighbours on both sides, zero and a
  // negative value.
  for (int32_t version : {7, 4, 0, -6}) {
    Bytes bytes = SampleBytes();
    PutInt32(bytes, 0, version);
    const AircraftDbRead read = DecodeAircraftDb(bytes);
    EXPECT_EQ(read.kind, AircraftDbReadKind::WrongVersion) << version;
    EXPECT_EQ(read.message, "Error: Invalid aircraft data file version.");
    // A refused file hands back no records, not a partly filled database.
    EXPECT_TRUE(read.database.types.empty());
  }
}

TEST(AircraftDbFile, EveryTruncationIsDamagedAndNamesWhereItEnds) {
  for (const Bytes& whole : {SampleBytes(), EncodeVersion5(RicherDatabase())}) {
    // Cuts at every length from 0 up to one byte short of the whole, which covers cuts inside a
    // field as well as between fields. Even an empty file counts as damaged, not as missing.
    for (size_t n = 0; n < whole.size(); ++n) {
      const Bytes prefix(whole.begin(), whole.begin() + n);
      const AircraftDbRead read = DecodeAircraftDb(prefix);
      ASSERT_EQ(read.kind, AircraftDbReadKind::Damaged) << "prefix of " << n << " bytes";
      EXPECT_NE(read.message.find("ends at byte " + std::to_string(n)), std::string::npos)
          << read.message;
    }
  }
}

TEST(AircraftDbFile, BadCountsAndStringsAreRefusedWithTheirOffset) {
  struct Case {
    // Names the case in the failure output; the next two fields are the byte offset to overwrite
    // and the integer to put there.
    const char* label;
    size_t at;
    int32_t value;
    const char* expected;
  };
  // The counts are tried just past their limits and below zero. The offset in each text is where
  // the bad field starts; for a string this is its count, so the ident of N22R is reported at 956
  // + 8 = 964.
  const Case cases[] = {
      {"envelope", kC172EnvelopeCount, 21,
       "envelope point count 21 is above the limit of 20 at byte 101"},
      {"stations", kC172StationCount, 16, "station count 16 is above the limit of 15 at byte 185"},
      {"negative stations", kC172StationCount, -1, "station count is negative (-1) at byte 185"},
      {"rows", kC172TankRows, 21, "tank table row count 21 is above the limit of 20 at byte 414"},
      {"presets", kC172PresetCount, 11,
       "fuel preset count 11 is above the limit of 10 at byte 418"},
      {"lateral", kR22LateralCount, 21,
       "lateral point count 21 is above the limit of 20 at byte 606"},
      {"negative tanks", kC172TankCount, -2, "tank count is negative (-2) at byte 372"},
      {"negative types", 12, -1, "type count is negative (-1) at byte 12"},
      {"negative aircraft", kAircraftCount, -5, "aircraft count is negative (-5) at byte 910"},
      {"long name", kC172Name, 257,
       "type name is 257 bytes long, above the limit of 256 at byte 20"},
      {"empty count", kC172Name, 0, "type name has the invalid length 0 at byte 20"},
      {"negative length", kN22RBlock + 8, -3,
       "aircraft ident has the invalid length -3 at byte 964"},
      // Ids the database never hands out (1 to 1000000000), next ids beyond the one that follows
      // the last id, and more types than a database holds.
      {"next type id", 4, INT32_MAX,
       "next type id 2147483647 is above the limit of 1000000001 at byte 4"},
      {"next aircraft id", 8, INT32_MAX,
       "next aircraft id 2147483647 is above the limit of 1000000001 at byte 8"},
      {"next type id past the last", 4, 1000000002,
       "next type id 1000000002 is above the limit of 1000000001 at byte 4"},
      {"type id", 16, 1000000001, "type id 1000000001 is outside 1 to 1000000000 at byte 16"},
      {"type id 0", 16, 0, "type id 0 is outside 1 to 1000000000 at byte 16"},
      {"aircraft id", kN22RBlock, INT32_MAX,
       "aircraft id 2147483647 is outside 1 to 1000000000 at byte 956"},
      {"negative aircraft id", kN22RBlock, -7,
       "aircraft id -7 is outside 1 to 1000000000 at byte 956"},
      {"types", 12, 1001, "type count 1001 is above the limit of 1000 at byte 12"},
      {"many types", 12, 200000, "type count 200000 is above the limit of 1000 at byte 12"},
  };
  for (const Case& c : cases) {
    // A fresh copy each time, so one case's damage cannot cause the error of the next.
    Bytes bytes = SampleBytes();
    PutInt32(bytes, c.at, c.value);
    const AircraftDbRead read = DecodeAircraftDb(bytes);
    EXPECT_EQ(read.kind, AircraftDbReadKind::Damaged) << c.label;
    // `problem` is the bare finding, while `message` below wraps it in a sentence for the user and
    // ends it with a full stop.
    EXPECT_EQ(read.problem, std::string("the ") + c.expected) << c.label;
    EXPECT_EQ(read.message,
              "Error: The aircraft data file is damaged: the " + std::string(c.expected) + ".");
  }
}

TEST(AircraftDbFile, StringWithoutTerminatorIsRefused) {
  Bytes bytes = SampleBytes();
  // Skips the 4-byte count and the four letters to reach the terminator at byte 28. The count
  // stays 5, so only the missing zero is wrong, and the error gives byte 20, where the string
  // starts.
  bytes[kC172Name + 4 + 4] = 'X';  // "C172" followed by 'X' instead of 0
  const AircraftDbRead read = DecodeAircraftDb(bytes);
  EXPECT_EQ(read.kind, AircraftDbReadKind::Damaged);
  EXPECT_EQ(read.problem, "the type name is not zero-terminated at byte 20");
}

TEST(AircraftDbFile, LongestAllowedStringIsReadAndCutTo15Characters) {
  const std::string long_ascii(255, 'A');
  // 255 letters and the terminator make 256 bytes, exactly the limit; the case above with 257 is
  // refused.
  const Bytes bytes = SpliceCountedString(SampleBytes(), kC172Name, 256, Terminated(long_ascii));
  const AircraftDbRead read = DecodeAircraftDb(bytes);
  ASSERT_TRUE(read.ok()) << read.message;
  EXPECT_EQ(read.database.types[0].name, std::string(15, 'A'));
  // The name is shortened only after all its bytes were consumed, or the second type would start
  // in the wrong place.
  EXPECT_EQ(read.database.types[1].name, "R22");  // the reader kept its place
}

TEST(AircraftDbFile, MultibyteNamesAreCutOnCharacterBoundaries) {
  std::string name;
  for (int i = 0; i < 20; ++i) name += "Ä";  // 2 bytes each
  const Bytes bytes = SpliceCountedString(SampleBytes(), kN22RBlock + 8,
                                          static_cast<int32_t>(name.size() + 1), Terminated(name));
  const AircraftDbRead read = DecodeAircraftDb(bytes);
  ASSERT_TRUE(read.ok()) << read.message;
  // The text is 40 bytes, and 15 characters of 2 bytes are 30. A cut after 15 bytes would split
  // the eighth letter.
  EXPECT_EQ(read.database.aircraft[1].ident, name.substr(0, 30));
}

TEST(AircraftDbFile, SurplusTanksAreSkippedAndTheRestIsReadInPlace) {
  AircraftDatabase db;
  AircraftType t;
  t.name = "Big";
  t.flags = TypeFlags::Rotary;
  // Fills all six places a type has, so the tank added to the bytes below is one too many.
  t.tank_count = kMaxTanks;
  for (int i = 0; i < kMaxTanks; ++i) {
    t.tanks[i].name = "Tank " + std::to_string(i + 1);
    t.tanks[i].capacity = 10 + i;
  }
  t.preset_count = 1;
  t.presets[0].name = "Half";
  t.presets[0].quantities = {5, 5, 5, 5, 5, 5};
  db.AddType(t);
  db.AddAircraft(Aircraft{0, 1, "N7", 900, 80, 1});
  Bytes bytes = EncodeAircraftDb(db);

  // Insert a seventh tank (with a table) before the preset count and announce 7 tanks.
  ByteWriter seventh;
  // The count covers the six characters of "Tank 7" and the terminator.
  seventh.WriteInt32(7);
  seventh.WriteBytes(Terminated("Tank 7"));
  // Capacity, arm, lateral arm and start-up fuel; the lateral arm is there because the type is
  // rotary.
  for (double v : {20.0, 50.0, 1.0, 2.0}) seventh.WriteDouble(v);
  // The two table rows make the surplus tank longer by 32 bytes, so the reader has to follow its
  // row count to skip it correctly.
  seventh.WriteInt32(2);
  for (double v : {0.0, 20.0, 49.0, 51.0}) seventh.WriteDouble(v);
  // The single aircraft: two ids of 4 bytes, the ident "N7" with count and terminator 7, and three
  // doubles 24, together 39.
  const size_t aircraft_block = 4 + 4 + 7 + 24;
  // Counts back from the end: the aircraft block, the aircraft count, the preset count and one
  // preset of 80 bytes, of which 48 are its six quantities and 32 its name.
  const size_t preset_count_at = bytes.size() - aircraft_block - 4 - 4 - 80;
  bytes.insert(bytes.begin() + preset_count_at, seventh.bytes().begin(), seventh.bytes().end());
  // Header 16, id 4, name "Big" 8, time 4, flags 4, eight doubles 64, then the envelope, lateral
  // and station counts, all zero with no entries after them: byte 112. The insertion lies behind
  // this place, so it did not move the tank count.
  const size_t tank_count_at = 16 + 4 + 8 + 4 + 4 + 64 + 4 + 4 + 4;
  ASSERT_EQ(Int32At(bytes, tank_count_at), 6);
  PutInt32(bytes, tank_count_at, 7);

  const AircraftDbRead read = DecodeAircraftDb(bytes);
  ASSERT_TRUE(read.ok()) << read.message;
  // Equal to the database before the insertion: six tanks are kept, the seventh is gone, and the
  // preset and aircraft after it are read from the right place.
  EXPECT_EQ(read.database, db);
}

TEST(AircraftDbFile, FileWithoutTypesIsRefused) {
  AircraftDatabase db;
  // The writer accepts an empty database; it is the reader that insists on at least one type.
  const AircraftDbRead read = DecodeAircraftDb(EncodeAircraftDb(db));
  EXPECT_EQ(read.kind, AircraftDbReadKind::Damaged);
  EXPECT_NE(read.problem.find("no aircraft type"), std::string::npos);
}

TEST(AircraftDbFile, NextIdsBelowIdsInUseAreRaised) {
  Bytes bytes = SampleBytes();
  // The stored next ids, 1 and -4, are too low for a file whose highest ids are 2, so both are
  // raised to 3. Otherwise the next add would hand out an id already in use.
  PutInt32(bytes, 4, 1);
  PutInt32(bytes, 8, -4);
  const AircraftDbRead read = DecodeAircraftDb(bytes);
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read.database.next_type_id, 3);
  EXPECT_EQ(read.database.next_aircraft_id, 3);
}

TEST(AircraftDbFile, HighestIdsAndTheFullTypeListAreRead) {
  AircraftDatabase db = MakeSampleDatabase();
  const AircraftType c172 = db.types[0];
  while (db.types.size() < kMaxAircraftTypes) {
    AircraftType t = c172;
    t.name = "T" + std::to_string(db.types.size());
    // Each add has to succeed, since a refusal would leave the loop running without end.
    ASSERT_NE(db.AddType(t), 0);
  }
  db.next_type_id = kMaxRecordId;
  db.next_aircraft_id = kMaxRecordId;
  // One below the next aircraft id, so the reader has no reason to raise the counter and the
  // comparison can be exact.
  db.aircraft[1].id = kMaxRecordId - 1;
  const AircraftDbRead read = DecodeAircraftDb(EncodeAircraftDb(db));
  ASSERT_TRUE(read.ok()) << read.message;
  EXPECT_EQ(read.database, db);
}

// Both versions follow the database's id rules: ids 1 to 1000000000, next ids up to 1000000001
// (every id handed out). A file that is read is written back as one that reads again.
TEST(AircraftDbFile, BothVersionsReadIdsByTheDatabaseRulesAndWhatIsReadIsWrittenReadable) {
  struct Case {
    const char* label;
    int32_t type_id;      // of the first type (and its aircraft)
    int32_t aircraft_id;  // of the second aircraft
    bool read;
    int32_t next_aircraft_id;  // after reading
  };
  const Case cases[] = {
      {"the last aircraft id", 1, 1000000000, true, 1000000001},
      {"the last type id", 1000000000, 2, true, 3},
      {"aircraft id 0", 1, 0, false, 0},
      {"negative aircraft id", 1, -5, false, 0},
      {"negative type id", -1, 2, false, 0},
      {"aircraft id past the last", 1, 1000000001, false, 0},
  };
  for (const bool version5 : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.label) + (version5 ? ", version 5" : ", version 6"));
      AircraftDatabase db = MakeSampleDatabase();
      db.types[0].id = c.type_id;
      // The aircraft has to follow its type's new id, or it would refer to a type that is not in
      // the database.
      db.aircraft[0].type_id = c.type_id;
      db.aircraft[1].id = c.aircraft_id;
      const AircraftDbRead read =
          DecodeAircraftDb(version5 ? EncodeVersion5(db) : EncodeAircraftDb(db));
      ASSERT_EQ(read.ok(), c.read) << read.message;
      // Refused cases end here, since there is no database to write back.
      if (!read.ok()) continue;
      // In the first case the stored next id is 3 while an aircraft has id 1000000000, so reading
      // raises it to 1000000001, which marks every id as handed out.
      EXPECT_EQ(read.database.next_aircraft_id, c.next_aircraft_id);
      const AircraftDbRead again = DecodeAircraftDb(EncodeAircraftDb(read.database));
      ASSERT_TRUE(again.ok()) << again.message;
      // The raised next id must itself be acceptable to the reader, so the second pass has to give
      // the same database.
      EXPECT_EQ(again.database, read.database);
    }
  }
}

TEST(AircraftDbFile, ADatabaseThatHandedOutItsLastIdsIsWrittenReadable) {
  AircraftDatabase db = MakeSampleDatabase();
  db.next_type_id = 1000000000;
  db.next_aircraft_id = 1000000000;
  // Takes the last id and leaves the counter at 1000000001, the highest next id that the reader
  // accepts.
  ASSERT_EQ(db.AddType(db.types[1]), 1000000000);
  ASSERT_EQ(db.AddAircraft(db.aircraft[1]), 1000000000);
  const AircraftDbRead read = DecodeAircraftDb(EncodeAircraftDb(db));
  ASSERT_TRUE(read.ok()) << read.message;
  EXPECT_EQ(read.database, db);
  AircraftDatabase again = read.database;
  // The used-up state survives the file: the reloaded database refuses adds just as the one in
  // memory would.
  EXPECT_EQ(again.AddType(db.types[0]), 0);  // no id left: nothing added
  EXPECT_EQ(again.AddAircraft(db.aircraft[0]), 0);
}

// The version-5 file found by the fuzzer loaded with an aircraft id of 1000000000 and was
// written back as a file the reader refused. Its other ids (0 and negative ones) are outside the
// rules: it is refused as it is read, and the program keeps what it has.
TEST(AircraftDbFile, Version5FileWithIdsOutsideTheRulesIsRefusedAsItIsRead) {
  const FileBytes file =
      ReadWholeFile(std::string(NIMBREL_FUZZ_REGRESSIONS) + "/aircraft_db/v5-id-at-limit");
  ASSERT_TRUE(file.ok);
  const AircraftDbRead read = DecodeAircraftDb(file.bytes);
  EXPECT_EQ(read.kind, AircraftDbReadKind::Damaged);
  // The version is known although the records were refused, because it is read first.
  EXPECT_EQ(read.version, 5);
  // Header 16 bytes, then the first type: id, 32-byte name, time, flags, 8 doubles, 4 counts.
  EXPECT_EQ(read.problem, "the type id 0 is outside 1 to 1000000000 at byte 140");
}

TEST(AircraftDbFile, LoadLooksInTheDataFolderFirstThenBesideTheProgram) {
  TempFolder data, program;
  AircraftDatabase in_program = MakeSampleDatabase();
  // Different idents show which of the two files was loaded.
  in_program.aircraft[0].ident = "PROG";
  AircraftDatabase in_data = MakeSampleDatabase();
  in_data.aircraft[0].ident = "DATA";

  AircraftDbRead read = LoadAircraftDb(data.path(), program.path());
  EXPECT_EQ(read.kind, AircraftDbReadKind::Missing);
  // With no file in either folder there is no path to report, and the kind is Missing, not
  // Damaged.
  EXPECT_EQ(read.path, "");

  ASSERT_TRUE(SaveAircraftDb(program.File("aircraft.db"), in_program).ok);
  read = LoadAircraftDb(data.path(), program.path());
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read.path, program.File("aircraft.db"));
  EXPECT_EQ(read.database, in_program);

  // Now both folders hold a file, and the one in the data folder must win.
  ASSERT_TRUE(SaveAircraftDb(AircraftDbPath(data.path()), in_data).ok);
  read = LoadAircraftDb(data.path(), program.path());
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read.path, data.File("aircraft.db"));
  EXPECT_EQ(read.database, in_data);
}

TEST(AircraftDbFile, BadFileInTheDataFolderIsReportedNotSkipped) {
  TempFolder data, program;
  // A good file beside the program makes sure that a silent fallback would be noticed: it would
  // load and hide the bad file.
  ASSERT_TRUE(SaveAircraftDb(program.File("aircraft.db"), MakeSampleDatabase()).ok);
  Bytes bytes = SampleBytes();
  PutInt32(bytes, 0, 7);
  WriteFile(data.File("aircraft.db"), bytes);
  AircraftDbRead read = LoadAircraftDb(data.path(), program.path());
  EXPECT_EQ(read.kind, AircraftDbReadKind::WrongVersion);
  EXPECT_EQ(read.message, "Error: Invalid aircraft data file version.");

  const Bytes good = SampleBytes();
  // 30 bytes end inside the first type block, after its name.
  WriteFile(data.File("aircraft.db"), Bytes(good.begin(), good.begin() + 30));
  read = LoadAircraftDb(data.path(), program.path());
  EXPECT_EQ(read.kind, AircraftDbReadKind::Damaged);
  // Errors from a file on disk also name its path, so the user knows which of the two places to
  // look at.
  EXPECT_NE(read.message.find(data.File("aircraft.db")), std::string::npos) << read.message;
}

TEST(AircraftDbFile, SaveCreatesTheFolderAndReportsFailure) {
  TempFolder folder;
  // Two folder levels are missing here, and saving has to create both.
  const std::string path = folder.File("Harvelt/Nimbrel/aircraft.db");
  ASSERT_TRUE(SaveAircraftDb(path, MakeSampleDatabase()).ok);
  EXPECT_EQ(ReadWholeFile(path).bytes, SampleBytes());

  // A plain file takes the name that the save below needs as a folder, so the folder cannot be
  // made and the save must fail.
  WriteFile(folder.File("plain"), Bytes{1});
  const std::string bad = folder.File("plain/aircraft.db");  // parent is a file
  const Status status = SaveAircraftDb(bad, MakeSampleDatabase());
  EXPECT_FALSE(status.ok);
  EXPECT_NE(status.message.find(bad), std::string::npos) << status.message;
}
