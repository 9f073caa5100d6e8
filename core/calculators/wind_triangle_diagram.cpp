#include "core/calculators/wind_triangle_diagram.h"

#include <cmath>

#include "core/navdata/lat_lon.h"
#include "core/navdata/nav_math.h"

namespace {

int Trunc(double value) { return static_cast<int>(std::trunc(value)); }

// A direction as a whole degree 0..359, rounded (a value not finite counts as 0).
int WholeDegrees(double degrees) {
  if (!std::isfinite(degrees)) return 0;
  // Beyond a turn either way (as no typed direction is) the angle is brought within one first.
  if (degrees < -360 || degrees > 360) degrees = WrapDegrees(degrees);
  int a = Trunc(degrees + 0.5);
  if (a < 0) a += 360;
  if (a > 359) a -= 360;
  return a;
}

// A line of `length` pixels from the centre toward a direction, north up.
DiagramLine Ray(DiagramPoint centre, double degrees, int length) {
  const double a = WholeDegrees(degrees) * kDegreesToRadians;
  return {centre, {centre.x + Trunc(std::sin(a) * length), centre.y - Trunc(std::cos(a) * length)}};
}

}  // namespace

WindTriangleDiagram LayoutWindTriangleDiagram(int width, int height,
                                              const WindTriangleState& state) {
  WindTriangleDiagram d;
  const int cx = width / 2;
  const int cy = height / 2;
  const int l = 3 * height / 4;
  const int r = 3 * height / 8;
  // A heading beyond any turn (not finite) draws the aircraft north up.
  const double heading = std::isfinite(state.heading) ? WrapDegrees(state.heading) : 0;
  const double phi1 = (heading + 90) * kDegreesToRadians;
  const double phi2 = (heading + 180) * kDegreesToRadians;
  const int c1 = Trunc(std::cos(phi1) * r);
  const int s1 = Trunc(std::sin(phi1) * r);
  const int q = l / 4;
  const int b = Trunc(std::cos(phi1) * q);
  const int e = Trunc(std::sin(phi1) * q);
  const int n = Trunc(std::cos(phi2) * r);
  const int qq = Trunc(std::sin(phi2) * r);
  const int px = cx + c1;
  const int py = cy + s1;
  const int t = l / 8;
  const int dd = Trunc(std::cos(phi2) * t);
  const int g = Trunc(std::sin(phi2) * t);
  d.aircraft = {{{cx - c1, cy - s1}, {cx + c1, cy + s1}},
                {{cx - b - n, cy - e - qq}, {cx + n - b, cy + qq - e}},
                {{px - dd, py - g}, {px + dd, py + g}}};
  if (!state.has_result) return d;
  d.has_result = true;
  d.wind = Ray({cx, cy}, state.wind_direction, l);
  d.course = Ray({cx, cy}, state.course, l);
  return d;
}
