#pragma once
#include <string>
#include <vector>

// Holding pattern times: wind-corrected inbound and outbound headings, the outbound leg time and
// the leg length from the wind, the inbound course, the TAS, the inbound leg time and the
// outbound drift correction (1X, 2X or 3X).

struct HoldTimesInputs {
  std::string wind_direction;         // degrees true, wind from
  std::string wind_speed;             // knots
  std::string inbound_course;         // degrees
  std::string tas;                    // knots
  std::string inbound_time = "1:00";  // minutes:seconds
  int correction = 1;                 // outbound drift correction multiplier, 1..3

  bool operator==(const HoldTimesInputs&) const = default;
};

// Typed-text limits: the four number lists, then the inbound time.
inline constexpr int kHoldNumberLimit = 3;
inline constexpr int kHoldTimeLimit = 4;

struct HoldTimesChoices {
  std::vector<std::string> wind_direction, wind_speed, inbound_course, tas, inbound_time,
      correction;
};
HoldTimesChoices MakeHoldTimesChoices();

inline constexpr const char* kHoldNoValue = "---";

struct HoldTimesResult {
  // The fields after Calculate: "0" in Wind Direction or Inbound Course becomes "360".
  HoldTimesInputs inputs;
  std::string message;  // a refused input (information icon), or empty
  // Shown results. After a refused input the headings and the outbound time read "0°", "0°",
  // "0:00" and `distance_kept` is true: the distance field keeps its previous text.
  std::string inbound_heading, outbound_heading, outbound_time, distance;
  bool distance_kept = false;
  // When a result has no value (no wind solution, no ground speed) it reads "---" and this
  // says why (information icon).
  std::string note;
};

// Calculate. Messages: "Invalid wind direction.", "Invalid course value.", "Invalid inbound
// time. The time must be minutes:seconds" (also for seconds above 59). A negative direction
// reads as the same direction a whole turn on (-10 is 350).
HoldTimesResult CalculateHoldTimes(const HoldTimesInputs& inputs);
