/*
 * Turns four CSV files into airport-file contents. Navigation aids are read first, because
 * airports take their magnetic variation from them; airport rows then compete for identifiers, and
 * the survivors get their runways and frequencies through a map from OurAirports id to position.
 * The readers share one pattern: open with named columns, loop over records, skip and mostly count
 * what does not qualify, and return the status the loop left. A failure ends the import at once,
 * leaving the contents and summary as far as they were filled.
 */
#include "core/navdata/ourairports_import.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "core/base/file_io.h"
#include "core/base/format.h"
#include "core/base/number_text.h"
#include "core/base/csv_reader.h"
#include "core/navdata/lat_lon.h"
#include "core/navdata/mapped_file.h"

namespace {

// Applies to airports and to navaids without a variation of their own; with nothing in range both
// get 0, but only airports are counted for it.
constexpr double kVariationRangeNm = 500.0;

// One CSV file of the folder, mapped, with its columns resolved by name.
class CsvInput {
 public:
  // Must succeed before Next or operator[] is used, since the reader does not exist until then.
  // The order of `columns` defines the index operator[] takes, so a caller's enum has to list its
  // fields in the same order as the names.
  Status Open(const std::string& folder, const char* name, std::vector<const char*> columns) {
    name_ = name;
    const std::string path = JoinPath(folder, name);
    const Status opened = map_.Open(path);
    if (!opened) return Status::Fail("Cannot read " + path + ": " + opened.message);
    const auto bytes = map_.bytes();
    // The reader is given a view of the mapped bytes. Because map_ is declared before reader_, the
    // mapping is destroyed after the reader.
    reader_.emplace(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!reader_->Next()) return Status::Fail(Format("%s: no header line", name));
    const CsvColumns header(reader_->fields());
    width_ = header.count();
    for (const char* c : columns) {
      const int at = header.Find(c);
      if (at < 0) return Status::Fail(Format("%s has no column \"%s\"", name, c));
      columns_.push_back(at);
    }
    return Status::Ok();
  }

  // Next record; false at the end, or with `status` set on malformed input.
  bool Next(Status* status) {
    if (!reader_->Next()) {
      // At a plain end of file `status` is left alone, so a caller that loops on Next can return
      // its status afterwards and report either outcome.
      if (!reader_->error().empty()) *status = Status::Fail(name_ + " " + reader_->error());
      return false;
    }
    // Column positions were taken from the header, so a record of the same width is what keeps
    // operator[] within its fields.
    if (reader_->fields().size() != width_) {
      *status =
          Status::Fail(Format("%s line %zu: %zu fields where the header has %zu", name_.c_str(),
                              reader_->line(), reader_->fields().size(), width_));
      return false;
    }
    return true;
  }

  // Field of the i-th requested column.
  std::string_view operator[](size_t i) const { return reader_->fields()[columns_[i]]; }

