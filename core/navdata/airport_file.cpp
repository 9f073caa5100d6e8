/*
 * Reads a binary airport file through a memory mapping. Open checks the layout and copies the
 * index and the navigation-aid table into memory; airport records and names stay in the mapping
 * and are parsed again at each use. ParseRecord is the common gate for airport records, which is
 * why a damaged one is missing from lookups and searches alike. Both tables are binary-searched,
 * so the file must hold them sorted by KeyOrder. The name and position indexes are built on first
 * need and refer to entries by table position, so Close drops them together with the tables.
 */
#include "core/navdata/airport_file.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "core/base/byte_io.h"
#include "core/base/text_codec.h"

namespace {

// A text: u16 count, then count bytes holding a terminator. An empty count is an empty text.
bool ReadText(ByteReader& r, std::string_view* text) {
  // The reader moves on by the whole count, while the view stops at the first zero. With a count
  // of 6 and the bytes "KSEA", 0, 0, the text has 4 characters and 6 bytes are consumed. The view
  // points into the reader's bytes and is valid only as long as they are.
  const uint16_t count = r.ReadUInt16();
  const uint8_t* p = r.ReadBytes(count);
  if (!p) return false;
  if (count == 0) {
    *text = {};
    return true;
  }
  const void* zero = std::memchr(p, 0, count);
  if (!zero) return false;
  *text = {reinterpret_cast<const char*>(p),
           static_cast<size_t>(static_cast<const uint8_t*>(zero) - p)};
  return true;
}

// Text bytes cut to a capacity (terminator included), as UTF-8.
std::string Decode(std::string_view bytes, size_t capacity) {
  // Cutting comes before conversion, while one byte is still one character, so no UTF-8 sequence
  // is split. The capacity must be at least 1, since 0 - 1 would wrap to a huge size.
  return Cp1252ToUtf8(bytes.substr(0, std::min(bytes.size(), capacity - 1)));
}

float ReadFloat(ByteReader& r) { return std::bit_cast<float>(r.ReadUInt32()); }

// Reads the fields in file order without checking for a short read; the caller tests the reader
// afterwards.
AirportHeader ReadHeader(ByteReader& r) {
  AirportHeader h;
  h.key = r.ReadUInt32();
  h.latitude = r.ReadInt32();
  h.longitude = r.ReadInt32();
  h.runway_count = r.ReadUInt16();
  h.frequency_count = r.ReadUInt16();
  h.elevation = r.ReadInt32();
  h.variation = ReadFloat(r);
  h.utc_offset = r.ReadInt32();
  return h;
}

std::string Designator(const uint8_t* p) {
  // A designator that fills its whole field has no terminator, so the search is bounded and the
  // full field size is the fallback length.
  const void* zero = std::memchr(p, 0, kDesignatorSize);
  const size_t n =
      zero ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - p) : kDesignatorSize;
  return Cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(p), n));
}

// Upper-cased Windows-1252 search text.
std::string SearchKey(std::string_view text) {
  // Converted first because the file's texts are Windows-1252, and both the upper-casing and the
  // comparison work byte by byte.
  std::string key = Utf8ToCp1252(text);
  for (char& c : key) c = static_cast<char>(UpperCp1252(static_cast<unsigned char>(c)));
  return key;
}

// Whether `hay` contains the upper-cased `needle`, ignoring the letter case of `hay`.
bool ContainsUpper(std::string_view hay, std::string_view needle) {
  if (needle.empty()) return true;
  // Also keeps the unsigned subtraction below from wrapping.
  if (hay.size() < needle.size()) return false;
  const auto first = static_cast<unsigned char>(needle[0]);
  // Last possible start: 5 bytes searched for 3 gives 2, so starts 0 to 2 are tried and hay[i + k]
  // reaches index 4 at most.
  const size_t last = hay.size() - needle.size();
  for (size_t i = 0; i <= last; ++i) {
    if (UpperCp1252(static_cast<unsigned char>(hay[i])) != first) continue;
    size_t k = 1;
    while (k < needle.size() && UpperCp1252(static_cast<unsigned char>(hay[i + k])) ==
                                    static_cast<unsigned char>(needle[k])) {
      ++k;
    }
    if (k == needle.size()) return true;
  }
  return false;
}

}  // namespace

