#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The zone lists of the system's time-zone database: zone.tab (one line per country and zone) and
// zone1970.tab (one line per zone with the countries that keep it). Each line names the zone's
// main city by its position.

struct ZonePlace {
  std::vector<std::string> countries;  // ISO 3166 codes, "FR"
  double latitude = 0;                 // degrees, north positive
  double longitude = 0;                // degrees, west positive (as the airport file)
  std::string zone;                    // "Europe/Paris"

  bool operator==(const ZonePlace&) const = default;
};

struct ZonePlaceList {
  std::vector<ZonePlace> places;
  size_t lines_skipped = 0;  // lines that are neither comments nor well-formed places
  std::string source;        // the file read
  std::string problem;       // why no place could be read; empty when some were
};

// The places of a zone list's text. A line is: countries (two capital letters each, separated by
// commas), a tab, the position in ISO 6709 form (+DDMM+DDDMM or +DDMMSS+DDDMMSS), a tab, the zone
// name (letters, digits, "/", "_", "-", "+", at most 64 characters), then optional comments.
// Anything else is skipped and counted; lines beyond 1,000 characters too.
ZonePlaceList ParseZonePlaces(std::string_view text);

// The folder of the database: $TZDIR when set, else /usr/share/zoneinfo.
std::string ZoneInfoFolder();

// Reads zone.tab of `folder`, else zone1970.tab (at most 1 MB). When neither gives a place,
// `problem` says so in words for the user.
ZonePlaceList LoadZonePlaces(const std::string& folder);

// LoadZonePlaces of ZoneInfoFolder(), read once per folder.
const ZonePlaceList& SystemZonePlaces();