 private:
  std::string name_;
  MappedFile map_;
  std::optional<CsvReader> reader_;
  size_t width_ = 0;
  std::vector<int> columns_;
};

// Returns nullopt rather than 0 for text that does not parse, so that callers choose: a missing
// latitude drops the row, while a missing runway length becomes 0.
std::optional<double> Number(std::string_view t) {
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  double v = 0;
  if (!ParseWholeNumber(t, &v)) return std::nullopt;
  return v;
}

// A row whose id is not a number: its runways and frequencies cannot refer to it.
constexpr int64_t kNoId = -1;

// An OurAirports id: up to 18 digits (blanks around allowed), so that it fits int64_t; anything
// else (a sign, a point, an exponent, letters, more digits) is no id.
std::optional<int64_t> IdNumber(std::string_view t) {
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  if (t.empty() || t.size() > 18) return std::nullopt;
  if (!std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  return static_cast<int64_t>(ParseLeadingInteger(t));
}

// Clamps before rounding, because lround has no defined result beyond the range of long, which is
// 32 bits on Windows. Halves go away from zero: -12.5 gives -13.
int32_t RoundToInt(double v) {
  return static_cast<int32_t>(std::lround(std::clamp(v, -2147483648.0, 2147483647.0)));
}

bool IsIdentifier(std::string_view s, size_t min, size_t max) {
  if (s.size() < min || s.size() > max) return false;
  return std::all_of(s.begin(), s.end(),
                     [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The cast matters for bytes above 127, as in UTF-8 text: toupper is undefined for negative
    // values other than EOF.
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// A lower rank wins when airports claim the same identifier in the same round. Kinds not listed
// share rank 6, behind the listed ones; the comparison is case-sensitive.
int KindRank(std::string_view kind) {
  static const char* const kOrder[] = {"large_airport", "medium_airport", "small_airport",
                                       "seaplane_base", "heliport",       "balloonport"};
  for (int i = 0; i < 6; ++i) {
    if (kind == kOrder[i]) return i;
  }
  return 6;
}

struct NavType {
  const char* name;
  int32_t code;
  int rank;  // preference among navaids sharing an identifier
  bool khz;  // frequency shown in kHz
};
// Ranks put navaids sharing an identifier in order of preference and are independent of the type
// codes stored in the file.
constexpr NavType kNavTypes[] = {
    {"VORTAC", kNavVortac, 0, false}, {"VOR-DME", kNavVorDme, 1, false},
    {"VOR", kNavVor, 2, false},       {"TACAN", kNavTacan, 3, false},
    {"DME", kNavDme, 4, false},       {"NDB-DME", kNavNdbDme, 5, true},
    {"NDB", kNavNdb, 6, true},
};

const NavType* FindNavType(std::string_view name) {
  for (const NavType& t : kNavTypes) {
    if (name == t.name) return &t;
  }
  return nullptr;
}

// An empty or unknown power sorts after the three known ones.
int PowerRank(std::string_view power) {
  if (power == "HIGH") return 0;
  if (power == "MEDIUM") return 1;
  if (power == "LOW") return 2;
  return 3;
}

// Nearest point with a known magnetic variation, searched outwards in latitude.
class VariationLookup {
 public:
  // Stores the sine and cosine of the latitude so that a later comparison needs one cosine, that
  // of the longitude difference.
  void Add(double lat, double lon, double variation_west) {
    points_.push_back({lat, std::sin(lat * kRad), std::cos(lat * kRad), lon * kRad,
                       static_cast<float>(variation_west)});
  }
  // Has to run after the last Add and before Nearest, whose binary search relies on ascending
  // latitude.
  void Prepare() {
    std::sort(points_.begin(), points_.end(),
              [](const Point& a, const Point& b) { return a.lat < b.lat; });
  }
  // Starts at the query's latitude and steps both south and north. A point is at least as far away
  // as its latitude difference, 60 nm per degree, so a side stops once that alone exceeds the best
  // distance: 500 nm allows about 8.3 degrees, and a hit at 120 nm narrows it to 2. Returns
  // nullopt when nothing lies within max_nm.
  std::optional<float> Nearest(double lat, double lon, double max_nm) const {
    const double s = std::sin(lat * kRad);
    const double c = std::cos(lat * kRad);
    const double l = lon * kRad;
    double best_nm = max_nm;
    // Comparing cosines, where larger means nearer, saves an arc-cosine for points that are no
    // improvement. Starting from the limit's cosine also rejects points out of range.
    double best_cos = std::cos(max_nm / kNauticalMilesPerRadian);
    const Point* best = nullptr;
    auto consider = [&](const Point& p) {
      const double cosd = s * p.sin_lat + c * p.cos_lat * std::cos(l - p.lon);
      if (cosd > best_cos) {
        best_cos = cosd;
        best = &p;
        // Rounding can push the cosine just above 1, for which acos would give not-a-number and
        // end the search early.
        best_nm = std::acos(std::min(cosd, 1.0)) * kNauticalMilesPerRadian;
      }
    };
    const auto mid = std::lower_bound(points_.begin(), points_.end(), lat,
                                      [](const Point& p, double v) { return p.lat < v; });
    // Signed, so that it can step to -1 once the southern side is used up.
    ptrdiff_t down = mid - points_.begin() - 1;
    size_t up = static_cast<size_t>(mid - points_.begin());
    for (;;) {
      bool more = false;
      if (down >= 0 && (lat - points_[down].lat) * 60.0 <= best_nm) {
        consider(points_[down--]);
        more = true;
      }
      if (up < points_.size() && (points_[up].lat - lat) * 60.0 <= best_nm) {
        consider(points_[up++]);
        more = true;
      }
      // The bound only shrinks and the gaps only grow, so when neither side can advance, no later
      // point could qualify.
      if (!more) break;
    }
    if (!best) return std::nullopt;
    return best->variation;
  }

 private:
  static constexpr double kRad = 0.017453292519943295;
  struct Point {
    double lat;
    double sin_lat;
    double cos_lat;
    double lon;
    float variation;
  };
  std::vector<Point> points_;
};

// Identifier choices of an airport are granted in rounds: round k for its k-th choice, and the
// IATA code, a last resort, after every other choice of every airport.
constexpr size_t kIataRound = 4;

// A candidate airport, with latitude and longitude in degrees as in the CSV, east positive. `key`
// stays 0 until an identifier is granted, and rows still at 0 are removed.
struct AirportRow {
  int64_t id = 0;
  int kind_rank = 0;
  std::vector<std::string> choices;
  bool last_choice_is_iata = false;
  double lat = 0;
  double lon = 0;
  int32_t elevation = 0;
  std::string name;
  std::string city;
  uint32_t key = 0;
};

// `entry` is what goes into the contents; the other fields serve sorting and the variation lookup.
// The position is in degrees, east positive, unlike the one in the record.
struct NavRow {
  int64_t id = 0;
  int type_rank = 0;
  int power_rank = 0;
  NavAidEntry entry;
  double lat = 0;
  double lon = 0;
  std::optional<double> variation_west;
};

bool Wanted(const std::vector<std::string>& list, std::string_view value) {
  return list.empty() || std::find(list.begin(), list.end(), value) != list.end();
}

Status ReadNavaids(const OurAirportsOptions& o, VariationLookup* variations,
                   std::vector<NavRow>* kept, ImportSummary* s) {
  // The values index the names passed to Open, so both lists must change together.
  enum { kId, kIdent, kName, kType, kFreq, kLat, kLon, kCountry, kVar, kPower };
  CsvInput in;
  Status st = in.Open(o.folder, "navaids.csv",
                      {"id", "ident", "name", "type", "frequency_khz", "latitude_deg",
                       "longitude_deg", "iso_country", "magnetic_variation_deg", "power"});
  if (!st) return st;
  while (in.Next(&st)) {
    ++s->navaid_rows;
    const auto lat = Number(in[kLat]);
    const auto lon = Number(in[kLon]);
    // Such a row shows up in navaid_rows alone. It has to go before the variation is used, since
    // the lookup needs a valid position.
    if (!lat || !lon || std::fabs(*lat) > 90 || std::fabs(*lon) > 180) continue;
    const auto var = Number(in[kVar]);
    // Comes before the country, type and identifier filters, so navaids that are not kept still
    // supply variation. The sign turns from east to west positive: 15.5 becomes -15.5.
    if (var) variations->Add(*lat, *lon, -*var);
    if (!Wanted(o.countries, in[kCountry])) {
      ++s->navaids_other_country;
      continue;
    }
    const NavType* type = FindNavType(in[kType]);
    if (!type) {
      ++s->navaids_other_type;
      continue;
    }
    if (!IsIdentifier(in[kIdent], 1, 4)) {
      ++s->navaids_bad_identifier;
      continue;
    }
    NavRow row;
    row.id = IdNumber(in[kId]).value_or(kNoId);
    row.type_rank = type->rank;
    row.power_rank = PowerRank(in[kPower]);
    row.lat = *lat;
    row.lon = *lon;
    if (var) row.variation_west = -*var;
    NavAid& n = row.entry.record;
    n.key = MakeNavAidKey(in[kIdent]);
    n.type = type->code;
    n.latitude = DegreesToArcSeconds(*lat);
    n.longitude = DegreesToArcSeconds(-*lon);
    const double khz = Number(in[kFreq]).value_or(0);
    // The CSV gives kHz throughout: a VOR's 113700 is stored as 113.7, an NDB's 362 stays 362.
    n.frequency = static_cast<float>(type->khz ? khz : khz / 1000.0);
    row.entry.name = std::string(in[kName]);
    kept->push_back(std::move(row));
  }
  // Still Ok after a normal end of file, or the failure that Next set.
  return st;
}

Status ReadAirports(const OurAirportsOptions& o, std::vector<AirportRow>* rows, ImportSummary* s) {
  enum {
    kId,
    kIdent,
    kType,
    kName,
    kLat,
    kLon,
    kElev,
    kCountry,
    kCity,
    kIcao,
    kGps,
    kLocal,
    kIata
  };
  CsvInput in;
  Status st =
      in.Open(o.folder, "airports.csv",
              {"id", "ident", "type", "name", "latitude_deg", "longitude_deg", "elevation_ft",
               "iso_country", "municipality", "icao_code", "gps_code", "local_code", "iata_code"});
  if (!st) return st;
  while (in.Next(&st)) {
    ++s->airport_rows;
    // The filters run in a fixed order and the first that fails is the one counted, so a dropped
    // row adds to a single counter.
    if (!Wanted(o.kinds, in[kType])) {
      ++s->airports_other_kind;
      continue;
    }
    if (!Wanted(o.countries, in[kCountry])) {
      ++s->airports_other_country;
      continue;
    }
    const auto lat = Number(in[kLat]);
    const auto lon = Number(in[kLon]);
    if (!lat || !lon || std::fabs(*lat) > 90 || std::fabs(*lon) > 180) {
      ++s->airports_bad_position;
      continue;
    }
    AirportRow row;
    // The order is the order of preference. The IATA field must stay last, because
    // last_choice_is_iata speaks of the final element of `choices`.
    for (const int field : {kIcao, kGps, kIdent, kLocal, kIata}) {
      const std::string_view choice = in[field];
      if (IsIdentifier(choice, 3, 4) &&
          std::find(row.choices.begin(), row.choices.end(), choice) == row.choices.end()) {
        row.choices.emplace_back(choice);
        // Tells whether the choice just added came from the IATA field. An IATA code equal to an
        // earlier choice is not added again and keeps the earlier round: with KSEA three times,
        // then SEA as local and IATA code, the choices are KSEA and SEA, and SEA is claimed in
        // round 1.
        row.last_choice_is_iata = field == kIata;
      }
    }
    if (row.choices.empty()) {
      ++s->airports_without_identifier;
      continue;
    }
    row.id = IdNumber(in[kId]).value_or(kNoId);
    row.kind_rank = KindRank(in[kType]);
    row.lat = *lat;
    row.lon = *lon;
    row.elevation = RoundToInt(Number(in[kElev]).value_or(0));
    row.name = std::string(in[kName]);
    row.city = std::string(in[kCity]);
    rows->push_back(std::move(row));
  }
  return st;
}

// Grants identifiers in rounds of choices; airports left without one are removed.
void AssignIdentifiers(std::vector<AirportRow>* rows, ImportSummary* s) {
  struct Claim {
    size_t round;
    int kind_rank;
    int64_t id;
    size_t row;
    size_t choice;
  };
  std::vector<Claim> claims;
  for (size_t i = 0; i < rows->size(); ++i) {
    const AirportRow& row = (*rows)[i];
    for (size_t k = 0; k < row.choices.size(); ++k) {
      const bool iata = row.last_choice_is_iata && k + 1 == row.choices.size();
      // The four fields other than IATA give rounds 0 to 3 at most, so kIataRound falls behind
      // them all.
      claims.push_back({iata ? kIataRound : k, row.kind_rank, row.id, i, k});
    }
  }
  std::sort(claims.begin(), claims.end(), [](const Claim& a, const Claim& b) {
    if (a.round != b.round) return a.round < b.round;
    if (a.kind_rank != b.kind_rank) return a.kind_rank < b.kind_rank;
    if (a.id != b.id) return a.id < b.id;
    // The row position settles ties between equal ids, such as rows sharing kNoId, so the outcome
    // does not depend on how the sort treats equal elements.
    return a.row < b.row;
  });
  std::unordered_set<uint32_t> taken;
  taken.reserve(rows->size() * 2);
  for (const Claim& c : claims) {
    AirportRow& row = (*rows)[c.row];
    // An airport that has its identifier gives up its remaining claims, which leaves those
    // identifiers free for others.
    if (row.key != 0) continue;
    const uint32_t key = MakeAirportKey(row.choices[c.choice]);
    // The insert fails when an earlier claim holds the key; the row then keeps 0 and may succeed
    // with a later choice.
    if (taken.insert(key).second) row.key = key;
  }
  const size_t before = rows->size();
  // Shifts the remaining rows, so positions held in `claims` are no longer valid; the id map is
  // built only after this.
  std::erase_if(*rows, [](const AirportRow& r) { return r.key == 0; });
  s->airports_identifier_taken = before - rows->size();
}

// `by_id` gives the position in `airports` for an OurAirports id. Runways whose airport was
// filtered out are not in it and are skipped without being counted.
Status ReadRunways(const OurAirportsOptions& o, const std::unordered_map<int64_t, size_t>& by_id,
                   std::vector<Airport>* airports, ImportSummary* s) {
  enum { kRef, kLength, kWidth, kClosed, kLe, kLeLat, kLeLon, kHe, kHeLat, kHeLon };
  CsvInput in;
  Status st =
      in.Open(o.folder, "runways.csv",
              {"airport_ref", "length_ft", "width_ft", "closed", "le_ident", "le_latitude_deg",
               "le_longitude_deg", "he_ident", "he_latitude_deg", "he_longitude_deg"});
  if (!st) return st;
  while (in.Next(&st)) {
    const auto ref = IdNumber(in[kRef]);
    if (!ref) continue;
    const auto it = by_id.find(*ref);
    if (it == by_id.end()) continue;
    // An empty or unreadable flag counts as open.
    if (Number(in[kClosed]).value_or(0) != 0) {
      ++s->runways_closed;
      continue;
    }
    Runway r;
    r.first_end = std::string(in[kLe].substr(0, kDesignatorSize));
    r.second_end = std::string(in[kHe].substr(0, kDesignatorSize));
    r.first_latitude = DegreesToArcSeconds(Number(in[kLeLat]).value_or(0));
    r.second_latitude = DegreesToArcSeconds(Number(in[kHeLat]).value_or(0));
    // Longitudes change sign here, from east positive in the CSV to west positive in the record.
    r.first_longitude = DegreesToArcSeconds(-Number(in[kLeLon]).value_or(0));
    r.second_longitude = DegreesToArcSeconds(-Number(in[kHeLon]).value_or(0));
    r.length = RoundToInt(Number(in[kLength]).value_or(0));
    r.width = RoundToInt(Number(in[kWidth]).value_or(0));
    (*airports)[it->second].runways.push_back(std::move(r));
  }
  if (!st) return st;
  for (Airport& a : *airports) {
    // Sorting waits until the whole file is read, since an airport's runways need not be adjacent.
    // Being stable, it keeps CSV order among equal lengths. Of 12 runways the 10 longest stay and
    // 2 are counted as beyond ten.
    std::stable_sort(a.runways.begin(), a.runways.end(),
                     [](const Runway& x, const Runway& y) { return x.length > y.length; });
    if (a.runways.size() > static_cast<size_t>(kMaxRunways)) {
      s->runways_beyond_ten += a.runways.size() - kMaxRunways;
      a.runways.resize(kMaxRunways);
    }
    s->runways_kept += a.runways.size();
  }
  return st;
}

Status ReadFrequencies(const OurAirportsOptions& o,
                       const std::unordered_map<int64_t, size_t>& by_id,
                       std::vector<Airport>* airports, ImportSummary* s) {
  enum { kRef, kType, kDescription, kMhz };
  CsvInput in;
  Status st = in.Open(o.folder, "airport-frequencies.csv",
                      {"airport_ref", "type", "description", "frequency_mhz"});
  if (!st) return st;
  while (in.Next(&st)) {
    const auto ref = IdNumber(in[kRef]);
    const auto mhz = Number(in[kMhz]);
    if (!ref || !mhz) continue;
    const auto it = by_id.find(*ref);
    if (it == by_id.end()) continue;
    Airport& a = (*airports)[it->second];
    // The header holds this count in 16 bits, so entries past 65535 are dropped.
    if (a.frequencies.size() >= 0xFFFF) continue;
    const std::string_view type = in[kType];
    const std::string_view description = in[kDescription];
    AirportFrequency f;
    // With an empty type the description becomes the label, and the comparison below then keeps it
    // from being repeated in the value. TWR, "Seattle Tower" and 119.9 give "119.9 Seattle Tower";
    // a description "twr" would add nothing.
    f.label = std::string(type.empty() ? description : type);
    f.frequency = FrequencyMhzText(*mhz);
    if (!description.empty() && !EqualsIgnoringCase(description, f.label)) {
      f.frequency += " " + std::string(description);
    }
    a.frequencies.push_back(std::move(f));
    ++s->frequencies_kept;
  }
  return st;
}

}  // namespace

std::string FrequencyMhzText(double mhz) {
  // Three decimals are enough for 118.025; the loop then strips trailing zeros but stops at the
  // one after the point, so 122.950 becomes 122.95 and 128.000 becomes 128.0.
  std::string text = Format("%.3f", mhz);
  while (text.size() >= 2 && text.back() == '0' && text[text.size() - 2] != '.') text.pop_back();
  return text;
}

Status ImportOurAirports(const OurAirportsOptions& options, NavFileContent* content,
                         ImportSummary* summary) {
  *content = NavFileContent();
  *summary = ImportSummary();
  content->description = options.description;
  content->valid_until = options.valid_until;

  VariationLookup variations;
  std::vector<NavRow> navaids;
  Status st = ReadNavaids(options, &variations, &navaids, summary);
  if (!st) return st;
  // All variations are in by now; the lookups for airports and navaids below need them sorted.
  variations.Prepare();

  std::vector<AirportRow> rows;
  st = ReadAirports(options, &rows, summary);
  if (!st) return st;
  AssignIdentifiers(&rows, summary);

  std::unordered_map<int64_t, size_t> by_id;
  by_id.reserve(rows.size() * 2);
  // Airport i corresponds to row i, which is what makes the positions stored in by_id valid. The
  // vector must not be reordered or resized while runways and frequencies are attached.
  content->airports.resize(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const AirportRow& r = rows[i];
    Airport& a = content->airports[i];
    a.header.key = r.key;
    a.header.latitude = DegreesToArcSeconds(r.lat);
    a.header.longitude = DegreesToArcSeconds(-r.lon);
    a.header.elevation = r.elevation;
    const auto var = variations.Nearest(r.lat, r.lon, kVariationRangeNm);
    if (!var) ++summary->airports_without_variation;
    a.header.variation = var.value_or(0.0f);
    a.name = r.name;
    a.city = r.city;
    // For a repeated id the first row stays in the map and receives the runways and frequencies.
    // Rows without an id get none.
    if (r.id != kNoId) by_id.emplace(r.id, i);
  }
  summary->airports_kept = rows.size();

  st = ReadRunways(options, by_id, &content->airports, summary);
  if (!st) return st;
  st = ReadFrequencies(options, by_id, &content->airports, summary);
  if (!st) return st;
  for (Airport& a : content->airports) {
    // Counts are taken after runways are trimmed to kMaxRunways and frequencies capped, so both
    // fit 16 bits.
    a.header.runway_count = static_cast<uint16_t>(a.runways.size());
    a.header.frequency_count = static_cast<uint16_t>(a.frequencies.size());
  }

  // Navaids sharing an identifier side by side, the preferred one first.
  std::sort(navaids.begin(), navaids.end(), [](const NavRow& a, const NavRow& b) {
    // Comparing keys first makes equal identifiers adjacent, which the neighbour test below
    // depends on.
    if (a.entry.record.key != b.entry.record.key) {
      return KeyOrder(a.entry.record.key) < KeyOrder(b.entry.record.key);
    }
    if (a.type_rank != b.type_rank) return a.type_rank < b.type_rank;
    if (a.power_rank != b.power_rank) return a.power_rank < b.power_rank;
    return a.id < b.id;
  });
  for (size_t i = 0; i < navaids.size(); ++i) {
    const uint32_t key = navaids[i].entry.record.key;
    // Looking both ways counts every member of a group: for keys A, B, B, C the count is 2.
    if ((i > 0 && key == navaids[i - 1].entry.record.key) ||
        (i + 1 < navaids.size() && key == navaids[i + 1].entry.record.key)) {
      ++summary->navaids_sharing_identifier;
    }
    NavRow& n = navaids[i];
    if (n.variation_west) {
      n.entry.record.variation = static_cast<float>(*n.variation_west);
    } else {
      // Takes the nearest known variation when the navaid's own is absent, already west positive.
      n.entry.record.variation = variations.Nearest(n.lat, n.lon, kVariationRangeNm).value_or(0.0f);
    }
    content->navaids.push_back(std::move(n.entry));
  }
  summary->navaids_kept = content->navaids.size();
  return Status::Ok();
}
