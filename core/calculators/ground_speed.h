#pragma once
#include <string>

#include "core/calculators/wind_triangle_diagram.h"

// The Ground Speed calculator: the wind triangle solved for the heading to fly and the ground
// speed from the wind, the course and the true airspeed.

struct GroundSpeedInputs {
  std::string wind_direction;
  std::string wind_speed;
  std::string course;
  std::string tas;

  bool operator==(const GroundSpeedInputs&) const = default;
};

struct GroundSpeedResult {
  std::string message;            // a refused input; the results then show 0 and 0°
  GroundSpeedInputs inputs;       // after Calculate: "0" in a direction becomes "360"
  std::string heading_text;       // "%.0f°"
  std::string ground_speed_text;  // "%.0f"
  // When a result cannot be given (no wind solution, no ground speed, a speed below 0, numbers
  // too large): the missing texts read "---" and this says why.
  std::string note;
  WindTriangleState state;  // for the diagram: the aircraft at the computed heading
  double heading = 0;
  double ground_speed = 0;
};

// Calculate. Messages: "Invalid wind direction.", "Invalid course value.". An input of 0 (or
// empty) other than the wind speed gives 0 and 0° without a message.
GroundSpeedResult CalculateGroundSpeed(const GroundSpeedInputs& inputs);
