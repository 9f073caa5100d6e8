#include "core/calculators/cross_wind.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "core/base/format.h"
#include "core/base/number_text.h"
#include "core/calculators/calc_notes.h"
#include "core/calculators/calc_text.h"
#include "core/calculators/wind_fields.h"
#include "core/navdata/lat_lon.h"

namespace {

// The wind angle off the nose, 0..180, and its side, from a heading and a wind direction both
// within 0..360: the difference truncated, taken the short way round.
int WindAngle(double heading, double direction, bool& from_right) {
  int a = static_cast<int>(std::trunc(heading - direction));
  if (std::abs(a) > 180) {
    if (heading > 180 && direction < 180) {
      a = static_cast<int>(std::trunc(heading - (direction + 360)));
    } else if (direction > 180 && heading < 180) {
      a = static_cast<int>(std::trunc((heading + 360) - direction));
    }
  }
  from_right = false;
  if (a < 0) {
    from_right = true;
    a = -a;
  }
  if (a > 180) {
    from_right = true;
    a -= 180;
  }
  return a;
}

}  // namespace

CrossWindResult CalculateCrossWind(const CrossWindInputs& inputs) {
  CrossWindResult r;
  r.inputs = inputs;
  CrossWindInputs& in = r.inputs;
  const double heading = ReadDirection(in.heading);
  if (!(heading <= 360)) {
    r.message = "Invalid heading value.";
    return r;
  }
  const int32_t speed = ParseLeadingInt32(in.wind_speed);
  const double direction = ReadDirection(in.wind_direction);
  if (!(direction <= 360)) {
    r.message = "Invalid wind direction.";
    return r;
  }
  r.ok = true;
  CrossWindState& s = r.state;
  s.from_right = in.from_right;
  r.head_label = kHeadWindLabel;
  if (speed < 0) {
    r.note = kNegativeSpeedNote;
    r.cross_text = r.head_text = r.angle_text = kNoResultText;
    return r;
  }
  s.has_result = true;
  if (heading != 0 && speed != 0 && direction != 0) {
    // A negative direction is the same direction a whole turn on.
    const int a =
        WindAngle(DirectionWithinTurn(heading), DirectionWithinTurn(direction), s.from_right);
    if (a == 0) {
      s.head = speed;
    } else if (a == 180) {
      s.head = -speed;
    } else {
      s.cross = RoundToTenth(std::sin(a * kDegreesToRadians) * speed);
      s.head = RoundToTenth(std::cos(a * kDegreesToRadians) * speed);
    }
    s.angle = a;
  }
  in.from_right = s.from_right;
  // Beyond 90 degrees off the nose the wind comes from behind: its component is a tail wind.
  if (IsTailWind(s)) {
    r.head_label = kTailWindLabel;
    r.head_text = FormatWhole(-s.head);
  } else {
    r.head_text = FormatWhole(s.head);
  }
  r.cross_text = FormatWhole(s.cross);
  // Straight ahead or straight behind the wind has no side.
  r.angle_text = Format("%u", static_cast<unsigned>(s.angle)) + kDegreeSign;
  if (s.angle != 0 && s.angle != 180) r.angle_text += s.from_right ? " right" : " left";
  return r;
}

bool IsTailWind(const CrossWindState& state) { return state.angle > 90; }

CrossWindDiagram LayoutCrossWindDiagram(int width, int height, bool square_screen,
                                        const CrossWindState& state) {
  CrossWindDiagram d;
  const int cx = width / 2;
  const int cy = height / 2;
  const double scale = std::clamp(std::min(width, height) / double(kCrossWindFullSize), 0.0, 1.0);
  // A length of the full-size drawing at this control's size.
  auto px = [scale](double length) { return static_cast<int>(std::trunc(length * scale)); };
  const int l = px(square_screen ? 25 : 30);
  d.aircraft = {{{cx - 1, cy - l}, {cx - 1, cy + l}},
                {{cx - px(30), cy - l + px(7)}, {cx + px(30), cy - l + px(7)}},
                {{cx - px(10), cy + l - px(7)}, {cx + px(10), cy + l - px(7)}}};
  if (!state.has_result) return d;
  d.has_result = true;

  // The arrow points at the aircraft: from behind for a tail wind, from ahead for a head wind.
  const bool tail = IsTailWind(state);
  const int dir = tail ? 1 : -1;  // away from the aircraft, in y
  const int y0 = tail ? cy + l + px(3) : cy - l - px(3);
  d.arrow = {{{cx - px(5), y0 + dir * px(5)}, {cx, y0}},
             {{cx + px(5), y0 + dir * px(5)}, {cx - 1, y0}},
             {{cx, y0}, {cx, y0 + dir * px(35)}}};
  // Its number beside the middle of the shaft, on the side away from the wind line.
  d.arrow_text = {
      FormatWhole(tail ? -state.head : state.head),
      {state.from_right ? cx - px(5) : cx + px(5), y0 + dir * px(17.5)},
      state.from_right ? DiagramTextAnchor::RightMiddle : DiagramTextAnchor::LeftMiddle};

  // The wind line leans from the nose or the tail by the angle folded to 0..90.
  const double a = (tail ? 180 - state.angle : state.angle) * kDegreesToRadians;
  const int side = state.from_right ? 1 : -1;
  d.wind = {{cx, cy},
            {cx + side * px(std::trunc(std::sin(a) * 100)),
             cy + dir * px(std::trunc(std::cos(a) * 100))}};
  const int edge = state.from_right ? width : 0;
  d.cross = {{cx, cy}, {edge, cy}};
  d.cross_text = {
      FormatWhole(state.cross), {(cx + edge) / 2, cy - 2}, DiagramTextAnchor::BottomCentre};
  return d;
}
