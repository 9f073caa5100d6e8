/*
 * Turns an aircraft type's envelope, computed results and route path into pixel geometry for two
 * graphs: weight against arm, and lateral arm against longitudinal arm. Both measure the envelope
 * first and return with only the rectangle set when it counts as missing. Otherwise they collect
 * the points to show, widen the extent by these and by the route, and then fix the axis ranges and
 * scales. Envelope, ticks, route and points are placed last, because the geometry's X and Y depend
 * on those ranges and scales.
 */
#include "core/aircraft/cg_graph_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "core/aircraft/graph_options.h"
#include "core/aircraft/route_cg.h"
#include "core/aircraft/weight_balance.h"
#include "core/base/format.h"

namespace {

// Each table must ascend, as the searches take the first step that fits. Together the arm steps
// cover spans from 2.5 to 1000 and the weight steps spans from 50 to 10000.
constexpr double kArmSteps[] = {0.5, 1, 2, 3, 5, 10, 20, 25, 50, 75, 100};
constexpr double kWeightSteps[] = {10, 20, 25, 50, 75, 100, 150, 200, 250, 500, 1000};
constexpr double kLateralSteps[] = {1, 2, 5, 10};
// Well inside the range of a 32-bit int, so the cast in ToPixel is defined.
constexpr double kPixelLimit = 1e7;

// The first step giving 5 to 10 steps over the span; 0 when none does.
template <size_t N>
double FittingStep(const double (&steps)[N], double span) {
  for (double s : steps) {
    // A span of 12 gives 24 steps of 0.5, 12 of 1 and 6 of 2, so 2 is chosen. Both 5 and 10
    // themselves count as fitting.
    const double count = span / s;
    if (count >= 5 && count <= 10) return s;
  }
  return 0;
}

// Integer part of a double, kept in a range where the conversion is defined.
double Truncated(double value) {
  // A NaN would pass through clamp unchanged, and converting it to an int is undefined.
  if (std::isnan(value)) return 0;
  return std::trunc(std::clamp(value, -kPixelLimit, kPixelLimit));
}

struct Extent {
  double low_x = 0, high_x = 0, low_y = 0, high_y = 0;
};

// Lowest and highest values of the points; the highest start from 0, so that an envelope with
// no positive value counts as missing.
void Widen(Extent& e, bool first, double x, double y) {
  // The first point replaces the zeros of a fresh extent; without this the low ends would stay at
  // 0 for an envelope that starts at arm 35.
  if (first) {
    e = {x, std::max(x, 0.0), y, std::max(y, 0.0)};
    return;
  }
  e.low_x = std::min(e.low_x, x);
  e.high_x = std::max(e.high_x, x);
  e.low_y = std::min(e.low_y, y);
  e.high_y = std::max(e.high_y, y);
}

// Number of CG envelope points before the first with weight 0.
int CgEnvelopeLength(const AircraftType& t) {
  const int n = EnvelopeCount(t);
  for (int i = 0; i < n; ++i) {
    if (t.envelope[i].weight == 0) return i;
  }
  return n;
}

// Number of lateral points before the first whose longitudinal arm (extent) or lateral arm
// (polygon) is 0.
int LateralLength(const AircraftType& t, bool by_lateral_arm) {
  const int n = LateralCount(t);
  for (int i = 0; i < n; ++i) {
    const LateralPoint& p = t.lateral[i];
    if ((by_lateral_arm ? p.lateral_arm : p.longitudinal_arm) == 0) return i;
  }
  return n;
}

char LetterOf(GraphCondition c) {
  switch (c) {
    case GraphCondition::Ramp:
      return 'R';
    case GraphCondition::Takeoff:
      return 'T';
    case GraphCondition::Landing:
      return 'L';
    case GraphCondition::ZeroFuel:
      return 'Z';
  }
  return '?';
}

// A point is drawn when its option bit is set and neither of its coordinates is 0.
bool Shown(int32_t options, GraphCondition c, double arm, double value) {
  return HasGraphOption(options, GraphOptionBit(c)) && arm * value != 0;
}

// The loading points of a graph, before their pixels are known.
struct PendingPoint {
  GraphCondition condition;
  double arm;
  double value;
  bool within;
};

// Widens the extent so that every point lies inside the plot (a value that is not finite
// widens nothing).
void WidenWithPoints(Extent& e, const std::vector<PendingPoint>& points) {
  for (const PendingPoint& p : points) {
    if (!std::isfinite(p.arm) || !std::isfinite(p.value)) continue;
    e.low_x = std::min(e.low_x, p.arm);
    e.high_x = std::max(e.high_x, p.arm);
    e.low_y = std::min(e.low_y, p.value);
    e.high_y = std::max(e.high_y, p.value);
  }
}

// Room right of the plot for half the last arm label, so it is centred on its tick.
int RightLabelRoom(double x0, double x1, const LabelMetrics& metrics) {
  if (metrics.digit_width <= 0) return 0;
  // Step and last tick follow from the range alone, since the plot's width is not known until this
  // room has been taken off it.
  const double step = ArmTickStep(x1 - x0);
  const std::vector<double> ticks = ArmTickValues(x0, x1, step);
  if (ticks.empty()) return 0;
  const int chars = static_cast<int>(ArmLabel(ticks.back(), step).size());
  // Half the label rounded up, plus one pixel: 3 characters of 7 pixels are 21 wide and give 12.
  return (chars * metrics.digit_width + 1) / 2 + 1;
}

// Top of the plot: room above it for half a label centred on the top tick.
int PlotTop(const GraphRect& rect, const LabelMetrics& metrics) {
  return rect.top + std::max(5, (metrics.height + 1) / 2);
}

// The route path's values (arm and weight, or arm and lateral arm), finite ones only, with the
// index of the first point outside the limits among them.
struct PendingPath {
  std::vector<std::pair<double, double>> values;
  std::vector<std::string> identifiers;
  int first_out = -1;
};

PendingPath RoutePathValues(const AircraftType& t, bool lateral) {
  PendingPath path;
  const RouteCheck check = CheckRoutePath(t);
  const std::vector<RoutePathPoint>& points = t.results.route_path;
  for (size_t k = 0; k < points.size(); ++k) {
    const RoutePathPoint& p = points[k];
    const double value = lateral ? p.lateral_cg : p.weight;
    if (!std::isfinite(p.cg) || !std::isfinite(value)) continue;
    // The check counts all path points, but the ones skipped above leave no entry here, so the
    // index is translated. With point 1 skipped, a first_out of 2 becomes 1. If the point outside
    // is itself skipped, the index stays -1 and no label is placed.
    if (static_cast<int>(k) == check.first_out)
      path.first_out = static_cast<int>(path.values.size());
    path.values.push_back({p.cg, value});
    path.identifiers.push_back(p.identifier);
  }
  return path;
}

void WidenWithPath(Extent& e, const PendingPath& path) {
  for (const auto& [arm, value] : path.values) {
    e.low_x = std::min(e.low_x, arm);
    e.high_x = std::max(e.high_x, arm);
    e.low_y = std::min(e.low_y, value);
    e.high_y = std::max(e.high_y, value);
  }
}

template <typename Geometry>
void PlacePath(Geometry& g, const PendingPath& pending, const LabelMetrics& metrics) {
  for (const auto& [arm, value] : pending.values) g.path.points.push_back({g.X(arm), g.Y(value)});
  if (pending.first_out < 0) return;
  // The same index serves the identifiers and the pixels, so the geometry's path must be empty
  // when this function starts.
  g.path.first_out = pending.first_out;
  g.path.out_label = pending.identifiers[pending.first_out];
  const PixelPoint at = g.path.points[pending.first_out];
  const int width = static_cast<int>(g.path.out_label.size()) * std::max(metrics.letter_width, 1);
  // Right of the point and above it, kept inside the graph.
  int x = at.x + metrics.marker + 2;
  int y = at.y - metrics.height - metrics.marker;
  // Too far right, the label flips to the left of the point. With a right edge of 400, a marker of
  // 3 and a label 32 wide, a point at 380 first gives 385, which would end at 417, so the label
  // goes to 343.
  if (x + width > g.rect.right) x = at.x - metrics.marker - 2 - width;
  // The left edge is applied last and wins when the label is wider than the graph; the top wins in
  // the same way below.
  x = std::max(g.rect.left, std::min(x, g.rect.right - width));
  y = std::max(g.rect.top, std::min(y, g.rect.bottom - metrics.height));
  g.path.out_label_pos = {x, y};
}

template <typename Geometry>
void PlacePoints(Geometry& g, const std::vector<PendingPoint>& pending,
                 const LabelMetrics& metrics) {
  std::vector<PixelPoint> pixels;
  for (const PendingPoint& p : pending) {
    const PixelPoint pixel{g.X(p.arm), g.Y(p.value)};
    // All pixels are collected before any label is placed, so that a label can also avoid the
    // markers of later points.
    pixels.push_back(pixel);
    g.points.push_back({p.condition, LetterOf(p.condition), p.arm, p.value, pixel, p.within, {}});
  }
  const int width = metrics.letter_width;
  const std::vector<PixelPoint> labels =
      width > 0 ? PlacePointLabels(pixels, width, metrics.height, metrics.marker, g.rect)
                : std::vector<PixelPoint>();
  for (size_t i = 0; i < g.points.size(); ++i) {
    const PixelPoint& p = g.points[i].pixel;
    // Without a letter width no places were searched; the label then goes centred above its
    // marker, with no test for overlap or bounds.
    g.points[i].label = i < labels.size()
                            ? labels[i]
                            : PixelPoint{p.x - width / 2, p.y - metrics.height - metrics.marker};
  }
}

}  // namespace

