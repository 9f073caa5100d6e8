/*
 * Converts an AircraftDatabase to the bytes of aircraft.db and back. Encoding appends field after
 * field to a ByteWriter; decoding pulls the fields in the same order through DbParser, which holds
 * on to the first problem so that the reading functions need no status of their own. Nothing in
 * the bytes marks where a field begins, so a change to the writing order needs the same change in
 * the reading order. The file functions at the end add paths, messages and saving around these two
 * conversions.
 */
#include "core/aircraft/aircraft_db_file.h"

#include <algorithm>
#include <cstring>

#include "core/base/byte_io.h"
#include "core/base/file_io.h"
#include "core/base/format.h"
#include "core/base/text_codec.h"

namespace {

constexpr size_t kFixedNameUnits = 16;  // UTF-16 name fields: 16 code units, 32 bytes

// --- Writing ---

std::string StoredName(std::string_view name) {
  // The reader takes a string only up to its first zero byte, so text behind one would be lost on
  // reading back. It is cut here, before the length is counted.
  const size_t nul = name.find('\0');
  if (nul != std::string_view::npos) name = name.substr(0, nul);
  return Utf8Truncate(name, kMaxNameChars);
}

void WriteCountedString(ByteWriter& w, std::string_view text) {
  const std::string s = StoredName(text);
  // The count includes the terminator: "N123A" is stored as 6, five letters and a zero byte. An
  // empty name becomes count 1, the smallest that CountedString accepts.
  w.WriteInt32(static_cast<int32_t>(s.size() + 1));
  w.WriteBytes(s);
  w.WriteUInt8(0);
}

void WriteType(ByteWriter& w, const AircraftType& t) {
  // Decides which lateral fields are written. The flags go out before the first of them, because
  // ReadType must know the same answer before it gets there.
  const bool rotary = t.Has(TypeFlags::Rotary);
  w.WriteInt32(t.id);
  WriteCountedString(w, t.name);
  w.WriteInt32(t.modified_time);
  w.WriteInt32(static_cast<int32_t>(t.flags));
  for (const double v :
       {t.max_ramp_weight, t.max_zero_fuel_weight, t.max_takeoff_weight, t.max_landing_weight,
        t.mac_leading_edge, t.mac_length, t.tas, t.fuel_burn}) {
    w.WriteDouble(v);
  }
  // The stored count and the loop bound come from the same helper, here and in the lists below. If
  // they differed, the reader would take every later field from the wrong offset.
  w.WriteInt32(EnvelopeCount(t));
  for (int i = 0; i < EnvelopeCount(t); ++i) {
    w.WriteDouble(t.envelope[i].weight);
    w.WriteDouble(t.envelope[i].arm);
  }
  if (rotary) {
    w.WriteInt32(LateralCount(t));
    for (int i = 0; i < LateralCount(t); ++i) {
      w.WriteDouble(t.lateral[i].longitudinal_arm);
      w.WriteDouble(t.lateral[i].lateral_arm);
    }
  }
  w.WriteInt32(StationCount(t));
  for (int i = 0; i < StationCount(t); ++i) {
    const Station& s = t.stations[i];
    WriteCountedString(w, s.name);
    w.WriteDouble(s.max_weight);
    w.WriteDouble(s.arm);
    if (rotary) w.WriteDouble(s.lateral_arm);
  }
  w.WriteInt32(TankCount(t));
  for (int i = 0; i < TankCount(t); ++i) {
    const FuelTank& tank = t.tanks[i];
    WriteCountedString(w, tank.name);
    w.WriteDouble(tank.capacity);
    w.WriteDouble(tank.arm);
    if (rotary) w.WriteDouble(tank.lateral_arm);
    w.WriteDouble(tank.startup_fuel);
    const int rows = RowCount(tank);
    w.WriteInt32(rows);
    // All quantities come first, then all arms, not pairs: three rows give q0 q1 q2 a0 a1 a2, 48
    // bytes.
    for (int r = 0; r < rows; ++r) w.WriteDouble(tank.row_quantities[r]);
    for (int r = 0; r < rows; ++r) w.WriteDouble(tank.row_arms[r]);
  }
  w.WriteInt32(PresetCount(t));
  for (int i = 0; i < PresetCount(t); ++i) {
    const FuelQuantityPreset& p = t.presets[i];
    // Preset names keep the fixed 32-byte form in version 6 too, and ReadType reads them that way
    // for both versions. The quantities follow without a count, so the array's length is part of
    // the file format.
    w.WriteBytes(Utf8ToUtf16LeFixed(StoredName(p.name), kFixedNameUnits));
    for (const double q : p.quantities) w.WriteDouble(q);
  }
}

// --- Reading ---

// Reads fields over a ByteReader and keeps the first problem with its offset.
class DbParser {
 public:
  explicit DbParser(std::span<const uint8_t> bytes) : r_(bytes), size_(bytes.size()) {}

