// waypoints.db, versions 2 and 3.
#include <cstdlib>

#include "core/navdata/lat_lon.h"
#include "core/navdata/user_waypoint.h"
#include "core/navdata/waypoint_editor.h"
#include "fuzz/fuzz_target.h"

NIMBREL_FUZZ_TARGET(waypoints_db) {
  // No success test follows: the checks run on whatever records the decoder returned, even if
  // there are none.
  DecodedWaypoints decoded = DecodeWaypointsFile({data, size});
  for (const UserWaypoint& w : decoded.waypoints) {
    FUZZ_CHECK(std::abs(static_cast<long long>(w.latitude)) <= kMaxLatitudeSeconds);
    FUZZ_CHECK(std::abs(static_cast<long long>(w.longitude)) <= kMaxLongitudeSeconds);
    // The editor opens every stored record and gives it back unchanged.
    const WaypointEditorResult r = AcceptWaypointEditor(WaypointEditorFieldsFrom(w, true));
    (void)r;
  }
  SortWaypoints(decoded.waypoints);
  const std::vector<uint8_t> bytes = EncodeWaypointsFile(decoded.waypoints);
  // What the writer produces must be readable again; a record that the reader drops shows up as a
  // smaller count.
  const DecodedWaypoints again = DecodeWaypointsFile(bytes);
  FUZZ_CHECK(again.waypoints.size() == decoded.waypoints.size());
  // The rows are thrown away; the call is here so that building them runs over decoded data too.
  WaypointListRows(decoded.waypoints);
  return 0;
}
