#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/status.h"
#include "core/navdata/user_waypoint.h"

// Logic of the "User Waypoints" list and the "User Waypoint" editor.

inline constexpr size_t kWaypointIdMaxChars = 6;
inline constexpr size_t kWaypointNameMaxChars = 15;
inline constexpr const char* kWaypointLatitudeRangeMessage =
    "Error:\nThe latitude must not be more than 90°.";
inline constexpr const char* kWaypointLongitudeRangeMessage =
    "Error:\nThe longitude must not be more than 180°.";

// What the editor's fields hold.
struct WaypointEditorFields {
  std::string id;
  std::string name;
  bool seconds_format = false;   // "DD:MM:SS" chosen in "Format"
  int32_t latitude_seconds = 0;  // magnitudes, from CoordinateEdit::GetSeconds
  int32_t longitude_seconds = 0;
  bool south = false;  // hemisphere lists
  bool east = false;
  std::string mag_var;    // "Mag Var" text
  bool var_east = false;  // "East" check box

  bool operator==(const WaypointEditorFields&) const = default;
};

// Initial "Format" choice: the setting "Waypoint.Seconds" ("Yes" = seconds, any other non-empty
// text = decimal minutes); an empty setting defers to the "Lat/Lon Format" preference.
bool WaypointEditorSecondsFormat(std::string_view setting, bool preference_seconds);

// Fields for a record being edited (South when the latitude is negative, East when the longitude
// is negative, the variation's magnitude and East when it is negative).
WaypointEditorFields WaypointEditorFieldsFrom(const UserWaypoint& waypoint, bool seconds_format);

struct WaypointEditorResult {
  Status status;                // the message of the first failed check
  UserWaypoint waypoint;        // when ok
  std::string seconds_setting;  // "Yes" or "No", for "Waypoint.Seconds", when ok
};
// The checks of OK, in order, then the record. After the four checks of empty fields, a
// latitude above 90 degrees or a longitude above 180 degrees is refused with
// kWaypointLatitudeRangeMessage or kWaypointLongitudeRangeMessage.
WaypointEditorResult AcceptWaypointEditor(const WaypointEditorFields& fields);

// List rows: identifier + " (" + name + ")".
std::vector<std::string> WaypointListRows(const std::vector<UserWaypoint>& waypoints);
// The row to select after filling: the last row whose name equals `name`, else 0.
size_t WaypointListSelection(const std::vector<UserWaypoint>& waypoints, std::string_view name);
// "Delete " + name + "?".
std::string WaypointDeletePrompt(const UserWaypoint& waypoint);