int32_t GraphOptionBit(GraphCondition c) {
  switch (c) {
    case GraphCondition::Ramp:
      return kGraphRamp;
    case GraphCondition::Takeoff:
      return kGraphTakeoff;
    case GraphCondition::Landing:
      return kGraphLanding;
    case GraphCondition::ZeroFuel:
      return kGraphZeroFuel;
  }
  return 0;
}

double ArmTickStep(double span) {
  const double step = FittingStep(kArmSteps, span);
  // A span outside the table still gets ticks at every unit; ArmTickValues limits how many.
  return step == 0 ? 1 : step;
}

std::string ArmLabel(double arm, double step) {
  // The exact comparison holds because the step comes straight from the table and 0.5 has an exact
  // binary form.
  return FormatNumber(step == 0.5 ? "%.1f" : "%.0f", arm);
}

double WeightTickStep(double span) { return FittingStep(kWeightSteps, span); }

double LateralTickStep(double highest_offset) {
  for (double s : kLateralSteps) {
    // A highest offset of 8 gives 8 steps of 1 but 4 steps of 2, so 2 is chosen. Above 50 no step
    // fits, and the 0 returned leads to no ticks.
    if (highest_offset / s <= 5) return s;
  }
  return 0;
}

std::vector<double> ArmTickValues(double x0, double x1, double step) {
  std::vector<double> values;
  // Written as a negation so that a NaN step is refused as well as zero and negative ones.
  if (!(step > 0)) return values;
  for (int k = 0; k < kMaxAxisTicks; ++k) {
    // Multiplying from the start keeps rounding errors from adding up over the ticks.
    const double a = x0 + k * step;
    if (!(a <= x1)) break;
    values.push_back(a);
  }
  return values;
}

