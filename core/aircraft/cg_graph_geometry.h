#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/aircraft/aircraft_records.h"

// Geometry of the weight and balance graphs: axis ranges, scales, ticks with their label texts,
// the envelope polygon and the loading points in pixels. The drawing code only paints what these
// functions return.

inline constexpr const char* kMissingEnvelopeText = "CG values not definded";
// Texts whose widths set the room left of the vertical axis for the labels.
inline constexpr const char* kCgLabelRoomText = "123456";
inline constexpr const char* kLateralLabelRoomText = "-1.2";
// The text whose height is the label height.
inline constexpr const char* kLabelHeightText = "1";
inline constexpr const char* kMzfwText = "MZFW";
inline constexpr const char* kMlwText = "MLW";

// Ticks per axis are limited, so that absurd envelope values cannot make the drawing endless.
inline constexpr int kMaxAxisTicks = 1000;

// A rectangle as the drawing area: right and bottom lie just outside it (width = right - left).
struct GraphRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool operator==(const GraphRect&) const = default;
};

// Measures of the label font: the width of the label room text and the height of "1"; the
// width of a digit (0: arm labels may reach past the plot's right end), the widest point letter
// and the half-size of a point's diamond (0: point labels stay centred above their points).
struct LabelMetrics {
  int room_width = 0;
  int height = 0;
  int digit_width = 0;
  int letter_width = 0;
  int marker = 3;
};

struct PixelPoint {
  int x = 0;
  int y = 0;
  bool operator==(const PixelPoint&) const = default;
};

struct AxisTick {
  double value = 0;
  int pixel = 0;  // x for arm ticks, y for weight and lateral ticks
  std::string label;
  bool operator==(const AxisTick&) const = default;
};

enum class GraphCondition { Ramp, Takeoff, Landing, ZeroFuel };

// The graph option bit that shows a condition's point.
int32_t GraphOptionBit(GraphCondition c);

// One loading point to draw, in its condition's colour, or in the out-of-limits colour when
// `within` is false.
struct GraphPoint {
  GraphCondition condition = GraphCondition::Ramp;
  char letter = 'R';
  double arm = 0;
  double value = 0;  // weight (CG graph) or lateral arm (lateral graph)
  PixelPoint pixel;
  bool within = true;
  PixelPoint label;  // top-left corner of the letter
  bool operator==(const GraphPoint&) const = default;
};

// A maximum-weight line across the envelope, from the forward to the aft limit.
struct LimitLine {
  std::string label;  // "MZFW" or "MLW"
  double weight = 0;
  int x_forward = 0;
  int x_aft = 0;
  int y = 0;
  bool operator==(const LimitLine&) const = default;
};

// Step of an arm axis over a span: the first of 0.5, 1, 2, 3, 5, 10, 20, 25, 50, 75, 100 giving
// 5 to 10 steps; 1 when none does.
double ArmTickStep(double span);
// "%.1f" for the step 0.5, else "%.0f".
std::string ArmLabel(double arm, double step);
// Step of the weight axis: the first of 10, 20, 25, 50, 75, 100, 150, 200, 250, 500, 1000 giving
// 5 to 10 steps; 0 when none does (no weight ticks).
double WeightTickStep(double span);
// The first of 1, 2, 5, 10 giving at most 5 steps up to the highest offset; 0 when none does.
double LateralTickStep(double highest_offset);

// Tick values: arms x0, x0 + s, ... up to x1; weights from the bottom weight, then every
// multiple of the step up to the top; lateral offsets 0, s, 2s, ... up to the highest, then
// -s, -2s, ... down to the lowest.
std::vector<double> ArmTickValues(double x0, double x1, double step);

// Blanks the label of every tick nearer than `label_height` pixels to the last labelled tick
// before it, so that the labels of a short vertical axis never run together; the ticks stay.
void ThinVerticalLabels(std::vector<AxisTick>& ticks, int label_height);
std::vector<double> WeightTickValues(double bottom, double top, double step);
std::vector<double> LateralTickValues(double lowest, double highest, double step);

