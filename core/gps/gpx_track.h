#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct GpsFreshFix;

// A flown track as GPX 1.1: one <trkpt> per fix in one <trkseg>. Speed and course go into the
// point's <extensions> as the Garmin TrackPointExtension (v2) elements most GPX readers know;
// GPX itself has neither.

struct TrackPoint {
  double latitude = 0;                // degrees, north positive
  double longitude = 0;               // degrees, EAST positive (as GPX counts)
  std::optional<int64_t> utc;         // seconds since 1970
  std::optional<double> elevation_m;  // metres above mean sea level
  std::optional<double> speed_knots;  // ground speed
  std::optional<double> course;       // degrees true, 0 <= course < 360
};

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t year, unsigned month, unsigned day);

// "2026-12-18T08:45:03Z"; nullopt for an instant outside the years 0000..9999.
std::optional<std::string> GpxTimeText(int64_t utc_seconds);
// "2026-12-18 0845": the file-name-safe form of a track's start.
std::string TrackFileStem(int64_t utc_seconds);

// The file's start, up to the open <trkseg>, for a track named `name` (plain text, escaped here).
std::string GpxTrackHead(std::string_view name);
// One point on one line ending in a line feed; positions with 7 decimals, a point always.
std::string GpxTrackPointText(const TrackPoint& point);
// What closes the file.
inline constexpr std::string_view kGpxTrackTail = "  </trkseg>\n </trk>\n</gpx>\n";

// The UTC instant of a fix: its date and time of day when the receiver sent a date; else its
// time of day on the day nearest `reference_utc` (the clock, or the previous point); nullopt
// without either.
std::optional<int64_t> FixInstant(uint32_t hhmmss, std::optional<uint32_t> ddmmyy,
                                  std::optional<int64_t> reference_utc);
// The track point of a fresh fix (longitude turned east positive, speed, course, the altitude
// when fresh too), stamped by FixInstant; nullopt without an instant.
std::optional<TrackPoint> TrackPointOf(const GpsFreshFix& fix,
                                       std::optional<int64_t> reference_utc);

// A track file of this program cut short (the program ended while recording): the text up to
// the end of its last whole point, closed properly. nullopt when the text is closed already or
// is not a track this program began.
std::optional<std::string> ClosedTrackText(std::string_view text);
