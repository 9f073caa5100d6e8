#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/aircraft/aircraft_database.h"
#include "core/base/status.h"

// aircraft.db: little-endian binary, version 6 written, versions 6 and 5 read.
//
// A file that cannot be read completely and safely (it ends early, a count is negative or above
// its capacity, a counted string is empty, longer than 256 bytes or not zero-terminated, the
// file holds no type or more than kMaxAircraftTypes, a record's id is outside 1 to kMaxRecordId,
// or a next id is above kMaxNextRecordId) is refused as a whole: the caller keeps the data it has
// in memory. The id rules are the same for both versions, and they are those of the database, so
// whatever file is read is written back as one that reads again. Two
// things are mended instead of refused: a tank count above 6 keeps the first 6 tanks (the
// others are read and skipped), and next ids that are not above every id in the file are raised
// so that no id is handed out twice. Names and idents longer than 15 characters are cut to 15.

inline constexpr int32_t kAircraftDbVersion = 6;
inline constexpr int32_t kAircraftDbOldVersion = 5;
inline constexpr int kMaxCountedStringBytes = 256;
inline constexpr const char* kAircraftDbFileName = "aircraft.db";
inline constexpr const char* kInvalidAircraftDbVersionMessage =
    "Error: Invalid aircraft data file version.";

enum class AircraftDbReadKind {
  Ok,            // `database` holds the file's content
  Missing,       // no file could be opened; keep the data in memory, no message
  WrongVersion,  // message kInvalidAircraftDbVersionMessage; keep the data in memory
  Damaged,       // message names the problem and its byte offset; keep the data in memory
};

struct AircraftDbRead {
  AircraftDbReadKind kind = AircraftDbReadKind::Missing;
  AircraftDatabase database;
  int32_t version = 0;        // version field of the file, when it was read
  bool was_version5 = false;  // Ok from a version-5 file: save it again (as version 6) at once
  std::string path;           // the file that was read ("" for bytes or when missing)
  std::string message;        // WrongVersion and Damaged: to show; Missing: why, not shown
  std::string problem;        // Damaged: the problem alone, e.g. "... at byte 40 ..."

  bool ok() const { return kind == AircraftDbReadKind::Ok; }
};

// Version 6 bytes of the database.
std::vector<uint8_t> EncodeAircraftDb(const AircraftDatabase& db);
// Reads version 6 or 5 from bytes.
AircraftDbRead DecodeAircraftDb(std::span<const uint8_t> bytes);

// Reads one file; a file that cannot be opened gives Missing.
AircraftDbRead ReadAircraftDbFile(const std::string& path);

// The data-folder file, where aircraft.db is always written.
std::string AircraftDbPath(const std::string& data_folder);

// Looks for aircraft.db in the data folder and, when that cannot be opened, in the program
// folder. `path` of the result says which file was read.
AircraftDbRead LoadAircraftDb(const std::string& data_folder, const std::string& program_folder);

// Writes version 6 atomically (temporary file and rename), creating the folder when needed. On
// failure the old file stays and the message names the file and the reason.
Status SaveAircraftDb(const std::string& path, const AircraftDatabase& db);
