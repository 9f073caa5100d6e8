#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/navdata/airport_file.h"
#include "core/navdata/lat_lon.h"
#include "core/planning/location_lookup.h"

// The airports (and navigation aids) nearest a position, with what a pilot diverting needs: the
// magnetic bearing and distance, the time at a speed, the longest runway and, with a wind, the
// runway end most into it with its head and cross wind components.

inline constexpr size_t kNearestCount = 20;

struct NearestWind {
  double direction = 0;  // degrees, where the wind blows from
  double speed = 0;      // knots
  bool magnetic = true;  // false: the direction is true
};

struct NearestSettings {
  size_t count = kNearestCount;
  int min_runway_ft = 0;  // airports whose longest runway is shorter are left out (0: none)
  bool include_navaids = false;
  double speed_kt = 0;  // for the times; 0 or below (or not finite): no times
  std::optional<NearestWind> wind;
};

struct NearestPlace {
  LocationKind kind = LocationKind::Airport;
  std::string ident;
  std::string name;
  int32_t latitude = 0;   // arc-seconds, north positive
  int32_t longitude = 0;  // arc-seconds, west positive
  double distance_nm = 0;
  double bearing = 0;             // magnetic, degrees 1..360 (0 at the position itself)
  double variation = 0;           // what made the bearing magnetic (degrees, west positive)
  std::optional<double> minutes;  // at the speed; none without a speed
  int longest_runway_ft = 0;      // 0: no runway known (and for navigation aids)
  // With a wind: the runway end most into it ("16R"), its head wind (below 0 a tail wind) and
  // cross wind (knots, rounded to a tenth as the Cross Wind calculator gives them), and whether
  // the cross wind comes from the right. Empty when no runway end has a known direction.
  std::string runway;
  double head = 0;
  double cross = 0;
  bool cross_from_right = false;
};

// Nearest first. The bearings use the variation of the nearest airport to the position (that of
// the place itself when there is none). Nothing for a position that is not finite or outside
// the earth's coordinates.
std::vector<NearestPlace> FindNearestPlaces(const AirportFile& file, const LatLon& position,
                                            const NearestSettings& settings);

// The magnetic direction of a runway end: from the ends' positions when both are known, else from
// the designator's number ("16R" 160°, "04" 40°). nullopt for an end without either ("H1", "N").
std::optional<double> RunwayEndDirection(const Runway& runway, bool second_end,
                                         double variation_west);

// The list's columns: "ID", "Brg", "NM", "ETE", "Rwy" (the longest runway, feet), "Wind" (the
// best runway end with its head or tail ("T") and cross wind components: "16 15/13R").
inline constexpr size_t kNearestColumnCount = 6;
inline constexpr const char* kNearestColumns[kNearestColumnCount] = {"ID",  "Brg", "NM",
                                                                     "ETE", "Rwy", "Wind"};
std::array<std::string, kNearestColumnCount> NearestRowTexts(const NearestPlace& place);
// A duration in minutes as "h:mm" (rounded to the minute), "---" when unknown or not finite.
std::string HoursMinutesText(std::optional<double> minutes);