  bool ok() const { return problem_.empty(); }
  const std::string& problem() const { return problem_; }
  size_t offset() const { return r_.offset(); }

  void Fail(size_t at, const std::string& what) {
    // Later problems are usually consequences of the first, so they are ignored. Once set, the
    // problem is never cleared.
    if (ok()) problem_ = Format("%s at byte %zu", what.c_str(), at);
  }

  int32_t Int(const char* what) {
    // Taken before the read, so that a message names where the field starts and not where reading
    // stopped.
    const size_t at = r_.offset();
    const int32_t v = r_.ReadInt32();
    CheckRead(at, what);
    return v;
  }

  double Double(const char* what) {
    const size_t at = r_.offset();
    const double v = r_.ReadDouble();
    CheckRead(at, what);
    return v;
  }

  // A count in [0, max]; max < 0 means no upper limit.
  int32_t Count(const char* what, int32_t max) {
    const size_t at = r_.offset();
    const int32_t n = Int(what);
    // Every failure gives 0, so a loop bounded by the count does not run and callers need no test
    // of their own.
    if (!ok()) return 0;
    if (n < 0) {
      Fail(at, Format("the %s is negative (%d)", what, n));
      return 0;
    }
    if (max >= 0 && n > max) {
      Fail(at, Format("the %s %d is above the limit of %d", what, n, max));
      return 0;
    }
    return n;
  }

  // A record's id: one the database can hand out, 1 to kMaxRecordId.
  int32_t Id(const char* what) {
    const size_t at = r_.offset();
    const int32_t id = Int(what);
    // A read that failed has its problem recorded already, so the range is tested only on a value
    // that was really read.
    if (ok() && (id < 1 || id > kMaxRecordId)) {
      Fail(at, Format("the %s %d is outside 1 to %d", what, id, kMaxRecordId));
    }
    return id;
  }

  // A next id: at most one above kMaxRecordId, where the database stands once it has handed out
  // its last id. A lower one is raised after reading (RaiseNextIds).
  int32_t NextId(const char* what) {
    const size_t at = r_.offset();
    const int32_t id = Int(what);
    // There is no lower limit here: zero or a negative number passes and becomes at least 1 in
    // RaiseNextIds.
    if (ok() && id > kMaxNextRecordId) {
      Fail(at, Format("the %s %d is above the limit of %d", what, id, kMaxNextRecordId));
    }
    return id;
  }

  std::string CountedString(const char* what) {
    const size_t at = r_.offset();
    const int32_t n = Int(what);
    if (!ok()) return {};
    // The length counts the terminator, so even an empty string has length 1.
    if (n < 1) {
      Fail(at, Format("the %s has the invalid length %d", what, n));
      return {};
    }
    if (n > kMaxCountedStringBytes) {
      Fail(at, Format("the %s is %d bytes long, above the limit of %d", what, n,
                      kMaxCountedStringBytes));
      return {};
    }
    // Passes the offset of the length field, so a string cut short is reported from its beginning.
    const uint8_t* p = Bytes(static_cast<size_t>(n), at, what);
    if (!p) return {};
    // Must come before strlen below: with a zero in the last of the n bytes, the scan cannot run
    // past the string.
    if (p[n - 1] != 0) {
      Fail(at, Format("the %s is not zero-terminated", what));
      return {};
    }
    // The text ends at the first zero, which may lie before the last byte. The reader has moved
    // past all n bytes either way, so the next field is still found.
    const std::string_view text(reinterpret_cast<const char*>(p),
                                std::strlen(reinterpret_cast<const char*>(p)));
    return Utf8Truncate(text, kMaxNameChars);
  }

