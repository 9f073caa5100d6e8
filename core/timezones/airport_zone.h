#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/timezones/zone_places.h"

// The time zone of an airport whose file gives no UTC offset, from the zone lists of the
// time-zone database (zone_places.h).

// The countries (ISO 3166 codes) of a four-letter ICAO location indicator, from its nationality
// letters ("LFRB" is France, "KSEA" the United States, "ENSB" Norway or Svalbard); empty for any
// other identifier or unknown letters.
std::vector<std::string_view> IcaoCountries(std::string_view ident);

// An ICAO country's nearest listed city farther than this is not taken (a military field abroad
// such as EGYP on the Falklands).
inline constexpr int kMaxCountryCityNm = 1500;
// Cities as near as the nearest one: up to this factor of its distance, or this many nautical
// miles farther.
inline constexpr double kNearbyFactor = 1.5;
inline constexpr int kNearbyMarginNm = 50;

struct AirportZoneChoice {
  std::string zone;         // "Europe/Paris"; empty when the list has no place
  bool by_country = false;  // the city of the identifier's country
  int distance_nm = 0;      // from the airport to the zone's listed city
};

// Zones mostly run ahead of the sun (a later sunset): the time sought is the mean solar time plus
// this many minutes.
inline constexpr int kZoneLeadMinutes = 15;

// The zone of an airport (degrees, longitude west positive) on a date of `year`, from the cities
// a zone list names:
// - when the identifier's ICAO letters give a country whose listed zones all keep the same time
//   (the same offsets on 15 January and 15 July) and whose nearest city is within
//   kMaxCountryCityNm, that nearest city's zone;
// - otherwise, of the cities about as near as the nearest one (kNearbyFactor, kNearbyMarginNm),
//   the one whose standard time (the lower of those two offsets) is closest to the airport's mean
//   solar time (4 minutes per degree of longitude) plus kZoneLeadMinutes, the nearer of two such.
// The lists name few cities in a large country: the second step keeps, for example, an airport in
// Oregon on Pacific time although Boise (Mountain time) is its nearest listed city, and Atlanta on
// Eastern time although Tell City (Central time) is nearly as near as Monticello.
AirportZoneChoice ChooseAirportZone(const std::vector<ZonePlace>& places, std::string_view ident,
                                    double latitude, double longitude, int year);

// An offset in minutes as the hours the "UTC Offset:" field takes: "2", "-3.5", "5.75", "0".
std::string OffsetHoursText(int32_t minutes);

// The UTC offset the sun times take for an airport on a date.
struct AirportOffset {
  bool known = false;
  std::string hours;  // OffsetHoursText of the offset when known
  std::string zone;   // the zone name when it came from the database
  // What the dialog shows under the airport, one short line: "Time zone: Europe/Paris", "UTC
  // offset from the airport file." or why no offset was found and that it can be typed.
  std::string note;
};

// The airport file's offset (whole hours) when it is not 0; else the offset of the chosen zone at
// the airport's mean solar noon of the date (so that a change of daylight saving in the night
// before counts).
AirportOffset AirportUtcOffset(const ZonePlaceList& places, std::string_view ident, double latitude,
                               double longitude, int32_t file_offset_hours, int year, int month,
                               int day);
