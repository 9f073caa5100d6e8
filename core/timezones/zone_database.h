#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The offsets of the zone table taken from the system's time-zone database (tzdata), through a
// fixed map from each zone id to one IANA zone name.

// The IANA name of the zone `id`, or nullptr when the id is not in the table.
const char* IanaZoneName(int64_t id);

// The offset in minutes of the named IANA zone at `utc_seconds`; nullopt when the database lacks
// the zone or cannot be read.
std::optional<int32_t> NamedZoneOffset(std::string_view zone, int64_t utc_seconds);

// The offset in minutes of the zone `id` at `utc_seconds` from the database; nullopt when the id
// is not in the table or the database lacks its zone (or cannot be read).
std::optional<int32_t> DatabaseZoneOffset(int64_t id, int64_t utc_seconds);

// Where an offset comes from.
enum class ZoneOffsetSource { Database, Table };

struct ZoneOffsetAt {
  int32_t minutes = 0;
  ZoneOffsetSource source = ZoneOffsetSource::Table;
};

// The offset shown for the zone `id`: the database's, else the table's own rules (ZoneOffset),
// which give 0 for an id not in the table.
ZoneOffsetAt CurrentZoneOffset(int64_t id, int64_t utc_seconds);
