#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A named position of the pilot's own. In the file (60 bytes, little-endian): identifier as
// UTF-16 in 8 code units, name in 16 code units (both zero-terminated, so at most 7 and 15 code
// units of text), latitude and longitude in arc-seconds (north, west positive) and the magnetic
// variation in whole degrees (west positive).
struct UserWaypoint {
  std::string identifier;  // UTF-8
  std::string name;        // UTF-8
  int32_t latitude = 0;
  int32_t longitude = 0;
  int32_t variation = 0;

  bool operator==(const UserWaypoint&) const = default;
};

inline constexpr int32_t kWaypointsFileVersion = 3;
inline constexpr size_t kWaypointRecordSize = 60;
inline constexpr size_t kOldWaypointRecordSize = 40;
inline constexpr size_t kWaypointIdentifierUnits = 8;
inline constexpr size_t kWaypointNameUnits = 16;

// The record as it is after a trip through the file (texts cut to their fields).
UserWaypoint NormalizeWaypoint(const UserWaypoint& waypoint);

// Identifier order and equality ignore the letter case of ASCII letters.
int CompareWaypointIdentifiers(std::string_view a, std::string_view b);
// Exchange sort by identifier: each later record that compares lower than the one at position i
// is swapped into position i (this fixes the order of equal identifiers).
void SortWaypoints(std::vector<UserWaypoint>& waypoints);

// waypoints.db version 3.
std::vector<uint8_t> EncodeWaypointsFile(const std::vector<UserWaypoint>& waypoints);

struct DecodedWaypoints {
  int32_t version = 0;  // 2 or 3 when read; anything else gives no records
  std::vector<UserWaypoint> waypoints;
  std::vector<std::string> refused;  // identifiers of records left out for their position
};
// Whether the latitude is within 90 degrees and the longitude within 180 degrees.
bool PositionInRange(const UserWaypoint& waypoint);
// The message naming the waypoints left out for their position ("" for none).
std::string RefusedWaypointsMessage(const std::vector<std::string>& identifiers);

// Reads version 3, or version 2 converting each old record (identifier = the first 5 characters
// of the old name, variation 0). A count larger than the records present is cut to the complete
// records; a negative count gives none. A record whose position is outside the globe is left out
// and its identifier listed in `refused`.
DecodedWaypoints DecodeWaypointsFile(std::span<const uint8_t> bytes);
