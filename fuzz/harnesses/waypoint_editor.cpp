// The "User Waypoint" editor's checks over any field contents: the first bytes give the
// coordinates and flags, the rest the texts.
#include "core/navdata/waypoint_editor.h"

#include <cstdlib>
#include <cstring>

#include "core/navdata/lat_lon.h"
#include "fuzz/fuzz_target.h"

// The sign checks at the end tie each accepted coordinate to its flag in both directions, so a
// coordinate of zero passes only when its flag is clear.
NIMBREL_FUZZ_TARGET(waypoint_editor) {
  // The fixed part is nine bytes, four for each coordinate and one for the flags; a shorter input
  // would put the reads below past its end.
  if (size < 9) return 0;
  WaypointEditorFields f;
  std::memcpy(&f.latitude_seconds, data, 4);
  std::memcpy(&f.longitude_seconds, data + 4, 4);
  const uint8_t flags = data[8];
  f.south = flags & 1;
  f.east = flags & 2;
  f.var_east = flags & 4;
  f.seconds_format = flags & 8;
  const auto parts = FuzzSplit(FuzzText(data + 9, size - 9), "\n", 3);
  f.id = std::string(parts[0]);
  if (parts.size() > 1) f.name = std::string(parts[1]);
  if (parts.size() > 2) f.mag_var = std::string(parts[2]);
  const WaypointEditorResult r = AcceptWaypointEditor(f);
  // Refused fields are a normal outcome; only an accepted waypoint has to keep the rules below.
  if (!r.status) return 0;
  // Widened before abs, because the lowest 32-bit value has no positive counterpart in 32 bits.
  FUZZ_CHECK(std::abs(static_cast<long long>(r.waypoint.latitude)) <= kMaxLatitudeSeconds);
  FUZZ_CHECK(std::abs(static_cast<long long>(r.waypoint.longitude)) <= kMaxLongitudeSeconds);
  FUZZ_CHECK((r.waypoint.latitude < 0) == f.south);
  FUZZ_CHECK((r.waypoint.longitude < 0) == f.east);
  return 0;
}