  // 16 UTF-16LE code units.
  std::string FixedName(const char* what) {
    const uint8_t* p = Bytes(2 * kFixedNameUnits, r_.offset(), what);
    if (!p) return {};
    return Utf8Truncate(Utf16LeToUtf8(p, kFixedNameUnits), kMaxNameChars);
  }

 private:
  void CheckRead(size_t at, const char* what) {
    // With a file of 10 bytes, the version and next type id are read, then the next aircraft id
    // fails: the file ends at byte 10 inside the field that starts at byte 8.
    if (!r_.ok() && ok()) {
      problem_ = Format("the file ends at byte %zu inside the %s that starts at byte %zu", size_,
                        what, at);
    }
  }

  const uint8_t* Bytes(size_t n, size_t at, const char* what) {
    const uint8_t* p = r_.ReadBytes(n);
    CheckRead(at, what);
    return p;
  }

  ByteReader r_;
  size_t size_;
  std::string problem_;
};

void ReadStation(DbParser& p, int32_t version, bool rotary, Station& s) {
  // A version 5 station has a fixed name and seven doubles, 88 bytes, whatever the type. The
  // values not assigned are read only to move past them. The lateral arm is in the file for every
  // station but is kept only for a rotary type.
  if (version == kAircraftDbOldVersion) {
    s.name = p.FixedName("station name");
    p.Double("station loaded weight");
    s.max_weight = p.Double("station max weight");
    p.Double("station unused value");
    s.arm = p.Double("station arm");
    p.Double("station moment");
    const double lateral = p.Double("station lateral arm");
    p.Double("station lateral moment");
    s.lateral_arm = rotary ? lateral : 0.0;
  } else {
    s.name = p.CountedString("station name");
    s.max_weight = p.Double("station max weight");
    s.arm = p.Double("station arm");
    if (rotary) s.lateral_arm = p.Double("station lateral arm");
  }
}

void ReadTank(DbParser& p, int32_t version, bool rotary, FuelTank& tank) {
  tank.name =
      version == kAircraftDbOldVersion ? p.FixedName("tank name") : p.CountedString("tank name");
  tank.capacity = p.Double("tank capacity");
  tank.arm = p.Double("tank arm");
  if (rotary) tank.lateral_arm = p.Double("tank lateral arm");
  tank.startup_fuel = p.Double("tank start-up fuel");
  tank.row_count = p.Count("tank table row count", kMaxTankRows);
  // Testing p.ok() in each round ends the loop at the first failed read. The same test guards the
  // other loops over counts.
  for (int r = 0; r < tank.row_count && p.ok(); ++r) {
    tank.row_quantities[r] = p.Double("tank table quantity");
  }
  for (int r = 0; r < tank.row_count && p.ok(); ++r) tank.row_arms[r] = p.Double("tank table arm");
}

// Fills t in file order and reports nothing itself: failure shows in p, and the caller then
// discards the partly filled type.
void ReadType(DbParser& p, int32_t version, AircraftType& t) {
  t.id = p.Id("type id");
  t.name =
      version == kAircraftDbOldVersion ? p.FixedName("type name") : p.CountedString("type name");
  t.modified_time = p.Int("type modified time");
  t.flags = static_cast<uint32_t>(p.Int("type flags"));
  for (double* v :
       {&t.max_ramp_weight, &t.max_zero_fuel_weight, &t.max_takeoff_weight, &t.max_landing_weight,
        &t.mac_leading_edge, &t.mac_length, &t.tas, &t.fuel_burn}) {
    *v = p.Double("type limits and performance");
  }
  // Valid only once the flags are read. From here on it decides whether lateral fields are
  // expected in the bytes, so a wrong flag would shift all that follows.
  const bool rotary = t.Has(TypeFlags::Rotary);

  t.envelope_count = p.Count("envelope point count", kMaxEnvelopePoints);
  for (int i = 0; i < t.envelope_count && p.ok(); ++i) {
    t.envelope[i].weight = p.Double("envelope point");
    t.envelope[i].arm = p.Double("envelope point");
  }
  if (rotary) {
    t.lateral_count = p.Count("lateral point count", kMaxLateralPoints);
    for (int i = 0; i < t.lateral_count && p.ok(); ++i) {
      t.lateral[i].longitudinal_arm = p.Double("lateral point");
      t.lateral[i].lateral_arm = p.Double("lateral point");
    }
  }

  t.station_count = p.Count("station count", kMaxStations);
  for (int i = 0; i < t.station_count && p.ok(); ++i)
    ReadStation(p, version, rotary, t.stations[i]);

  // Tanks beyond the capacity are read (their length varies) and dropped.
  const int32_t tanks = p.Count("tank count", -1);
  // The count has no upper limit, but a huge one cannot keep the loop going: each tank takes
  // bytes, and the round that runs out of them makes p.ok() false.
  for (int32_t i = 0; i < tanks && p.ok(); ++i) {
    FuelTank tank;
    ReadTank(p, version, rotary, tank);
    // With 8 tanks in the file and room for 6, tanks 0 to 5 are stored, while 6 and 7 are read
    // only to reach the preset count.
    if (i < kMaxTanks) t.tanks[i] = std::move(tank);
  }
  // Lowered to the tanks really kept, so that the count never points past the array.
  t.tank_count = std::min<int32_t>(tanks, kMaxTanks);

  t.preset_count = p.Count("fuel preset count", kMaxPresets);
  for (int i = 0; i < t.preset_count && p.ok(); ++i) {
    FuelQuantityPreset& preset = t.presets[i];
    preset.name = p.FixedName("fuel preset name");
    for (double& q : preset.quantities) q = p.Double("fuel preset quantity");
  }
}

void ReadAircraft(DbParser& p, int32_t version, Aircraft& a) {
  a.id = p.Id("aircraft id");
  a.type_id = p.Int("aircraft type id");
  a.ident = version == kAircraftDbOldVersion ? p.FixedName("aircraft ident")
                                             : p.CountedString("aircraft ident");
  a.empty_weight = p.Double("aircraft empty weight");
  a.empty_arm = p.Double("aircraft empty-weight arm");
  // Present for each aircraft in both versions, whether its type is rotary or not.
  a.empty_lateral_arm = p.Double("aircraft empty-weight lateral arm");
}

// Next ids above every id in use, so that no id is handed out twice (ids are at most
// kMaxRecordId, so the sums cannot overflow and stay at most kMaxNextRecordId).
void RaiseNextIds(AircraftDatabase& db) {
  // If the highest type id is 7, a stored next id of 3 becomes 8, while a stored 20 stays 20.
  for (const auto& t : db.types) db.next_type_id = std::max(db.next_type_id, t.id + 1);
  for (const auto& a : db.aircraft) db.next_aircraft_id = std::max(db.next_aircraft_id, a.id + 1);
  // Covers a list without records, where the loops above raise nothing and a zero or negative
  // number could remain.
  db.next_type_id = std::max(db.next_type_id, 1);
  db.next_aircraft_id = std::max(db.next_aircraft_id, 1);
}

// The bare problem is kept beside the message so that ReadAircraftDbFile can build the message
// again with the path in it.
AircraftDbRead Damaged(const std::string& problem) {
  AircraftDbRead out;
  out.kind = AircraftDbReadKind::Damaged;
  out.problem = problem;
  out.message = "Error: The aircraft data file is damaged: " + problem + ".";
  return out;
}

}  // namespace

