#pragma once
#include <string>
#include <string_view>

#include "core/base/settings_store.h"

// The "Sun Rise - Sun Set" calculator: sunrise and sunset (NOAA solar formulas after Meeus,
// zenith 90.833 degrees) and the official day and night 30 minutes before and after them, in
// UTC and in local time.

struct SunDate {
  int year = 2000;
  int month = 1;  // 1..12
  int day = 1;    // 1..31

  bool operator==(const SunDate&) const = default;
};

// A Gregorian date from 1583 to 9999 that exists.
bool IsValidSunDate(const SunDate& date);
// "YYYY-MM-DD" (whole numbers, blanks around the parts allowed); false when it is no valid date.
bool ParseSunDate(std::string_view text, SunDate* date);

// Julian day at 00:00 UTC of the date.
double JulianDay(const SunDate& date);

enum class SunEvent { kRise, kSet };

// What happens to an event on a date: a time, or none because the sun stays above or below the
// horizon over the event's half day (sunrise: from the solar midnight before the date's solar
// noon up to that noon; sunset: from that noon to the next solar midnight).
enum class SunEventKind { kTime, kUpAllDay, kDownAllDay };

struct SunEventTime {
  SunEventKind kind = SunEventKind::kTime;
  double minutes = 0;  // after 00:00 UTC of the date when kind is kTime

  bool operator==(const SunEventTime&) const = default;
};

// The event for a Julian day (00:00 UTC) at a latitude (north positive) and longitude (west
// positive), both in degrees, from the NOAA solar equations: the half day is searched for the
// instant the sun's centre crosses the standard zenith, so a night of minutes on the first or last
// day of the midnight sun (or a day on the first or last of the polar night) is found.
SunEventTime SunEventUtc(double julian_day, double latitude, double longitude, SunEvent event);

// "hh:mmZ" (zulu) or "hh:mm" (local), rounded to the minute (30 seconds and more round up), with
// "+" after a time of a later day and "-" after one of an earlier day. Not finite or beyond a
// year of minutes: "---".
std::string FormatMinutes(double minutes, bool zulu);

inline constexpr const char* kSunNoTime = "---";
inline constexpr const char* kSunUpAllDay = "Sun up all day";
inline constexpr const char* kSunDownAllDay = "Sun down all day";
// An event that does not happen while the other one does (the first or last day of the midnight
// sun or of the polar night).
inline constexpr const char* kSunAlreadyUp = "Already up";
inline constexpr const char* kSunStaysUp = "Stays up";
inline constexpr const char* kSunStaysDown = "Stays down";
inline constexpr const char* kSunAlreadyDown = "Already down";
// The text of an event that does not happen: "Sun up all day" or "Sun down all day" when neither
// event happens that day (`all_day`), else the event's own text above.
const char* SunStateText(SunEvent event, SunEventKind kind, bool all_day);

// UTC offsets the calculator accepts, in hours (local time minus UTC).
inline constexpr double kMinUtcOffset = -14;
inline constexpr double kMaxUtcOffset = 14;
inline constexpr const char* kUtcOffsetMessage =
    "The UTC offset must be a number of hours from -14 to 14.";

// The UTC offset text as hours: empty reads 0; otherwise the whole text must be one finite
// number from -14 to 14. False for anything else.
bool ReadUtcOffset(std::string_view text, double* hours);
// The UTC spin: the text's whole hours (0 when it has none) plus `step`, kept within -14..14,
// written "%i".
std::string StepUtcOffset(std::string_view text, int step);

// The result rows, in the dialog's order.
enum SunRow { kOfficialDayRow, kSunRiseRow, kSunSetRow, kOfficialNightRow, kSunRowCount };
// "Official \"day\":", "Sun rise:", "Sun set:", "Official \"night\":".
const char* SunRowLabel(int row);

struct SunTimesInputs {
  SunDate date;
  double latitude = 0;   // degrees, north positive
  double longitude = 0;  // degrees, west positive
  std::string utc_offset;

  bool operator==(const SunTimesInputs&) const = default;
};

struct SunTimesResult {
  bool ok = false;  // the zulu column is filled
  // "Invalid date.", "Invalid position." (nothing shown) or kUtcOffsetMessage (the zulu column
  // shown, the local one empty); empty when none.
  std::string message;
  std::string zulu[kSunRowCount];
  // Empty when the offset is 0 or not accepted, and beside an event that does not happen.
  std::string local[kSunRowCount];
  // The row tells the sun's state (SunStateText) instead of a time.
  bool state[kSunRowCount] = {};
};

// The eight result texts. When the sun does not rise (or set) that day, the sunrise (sunset) row
// reads its SunStateText and the official day (night) row "---".
SunTimesResult SunTimes(const SunTimesInputs& inputs);

// A position as "SunTimes.Lat" or "SunTimes.Lon" holds it: the coordinate field's text in
// either of its forms, "DD:MM:SS" or "DD:MM.MM" (three digits of degrees for a longitude), then
// the hemisphere letter ("N"/"S" or "W"/"E"; none reads north or west).
struct SavedCoordinate {
  bool ok = false;            // false: the text was refused and the position reads zero
  bool negative = false;      // south or east
  bool seconds_form = false;  // DD:MM:SS
  int degrees = 0;            // 0..89 (latitude) or 0..179 (longitude)
  int minutes = 0;            // 0..59
  int third = 0;              // seconds 0..59 or hundredths of a minute 0..99

  bool operator==(const SavedCoordinate&) const = default;
};
SavedCoordinate ReadSavedCoordinate(std::string_view text, bool longitude);
// "degrees:minutes:third", the text a coordinate field loads in the saved form's mode.
std::string SavedCoordinateFieldText(const SavedCoordinate& coordinate);

// The four "SunTimes." settings as the dialog opens with them.
struct SunTimesSettings {
  int location = 0;  // 0 airport, 1 latitude and longitude, 2 user waypoint
  SavedCoordinate latitude;
  SavedCoordinate longitude;
  std::string utc_offset;  // a text ReadUtcOffset accepts, else empty

  bool operator==(const SunTimesSettings&) const = default;
};
SunTimesSettings LoadSunTimesSettings(const SettingsStore& store);

// The texts written on OK: the coordinate fields' texts followed by their hemisphere letters.
struct SunTimesSaved {
  int location = 0;
  std::string latitude_text;  // the field's text, e.g. "43:40:37"
  bool south = false;
  std::string longitude_text;
  bool east = false;
  std::string utc_offset;
};
void SaveSunTimesSettings(SettingsStore& store, const SunTimesSaved& saved);
