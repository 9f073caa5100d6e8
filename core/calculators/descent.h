#pragma once
#include <string>

// "Descent Rate": how far before the target a descent must start, and how long it takes, from
// the current and desired altitude (feet), the ground speed (knots) and the rate (feet a minute).

struct DescentInputs {
  std::string current_altitude;
  std::string desired_altitude;  // empty is missing; 0 is accepted
  std::string ground_speed;
  std::string rate = "500";

  bool operator==(const DescentInputs&) const = default;
};

inline constexpr const char* kEnterCurrentAltitudeMessage = "Please enter the current altitude.";
inline constexpr const char* kEnterDesiredAltitudeMessage = "Please enter the desired altitude.";
inline constexpr const char* kDesiredAboveCurrentMessage =
    "The desired altitude is above the current altitude.";
inline constexpr const char* kEnterGroundSpeedMessage = "Please enter the ground speed.";
inline constexpr const char* kEnterDescentRateMessage = "Please enter the descent rate.";
inline constexpr const char* kNegativeGroundSpeedMessage =
    "The ground speed must be greater than 0.";
inline constexpr const char* kNegativeDescentRateMessage =
    "The descent rate must be greater than 0.";
inline constexpr const char* kDescentTooLargeMessage = "No result: the numbers are too large.";

struct DescentResult {
  // The first failed check's message; the results keep their previous texts then.
  std::string message;
  std::string distance;  // "%.0fnm" of the distance rounded to a tenth
  std::string time;      // "%02u:%02u" minutes and seconds; 60 rounded seconds carry
  double minutes = 0;
  double distance_nm = 0;
};

DescentResult CalculateDescent(const DescentInputs& inputs);