void ThinVerticalLabels(std::vector<AxisTick>& ticks, int label_height) {
  const AxisTick* last = nullptr;
  for (AxisTick& t : ticks) {
    // The distance is taken from the last label kept, not from the previous tick. With a height of
    // 10 and ticks at 100, 94 and 88, the label at 94 is cleared and the one at 88 stays. A
    // cleared tick remains in the list, so its mark can still be drawn.
    if (last && std::abs(t.pixel - last->pixel) < label_height) {
      t.label.clear();
    } else {
      last = &t;
    }
  }
}

std::vector<double> WeightTickValues(double bottom, double top, double step) {
  std::vector<double> values;
  if (!(step > 0)) return values;
  double w = bottom;
  while (w <= top && static_cast<int>(values.size()) < kMaxAxisTicks) {
    values.push_back(w);
    // The first tick is the bottom itself, the later ones are multiples of the step: from 1530
    // with a step of 100 come 1530, 1600 and 1700.
    const double rest = std::fmod(w, step);
    w = rest != 0 ? w + step - rest : w + step;
  }
  return values;
}

std::vector<double> LateralTickValues(double lowest, double highest, double step) {
  std::vector<double> values;
  if (!(step > 0)) return values;
  auto room = [&] { return static_cast<int>(values.size()) < kMaxAxisTicks; };
  // Zero and upwards first, then downwards: from -2 to 3 by 1 the order is 0, 1, 2, 3, -1, -2.
  // Both loops share one limit, so the negative side is the one cut short.
  for (int k = 0; room() && k * step <= highest; ++k) values.push_back(k * step);
  for (int k = 1; room() && -k * step >= lowest; ++k) values.push_back(-k * step);
  return values;
}

