#pragma once
#include <cstdint>

// The offset in minutes of the zone `id` at `utc_seconds` (seconds since 1970-01-01 00:00 UTC)
// by the table's own daylight-saving rules; 0 when the id is not in the table.
int32_t ZoneOffset(int64_t id, int64_t utc_seconds);