std::vector<uint8_t> EncodeAircraftDb(const AircraftDatabase& db) {
  ByteWriter w;
  w.WriteInt32(kAircraftDbVersion);
  w.WriteInt32(db.next_type_id);
  w.WriteInt32(db.next_aircraft_id);
  w.WriteInt32(static_cast<int32_t>(db.types.size()));
  for (const auto& t : db.types) WriteType(w, t);
  w.WriteInt32(static_cast<int32_t>(db.aircraft.size()));
  for (const auto& a : db.aircraft) {
    w.WriteInt32(a.id);
    w.WriteInt32(a.type_id);
    WriteCountedString(w, a.ident);
    w.WriteDouble(a.empty_weight);
    w.WriteDouble(a.empty_arm);
    w.WriteDouble(a.empty_lateral_arm);
  }
  return w.bytes();
}

AircraftDbRead DecodeAircraftDb(std::span<const uint8_t> bytes) {
  DbParser p(bytes);
  const int32_t version = p.Int("version");
  // Fewer than four bytes hold no version, which counts as damage and not as a wrong version.
  if (!p.ok()) return Damaged(p.problem());
  // Settled before any other field is read, since the version decides the layout of the rest.
  if (version != kAircraftDbVersion && version != kAircraftDbOldVersion) {
    AircraftDbRead out;
    out.kind = AircraftDbReadKind::WrongVersion;
    out.version = version;
    out.message = kInvalidAircraftDbVersionMessage;
    return out;
  }

  AircraftDatabase db;
  db.next_type_id = p.NextId("next type id");
  db.next_aircraft_id = p.NextId("next aircraft id");
  const int32_t type_count = p.Count("type count", static_cast<int32_t>(kMaxAircraftTypes));
  for (int32_t i = 0; i < type_count && p.ok(); ++i) {
    AircraftType t;
    ReadType(p, version, t);
    // Tested again after reading, so that a record that failed halfway is not added.
    if (p.ok()) db.types.push_back(std::move(t));
  }
  // After an earlier failure this gives 0, the loop is skipped, and control falls through to the
  // single test below.
  const int32_t aircraft_count = p.Count("aircraft count", -1);
  for (int32_t i = 0; i < aircraft_count && p.ok(); ++i) {
    Aircraft a;
    ReadAircraft(p, version, a);
    if (p.ok()) db.aircraft.push_back(std::move(a));
  }
  // Byte 12 is where the type count stands, after the version and the two next ids of four bytes
  // each.
  if (p.ok() && db.types.empty()) p.Fail(12, "the file holds no aircraft type (type count 0)");
  if (!p.ok()) {
    AircraftDbRead out = Damaged(p.problem());
    out.version = version;
    return out;
  }
  RaiseNextIds(db);

  AircraftDbRead out;
  out.kind = AircraftDbReadKind::Ok;
  out.database = std::move(db);
  out.version = version;
  out.was_version5 = version == kAircraftDbOldVersion;
  return out;
}

