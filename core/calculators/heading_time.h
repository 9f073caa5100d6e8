#pragma once
#include <string>
#include <vector>

#include "core/base/settings_store.h"

// The "Heading && Time" calculator: ground speed, true and magnetic heading, time en route and
// arrival time from a true track, a distance, the TAS, the variation, the wind and a departure.

// The fields, with their initial texts.
struct HeadingTimeInputs {
  std::string track = "360";
  std::string tas = "0";
  std::string distance = "0";
  std::string variation;  // "Mag Var", west positive; empty reads 0
  bool east = false;      // the variation is east
  std::string wind_direction = "360";
  std::string wind_speed = "0";
  int departure_hours = 0;    // 0..23
  int departure_minutes = 0;  // 0..59

  bool operator==(const HeadingTimeInputs&) const = default;
};

// Each list's typed text is limited to this many characters.
inline constexpr int kHeadingTimeTextLimit = 3;

// The editable lists' items: Track 10..360 step 10, TAS 90..195 step 5, Distance 25..275 step 25,
// Mag Var 1..24, Wind Direction 10..360 step 10, Wind Speed 0..45 step 5.
struct HeadingTimeChoices {
  std::vector<std::string> track, tas, distance, variation, wind_direction, wind_speed;
};
HeadingTimeChoices MakeHeadingTimeChoices();

struct HeadingTimeTexts {
  std::string ground_speed;    // "%u"
  std::string true_heading;    // "%u°"
  std::string mag_heading;     // "%u°"
  std::string estimated_time;  // "%02u:%02u:%02u", hours not wrapped
  std::string arrival;         // "%02u:%02u:%02u", a clock time

  bool operator==(const HeadingTimeTexts&) const = default;
};

inline constexpr const char* kHeadingTimeNoValue = "---";

struct HeadingTimeResult {
  bool ok = false;
  // On failure: the message (information icon); the results keep their previous texts and
  // nothing is saved.
  std::string message;
  // The fields after Calculate, also on failure: "0" in Track or Wind Direction becomes "360".
  HeadingTimeInputs inputs;
  HeadingTimeTexts texts;  // when ok
  // When ok but a result cannot be given (no TAS, a TAS below 0, a crosswind above the TAS, no
  // ground speed, a negative distance, numbers too large): the missing results read "---" and
  // this says why (information icon).
  std::string note;
  double ground_speed = 0;
  double true_heading = 0;
  double mag_heading = 0;
  double time = 0;  // hours
};

// Calculate. Messages: "Please enter a track.", "Invalid track.", "Please enter a distance.",
// "Please enter a true air speed.", "Please enter a wind direction.", "Invalid wind direction.",
// "Please enter a wind speed.".
HeadingTimeResult CalculateHeadingTime(const HeadingTimeInputs& inputs);

// The fields at start: initial texts, then the settings, then LastTrackDistance (when its track
// is not 0, Track and Distance show it rounded with "%u").
HeadingTimeInputs LoadHeadingTimeInputs(const SettingsStore& store);
// The eight "Track." settings, written after a successful Calculate.
void SaveHeadingTimeSettings(SettingsStore& store, const HeadingTimeInputs& inputs);

// "hh:mm" of the departure field.
std::string DepartureText(int hours, int minutes);
