#pragma once
#include <string>

// Pixel geometry of the calculators' owner-drawn diagrams: computed in the core, painted by the
// user interface as it stands.

struct DiagramPoint {
  int x = 0;
  int y = 0;
  bool operator==(const DiagramPoint&) const = default;
};

struct DiagramLine {
  DiagramPoint from;
  DiagramPoint to;
  bool operator==(const DiagramLine&) const = default;
};

enum class DiagramTextAnchor {
  LeftMiddle,   // the text's left edge at the point, centred on it vertically
  RightMiddle,  // the text's right edge at the point, centred on it vertically
  BottomCentre  // the text centred on the point horizontally, its bottom at the point
};

struct DiagramText {
  std::string text;
  DiagramPoint at;
  DiagramTextAnchor anchor = DiagramTextAnchor::LeftMiddle;
  bool operator==(const DiagramText&) const = default;
};
