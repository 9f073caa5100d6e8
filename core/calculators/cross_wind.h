#pragma once
#include <string>
#include <vector>

#include "core/calculators/diagram_geometry.h"

// The Cross Wind calculator: head or tail wind and cross wind components from a heading and a
// wind, and its diagram (the aircraft nose up, the head or tail wind arrow, the wind line and the
// cross wind line).

struct CrossWindInputs {
  std::string heading;
  std::string wind_direction;
  std::string wind_speed;   // read as a whole number
  bool from_right = false;  // the side of the last calculation, kept when an input is 0

  bool operator==(const CrossWindInputs&) const = default;
};

// What the diagram shows.
struct CrossWindState {
  bool has_result = false;  // false before the first calculation
  double cross = 0;         // cross component, rounded to a tenth
  double head = 0;          // head component, rounded to a tenth; below 0 a tail wind
  int angle = 0;            // wind angle off the nose, 0..180
  bool from_right = false;

  bool operator==(const CrossWindState&) const = default;
};

inline constexpr const char* kHeadWindLabel = "Head wind";
inline constexpr const char* kTailWindLabel = "Tail wind";

struct CrossWindResult {
  // False after a message: the results keep what they showed.
  bool ok = false;
  std::string message;
  CrossWindInputs inputs;  // after Calculate: "0" in a direction becomes "360"
  std::string cross_text;  // "%.0f"
  std::string head_label;  // "Head wind", or "Tail wind" beyond 90° off the nose
  std::string head_text;   // "%.0f" of the head or tail component
  // The angle off the nose, 0..180: "%u° right" or "%u° left"; "0°" and "180°" have no side.
  std::string angle_text;
  // When a result cannot be given (a wind speed below 0): the texts read "---" and this says why.
  std::string note;
  CrossWindState state;
};

// Calculate. Messages: "Invalid heading value.", "Invalid wind direction.".
CrossWindResult CalculateCrossWind(const CrossWindInputs& inputs);

// The wind is more than 90° off the nose: its along component is a tail wind.
bool IsTailWind(const CrossWindState& state);

// The diagram in a control of `width` x `height` pixels, the full sizes being those of a control
// at least kCrossWindFullSize pixels each way; a smaller one draws the aircraft and lines smaller
// in proportion (the numbers keep their font).
inline constexpr int kCrossWindFullSize = 208;

struct CrossWindDiagram {
  std::vector<DiagramLine> aircraft;  // black, 3 pixels: fuselage, wings, tail
  bool has_result = false;            // nothing more before the first calculation
  std::vector<DiagramLine> arrow;     // blue, 2 pixels: two arrow head lines, then the shaft
  DiagramText arrow_text;  // blue: the head or tail component beside the shaft, away from the wind
  DiagramLine wind;        // red, 2 pixels: from the centre toward the wind
  DiagramLine cross;       // green, 2 pixels: from the centre to the side's edge
  DiagramText cross_text;  // green: the cross component above the line's middle

  bool operator==(const CrossWindDiagram&) const = default;
};

// `square_screen`: the screen is as wide as it is tall (a shorter aircraft).
CrossWindDiagram LayoutCrossWindDiagram(int width, int height, bool square_screen,
                                        const CrossWindState& state);