std::vector<std::optional<int>> PlaceArmLabels(const std::vector<int>& centres,
                                               const std::vector<int>& widths, int left, int right,
                                               int gap) {
  std::vector<std::optional<int>> placed;
  std::optional<int> last_right;
  for (size_t i = 0; i < centres.size() && i < widths.size(); ++i) {
    // Centred on the tick, then shifted inside the limits; the left limit wins for a label wider
    // than the room.
    const int x = std::max(left, std::min(centres[i] - widths[i] / 2, right - widths[i]));
    // The centres must run from left to right, as only the last label placed is compared. With
    // left 0, gap 4 and widths of 20, centres 10, 30 and 60 give 0, none and 50. The empty entry
    // keeps the result in step with the ticks.
    if (last_right && x < *last_right + gap) {
      placed.push_back(std::nullopt);
      continue;
    }
    placed.push_back(x);
    last_right = x + widths[i];
  }
  return placed;
}

std::vector<PixelPoint> PlacePointLabels(const std::vector<PixelPoint>& points, int width,
                                         int height, int marker, GraphRect bounds) {
  struct Box {
    int left, top, right, bottom;
    bool Meets(const Box& o) const {
      // Right and bottom are exclusive, so boxes that only touch do not meet.
      return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
  };
  std::vector<Box> taken;
  for (const PixelPoint& p : points) {
    // Every marker is entered before the first label is placed. A marker covers its centre pixel
    // and `marker` pixels on each side, hence the extra 1.
    taken.push_back({p.x - marker, p.y - marker, p.x + marker + 1, p.y + marker + 1});
  }
  // Clamp needs its low bound not above its high one, so a label larger than the bounds must not
  // be moved inward.
  const bool fits = width <= bounds.width() && height <= bounds.height();
  auto inside = [&](const Box& b) {
    return b.left >= bounds.left && b.top >= bounds.top && b.right <= bounds.right &&
           b.bottom <= bounds.bottom;
  };
  std::vector<PixelPoint> placed;
  const int gap = marker + 1;
  for (const PixelPoint& p : points) {
    const int centred = p.x - width / 2, middle = p.y - height / 2;
    // Tried in order of preference: above, right, left, below, then the four corners. Two points
    // at the same pixel (100, 50), with a label of 8 by 10 and a marker of 3, get (96, 36) above
    // and (104, 45) to the right when the bounds leave room.
    std::vector<PixelPoint> candidates = {
        {centred, p.y - height - gap},  {p.x + gap, middle},
        {p.x - gap - width, middle},    {centred, p.y + gap},
        {p.x + gap, p.y + gap},         {p.x + gap, p.y - gap - height},
        {p.x - gap - width, p.y + gap}, {p.x - gap - width, p.y - gap - height}};
    // When the near places are taken, the four straight directions are tried up to four label
    // sizes further out.
    for (int k = 1; k <= 4; ++k) {
      candidates.push_back({centred, p.y - height - gap - k * height});
      candidates.push_back({p.x + gap + k * width, middle});
      candidates.push_back({p.x - gap - (k + 1) * width, middle});
      candidates.push_back({centred, p.y + gap + k * height});
    }
    // Each place is first moved inside the bounds (a letter at an edge shifts along it).
    auto inward = [&](PixelPoint c) {
      if (fits) {
        c.x = std::clamp(c.x, bounds.left, bounds.right - width);
        c.y = std::clamp(c.y, bounds.top, bounds.bottom - height);
      }
      return c;
    };
    std::optional<PixelPoint> chosen;
    for (const PixelPoint& raw : candidates) {
      const PixelPoint c = inward(raw);
      const Box box{c.x, c.y, c.x + width, c.y + height};
      if (!inside(box)) continue;
      bool free = true;
      for (const Box& t : taken) free = free && !box.Meets(t);
      if (free) {
        chosen = c;
        break;
      }
    }
    // With no free place the label goes above the point even if it overlaps, so that every point
    // has a label and the result matches the points by index.
    if (!chosen) chosen = inward(candidates.front());
    // Later points must keep clear of this label too, which makes the outcome depend on the order
    // of the points.
    taken.push_back({chosen->x, chosen->y, chosen->x + width, chosen->y + height});
    placed.push_back(*chosen);
  }
  return placed;
}

// Truncates towards zero; a caller that wants the nearest pixel adds 0.5 to a positive value
// first.
int ToPixel(double value) { return static_cast<int>(Truncated(value)); }

CgGraphGeometry ComputeCgGraph(const AircraftType& t, int32_t options, GraphRect rect,
                               LabelMetrics metrics) {
  CgGraphGeometry g;
  g.rect = rect;

  const int n = CgEnvelopeLength(t);
  Extent e;
  for (int i = 0; i < n; ++i) Widen(e, i == 0, t.envelope[i].arm, t.envelope[i].weight);
  // The high ends start from 0, so 0 here means that no envelope point has a positive weight or a
  // positive arm.
  if (n == 0 || e.high_y == 0 || e.high_x == 0) return g;
  g.has_envelope = true;

  // The points shown, in drawing order; the axes widen so that each lies inside the plot.
  const LoadingResults& r = t.results;
  std::vector<PendingPoint> pending;
  auto add_point = [&](GraphCondition c, double arm, double weight, bool within) {
    if (Shown(options, c, arm, weight)) pending.push_back({c, arm, weight, within});
  };
  add_point(GraphCondition::Ramp, r.ramp_cg, r.ramp_weight,
            WithinCgEnvelope(t, LoadCondition::Ramp));
  add_point(GraphCondition::Takeoff, r.takeoff_cg, r.takeoff_weight,
            WithinCgEnvelope(t, LoadCondition::Takeoff));
  add_point(GraphCondition::Landing, r.landing_cg, r.landing_weight,
            WithinCgEnvelope(t, LoadCondition::Landing));
  add_point(GraphCondition::ZeroFuel, r.zero_fuel_cg, r.zero_fuel_weight,
            WithinCgEnvelope(t, LoadCondition::ZeroFuel));
  // Has to come before the ranges are read from the extent, or a loading outside the envelope
  // would fall outside the plot.
  WidenWithPoints(e, pending);
  const PendingPath path = RoutePathValues(t, false);
  WidenWithPath(e, path);

  // Axis ranges and scales.
  g.top_weight = e.high_y + 100;
  g.y0 = e.low_y;
  // The 0.1 gives a whole-number arm a margin of one unit: arms from 35 to 47 give an axis from 34
  // to 48.
  g.x0 = std::floor(e.low_x - 0.1);
  g.x1 = std::ceil(e.high_x + 0.1);
  const int plot_width = rect.width() - metrics.room_width - RightLabelRoom(g.x0, g.x1, metrics);
  g.axis_x = rect.left + metrics.room_width;
  g.plot_top = PlotTop(rect, metrics);
  g.plot_right = rect.left + metrics.room_width + plot_width;
  // Two label heights less 5 pixels remain below the axis. A rectangle from 0 with height 300 and
  // labels 12 high puts the axis at 281.
  g.axis_y = rect.top + 5 + rect.height() - 2 * metrics.height;
  const double plot_height = g.axis_y - g.plot_top;
  const double arm_span = Truncated(g.x1 - g.x0);
  const double weight_span = Truncated(g.top_weight) - g.y0;
  // A span that is not positive gives a scale of 0 instead of a division by zero.
  g.h_scale = arm_span > 0 ? plot_width / arm_span : 0;
  g.v_scale = weight_span > 0 ? plot_height / weight_span : 0;

  for (int i = 0; i < n; ++i) {
    g.envelope.push_back({g.X(t.envelope[i].arm), g.Y(t.envelope[i].weight)});
  }

  g.weight_step = WeightTickStep(g.top_weight - g.y0);
  for (double w : WeightTickValues(g.y0, g.top_weight, g.weight_step)) {
    g.weight_ticks.push_back({w, g.Y(w), FormatNumber("%.0f", w)});
  }
  ThinVerticalLabels(g.weight_ticks, metrics.height);
  g.arm_step = ArmTickStep(g.x1 - g.x0);
  for (double a : ArmTickValues(g.x0, g.x1, g.arm_step)) {
    g.arm_ticks.push_back({a, g.X(a), ArmLabel(a, g.arm_step)});
  }

  // Maximum zero fuel and landing weights below the maximum ramp weight.
  auto add_limit = [&](const char* label, double weight) {
    // A limit of 0 means none. The negated comparison also drops a limit that is NaN.
    if (weight == 0 || !(weight < t.max_ramp_weight)) return;
    const CgLimits limits = LongitudinalLimits(t, weight);
    // The line runs between the forward and aft limits at this weight, each rounded to the nearest
    // pixel by the added 0.5.
    g.limit_lines.push_back({label, weight, ToPixel(g.XExact(limits.forward) + 0.5),
                             ToPixel(g.XExact(limits.aft) + 0.5), g.Y(weight)});
  };
  add_limit(kMzfwText, t.max_zero_fuel_weight);
  add_limit(kMlwText, t.max_landing_weight);

  PlacePath(g, path, metrics);
  PlacePoints(g, pending, metrics);
  return g;
}

LateralGraphGeometry ComputeLateralGraph(const AircraftType& t, int32_t options, GraphRect rect,
                                         LabelMetrics metrics) {
  LateralGraphGeometry g;
  g.rect = rect;

  const int n = LateralLength(t, false);
  Extent e;
  for (int i = 0; i < n; ++i) {
    Widen(e, i == 0, t.lateral[i].longitudinal_arm, t.lateral[i].lateral_arm);
  }
  // An envelope whose lateral arms are all negative counts as missing too, because the high end
  // then stays at 0.
  if (n == 0 || e.high_y == 0 || e.high_x == 0) return g;
  g.has_envelope = true;

  const LoadingResults& r = t.results;
  std::vector<PendingPoint> pending;
  auto add_point = [&](GraphCondition c, double arm, double lateral, bool within) {
    if (Shown(options, c, arm, lateral)) pending.push_back({c, arm, lateral, within});
  };
  add_point(GraphCondition::Ramp, r.ramp_cg, r.ramp_lateral_cg,
            WithinLateralEnvelope(t, LoadCondition::Ramp));
  add_point(GraphCondition::Takeoff, r.takeoff_cg, r.takeoff_lateral_cg,
            WithinLateralEnvelope(t, LoadCondition::Takeoff));
  add_point(GraphCondition::Landing, r.landing_cg, r.landing_lateral_cg,
            WithinLateralEnvelope(t, LoadCondition::Landing));
  add_point(GraphCondition::ZeroFuel, r.zero_fuel_cg, r.zero_fuel_lateral_cg,
            WithinLateralEnvelope(t, LoadCondition::ZeroFuel));
  WidenWithPoints(e, pending);
  const PendingPath path = RoutePathValues(t, true);
  WidenWithPath(e, path);

  g.x0 = std::floor(e.low_x - 0.1);
  g.x1 = std::ceil(e.high_x + 0.1);
  g.highest_offset = e.high_y;
  g.lowest_offset = e.low_y;
  // The larger side sets the scale for both, which keeps lateral 0 in the middle: offsets from -5
  // to 3 give 5, and a half height of 130 pixels then gives 26 pixels per unit.
  g.max_offset = std::max(e.high_y, -e.low_y);
  // The arm axis runs below the plot, clear of the envelope; lateral 0 is the plot's middle.
  const int plot_width = rect.width() - metrics.room_width - RightLabelRoom(g.x0, g.x1, metrics);
  g.axis_x = rect.left + metrics.room_width;
  g.plot_top = PlotTop(rect, metrics);
  g.axis_y = rect.top + 5 + rect.height() - 2 * metrics.height;
  // A marker on the lowest offset stays clear of the arm axis by its own size and one pixel more.
  const int plot_bottom = g.axis_y - metrics.marker - 1;
  // In a rectangle too low for a plot the height becomes 0 rather than negative, which would turn
  // the scale upside down.
  const int half_height = std::max(0, plot_bottom - g.plot_top) / 2;
  g.centre_y = g.plot_top + half_height;
  const double arm_span = Truncated(g.x1 - g.x0);
  g.h_scale = arm_span > 0 ? plot_width / arm_span : 0;
  g.v_scale = g.max_offset > 0 ? half_height / g.max_offset : 0;

  // This count stops at a zero lateral arm, so it can differ from the one the extent was measured
  // with.
  const int polygon = LateralLength(t, true);
  for (int i = 0; i < polygon; ++i) {
    g.envelope.push_back({g.X(t.lateral[i].longitudinal_arm), g.Y(t.lateral[i].lateral_arm)});
  }

  // Only the highest offset chooses the step; the lowest one just decides how far the ticks go
  // down.
  g.lateral_step = LateralTickStep(g.highest_offset);
  for (double l : LateralTickValues(g.lowest_offset, g.highest_offset, g.lateral_step)) {
    g.lateral_ticks.push_back({l, g.Y(l), FormatNumber("%.1f", l)});
  }
  ThinVerticalLabels(g.lateral_ticks, metrics.height);
  g.arm_step = ArmTickStep(g.x1 - g.x0);
  for (double a : ArmTickValues(g.x0, g.x1, g.arm_step)) {
    g.arm_ticks.push_back({a, g.X(a), ArmLabel(a, g.arm_step)});
  }

  PlacePath(g, path, metrics);
  PlacePoints(g, pending, metrics);
  return g;
}