// Left ends of arm-axis labels of the given widths, each centred on its tick and moved inward as
// far as needed to stay within [left, right); a label that would then come closer than `gap`
// pixels to the label before it is left out (nullopt), so that no two labels run together.
std::vector<std::optional<int>> PlaceArmLabels(const std::vector<int>& centres,
                                               const std::vector<int>& widths, int left, int right,
                                               int gap = 2);

// Top-left corners of the point letters (each `width` x `height`): above its point where that
// is free, else right of it, left of it, below it, at its corners, then further out. Each place
// is moved inside `bounds` first, and is free when it meets neither an earlier letter nor any
// point's diamond (`marker` pixels each way). With no free place the letter stands above its
// point, moved inside `bounds`.
std::vector<PixelPoint> PlacePointLabels(const std::vector<PixelPoint>& points, int width,
                                         int height, int marker, GraphRect bounds);

// The loading's path along the planned route (takeoff, the waypoints, landing) in pixels, and
// the first point outside the envelope (longitudinal or lateral) with its waypoint's label.
struct RoutePathGeometry {
  std::vector<PixelPoint> points;  // empty without a route; points not finite are left out
  int first_out = -1;              // index into points
  std::string out_label;           // the waypoint's identifier
  PixelPoint out_label_pos;        // top-left corner of the label
  bool operator==(const RoutePathGeometry&) const = default;
};

// Double to pixel: truncated toward zero; NaN gives 0 and huge values are clamped.
int ToPixel(double value);

// Option bits are those of graph_options.h.
struct CgGraphGeometry {
  GraphRect rect;
  bool has_envelope = false;  // false: only kMissingEnvelopeText is drawn
  double x0 = 0;              // arm at the left end of the arm axis
  double x1 = 0;              // arm at the right end
  double y0 = 0;              // weight at the bottom of the weight axis
  double top_weight = 0;      // weight at the top (100 above the highest weight)
  double h_scale = 0;         // pixels per arm unit
  double v_scale = 0;         // pixels per weight unit
  double axis_x = 0;          // pixel x of the weight axis
  double axis_y = 0;          // pixel y of the arm axis
  int plot_top = 0;
  int plot_right = 0;
  std::vector<PixelPoint> envelope;
  double weight_step = 0;  // 0: no weight ticks
  std::vector<AxisTick> weight_ticks;
  double arm_step = 0;
  std::vector<AxisTick> arm_ticks;
  std::vector<LimitLine> limit_lines;
  std::vector<GraphPoint> points;  // in drawing order R, T, L, Z; only those shown
  RoutePathGeometry path;

  int X(double arm) const { return ToPixel(XExact(arm)); }
  int Y(double weight) const { return ToPixel(axis_y - (weight - y0) * v_scale); }
  double XExact(double arm) const { return (arm - x0) * h_scale + axis_x; }
};

struct LateralGraphGeometry {
  GraphRect rect;
  bool has_envelope = false;
  double x0 = 0;
  double x1 = 0;
  double highest_offset = 0;
  double lowest_offset = 0;
  double max_offset = 0;  // the larger of the highest offset and minus the lowest
  double h_scale = 0;     // pixels per arm unit
  double v_scale = 0;     // pixels per lateral unit
  double axis_x = 0;      // pixel x of the vertical axis
  int centre_y = 0;       // pixel y of lateral 0
  int plot_top = 0;
  int axis_y = 0;  // pixel y of the arm axis, below the plot
  std::vector<PixelPoint> envelope;
  double lateral_step = 0;  // 0: no lateral ticks
  std::vector<AxisTick> lateral_ticks;
  double arm_step = 0;
  std::vector<AxisTick> arm_ticks;
  std::vector<GraphPoint> points;
  RoutePathGeometry path;

  int X(double arm) const { return ToPixel((arm - x0) * h_scale + axis_x); }
  int Y(double lateral) const { return ToPixel(centre_y - lateral * v_scale); }
};

// The CG graph of the type's envelope and loading results in `rect`, with the points that the
// option bits select.
CgGraphGeometry ComputeCgGraph(const AircraftType& type, int32_t options, GraphRect rect,
                               LabelMetrics metrics);

// The lateral graph of the type's lateral envelope and loading results.
LateralGraphGeometry ComputeLateralGraph(const AircraftType& type, int32_t options, GraphRect rect,
                                         LabelMetrics metrics);
