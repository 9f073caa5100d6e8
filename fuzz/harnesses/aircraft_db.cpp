// aircraft.db, versions 5 and 6: decode, then use the database as the program does.
#include "core/aircraft/aircraft_db_file.h"
#include "core/aircraft/weight_balance.h"
#include "fuzz/fuzz_target.h"

NIMBREL_FUZZ_TARGET(aircraft_db) {
  AircraftDbRead read = DecodeAircraftDb({data, size});
  if (!read.ok()) return 0;
  AircraftDatabase& db = read.database;
  FUZZ_CHECK(!db.types.empty());
  FUZZ_CHECK(db.types.size() <= kMaxAircraftTypes);
  for (const AircraftType& t : db.types) {
    FUZZ_CHECK(t.envelope_count >= 0 && t.envelope_count <= kMaxEnvelopePoints);
    FUZZ_CHECK(t.station_count >= 0 && t.station_count <= kMaxStations);
    FUZZ_CHECK(t.tank_count >= 0 && t.tank_count <= kMaxTanks);
    FUZZ_CHECK(t.preset_count >= 0 && t.preset_count <= kMaxPresets);
  }
  for (const Aircraft& a : db.aircraft) {
    const AircraftType* type = db.FindType(a.type_id);
    if (!type) continue;
    AircraftType loaded = *type;
    ComputeLoading(loaded, a, FuelDensities{});
    CheckLimits(loaded);
  }
  // What the reader accepts, the writer writes as a file the reader accepts again, with the
  // same content: writing that gives the same bytes.
  const std::vector<uint8_t> bytes = EncodeAircraftDb(db);
  const AircraftDbRead again = DecodeAircraftDb(bytes);
  FUZZ_CHECK(again.ok());
  FUZZ_CHECK(again.database.types.size() == db.types.size());
  FUZZ_CHECK(again.database.aircraft.size() == db.aircraft.size());
  FUZZ_CHECK(EncodeAircraftDb(again.database) == bytes);
  for (const AircraftType& t : db.types) FUZZ_CHECK(t.id >= 1 && t.id <= kMaxRecordId);
  for (const Aircraft& a : db.aircraft) FUZZ_CHECK(a.id >= 1 && a.id <= kMaxRecordId);

  // New records get ids that no record has.
  const int32_t type_id = db.AddType(db.types.front());
  if (type_id != 0) {
    int uses = 0;
    for (const AircraftType& t : db.types) uses += t.id == type_id;
    FUZZ_CHECK(uses == 1);
  }
  Aircraft aircraft;
  aircraft.type_id = db.types.front().id;
  const int32_t aircraft_id = db.AddAircraft(aircraft);
  if (aircraft_id != 0) {
    int uses = 0;
    for (const Aircraft& a : db.aircraft) uses += a.id == aircraft_id;
    FUZZ_CHECK(uses == 1);
  }
  // After the additions (which may hand out the last ids) the file still reads.
  FUZZ_CHECK(DecodeAircraftDb(EncodeAircraftDb(db)).ok());
  return 0;
}
