#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "core/base/settings_store.h"
#include "core/inflight/nearest_places.h"
#include "core/navdata/lat_lon.h"
#include "core/planning/location_lookup.h"

// The Nearest view's options, kept in the settings: "Nearest.MinRunway" (feet), "Nearest.NavAids"
// (1 lists navigation aids too), "Nearest.WindDir" and "Nearest.WindSpeed" (a magnetic wind; both
// empty: the plan's wind) and "Nearest.From" (the place to list from without a fix).
namespace keys {
inline constexpr const char* kNearestMinRunway = "Nearest.MinRunway";
inline constexpr const char* kNearestNavAids = "Nearest.NavAids";
inline constexpr const char* kNearestWindDir = "Nearest.WindDir";
inline constexpr const char* kNearestWindSpeed = "Nearest.WindSpeed";
inline constexpr const char* kNearestFrom = "Nearest.From";
}  // namespace keys

inline constexpr int kMaxRunwayFilterFt = 20000;
inline constexpr int kMaxWindSpeedKt = 250;

struct NearestOptions {
  int min_runway_ft = 0;
  bool include_navaids = false;
  std::string wind_direction;  // typed, magnetic; empty with the speed: the plan's wind
  std::string wind_speed;
  std::string from;
};

NearestOptions LoadNearestOptions(const SettingsStore& store);
void SaveNearestOptions(SettingsStore& store, const NearestOptions& options);

// What is wrong with typed options ("" when nothing): a runway length that is not a whole
// number of 0 to 20,000 feet, a wind direction not within 1..360 or a speed not within 0..250
// knots, or only one of the two.
std::string CheckNearestOptions(const NearestOptions& options);

// The wind to use: the typed one when both its fields are given and valid, else the plan's
// (stored "Plan.WindDir" and "Plan.WindSpeed") when valid, else none.
std::optional<NearestWind> NearestWindOf(const NearestOptions& options,
                                         const SettingsStore& store);
// The plan's true airspeed (stored "Plan.TAS"), 0 when none or not a speed.
double PlanTrueAirspeed(const SettingsStore& store);

// A place to list from: coordinates ("47:27.0N 122:18.5W", decimal degrees with signs) or the
// identifier of a user waypoint, airport or navigation aid. nullopt when it names none.
std::optional<LatLon> ResolvePlace(std::string_view text, LocationLookup& lookup);
