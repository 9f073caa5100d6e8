#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/aircraft/aircraft_records.h"

// Ids are handed out from 1 up to kMaxRecordId: far more than anyone adds in a lifetime, and far
// enough from the end of int32_t that no id can wrap. A database never holds more than
// kMaxAircraftTypes types (a type takes about 8 KB in memory).
inline constexpr int32_t kMaxRecordId = 1'000'000'000;
// The next id of a database that has handed out kMaxRecordId: no id is left.
inline constexpr int32_t kMaxNextRecordId = kMaxRecordId + 1;
inline constexpr size_t kMaxAircraftTypes = 1000;

// The aircraft types and aircraft of the document, with the next free ids. Ids only grow: a
// deleted record's id is never given out again. The database does no file I/O; the owner saves
// aircraft.db whenever an operation reports a change.
//
// Pointers returned by the Find functions stay valid until the next change of the database.
struct AircraftDatabase {
  std::vector<AircraftType> types;
  std::vector<Aircraft> aircraft;
  int32_t next_type_id = 1;
  int32_t next_aircraft_id = 1;

  const AircraftType* FindType(int32_t id) const;
  // The first type whose name equals `name` exactly.
  const AircraftType* FindTypeByName(std::string_view name) const;
  const Aircraft* FindAircraft(int32_t id) const;
  // The first aircraft whose ident equals `ident` exactly.
  const Aircraft* FindAircraftByIdent(std::string_view ident) const;

  // Appends the record under the next id and returns that id. Returns 0 and changes nothing when
  // the ids are used up (next id above kMaxRecordId) or, for a type, the database is full.
  int32_t AddType(AircraftType type);
  int32_t AddAircraft(Aircraft aircraft);

  // Replaces the record with the same id when its content differs. A replaced type gets
  // `modified_time`; the modified time of `type` itself is ignored in the comparison. Returns
  // whether the database changed (false also when no record has that id).
  bool ReplaceType(AircraftType type, int32_t modified_time);
  bool ReplaceAircraft(const Aircraft& aircraft);

  // Removes the aircraft, closing the gap. Returns whether it existed.
  bool DeleteAircraft(int32_t id);
  // Removes every aircraft of the type, then the type. Returns whether the type existed; an
  // unknown id changes nothing.
  bool DeleteType(int32_t id);

  // Type names with their ids, in database order (for list controls).
  std::vector<std::pair<std::string, int32_t>> TypeNames() const;
  // The aircraft of one type, in database order.
  std::vector<const Aircraft*> AircraftOfType(int32_t type_id) const;

  // Uniqueness tests for the editors. Letters are compared without regard to case (ASCII), so
  // "n123a" clashes with "N123A". The record with `except_id` (the one being edited) is skipped;
  // pass 0 for a new record or a copy.
  bool TypeNameTaken(std::string_view name, int32_t except_id = 0) const;
  bool IdentTaken(std::string_view ident, int32_t except_id = 0) const;

  bool operator==(const AircraftDatabase&) const = default;
};

// Seconds since 2000-01-01 00:00 UTC, the unit of AircraftType::modified_time.
int32_t ModifiedTimeOf(std::chrono::system_clock::time_point when);
inline int32_t ModifiedTimeNow() { return ModifiedTimeOf(std::chrono::system_clock::now()); }

// ASCII case-insensitive equality.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
