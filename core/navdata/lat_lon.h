#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Positions: latitude positive north, longitude positive WEST, magnetic variation positive west.
// Stored coordinates are signed 32-bit counts of arc-seconds; computations use LatLon degrees.

inline constexpr double kDegreesToRadians = 0.017453292519943278;
inline constexpr double kRadiansToDegrees = 57.29577951308238;
inline constexpr double kFullTurn = 6.28318530717958;
inline constexpr double kNauticalMilesPerRadian = 3437.746770784943;
inline constexpr double kDegreesPerArcSecond = 0.0002777777777777778;
inline constexpr double kOneSixtieth = 0.016666666666666666;

inline constexpr int32_t kMaxLatitudeSeconds = 90 * 3600;
inline constexpr int32_t kMaxLongitudeSeconds = 180 * 3600;

struct LatLon {
  double lat = 0.0;  // degrees, north positive
  double lon = 0.0;  // degrees, west positive

  bool operator==(const LatLon&) const = default;
};

// Stored coordinate to degrees (multiplies by 1/3600).
double ArcSecondsToDegrees(int32_t seconds);
LatLon ToLatLon(int32_t lat_seconds, int32_t lon_seconds);
// Degrees to arc-seconds, rounded to the nearest second.
int32_t DegreesToArcSeconds(double degrees);

// Whole degrees, minutes and seconds of |s|; the sign only selects the hemisphere.
struct DmsParts {
  int32_t degrees = 0;
  int32_t minutes = 0;
  int32_t seconds = 0;

  bool operator==(const DmsParts&) const = default;
};
DmsParts SplitArcSeconds(int32_t s);

// Display forms: "DD:MM:SS N" with seconds, "DD:MM.MM N" with decimal minutes. Zero and positive
// latitudes are N, negative S; zero and positive longitudes are W, negative E.
std::string FormatLatitude(int32_t seconds, bool with_seconds);
std::string FormatLongitude(int32_t seconds, bool with_seconds);

// Entered coordinate text to arc-seconds. Accepts "DD:MM:SS", "DD:MM.MM", "DD:MM" and decimal
// degrees "DD.DDDD", each optionally signed or followed by a hemisphere letter (N/S for a
// latitude, W/E for a longitude, any case, blanks allowed). Without a letter or sign the value is
// north or west. Minutes and seconds must be below 60 and the result within range; anything
// else gives nullopt.
std::optional<int32_t> ParseLatitude(std::string_view text);
std::optional<int32_t> ParseLongitude(std::string_view text);