// A validated airport record: its header and views of its parts inside the mapping.
struct AirportFile::RawRecord {
  AirportHeader header;
  // Start of runway_count records of kRunwayRecordSize bytes each. Like the views below, it is
  // valid only while the file stays mapped.
  const uint8_t* runways = nullptr;
  // The undecoded label and value texts, already walked once by ParseRecord.
  std::span<const uint8_t> frequencies;
  std::string_view name;
  std::string_view city;
};

Status AirportFile::Open(const std::string& path) {
  // Closing first means that every failure return below leaves no file open.
  Close();
  // Everything is read into locals and moved to the members only after the last check, so a
  // refused file leaves no partial state.
  MappedFile map;
  const Status opened = map.Open(path);
  if (!opened) return Status::Fail(kAirportFileOpenError + opened.message + "\n" + path);

  ByteReader r(map.bytes());
  r.ReadUInt32();  // reserved
  const uint16_t version = r.ReadUInt16();
  r.ReadUInt16();  // reserved
  const uint32_t valid_until = r.ReadUInt32();
  // Held in 64 bits so that the size check below cannot wrap: 536,870,912 index entries of 8 bytes
  // make 4,294,967,296, which would be 0 in 32 bits.
  const uint64_t airports = r.ReadUInt32();
  const uint64_t navaids = r.ReadUInt32();
  const uint16_t description_size = r.ReadUInt16();
  // One test after all the header reads covers a short header as well as a wrong version.
  if (!r.ok() || version != kNavFileVersion) return Status::Fail(kAirportFileUnsupported);

  const uint8_t* description = r.ReadBytes(description_size);
  if (!description) return Status::Fail(kAirportFileUnsupported);
  std::string_view description_text;
  if (description_size > 0) {
    const void* zero = std::memchr(description, 0, description_size);
    if (!zero) return Status::Fail(kAirportFileUnsupported);
    description_text = {reinterpret_cast<const char*>(description),
                        static_cast<size_t>(static_cast<const uint8_t*>(zero) - description)};
  }
  // Both tables must lie inside the file before anything is allocated for them.
  if (airports * kIndexEntrySize + navaids * kNavAidRecordSize > r.remaining()) {
    return Status::Fail(kAirportFileUnsupported);
  }

  std::vector<IndexEntry> index(airports);
  for (IndexEntry& e : index) {
    e.key = r.ReadUInt32();
    // Computed once here so that FindIndex compares plain integers at each step.
    e.order = KeyOrder(e.key);
    e.offset = r.ReadUInt32();
  }
  std::vector<NavAid> table(navaids);
  for (NavAid& n : table) {
    n.key = r.ReadUInt32();
    n.type = r.ReadInt32();
    n.latitude = r.ReadInt32();
    n.longitude = r.ReadInt32();
    n.variation = ReadFloat(r);
    n.frequency = ReadFloat(r);
    n.name_offset = r.ReadUInt32();
  }
  if (!r.ok()) return Status::Fail(kAirportFileUnsupported);

  map_ = std::move(map);
  path_ = path;
  // The text still points into the mapped bytes, so this relies on the move above leaving the
  // mapping at its address.
  description_ = Decode(description_text, kDescriptionCapacity);
  valid_until_ = valid_until;
  index_ = std::move(index);
  navaids_ = std::move(table);
  return Status::Ok();
}

// Destroying a std::thread that is still joinable ends the program, and the builder also uses this
// object's members.
AirportFile::~AirportFile() { JoinNamesBuilder(); }

void AirportFile::JoinNamesBuilder() const {
  if (names_builder_.joinable()) names_builder_.join();
}

void AirportFile::Close() {
  // Must come before anything is cleared, because the builder reads the index and the mapping.
  // Joining also makes the thread non-joinable, which lets PrepareAirportSearch start a new one
  // for the next file.
  JoinNamesBuilder();
  names_ready_.store(false, std::memory_order_release);
  map_.Close();
  path_.clear();
  description_.clear();
  valid_until_ = 0;
  index_.clear();
  navaids_.clear();
  airport_names_.Clear();
  airport_places_.Clear();
  navaid_places_.Clear();
}