AircraftDbRead ReadAircraftDbFile(const std::string& path) {
  const FileBytes file = ReadWholeFile(path);
  // Whatever kept the file from being read ends up as Missing, with the reason in the message and
  // `path` left empty.
  if (!file.ok) {
    AircraftDbRead out;
    out.kind = AircraftDbReadKind::Missing;
    out.message = "Unable to open " + path + ": " + file.error;
    return out;
  }
  AircraftDbRead out = DecodeAircraftDb(file.bytes);
  // Set for damaged and wrong-version files as well, so the caller can tell which file was
  // refused.
  out.path = path;
  if (out.kind == AircraftDbReadKind::Damaged) {
    out.message = "Error: The aircraft data file " + path + " is damaged: " + out.problem + ".";
  }
  return out;
}

std::string AircraftDbPath(const std::string& data_folder) {
  return JoinPath(data_folder, kAircraftDbFileName);
}

AircraftDbRead LoadAircraftDb(const std::string& data_folder, const std::string& program_folder) {
  AircraftDbRead out = ReadAircraftDbFile(AircraftDbPath(data_folder));
  // Only a missing file leads on to the program folder. A damaged or wrong-version file in the
  // data folder is reported, not hidden behind the other one. If both are missing, the message
  // names the second path.
  if (out.kind != AircraftDbReadKind::Missing) return out;
  return ReadAircraftDbFile(JoinPath(program_folder, kAircraftDbFileName));
}

Status SaveAircraftDb(const std::string& path, const AircraftDatabase& db) {
  // The complete bytes exist in memory before the file system is touched.
  return WriteFileAtomic(path, EncodeAircraftDb(db));
}
