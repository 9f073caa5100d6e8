/*
 * Tests the airport file format from writer to reader, then the NavData operations built on it.
 * SampleContent describes the data in memory, BuildOrDie turns it into bytes, and AirportFile
 * reads them back from disk. The fixture keeps all three forms: content_ is the expected answer,
 * path_ the intact file, and bytes_ the source of the copies that tests damage at computed offsets
 * and reopen with OpenChanged. Damage to the header or tables makes Open fail, while damage to one
 * record shows up only when that record is read. The NavData tests at the end use the same fixture
 * to follow the recent lists and what is written to the settings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>

#include "core/base/format.h"
#include "core/base/settings_keys.h"
#include "core/navdata/airport_file.h"
#include "core/navdata/nav_data.h"
#include "nav_test_util.h"

namespace {

// The coordinates are the same for each runway but not zero, so a field that is lost or read from
// the wrong place shows up when whole airports are compared.
Runway MakeRunway(const char* a, const char* b, int32_t length) {
  Runway r;
  r.first_end = a;
  r.second_end = b;
  r.first_latitude = 170800;
  r.second_latitude = 170700;
  r.first_longitude = 440300;
  r.second_longitude = 440300;
  r.length = length;
  r.width = 150;
  return r;
}

NavFileContent SampleContent() {
  NavFileContent c;
  c.description = "Test data, not for navigation";
  c.valid_until = EncodeValidUntil({2026, 12, 31});
  // Listed out of key order on purpose, since the writer has to sort the index. CYYZ and others
  // have neither runways nor frequencies, and LFPG has a negative longitude, which must come back
  // signed.
  c.airports = {
      MakeAirport("KSEA", "Seattle-Tacoma International", "Seattle", 170812, 440316,
                  {MakeRunway("16L", "34R", 11901), MakeRunway("16C", "34C", 9426)},
                  {{"TWR", "119.9 Seattle Tower"}, {"GND", "121.7"}}),
      MakeAirport("KPDX", "Portland International", "Portland", 164120, 441352,
                  {MakeRunway("10L", "28R", 9825)}, {{"ATIS", "128.35"}}),
      MakeAirport("CYYZ", "Toronto Pearson International", "Toronto", 157236, 286670),
      MakeAirport("KBOS", "General Edward Lawrence Logan International", "Boston", 152510, 255619),
      MakeAirport("S43", "Harvey Field", "Snohomish", 172108, 439920),
      MakeAirport("CYOW", "Ottawa Macdonald-Cartier International", "Ottawa", 163941, 272395),
      MakeAirport("KBFI", "Boeing Field King County International", "Seattle", 170429, 440254),
      MakeAirport("LFPG", "Charles de Gaulle International", "Paris", 176400, -9200),
      MakeAirport("KBTV", "Burlington International", "Burlington", 161310, 263009),
      MakeAirport("KDCA", "Ronald Reagan Washington National", "Arlington", 139107, 277204),
  };
  // Covers the special cases: BF has a two-letter identifier, XX6 a type that has no name of its
  // own, and NON an empty name.
  c.navaids = {MakeNavAid("SEA", kNavVortac, "Seattle", 116.8f),
               MakeNavAid("BF", kNavNdb, "Nolla", 362.0f),
               MakeNavAid("XX6", 6, "Sixton", 1.0f),
               MakeNavAid("NON", kNavVor, "", 110.0f),
               MakeNavAid("YYZ", kNavVorDme, "Toronto", 113.3f),
               MakeNavAid("BOS", kNavVorDme, "Boston", 112.7f)};
  return c;
}

class AirportFileTest : public ::testing::Test {
 protected:
  // Runs before each test, so a test may change bytes_ or overwrite the file at path_ without
  // affecting the others.
  void SetUp() override {
    content_ = SampleContent();
    bytes_ = BuildOrDie(content_);
    path_ = dir_.File("test.nav");
    ASSERT_TRUE(WriteFileAtomic(path_, bytes_).ok);
  }

  // File offset of the airport record of `ident` (read from the index).
  size_t RecordOffset(const std::string& ident) const {
    // The description size is a 16-bit little-endian number in bytes 20 and 21. The index starts
    // right after the header and the description, so its position depends on this size.
    const size_t description = bytes_[20] | (bytes_[21] << 8);
    const uint32_t count = GetU32(bytes_, 12);
    for (uint32_t i = 0; i < count; ++i) {
      const size_t at = kNavHeaderSize + description + i * kIndexEntrySize;
      // An entry holds the key first and the file offset of the record 4 bytes later.
      if (GetU32(bytes_, at) == MakeAirportKey(ident)) return GetU32(bytes_, at + 4);
    }
    // 0 can stand for "not found" because that offset lies in the file header, where no record can
    // be.
    return 0;
  }
  // The same walk as RecordOffset, but it returns the place of the index entry itself, so that a
  // test can overwrite the offset stored in it.
  size_t IndexEntryOffset(const std::string& ident) const {
    const size_t description = bytes_[20] | (bytes_[21] << 8);
    for (uint32_t i = 0; i < GetU32(bytes_, 12); ++i) {
      const size_t at = kNavHeaderSize + description + i * kIndexEntrySize;
      if (GetU32(bytes_, at) == MakeAirportKey(ident)) return at;
    }
    return 0;
  }
  // Opens a changed copy of the file.
  Status OpenChanged(const std::vector<uint8_t>& bytes, AirportFile* file) {
    // Each call overwrites the same changed.nav; the callers let the previous AirportFile go out
    // of scope first. A failed write is reported with EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    const std::string path = dir_.File("changed.nav");
    EXPECT_TRUE(WriteRaw(path, bytes));
    return file->Open(path);
  }

  // A second file holding only EGLL Heathrow, London.
  static NavFileContent HeathrowOnly() {
    // Shares no airport with SampleContent, so a search result shows which of the two files it
    // came from.
    NavFileContent other;
    other.description = "Other";
    other.valid_until = EncodeValidUntil({2026, 12, 31});
    other.airports = {MakeAirport("EGLL", "Heathrow", "London", 185000, 1000)};
    return other;
  }

  TempDir dir_;
  NavFileContent content_;
  std::vector<uint8_t> bytes_;
  std::string path_;
};

}  // namespace

TEST_F(AirportFileTest, EveryAirportAndNavAidReadsBackAsWritten) {
  AirportFile file;
  ASSERT_TRUE(file.Open(path_).ok);
  EXPECT_EQ(file.description(), content_.description);
  EXPECT_EQ(DecodeValidUntil(file.valid_until()), (ValidUntil{2026, 12, 31}));
  EXPECT_EQ(file.airport_count(), content_.airports.size());
  for (const Airport& a : content_.airports) {
    Airport got;
    // ReadAirport returns 0 for "not found" and another value on success. The summary read below
    // must agree with the full read on the header and the name.
    EXPECT_NE(file.ReadAirport(a.ident(), &got), 0u) << a.ident();
    EXPECT_EQ(got, a) << a.ident();
    AirportHeader header;
    std::string name;
    EXPECT_TRUE(file.ReadAirportSummary(a.ident(), &header, &name));
    EXPECT_EQ(header, a.header);
    EXPECT_EQ(name, a.name);
  }
  for (const NavAidEntry& n : content_.navaids) {
    NavAid got;
    std::string name;
    ASSERT_TRUE(file.ReadNavAid(n.record.ident(), &got, &name)) << n.record.ident();
    EXPECT_EQ(name, n.name);
    EXPECT_EQ(got.type, n.record.type);
    EXPECT_EQ(got.frequency, n.record.frequency);
    // An empty name is not stored as a text: the record has offset 0 instead, and the reader has
    // to turn that into an empty string without following it.
    EXPECT_EQ(got.name_offset == 0, n.name.empty());
  }
}

TEST_F(AirportFileTest, IndexAndTableAreInKeyOrder) {
  AirportFile file;
  ASSERT_TRUE(file.Open(path_).ok);
  for (size_t i = 1; i < file.airport_count(); ++i) {
    // Strictly less, so a key that appears twice fails too. KeyOrder is needed because a raw key
    // holds its first character in the lowest byte, so comparing raw keys would not give
    // alphabetical order.
    EXPECT_LT(KeyOrder(file.airport_key(i - 1)), KeyOrder(file.airport_key(i)));
  }
  for (size_t i = 1; i < file.navaids().size(); ++i) {
    EXPECT_LT(KeyOrder(file.navaids()[i - 1].key), KeyOrder(file.navaids()[i].key));
  }
  EXPECT_EQ(GetU32(bytes_, 0), 0u);  // reserved fields written as 0
  EXPECT_EQ(bytes_[6] | bytes_[7], 0);
}

TEST_F(AirportFileTest, VersionsOtherThanTwoAreRefused) {
  // The version is the 16-bit number at offset 4. The values are the two neighbours of 2 and the
  // two ends of the range.
  for (uint16_t version : {1, 3, 0, 0xFFFF}) {
    std::vector<uint8_t> b = bytes_;
    PutU16(b, 4, version);
    AirportFile file;
    const Status s = OpenChanged(b, &file);
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(s.message, "Unsupported Airport file.") << version;
    EXPECT_FALSE(file.is_open());
  }
}

TEST_F(AirportFileTest, MissingFileOrFolderGivesTheOpenMessage) {
  AirportFile file;
  // The third line of the message is the system's own text for the error, so these expectations
  // depend on how the platform words it.
  Status s = file.Open(dir_.File("absent.nav"));
  EXPECT_EQ(s.message, "Error:\nUnable to open Airport file.\nNo such file or directory\n" +
                           dir_.File("absent.nav"));
  s = file.Open(dir_.path());
  EXPECT_EQ(s.message, "Error:\nUnable to open Airport file.\nIs a directory\n" + dir_.path());
  EXPECT_FALSE(file.is_open());
}

TEST_F(AirportFileTest, FailedOpenClosesThePreviousFile) {
  AirportFile file;
  ASSERT_TRUE(file.Open(path_).ok);
  // The old file must not stay open after a failure; otherwise the lookups below would answer from
  // a file the caller no longer asked for.
  EXPECT_FALSE(file.Open(dir_.File("absent.nav")).ok);
  Airport a;
  EXPECT_EQ(file.ReadAirport("KSEA", &a), 0u);
  EXPECT_TRUE(file.SearchAirports("a").empty());
}

TEST_F(AirportFileTest, IdentifierLookups) {
  AirportFile file;
  ASSERT_TRUE(file.Open(path_).ok);
  struct Case {
    const char* ident;
    bool found;
  };
  // A key is made from the first four characters, so KSEAXYZ finds KSEA. S4 does not find S43,
  // because a shorter identifier is a different key and not a prefix. Identifiers are
  // case-sensitive, unlike the texts in a name search.
  const Case airports[] = {{"KSEA", true},  {"KSEAXYZ", true}, {"S43", true},  {"S4", false},
                           {"AAAA", false}, {"ZZZZ", false},   {"", false},    {"ksea", false},
                           {"CYYZ", true},  {"LFPG", true},    {"\x01", false}};
  for (const Case& c : airports) {
    Airport a;
    EXPECT_EQ(file.ReadAirport(c.ident, &a) != 0, c.found) << c.ident;
    // A miss must not leave half-read fields in the caller's Airport.
    if (!c.found) {
      EXPECT_EQ(a, Airport());
    }
  }
  NavAid n;
  std::string name;
  EXPECT_TRUE(file.ReadNavAid("BF", &n, &name));  // two-letter NDB
  EXPECT_EQ(name, "Nolla");
  EXPECT_FALSE(file.ReadNavAid("SEATTLE", &n, &name));  // the key is SEAT, not a prefix
  // Found, but without a name. The string has been used by earlier lookups, so it must be set to
  // empty here and not left as it was.
  EXPECT_TRUE(file.ReadNavAid("NON", &n, &name));
  EXPECT_EQ(name, "");
  EXPECT_FALSE(file.ReadNavAid("B", &n, &name));
  EXPECT_FALSE(file.ReadNavAid("ZZZZ", &n, &name));
}

TEST_F(AirportFileTest, NameSearchIgnoresCaseAndListsLastEntriesFirst) {
  AirportFile file;
  ASSERT_TRUE(file.Open(path_).ok);
  // Independent expectation from the content: name or city containing "ton" in any case.
  std::vector<Airport> sorted = content_.airports;
  // Descending key order, because the search lists the last index entry first.
  std::sort(sorted.begin(), sorted.end(), [](const Airport& a, const Airport& b) {
    return KeyOrder(a.header.key) > KeyOrder(b.header.key);
  });
  auto lower = [](std::string s) {
    // The cast to unsigned char is needed: std::tolower is undefined for the negative values that
    // a plain char can hold.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  std::vector<SearchRow> expected;
  for (const Airport& a : sorted) {
    if (lower(a.name).find("ton") != std::string::npos ||
        lower(a.city).find("ton") != std::string::npos) {
      expected.push_back({a.ident(), a.name, a.city, a.header.latitude, a.header.longitude});
    }
  }
  // KDCA, KBTV and KBOS match, in that order. KDCA has "ton" in both its name and its city but
  // must appear once. The minimum keeps the test from passing by comparing two empty lists.
  ASSERT_GE(expected.size(), 3u);
  for (const char* text : {"ton", "TON", "tOn"}) {
    EXPECT_EQ(file.SearchAirports(text), expected) << text;
  }
  EXPECT_TRUE(file.SearchAirports("no such place").empty());
}

// The names read by the first search belong to the file then open: another file opened in the
// same object is searched afresh.
TEST_F(AirportFileTest, SearchAfterOpeningAnotherFileFindsThatFilesAirports) {
  TempDir dir;
  ASSERT_TRUE(WriteFileAtomic(dir.File("other.nav"), BuildOrDie(HeathrowOnly())).ok);
  AirportFile file;
  ASSERT_TRUE(file.Open(path_).ok);
  EXPECT_EQ(file.SearchAirports("seattle").size(), 2u);  // KSEA and KBFI
  EXPECT_TRUE(file.SearchAirports("heathrow").empty());
  // No Close in between: Open alone has to discard the names read for the first file.
  ASSERT_TRUE(file.Open(dir.File("other.nav")).ok);
  EXPECT_TRUE(file.SearchAirports("seattle").empty());
  const std::vector<SearchRow> expected = {{"EGLL", "Heathrow", "London", 185000, 1000}};
  EXPECT_EQ(file.SearchAirports("THROW"), expected);
  file.Close();
  EXPECT_TRUE(file.SearchAirports("heathrow").empty());
}

// The index built in the background: a search made meanwhile waits for it and finds what the
// scan finds; closing, reopening or destroying the file while it is built is safe; rows are read
// by position in the search's order.
TEST_F(AirportFileTest, SearchIndexBuiltInTheBackground) {
  TempDir dir;
  ASSERT_TRUE(WriteFileAtomic(dir.File("other.nav"), BuildOrDie(HeathrowOnly())).ok);
  // Twenty rounds run each of the four cases five times, since how far the background build has
  // got at the next call differs from run to run.
  for (int round = 0; round < 20; ++round) {
    AirportFile file;
    ASSERT_TRUE(file.Open(path_).ok);
    // Open does not start the build; it begins with PrepareAirportSearch or with the first search.
    EXPECT_FALSE(file.airport_search_ready());
    file.PrepareAirportSearch();
    file.PrepareAirportSearch();  // once per open file
    switch (round % 4) {
      case 0: {
        // ScanAirports is the reference result. Once the search has returned, the index must be
        // ready, because the search waited for it.
        EXPECT_EQ(file.SearchAirports("ton"), file.ScanAirports("ton"));
        EXPECT_TRUE(file.airport_search_ready());
        const std::vector<uint32_t> found = file.FindAirports("seattle");
        ASSERT_EQ(found.size(), 2u);
        SearchRow row;
        std::vector<std::string> idents;
        for (uint32_t i : found) {
          ASSERT_TRUE(file.AirportRowAt(i, &row));
          idents.push_back(row.ident);
        }
        EXPECT_EQ(idents, (std::vector<std::string>{"KSEA", "KBFI"}));  // last entries first
        // Valid positions run from 0 to airport_count() - 1, so the count itself is the first one
        // that must be refused.
        EXPECT_FALSE(file.AirportRowAt(static_cast<uint32_t>(file.airport_count()), &row));
        break;
      }
      case 1:
        // The build may still be running here. Close has to end it before the file goes away, and
        // afterwards a search finds nothing.
        file.Close();
        EXPECT_FALSE(file.airport_search_ready());
        EXPECT_TRUE(file.FindAirports("seattle").empty());
        break;
      case 2:
        // Opening another file drops the index being built. PrepareAirportSearch is not called
        // again, so FindAirports must manage without it and must not return positions from the old
        // file.
        ASSERT_TRUE(file.Open(dir.File("other.nav")).ok);
        EXPECT_FALSE(file.airport_search_ready());
        EXPECT_EQ(file.FindAirports("heathrow").size(), 1u);
        EXPECT_TRUE(file.FindAirports("seattle").empty());
        break;
      default:
        break;  // destroyed while building
    }
  }
}

TEST_F(AirportFileTest, NavAidSearchShowsTypeTexts) {
  AirportFile file;
  ASSERT_TRUE(file.Open(path_).ok);
  // Every navigation aid of SampleContent lies at (170000, 440000).
  const std::vector<SearchRow> expected = {{"XX6", "Sixton", "6", 170000, 440000},
                                           {"BOS", "Boston", "VOR/DME", 170000, 440000}};
  EXPECT_EQ(file.SearchNavAids("ton"), expected);
  // A type without a name is shown as its number, so an unknown value in a file still gives a
  // readable row.
  EXPECT_EQ(NavAidTypeText(6), "6");
  EXPECT_EQ(NavAidTypeText(kNavVortac), "VORTAC");
}

TEST_F(AirportFileTest, AccentedNamesMatchAcrossLetterCase) {
  NavFileContent c = SampleContent();
  c.airports.push_back(
      MakeAirport("LFOK", "Châlons Vatry", "Châlons-en-Champagne", 175000, -15000));
  TempDir dir;
  ASSERT_TRUE(WriteFileAtomic(dir.File("a.nav"), BuildOrDie(c)).ok);
  AirportFile file;
  ASSERT_TRUE(file.Open(dir.File("a.nav")).ok);
  // In UTF-8 the capital and small forms of the accented letter differ in their second byte, so
  // lowering ASCII letters alone would not find this airport.
  const auto rows = file.SearchAirports("CHÂLONS");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].name, "Châlons Vatry");
}

TEST_F(AirportFileTest, TruncatedAtEveryLengthNeverReadsOutsideTheFile) {
  AirportFile full;
  ASSERT_TRUE(full.Open(path_).ok);
  // Starts with an empty file and ends one byte short of the whole, so each field, table and text
  // is cut at each of its bytes at some point.
  for (size_t n = 0; n < bytes_.size(); ++n) {
    const std::string path = dir_.File(Format("cut%zu.nav", n));
    ASSERT_TRUE(WriteRaw(path, std::vector<uint8_t>(bytes_.begin(), bytes_.begin() + n)));
    AirportFile file;
    const Status s = file.Open(path);
    // A cut through the header or the tables is refused with this one message. A later cut still
    // opens, and then records can be missing but must not be wrong.
    if (!s) {
      EXPECT_EQ(s.message, "Unsupported Airport file.") << n;
      continue;
    }
    // What is still found is exactly what the whole file holds.
    for (const Airport& a : content_.airports) {
      // Not being found is allowed at any length; only an airport that is reported as found is
      // compared.
      Airport got;
      if (file.ReadAirport(a.ident(), &got) != 0) {
        EXPECT_EQ(got, a) << n;
      }
    }
    for (const NavAidEntry& e : content_.navaids) {
      NavAid rec;
      std::string name;
      if (file.ReadNavAid(e.record.ident(), &rec, &name)) {
        EXPECT_EQ(name, e.name) << n;
      }
    }
    // Cutting can only remove rows, so more results than the whole file gives would mean that
    // something was made up.
    EXPECT_LE(file.SearchAirports("a").size(), full.SearchAirports("a").size());
    EXPECT_LE(file.SearchNavAids("").size(), full.SearchNavAids("").size());
  }
}

TEST_F(AirportFileTest, DamagedRecordsAreNotFoundAndOthersStillAre) {
  struct Damage {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> apply;
  };
  // Taken from the intact bytes. The damages below overwrite values in place and keep the length,
  // so these offsets hold for each copy.
  const size_t record = RecordOffset("KSEA");
  const size_t entry = IndexEntryOffset("KSEA");
  // Each change leaves the header and the table sizes alone, so Open succeeds and the damage must
  // be noticed when the record is read. The offset to KPDX leads to a whole record that carries
  // another key than the one asked for. Within a record, the runway count is at offset 12 and the
  // frequency count at offset 14.
  const Damage damages[] = {
      {"offset past the end", [&](auto& b) { PutU32(b, entry + 4, 0xFFFFFFF0u); }},
      {"offset zero", [&](auto& b) { PutU32(b, entry + 4, 0); }},
      {"offset at the file size", [&](auto& b) { PutU32(b, entry + 4, b.size()); }},
      {"offset to another record", [&](auto& b) { PutU32(b, entry + 4, RecordOffset("KPDX")); }},
      {"offset into the header", [&](auto& b) { PutU32(b, entry + 4, 3); }},
      {"eleven runways", [&](auto& b) { PutU16(b, record + 12, 11); }},
      {"frequency count runs past the end", [&](auto& b) { PutU16(b, record + 14, 0xFFFF); }},
      {"name without terminator",
       [&](auto& b) {
         // The name follows the 2 runways and 2 frequency entries.
         size_t at = record + kAirportHeaderSize + 2 * kRunwayRecordSize;
         // Skips four texts, a label and a frequency for each of the two entries. A text is a
         // 16-bit count followed by that many bytes, and the count includes the final zero: "TWR"
         // has count 4 and takes 6 bytes.
         for (int i = 0; i < 4; ++i) at += 2 + (b[at] | (b[at + 1] << 8));
         const size_t count = b[at] | (b[at + 1] << 8);
         // The last counted byte is the terminator, so this leaves a name that does not end within
         // its own count.
         b[at + 2 + count - 1] = 'X';
       }},
      {"text count past the end",
       [&](auto& b) { PutU16(b, record + kAirportHeaderSize + 2 * kRunwayRecordSize, 0xFFFF); }}};
  for (const Damage& d : damages) {
    std::vector<uint8_t> b = bytes_;
    d.apply(b);
    AirportFile file;
    ASSERT_TRUE(OpenChanged(b, &file).ok) << d.what;
    Airport a;
    AirportHeader h;
    std::string name;
    EXPECT_EQ(file.ReadAirport("KSEA", &a), 0u) << d.what;
    EXPECT_FALSE(file.ReadAirportSummary("KSEA", &h, &name)) << d.what;
    EXPECT_NE(file.ReadAirport("KPDX", &a), 0u) << d.what;
    // KBFI lies in Seattle too, so rows may remain; only KSEA has to be gone from them.
    const auto rows = file.SearchAirports("Seattle");
    EXPECT_TRUE(std::none_of(rows.begin(), rows.end(), [](const SearchRow& r) {
      return r.ident == "KSEA";
    })) << d.what;
  }
}

TEST_F(AirportFileTest, TablesThatDoNotFitAreRefused) {
  struct Damage {
    const char* what;
    size_t at;
    uint32_t value;
    bool u16;
  };
  // These values describe tables larger than the file. A count of 0xFFFFFFFF times the entry size
  // is minus one entry in 32-bit arithmetic, so a check that wraps around would take the table as
  // fitting.
  const Damage damages[] = {{"airport count", 12, 0xFFFFFFFFu, false},
                            {"airport count one too many", 12, GetU32(bytes_, 12) + 200, false},
                            {"navaid count", 16, 0x7FFFFFFFu, false},
                            {"description size", 20, 0xFFFF, true}};
  for (const Damage& d : damages) {
    std::vector<uint8_t> b = bytes_;
    // The description size is a 16-bit field while the counts have 32 bits; writing four bytes
    // here would also change the two bytes after it.
    if (d.u16) {
      PutU16(b, d.at, static_cast<uint16_t>(d.value));
    } else {
      PutU32(b, d.at, d.value);
    }
    AirportFile file;
    EXPECT_EQ(OpenChanged(b, &file).message, "Unsupported Airport file.") << d.what;
  }
  std::vector<uint8_t> b = bytes_;
  const size_t size = b[20] | (b[21] << 8);
  // The size counts the terminating zero, so this is the byte that ends the description. Unlike a
  // damaged record, this makes Open fail.
  b[kNavHeaderSize + size - 1] = 'X';  // description without terminator
  AirportFile file;
  EXPECT_EQ(OpenChanged(b, &file).message, "Unsupported Airport file.");
}

TEST_F(AirportFileTest, DamagedNavAidNamesAreNotFound) {
  AirportFile good;
  ASSERT_TRUE(good.Open(path_).ok);
  const size_t description = bytes_[20] | (bytes_[21] << 8);
  // The navigation aid table follows the airport index directly.
  const size_t table = kNavHeaderSize + description + good.airport_count() * kIndexEntrySize;
  size_t sea = 0;
  for (size_t i = 0; i < good.navaids().size(); ++i) {
    if (good.navaids()[i].ident() == "SEA") sea = table + i * kNavAidRecordSize;
  }
  // 0 means that SEA was not in the table; going on would patch the file header instead of the
  // record.
  ASSERT_NE(sea, 0u);
  // The offset of the name is stored 24 bytes into the record.
  const uint32_t name_at = GetU32(bytes_, sea + 24);
  // Variant 0 points past the end, variant 1 at the last byte, where the 2-byte count no longer
  // fits, and variant 2 removes the terminator. "Seattle" has count 8, so its zero is at name_at +
  // 9.
  for (int variant = 0; variant < 3; ++variant) {
    std::vector<uint8_t> b = bytes_;
    if (variant == 0) PutU32(b, sea + 24, b.size() + 10);
    if (variant == 1) PutU32(b, sea + 24, b.size() - 1);
    if (variant == 2) b[name_at + 2 + (b[name_at] | (b[name_at + 1] << 8)) - 1] = 'X';
    AirportFile file;
    ASSERT_TRUE(OpenChanged(b, &file).ok);
    NavAid n;
    std::string name;
    EXPECT_FALSE(file.ReadNavAid("SEA", &n, &name)) << variant;
    EXPECT_TRUE(file.ReadNavAid("YYZ", &n, &name)) << variant;
    // SEA is the only navigation aid with this name, so the search must skip the damaged entry and
    // return nothing.
    EXPECT_TRUE(file.SearchNavAids("Seattle").empty()) << variant;
  }
}

TEST_F(AirportFileTest, OverlongTextsAreCutToTheirCapacity) {
  NavFileContent c;
  // Texts that are too long are shortened and do not make the file fail: names to 255 characters,
  // labels and frequencies to 79. The frequency follows the label in the record, so it also shows
  // that the cut does not shift where the next text starts.
  c.airports = {MakeAirport("LONG", std::string(300, 'n'), std::string(10, 'c'), 1, 1, {},
                            {{std::string(100, 'l'), std::string(90, 'f')}})};
  TempDir dir;
  ASSERT_TRUE(WriteFileAtomic(dir.File("a.nav"), BuildOrDie(c)).ok);
  AirportFile file;
  ASSERT_TRUE(file.Open(dir.File("a.nav")).ok);
  Airport a;
  ASSERT_NE(file.ReadAirport("LONG", &a), 0u);
  EXPECT_EQ(a.name, std::string(255, 'n'));
  EXPECT_EQ(a.frequencies[0].label, std::string(79, 'l'));
  EXPECT_EQ(a.frequencies[0].frequency, std::string(79, 'f'));
}

TEST(NavFileWriter, RefusesWhatTheFormatCannotHold) {
  std::vector<uint8_t> bytes;
  NavFileContent twice;
  // The names differ on purpose: it is the repeated key that is refused, since a lookup could
  // reach only one of the two.
  twice.airports = {MakeAirport("KSEA", "a", "", 0, 0), MakeAirport("KSEA", "b", "", 0, 0)};
  EXPECT_FALSE(BuildNavFile(twice, &bytes).ok);
  NavFileContent runways;
  // Ten runways are the limit; the reader rejects a record with eleven as well.
  runways.airports = {MakeAirport("KSEA", "a", "", 0, 0, std::vector<Runway>(11))};
  EXPECT_FALSE(BuildNavFile(runways, &bytes).ok);
  NavFileContent empty_key;
  empty_key.navaids = {MakeNavAid("", kNavNdb, "x", 1)};
  EXPECT_FALSE(BuildNavFile(empty_key, &bytes).ok);
}

TEST(NavFileFormat, KeysAndDates) {
  // The first character goes into the lowest byte: K is 0x4B, S 0x53, E 0x45 and A 0x41.
  // Characters after the fourth are dropped, and missing ones are zero bytes, as the key for BF
  // shows.
  EXPECT_EQ(MakeAirportKey("KSEA"), 0x4145534Bu);
  EXPECT_EQ(MakeAirportKey("KSEAXX"), MakeAirportKey("KSEA"));
  EXPECT_EQ(MakeNavAidKey("BF"), 0x00004642u);
  EXPECT_EQ(KeyText(MakeAirportKey("S43")), "S43");
  // The missing fourth character counts as zero, so a shorter identifier sorts before a longer one
  // that begins with it.
  EXPECT_LT(KeyOrder(MakeAirportKey("KSE")), KeyOrder(MakeAirportKey("KSEA")));
  EXPECT_LT(KeyOrder(MakeAirportKey("KSEA")), KeyOrder(MakeAirportKey("KSFO")));
  const ValidUntil d{2027, 2, 28};
  // The day sits above the month: 28 February 2027 is 0x07EB1C02. Encoded dates therefore do not
  // sort by time; 1 March of that year gives the smaller 0x07EB0301 in its day and month order of
  // 0x0103. Decode before comparing.
  EXPECT_EQ(EncodeValidUntil(d), (2027u << 16) | (28u << 8) | 2u);
  EXPECT_EQ(DecodeValidUntil(EncodeValidUntil(d)), d);
}

// ---- the document's operations: recent lists and settings ----

class NavDataTest : public AirportFileTest {};

TEST_F(NavDataTest, RecentAirportsMoveToTheFrontAndKeepTen) {
  NavFileContent c;
  for (int i = 0; i < 12; ++i) {
    c.airports.push_back(MakeAirport(Format("A%03d", i), "x", "y", i, i));
  }
  // Replaces the sample file at path_, so content_ and bytes_ no longer describe what is on disk
  // in this test.
  ASSERT_TRUE(WriteFileAtomic(path_, BuildOrDie(c)).ok);
  MemorySettingsStore settings;
  NavData nav(settings);
  ASSERT_TRUE(nav.OpenAirportFile(path_).ok);
  EXPECT_NE(nav.LoadAirport("A000"), 0u);
  EXPECT_NE(nav.LoadAirport("A001"), 0u);
  // Loading A000 a second time moves it to the front without adding it twice. In the settings each
  // identifier is followed by a comma, the last one too.
  EXPECT_NE(nav.LoadAirport("A000"), 0u);
  EXPECT_EQ(nav.recent_airports(), (std::vector<std::string>{"A000", "A001"}));
  EXPECT_EQ(settings.GetString(keys::kAirports, ""), "A000,A001,");
  // The list starts as A000, A001. Loading A001 to A010 puts each in front, and the eleventh
  // distinct identifier pushes out A000.
  for (int i = 1; i <= 10; ++i) nav.LoadAirport(Format("A%03d", i));
  ASSERT_EQ(nav.recent_airports().size(), 10u);
  EXPECT_EQ(nav.recent_airports().front(), "A010");
  EXPECT_EQ(nav.recent_airports().back(), "A001");  // A000, the oldest, was dropped
  EXPECT_EQ(nav.LoadAirport("ZZZZ"), 0u);
  EXPECT_EQ(nav.recent_airports().front(), "A010");
}

TEST_F(NavDataTest, IdentifierIsRememberedExactlyAsTyped) {
  MemorySettingsStore settings;
  // Stored before NavData is created, so its recent list starts from these two.
  settings.SetString(keys::kAirports, "CYYZ,KSEA,");
  NavData nav(settings);
  ASSERT_TRUE(nav.OpenAirportFile(path_).ok);
  EXPECT_EQ(nav.recent_airports(), (std::vector<std::string>{"CYYZ", "KSEA"}));
  // The lookup uses the first four characters and finds KPDX, but the list and the setting keep
  // the five that were typed.
  EXPECT_NE(nav.LoadAirport("KPDXX"), 0u);
  EXPECT_EQ(nav.current_airport().ident(), "KPDX");
  EXPECT_EQ(settings.GetString(keys::kAirports, ""), "KPDXX,CYYZ,KSEA,");
}

TEST_F(NavDataTest, FailedLookupKeepsTheCurrentAirport) {
  MemorySettingsStore settings;
  NavData nav(settings);
  ASSERT_TRUE(nav.OpenAirportFile(path_).ok);
  EXPECT_FALSE(nav.has_current_airport());
  ASSERT_NE(nav.LoadAirport("CYYZ"), 0u);
  // Counted after the successful load, which writes the recent list; the failed one below must not
  // write at all.
  const int writes = settings.write_count();
  EXPECT_EQ(nav.LoadAirport("XXXX"), 0u);
  EXPECT_EQ(nav.current_airport().ident(), "CYYZ");
  EXPECT_EQ(settings.write_count(), writes);
  // An airport with no runways and no frequencies still has its name and city.
  EXPECT_EQ(nav.current_airport().name, "Toronto Pearson International");
  EXPECT_EQ(nav.current_airport().city, "Toronto");
  nav.ClearCurrentAirport();
  EXPECT_FALSE(nav.has_current_airport());
}

TEST_F(NavDataTest, SummaryLeavesCurrentAirportAndRecentListAlone) {
  MemorySettingsStore settings;
  NavData nav(settings);
  ASSERT_TRUE(nav.OpenAirportFile(path_).ok);
  AirportHeader h;
  std::string name;
  // Reads the header and the name without the side effects of LoadAirport: no current airport, no
  // recent entry, no write.
  EXPECT_TRUE(nav.GetAirportSummary("KBOS", &h, &name));
  EXPECT_EQ(name, "General Edward Lawrence Logan International");
  EXPECT_FALSE(nav.has_current_airport());
  EXPECT_TRUE(nav.recent_airports().empty());
  EXPECT_EQ(settings.write_count(), 0);
  // Changes the list in memory only; unlike LoadAirport it writes nothing to the settings.
  nav.TouchRecentAirport("KBOS");
  EXPECT_EQ(nav.recent_airports().front(), "KBOS");
  EXPECT_EQ(settings.write_count(), 0);
}

TEST_F(NavDataTest, FindNavAidUpdatesTheRecentNavAids) {
  MemorySettingsStore settings;
  NavData nav(settings);
  ASSERT_TRUE(nav.OpenAirportFile(path_).ok);
  NavAid n;
  std::string name;
  EXPECT_TRUE(nav.FindNavAid("SEA", &n, &name));
  EXPECT_TRUE(nav.FindNavAid("BF", &n, &name));
  EXPECT_FALSE(nav.FindNavAid("QQQ", &n, &name));
  // Newest first, in a setting separate from the airports. QQQ was not found and so was not added.
  EXPECT_EQ(settings.GetString(keys::kNav, ""), "BF,SEA,");
}

TEST_F(NavDataTest, NoFileMeansNothingIsFound) {
  MemorySettingsStore settings;
  NavData nav(settings);
  EXPECT_FALSE(nav.OpenAirportFile(dir_.File("none.nav")).ok);
  // With no file open, each lookup and search reports an empty result, so callers need not check
  // for a file first.
  EXPECT_EQ(nav.LoadAirport("KSEA"), 0u);
  AirportHeader h;
  std::string name;
  EXPECT_FALSE(nav.GetAirportSummary("KSEA", &h, &name));
  EXPECT_TRUE(nav.SearchAirports("a").empty());
  EXPECT_TRUE(nav.SearchNavAids("a").empty());
}
