/*
 * Picks the holding pattern entry from the angle between approach and inbound course, and lays out
 * its diagram in pixels. Left-hand holds reuse the standard sectors by mirroring the angle, and
 * the drawing mirrors its x offsets in the same way. The inbound course points up and y grows
 * downwards, so the outbound leg runs down the screen.
 */
#include "core/calculators/hold_entry.h"

#include <cmath>

#include "core/calculators/calc_text.h"

namespace {

constexpr double kRadiansPerDegree = 3.14159265358979 / 180;

// Direct, Offset and Parallel for a standard (right-hand) hold; `d` is the approach course
// less the inbound course, 0..360.
HoldEntry StandardEntry(int d) {
  // Direct covers half the circle, Offset 110..179 and Parallel 180..289. Inbound 360 with
  // approach 120 gives 120, an Offset; in a left-hand hold the same angle mirrors to 240, a
  // Parallel.
  if (d < 110 || d >= 290) return HoldEntry::Direct;
  if (d < 180) return HoldEntry::Offset;
  return HoldEntry::Parallel;
}

// The lower half of a circle, by the midpoint method.
std::vector<HoldPixel> LowerHalfCircle(HoldPixel centre, int radius) {
  std::vector<HoldPixel> pixels;
  // x starts at the widest point and y at the centre line. The sign of err tells whether the next
  // point lies inside the circle, and x steps inwards only when it does not.
  int x = radius, y = 0, err = 1 - radius;
  while (x >= y) {
    // Each step gives one point near the side and one near the bottom, both mirrored left and
    // right. Some pixels repeat, such as the bottom one when y is 0.
    for (HoldPixel p :
         {HoldPixel{centre.x + x, centre.y + y}, HoldPixel{centre.x - x, centre.y + y},
          HoldPixel{centre.x + y, centre.y + x}, HoldPixel{centre.x - y, centre.y + x}}) {
      pixels.push_back(p);
    }
    ++y;
    if (err < 0) {
      err += 2 * y + 1;
    } else {
      --x;
      err += 2 * (y - x) + 1;
    }
  }
  return pixels;
}

// 360 and 0 are the same course, and one value for both keeps the difference in range.
int Course(int degrees) { return degrees == 360 ? 0 : degrees; }

}  // namespace

std::vector<std::string> HoldCourseItems() { return ListSteps(0, 360, 10); }

HoldEntry FindHoldEntry(int inbound, int approach, bool left_hand) {
  int d = approach - Course(inbound);
  if (d < 0) d += 360;
  if (d == 180) return HoldEntry::Parallel;
  if (!left_hand) return StandardEntry(d);
  // The remainder turns the mirror of 0, which is 360, back into 0.
  return StandardEntry((360 - d) % 360);
}

const char* HoldEntryWord(HoldEntry entry) {
  switch (entry) {
    case HoldEntry::Direct:
      return "Direct";
    case HoldEntry::Offset:
      return "Offset";
    case HoldEntry::Parallel:
      return "Parallel";
  }
  return "";
}

std::string HoldEntryLabel(HoldEntry entry) {
  return std::string("Entry: ") + HoldEntryWord(entry);
}

// Returns the one shared object, so a caller changes the remembered courses by writing through the
// reference.
HoldEntryCourses& RememberedHoldEntryCourses() {
  static HoldEntryCourses courses;
  return courses;
}

HoldDiagram MakeHoldDiagram(int width, int height, bool wide_screen, int inbound, int approach,
                            bool left_hand) {
  HoldDiagram g;
  const int cx = width / 2, cy = height / 2;
  const int half = wide_screen ? 65 : 75;
  g.left = cx - 35;
  g.right = cx + 35;
  g.top = cy - half;
  g.bottom = cy + half;

  // The outbound leg's arrow, pointing down halfway along it.
  const int tip_y = (g.top + g.bottom) / 2;
  const int x = left_hand ? cx - 35 : cx + 34;
  g.outbound_arrow = {{{x, tip_y}, {x - 8, tip_y - 10}}, {{x - 1, tip_y}, {x + 7, tip_y - 10}}};

  // The fix at the top of the inbound leg.
  g.fix_box = left_hand ? HoldPixel{cx + 29, g.top + 35} : HoldPixel{cx - 40, g.top + 35};
  g.fix = left_hand ? HoldPixel{cx + 34, g.top + 40} : HoldPixel{cx - 35, g.top + 40};
  const HoldPixel f = g.fix;

  const double s = (Course(inbound) - approach) * kRadiansPerDegree;
  g.approach = {
      f, {f.x + static_cast<int>(100 * std::sin(s)), f.y + static_cast<int>(100 * std::cos(s))}};

  const HoldEntry entry = FindHoldEntry(inbound, approach, left_hand);
  // A direct entry has no path of its own, so entry and turn stay empty.
  if (entry == HoldEntry::Direct) return g;
  const double e = 35 * kRadiansPerDegree;
  const int dx = static_cast<int>(std::sin(e) * 80);  // 45
  const int dy = static_cast<int>(std::cos(e) * 80);  // 65
  // The angled leg leans 35 degrees towards the outbound side, which is left of the fix in a
  // left-hand hold.
  const HoldPixel angled_end{left_hand ? f.x - dx : f.x + dx, f.y + dy};
  g.entry.push_back({f, angled_end});
  g.entry.push_back({{f.x, f.y + 2}, {f.x, f.y + dy + 1}});
  // The arrow head marks the leg flown outbound: the angled one for Offset, the straight one for
  // Parallel.
  if (entry == HoldEntry::Offset) {
    const HoldPixel m{(f.x + angled_end.x) / 2 + (left_hand ? 1 : 0), (f.y + angled_end.y) / 2 - 2};
    g.entry.push_back({m, {m.x, m.y - 10}});
    g.entry.push_back({m, {left_hand ? m.x + 10 : m.x - 10, m.y}});
  } else {
    const int m = (f.y + 2 + f.y + dy + 1) / 2;
    g.entry.push_back({{f.x - 8, m}, {f.x, m + 8}});
    g.entry.push_back({{f.x + 8, m}, {f.x - 1, m + 8}});
  }
  // Halfway between the two legs' lower ends, joining them.
  const int radius = dx / 2;
  g.turn = LowerHalfCircle({left_hand ? f.x - radius : f.x + radius, f.y + 65}, radius);
  return g;
}
