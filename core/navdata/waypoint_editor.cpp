/*
 * Translates between a stored waypoint, whose signs carry the hemisphere, and editor fields that
 * hold magnitudes with separate flags. Opening the editor splits the signs off; accepting it
 * checks the fields and puts the signs back. The remaining functions supply the texts and the
 * selected row of the waypoint list. Nothing is saved here: the caller gets the record and the
 * format setting in the result.
 */
#include "core/navdata/waypoint_editor.h"

#include <algorithm>
#include <cstdlib>

#include "core/base/format.h"
#include "core/base/number_text.h"
#include "core/navdata/lat_lon.h"

bool WaypointEditorSecondsFormat(std::string_view setting, bool preference_seconds) {
  if (setting.empty()) return preference_seconds;
  return setting == "Yes";
}

WaypointEditorFields WaypointEditorFieldsFrom(const UserWaypoint& w, bool seconds_format) {
  WaypointEditorFields f;
  f.id = w.identifier;
  f.name = w.name;
  f.seconds_format = seconds_format;
  // A latitude of -3600 becomes 3600 with south set. The absolute value is taken in 64 bits
  // because the lowest 32-bit integer has no positive 32-bit counterpart.
  f.latitude_seconds = static_cast<int32_t>(std::llabs(w.latitude));
  f.longitude_seconds = static_cast<int32_t>(std::llabs(w.longitude));
  f.south = w.latitude < 0;
  f.east = w.longitude < 0;
  f.mag_var = Format("%lld", std::llabs(w.variation));
  f.var_east = w.variation < 0;
  return f;
}

WaypointEditorResult AcceptWaypointEditor(const WaypointEditorFields& f) {
  WaypointEditorResult r;
  if (f.id.empty()) {
    r.status = Status::Fail("Error:\nYou must specify an ID for this waypoint.");
  } else if (f.name.empty()) {
    r.status = Status::Fail("Error:\nYou must specify a name for this waypoint.");
  } else if (f.latitude_seconds == 0) {
    r.status = Status::Fail("You must enter a latitude for this waypoint.");
  } else if (f.longitude_seconds == 0) {
    r.status = Status::Fail("You must enter a longitude for this waypoint.");
  }
  // Magnitudes in 64 bits, so that no field value can overflow when negated.
  const int64_t latitude = std::llabs(static_cast<long long>(f.latitude_seconds));
  const int64_t longitude = std::llabs(static_cast<long long>(f.longitude_seconds));
  // Testing the status first keeps an earlier message: an empty ID together with too large a
  // latitude still reports the ID.
  if (r.status && latitude > kMaxLatitudeSeconds) {
    r.status = Status::Fail(kWaypointLatitudeRangeMessage);
  } else if (r.status && longitude > kMaxLongitudeSeconds) {
    r.status = Status::Fail(kWaypointLongitudeRangeMessage);
  }
  if (!r.status) return r;
  r.waypoint.identifier = f.id;
  r.waypoint.name = f.name;
  // The range checks have passed, so narrowing to 32 bits loses nothing. North and west are
  // positive: 36000 with east set is stored as -36000.
  r.waypoint.latitude = static_cast<int32_t>(f.south ? -latitude : latitude);
  r.waypoint.longitude = static_cast<int32_t>(f.east ? -longitude : longitude);
  const long var = ParseLeadingInteger(f.mag_var);
  // The field holds at most 3 characters; anything longer is cut to that range.
  const int32_t magnitude = static_cast<int32_t>(std::clamp(var, -999L, 999L));
  // The flag negates whatever number was parsed, so a negative one with East set ends up positive,
  // that is west.
  r.waypoint.variation = f.var_east ? -magnitude : magnitude;
  r.seconds_setting = f.seconds_format ? "Yes" : "No";
  return r;
}

std::vector<std::string> WaypointListRows(const std::vector<UserWaypoint>& waypoints) {
  std::vector<std::string> rows;
  rows.reserve(waypoints.size());
  for (const UserWaypoint& w : waypoints) rows.push_back(w.identifier + " (" + w.name + ")");
  return rows;
}

size_t WaypointListSelection(const std::vector<UserWaypoint>& waypoints, std::string_view name) {
  // Row 0 is also the answer for an empty list, so it is not proof that a row exists.
  size_t selected = 0;
  for (size_t i = 0; i < waypoints.size(); ++i) {
    if (waypoints[i].name == name) selected = i;
  }
  return selected;
}

std::string WaypointDeletePrompt(const UserWaypoint& waypoint) {
  return "Delete " + waypoint.name + "?";
}
