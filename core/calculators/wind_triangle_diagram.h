#pragma once
#include <vector>

#include "core/calculators/diagram_geometry.h"

// The diagram of the Ground Speed and Find Wind calculators: north up, the aircraft turned to
// its heading and, with a result, a line toward the wind direction and one toward the course.

struct WindTriangleState {
  double heading = 0;  // the aircraft's heading, degrees true
  bool has_result = false;
  double wind_direction = 0;  // degrees true, the direction the wind blows from
  double course = 0;

  bool operator==(const WindTriangleState&) const = default;
};

struct WindTriangleDiagram {
  std::vector<DiagramLine> aircraft;  // black, 3 pixels: fuselage, wings, tail
  bool has_result = false;
  DiagramLine wind;    // green, 3 pixels
  DiagramLine course;  // blue, 3 pixels

  bool operator==(const WindTriangleDiagram&) const = default;
};

// The diagram in a control of `width` x `height` pixels: the fuselage and wings 3/4 of the height
// long, the lines 3/4 of the height long from the centre.
WindTriangleDiagram LayoutWindTriangleDiagram(int width, int height,
                                              const WindTriangleState& state);