// Binary search over the half-open range [lo, hi). For orders 10, 20, 30, 40 and a wanted 40, mid
// is 2 (30, too small), lo becomes 3, and mid 3 matches. An empty index gives null at once.
const AirportFile::IndexEntry* AirportFile::FindIndex(uint32_t key) const {
  const uint32_t order = KeyOrder(key);
  size_t lo = 0;
  size_t hi = index_.size();
  while (lo < hi) {
    const size_t mid = lo + (hi - lo) / 2;
    if (index_[mid].order == order) return &index_[mid];
    if (index_[mid].order < order) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return nullptr;
}

std::span<const NavAid> AirportFile::FindNavAidRecords(uint32_t key) const {
  const uint32_t order = KeyOrder(key);
  const auto first =
      std::lower_bound(navaids_.begin(), navaids_.end(), order,
                       [](const NavAid& n, uint32_t o) { return KeyOrder(n.key) < o; });
  // Equal keys must be adjacent in the table. An unknown key stops the loop at once and gives an
  // empty span.
  auto last = first;
  while (last != navaids_.end() && last->key == key) ++last;
  return {first, last};
}

// Checks a whole record and fills `raw` with views of it, copying only the header. On failure
// `raw` may be partly filled, so callers must not use it.
bool AirportFile::ParseRecord(const IndexEntry& entry, RawRecord* raw) const {
  const auto bytes = map_.bytes();
  // Refusing offset 0 also keeps it free as the "not found" result of DecodeAirport.
  if (entry.offset == 0 || entry.offset >= bytes.size()) return false;
  ByteReader r(bytes.subspan(entry.offset));
  raw->header = ReadHeader(r);
  if (!r.ok() || raw->header.key != entry.key || raw->header.runway_count > kMaxRunways) {
    return false;
  }
  // A short read is not tested here; it shows in the r.ok() at the end.
  raw->runways = r.ReadBytes(raw->header.runway_count * kRunwayRecordSize);
  const size_t frequencies_at = r.offset();
  std::string_view text;
  // Each frequency has two texts, so 3 frequencies walk 6. Their lengths vary, so walking them is
  // the only way to reach the name and city behind them.
  for (int i = 0; i < raw->header.frequency_count * 2; ++i) {
    if (!ReadText(r, &text)) return false;
  }
  // Reader offsets count from the start of the record. With a record at 1000 and texts from 120 to
  // 180, this is file bytes 1120 to 1180.
  raw->frequencies = bytes.subspan(entry.offset + frequencies_at, r.offset() - frequencies_at);
  return ReadText(r, &raw->name) && ReadText(r, &raw->city) && r.ok();
}

bool AirportFile::RawText(uint32_t offset, std::string_view* text) const {
  const auto bytes = map_.bytes();
  if (offset == 0 || offset >= bytes.size()) return false;
  ByteReader r(bytes.subspan(offset));
  return ReadText(r, text);
}

// The output is reset first, so a damaged record leaves it cleared. A result other than 0 means
// success.
uint32_t AirportFile::DecodeAirport(const IndexEntry& entry, Airport* out) const {
  *out = Airport();
  RawRecord raw;
  if (!ParseRecord(entry, &raw)) return 0;
  out->header = raw.header;
  out->runways.resize(raw.header.runway_count);
  // ParseRecord has checked that these bytes exist. Each pass must consume exactly
  // kRunwayRecordSize bytes, or the next runway would start at the wrong place; note that both
  // latitudes come before both longitudes.
  ByteReader rw({raw.runways, raw.header.runway_count * kRunwayRecordSize});
  for (Runway& rec : out->runways) {
    rec.first_end = Designator(rw.ReadBytes(kDesignatorSize));
    rec.second_end = Designator(rw.ReadBytes(kDesignatorSize));
    rec.first_latitude = rw.ReadInt32();
    rec.second_latitude = rw.ReadInt32();
    rec.first_longitude = rw.ReadInt32();
    rec.second_longitude = rw.ReadInt32();
    rec.length = rw.ReadInt32();
    rec.width = rw.ReadInt32();
  }
  out->frequencies.resize(raw.header.frequency_count);
  ByteReader rf(raw.frequencies);
  std::string_view label;
  std::string_view value;
  for (AirportFrequency& f : out->frequencies) {
    // The results can be ignored because ParseRecord has already read these same texts
    // successfully.
    ReadText(rf, &label);
    ReadText(rf, &value);
    f.label = Decode(label, kFrequencyTextCapacity);
    f.frequency = Decode(value, kFrequencyTextCapacity);
  }
  out->name = Decode(raw.name, kNameTextCapacity);
  out->city = Decode(raw.city, kNameTextCapacity);
  return entry.offset;
}

uint32_t AirportFile::ReadAirport(std::string_view ident, Airport* out) const {
  const IndexEntry* e = FindIndex(MakeAirportKey(ident));
  if (!e) {
    *out = Airport();
    return 0;
  }
  return DecodeAirport(*e, out);
}

// The position is not checked here and must be below airport_count().
uint32_t AirportFile::ReadAirportAt(size_t i, Airport* out) const {
  return DecodeAirport(index_[i], out);
}

bool AirportFile::ReadAirportSummary(std::string_view ident, AirportHeader* header,
                                     std::string* name) const {
  *header = AirportHeader();
  name->clear();
  const IndexEntry* e = FindIndex(MakeAirportKey(ident));
  RawRecord raw;
  // ParseRecord still walks the whole record, so a damaged frequency text makes the summary fail
  // too.
  if (!e || !ParseRecord(*e, &raw)) return false;
  *header = raw.header;
  *name = Decode(raw.name, kNameTextCapacity);
  return true;
}

bool AirportFile::NavAidName(const NavAid& record, std::string* name) const {
  name->clear();
  // Offset 0 means the aid has no name, which is a success with an empty text and not damage.
  if (record.name_offset == 0) return true;
  std::string_view text;
  if (!RawText(record.name_offset, &text)) return false;
  *name = Decode(text, kNameTextCapacity);
  return true;
}

bool AirportFile::ReadNavAid(std::string_view ident, NavAid* record, std::string* name) const {
  *record = NavAid();
  name->clear();
  for (const NavAid& n : FindNavAidRecords(MakeNavAidKey(ident))) {
    // The record is copied only once its name is readable. A failed NavAidName leaves the name
    // empty, so nothing remains from a skipped record.
    if (!NavAidName(n, name)) continue;
    *record = n;
    return true;
  }
  return false;
}

std::vector<NavAidEntry> AirportFile::ReadNavAids(std::string_view ident) const {
  std::vector<NavAidEntry> out;
  for (const NavAid& n : FindNavAidRecords(MakeNavAidKey(ident))) {
    NavAidEntry entry{n, {}};
    if (NavAidName(n, &entry.name)) out.push_back(std::move(entry));
  }
  return out;
}

SearchRow AirportFile::AirportRow(const IndexEntry& entry, const RawRecord& raw) const {
  return {KeyText(entry.key), Decode(raw.name, kNameTextCapacity),
          Decode(raw.city, kNameTextCapacity), raw.header.latitude, raw.header.longitude};
}

// Once a builder thread may exist, names_mutex_ must be held by the caller.
void AirportFile::BuildAirportNames() const {
  airport_names_.Clear();
  airport_names_.Reserve(index_.size(), index_.size() * 40);  // names and cities: ~35 bytes each
  RawRecord raw;
  for (const IndexEntry& e : index_) {
    // An item is begun even for a damaged record, so that item numbers equal index positions: if
    // record 5 is damaged, item 5 stays empty and record 6 is still item 6.
    airport_names_.BeginItem();
    if (!ParseRecord(e, &raw)) continue;  // a damaged record is never found
    airport_names_.AddText(raw.name);
    airport_names_.AddText(raw.city);
  }
  airport_names_.Finish();
  // Set last; the release pairs with the acquire in airport_search_ready(), so a reader that sees
  // true also sees the finished index.
  names_ready_.store(true, std::memory_order_release);
}

void AirportFile::PrepareAirportSearch() const {
  // A builder that has finished but was not joined is still joinable, so this also prevents a
  // second start.
  if (index_.empty() || names_ready_.load(std::memory_order_acquire) ||
      names_builder_.joinable()) {
    return;
  }
  names_builder_ = std::thread([this] {
    const std::lock_guard<std::mutex> lock(names_mutex_);
    // Tested again under the lock, because a search may have built the index before this thread
    // got it.
    if (airport_names_.empty()) BuildAirportNames();
  });
}

std::vector<uint32_t> AirportFile::FindAirports(std::string_view text) const {
  const std::string needle = SearchKey(text);
  std::vector<uint32_t> found;
  if (needle.find('\0') != std::string::npos) return found;  // a zero byte is in no text
  RawRecord raw;
  if (needle.empty()) {  // every record
    // Counts down without an unsigned wrap: a size of 3 visits 2, 1, 0.
    for (size_t i = index_.size(); i-- > 0;) {
      if (ParseRecord(index_[i], &raw)) found.push_back(static_cast<uint32_t>(i));
    }
    return found;
  }
  {
    const std::lock_guard<std::mutex> lock(names_mutex_);
    // The lock waits for a running builder. If none has done the work yet, this search does it.
    if (airport_names_.empty() && !index_.empty()) BuildAirportNames();
    found = airport_names_.Find(needle);
  }
  // Gives the same last-entry-first order as the empty-text branch, relying on Find returning
  // ascending positions.
  std::reverse(found.begin(), found.end());
  return found;
}

bool AirportFile::AirportRowAt(uint32_t position, SearchRow* row) const {
  RawRecord raw;
  if (position >= index_.size() || !ParseRecord(index_[position], &raw)) return false;
  *row = AirportRow(index_[position], raw);
  return true;
}

std::vector<SearchRow> AirportFile::SearchAirports(std::string_view text) const {
  const std::vector<uint32_t> found = FindAirports(text);
  std::vector<SearchRow> rows;
  rows.reserve(found.size());
  SearchRow row;
  for (const uint32_t i : found) {
    // Moving the row out is fine because AirportRowAt assigns a whole new one before the next use.
    if (AirportRowAt(i, &row)) rows.push_back(std::move(row));
  }
  return rows;
}

void AirportFile::BuildAirportPlaces() const {
  std::vector<NearestPoints::Point> places(index_.size());
  RawRecord raw;
  for (size_t i = 0; i < index_.size(); ++i) {
    if (!ParseRecord(index_[i], &raw)) {  // a damaged record is never found
      // The slot is filled and not left out, so that later positions still match index_.
      places[i] = {std::nan(""), std::nan("")};
      continue;
    }
    // The header holds seconds of arc with west positive; the spatial index takes degrees with
    // east positive. A longitude of 440280 becomes -122.3.
    places[i] = {raw.header.latitude / 3600.0, -raw.header.longitude / 3600.0};
  }
  airport_places_.Build(places);
}

std::vector<uint32_t> AirportFile::NearestNavAids(double latitude, double longitude,
                                                 size_t count) const {
  if (navaid_places_.empty() && !navaids_.empty()) {
    std::vector<NearestPoints::Point> places;
    places.reserve(navaids_.size());
    // Every aid is added, even one with a damaged name, so results are valid positions in
    // navaids().
    for (const NavAid& n : navaids_) places.push_back({n.latitude / 3600.0, -n.longitude / 3600.0});
    navaid_places_.Build(places);
  }
  return navaid_places_.Nearest(latitude, longitude, count);
}

std::vector<SearchRow> AirportFile::NearestAirports(double latitude, double longitude,
                                                    size_t count) const {
  if (airport_places_.empty() && !index_.empty()) BuildAirportPlaces();
  std::vector<SearchRow> rows;
  RawRecord raw;
  for (const uint32_t i : airport_places_.Nearest(latitude, longitude, count)) {
    if (ParseRecord(index_[i], &raw)) rows.push_back(AirportRow(index_[i], raw));
  }
  return rows;
}

// Uses neither the name index nor its lock. A search text with a zero byte needs no special case,
// since the texts compared end before their first zero.
std::vector<SearchRow> AirportFile::ScanAirports(std::string_view text) const {
  const std::string needle = SearchKey(text);
  std::vector<SearchRow> rows;
  RawRecord raw;
  for (const IndexEntry& e : index_) {
    if (!ParseRecord(e, &raw)) continue;
    if (ContainsUpper(raw.name, needle) || ContainsUpper(raw.city, needle)) {
      rows.push_back(AirportRow(e, raw));
    }
  }
  std::reverse(rows.begin(), rows.end());
  return rows;
}

std::vector<SearchRow> AirportFile::SearchNavAids(std::string_view text) const {
  const std::string needle = SearchKey(text);
  std::vector<SearchRow> rows;
  std::string_view name;
  for (const NavAid& n : navaids_) {
    if (n.name_offset == 0) {
      // An aid without a name matches only an empty search text.
      name = {};
    } else if (!RawText(n.name_offset, &name)) {
      continue;
    }
    if (ContainsUpper(name, needle)) {
      // The type text takes the place that holds the city in airport rows.
      rows.push_back({KeyText(n.key), Decode(name, kNameTextCapacity), NavAidTypeText(n.type),
                      n.latitude, n.longitude});
    }
  }
  std::reverse(rows.begin(), rows.end());
  return rows;
}
