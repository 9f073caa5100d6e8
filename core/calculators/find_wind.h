#pragma once
#include <string>

#include "core/calculators/wind_triangle_diagram.h"

// The Find Wind calculator: the wind triangle solved for the wind direction and speed from the
// heading flown, the ground speed, the course made good and the true airspeed.

struct FindWindInputs {
  std::string heading;
  std::string ground_speed;
  std::string course;
  std::string tas;

  bool operator==(const FindWindInputs&) const = default;
};

struct FindWindResult {
  std::string message;    // a refused input
  FindWindInputs inputs;  // after Calculate: "0" (and an empty heading) becomes "360"
  // "%.0f°" and "%.0f"; both "---" when there is no result (a refused input, an input of 0 or
  // empty, a speed below 0, numbers too large).
  std::string wind_direction_text;
  std::string wind_speed_text;
  std::string note;         // why there is no result, when a message or an input of 0 does not say
  WindTriangleState state;  // for the diagram: the aircraft at the heading entered
  double wind_direction = 0;
  double wind_speed = 0;
};

// Calculate. Messages: "Invalid heading value.", "Invalid course value.".
FindWindResult CalculateFindWind(const FindWindInputs& inputs);
