/*
 * Checks how a weight and balance type becomes pixel geometry for the CG and lateral graphs,
 * without drawing anything. The first tests pin the helpers for tick steps, tick values, labels
 * and pixel conversion; the later ones pass an AircraftType, option bits, a rectangle and label
 * metrics to ComputeCgGraph or ComputeLateralGraph and read the returned geometry. That geometry
 * carries both the axis ranges and the X and Y mappings, so many expectations are computed from it
 * instead of being fixed numbers. Results such as ramp weight and CG must be set before the
 * compute call, since the points widen the ranges.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "aircraft_test_support.h"
#include "core/aircraft/cg_graph_geometry.h"
#include "core/aircraft/graph_options.h"
#include "core/aircraft/sample_aircraft.h"
#include "core/aircraft/weight_balance.h"

namespace {

using testing::ElementsAre;

// The four numbers are left, top, right and bottom, not a width and height; the offset rectangle
// test below depends on this.
const GraphRect kRect{0, 0, 240, 200};
// The weight labels take 40 pixels, which puts the weight axis at x = 40 in a rectangle starting
// at 0, and every label is 12 pixels high.
const LabelMetrics kMetrics{40, 12};
// With every bit of -1 set, each option test succeeds whatever bit it uses.
constexpr int32_t kAll = -1;

// The points climb the forward limit and come back down the aft one. The forward limit is 35 up to
// 1950 lb, then slopes to 39 at 2400 lb; the aft limit is 47 throughout. Most expected numbers in
// the CG tests follow from these values.
std::vector<EnvelopePoint> C172Envelope() {
  return {{1500, 35}, {1950, 35}, {2400, 39}, {2400, 47}, {1500, 47}};
}

// Both helpers return a fresh copy by value, so a test can change weights, limits and results
// without affecting another. They rely on the sample database keeping these two types at index 0
// and 1.
AircraftType C172() { return MakeSampleDatabase().types[0]; }
AircraftType R22() { return MakeSampleDatabase().types[1]; }

std::vector<std::string> Labels(const std::vector<AxisTick>& ticks) {
  std::vector<std::string> labels;
  for (const auto& t : ticks) labels.push_back(t.label);
  return labels;
}

// Joins the letters in the order of the points, so one string comparison checks both which points
// exist and their drawing order.
std::string Letters(const std::vector<GraphPoint>& points) {
  std::string letters;
  for (const auto& p : points) letters += p.letter;
  return letters;
}

// Results with all four conditions at one weight and CG.
void SetAllConditions(AircraftType& t, double weight, double cg, double lateral = 0) {
  auto& r = t.results;
  // The four conditions start out identical; a test that needs one to differ must overwrite it
  // after this call. With the default lateral value of 0 no point appears on the lateral graph.
  r.zero_fuel_weight = r.ramp_weight = r.takeoff_weight = r.landing_weight = weight;
  r.zero_fuel_cg = r.ramp_cg = r.takeoff_cg = r.landing_cg = cg;
  r.zero_fuel_lateral_cg = r.ramp_lateral_cg = r.takeoff_lateral_cg = r.landing_lateral_cg =
      lateral;
}

}  // namespace

TEST(GraphTickSteps, ArmStepIsTheFirstGivingFiveToTenSteps) {
  // A span of 12 shows the choice: a step of 1 would give 12 intervals, too many, so 2 is taken
  // and gives 6. Both ends count as fitting, as 5 / 0.5 and 10 / 1 are exactly 10 intervals. For 2
  // even the half step gives only 4, and for 1001 a step of 100 gives just over 10, so both fall
  // back to 1.
  const std::pair<double, double> cases[] = {
      {14, 2},     {4, 0.5}, {5, 0.5},  {10, 1},   {12, 2},   {30, 3},
      {45, 5},     {60, 10}, {200, 20}, {240, 25}, {400, 50}, {600, 75},
      {1000, 100}, {1, 1},   {2, 1},    {1001, 1}, {0, 1}};  // none fits: 1
  for (const auto& [span, step] : cases) EXPECT_EQ(ArmTickStep(span), step) << "span " << span;
}

TEST(GraphTickSteps, WeightStepIsZeroWhenNoneFits) {
  // The same five to ten intervals apply, but the fallback is 0, which later means no ticks. The
  // limits are sharp: 10000 / 1000 is exactly 10 and fits, 10001 does not, and 40 / 10 is only 4.
  const std::pair<double, double> cases[] = {{1000, 100}, {950, 100},    {1050, 150}, {50, 10},
                                             {100, 10},   {200, 20},     {240, 25},   {400, 50},
                                             {700, 75},   {1200, 150},   {1900, 200}, {2400, 250},
                                             {4000, 500}, {10000, 1000}, {10001, 0},  {40, 0}};
  for (const auto& [span, step] : cases) EXPECT_EQ(WeightTickStep(span), step) << "span " << span;
}

TEST(GraphTickSteps, LateralStepAllowsAtMostFiveSteps) {
  // The argument is the largest offset from zero, not the full span, and there is no lower bound
  // on the intervals: 2.6 with a step of 1 has fewer than three. At 5.1 a step of 1 would need
  // more than five, so 2 is used; above 50 nothing fits and the result is 0.
  const std::pair<double, double> cases[] = {{2.6, 1}, {5, 1},   {5.1, 2}, {10, 2},
                                             {25, 5},  {50, 10}, {50.5, 0}};
  for (const auto& [highest, step] : cases) {
    EXPECT_EQ(LateralTickStep(highest), step) << "highest " << highest;
  }
}

TEST(GraphTickValues, WeightsStartAtTheBottomThenFollowMultiplesOfTheStep) {
  // The bottom weight is a tick even when it is no multiple of the step; the next one is the first
  // multiple above it, 1500, not 1450 + 100. When the bottom is itself a multiple, as in the next
  // case, it must not appear twice.
  EXPECT_THAT(WeightTickValues(1450, 2000, 100),
              ElementsAre(1450, 1500, 1600, 1700, 1800, 1900, 2000));
  EXPECT_THAT(WeightTickValues(1500, 1800, 100), ElementsAre(1500, 1600, 1700, 1800));
  // A step of 0 has to end in an empty list, because adding it repeatedly would never reach the
  // top.
  EXPECT_TRUE(WeightTickValues(1500, 1800, 0).empty());
}

TEST(GraphTickValues, LateralGoesUpFromZeroThenDownFromMinusOneStep) {
  // Zero belongs to the upward run only, so it appears once. The runs stop at the last multiples
  // inside the range: 3 is above 2.6 and -3 is below -2.2.
  EXPECT_THAT(LateralTickValues(-2.2, 2.6, 1), ElementsAre(0, 1, 2, -1, -2));
  EXPECT_TRUE(LateralTickValues(-2.2, 2.6, 0).empty());
}

TEST(GraphTickValues, HugeSpansAreCutAtTheTickLimit) {
  // A trillion steps of 1 would otherwise be stored one by one. The lateral case puts the long run
  // on the negative side, so the limit has to hold for the second run too.
  EXPECT_EQ(ArmTickValues(0, 1e12, 1).size(), size_t(kMaxAxisTicks));
  EXPECT_EQ(LateralTickValues(-1e12, 1, 1).size(), size_t(kMaxAxisTicks));
  // Comparisons with NaN are false, so a range starting there has no usable first tick and gives
  // none.
  EXPECT_TRUE(ArmTickValues(std::nan(""), 10, 1).empty());
}

TEST(GraphLabels, ArmLabelsHaveOneDecimalOnlyForTheHalfStep) {
  // The decimal depends on the step and not on the value: 36 is written "36.0" beside half steps,
  // so that all labels on one axis look alike.
  EXPECT_EQ(ArmLabel(35.5, 0.5), "35.5");
  EXPECT_EQ(ArmLabel(36, 0.5), "36.0");
  EXPECT_EQ(ArmLabel(36, 2), "36");
}

TEST(GraphLabels, ArmLabelsAreCentredAndKeptInsideTheRectangle) {
  // Ticks 50 apart, labels 14 wide; the last tick is on the right edge (240).
  EXPECT_THAT(PlaceArmLabels({40, 90, 140, 190, 240}, {14, 14, 14, 14, 14}, 0, 240),
              ElementsAre(33, 83, 133, 183, 226));
  // Centring would start this label at 2 - 7 = -5, so it is moved to the left edge.
  EXPECT_THAT(PlaceArmLabels({2}, {14}, 0, 240), ElementsAre(0));
}

TEST(GraphLabels, ArmLabelTouchingThePreviousOneIsLeftOut) {
  // 25 pixels apart with 19-pixel labels: the last one, moved inward, would touch its neighbour.
  EXPECT_THAT(PlaceArmLabels({190, 215, 240}, {19, 19, 19}, 0, 240),
              ElementsAre(181, 206, std::nullopt));
  // Crowded labels: every other one is drawn.
  EXPECT_THAT(PlaceArmLabels({10, 20, 30, 40}, {12, 12, 12, 12}, 0, 240),
              ElementsAre(4, std::nullopt, 24, std::nullopt));
}

TEST(GraphPixels, ConversionTruncatesTowardZeroAndStaysDefined) {
  // Converting NaN or an out-of-range double to an integer is undefined in C++, so NaN becomes 0
  // and huge values are held at ten million either way. Truncation toward zero also means that
  // negative values move up: -12.9 gives -12.
  EXPECT_EQ(ToPixel(12.9), 12);
  EXPECT_EQ(ToPixel(-12.9), -12);
  EXPECT_EQ(ToPixel(std::nan("")), 0);
  EXPECT_EQ(ToPixel(1e300), 10000000);
  EXPECT_EQ(ToPixel(-std::numeric_limits<double>::infinity()), -10000000);
}

TEST(CgGraph, EnvelopeWithRampPointGivesTheRangesTicksAndLabels) {
  AircraftType t = EnvelopeType(C172Envelope());
  t.max_ramp_weight = t.max_takeoff_weight = t.max_landing_weight = 2400;
  // This point lies inside the envelope and therefore changes no range. The top is the highest
  // weight, 2400, plus 100, while the bottom is the lowest weight without a margin; the arms 35 to
  // 47 get one unit on each side.
  t.results.ramp_weight = 2300;
  t.results.ramp_cg = 40;
  const CgGraphGeometry g = ComputeCgGraph(t, kAll, kRect, kMetrics);
  ASSERT_TRUE(g.has_envelope);
  EXPECT_EQ(g.top_weight, 2500);
  EXPECT_EQ(g.y0, 1500);
  EXPECT_EQ(g.weight_step, 100);
  EXPECT_THAT(Labels(g.weight_ticks), ElementsAre("1500", "1600", "1700", "1800", "1900", "2000",
                                                  "2100", "2200", "2300", "2400", "2500"));
  EXPECT_EQ(g.x0, 34);
  EXPECT_EQ(g.x1, 48);
  EXPECT_EQ(g.arm_step, 2);
  EXPECT_THAT(Labels(g.arm_ticks), ElementsAre("34", "36", "38", "40", "42", "44", "46", "48"));
}

TEST(CgGraph, LayoutAndPointMappingFollowTheRectangleAndLabelFont) {
  AircraftType t = EnvelopeType(C172Envelope());
  const CgGraphGeometry g = ComputeCgGraph(t, kAll, {0, 0, 240, 200}, {40, 12});
  // Axis at x = 40, plot 200 wide over 14 arm units; top at 6 (half a 12-pixel label below the
  // rectangle's top), arm axis at 5 + 200 - 2 x 12 = 181: plot 175 high over 1000 pounds.
  EXPECT_EQ(g.axis_x, 40);
  EXPECT_EQ(g.plot_top, 6);
  EXPECT_EQ(g.plot_right, 240);
  EXPECT_EQ(g.axis_y, 181);
  EXPECT_DOUBLE_EQ(g.h_scale, 200.0 / 14);
  EXPECT_DOUBLE_EQ(g.v_scale, 175.0 / 1000);
  EXPECT_EQ(g.X(34), 40);
  EXPECT_EQ(g.X(40), 125);  // 40 + 6 x 14.29 = 125.7, truncated
  EXPECT_EQ(g.Y(1500), 181);
  EXPECT_EQ(g.Y(2000), 93);  // 181 - 500 x 0.175 = 93.5
  EXPECT_EQ(g.Y(2500), 6);
  // At 2400 lb the height is 181 - 900 x 0.175 = 23.5, truncated to 23. The corners are listed in
  // the order of the envelope points, which the outline needs to be drawn correctly.
  EXPECT_THAT(g.envelope, ElementsAre(PixelPoint{g.X(35), g.Y(1500)},
                                      PixelPoint{g.X(35), g.Y(1950)}, PixelPoint{g.X(39), 23},
                                      PixelPoint{g.X(47), 23}, PixelPoint{g.X(47), 181}));
  EXPECT_EQ(g.weight_ticks.front().pixel, 181);
  EXPECT_EQ(g.arm_ticks.back().pixel, 240);
}

TEST(CgGraph, AnOffsetRectangleMovesTheWholeGraph) {
  AircraftType t = EnvelopeType(C172Envelope());
  const CgGraphGeometry at_origin = ComputeCgGraph(t, kAll, {0, 0, 240, 200}, kMetrics);
  const CgGraphGeometry moved = ComputeCgGraph(t, kAll, {10, 20, 250, 220}, kMetrics);
  // The difference is exactly the offset because adding whole pixels does not change what
  // truncation removes: 125.7 becomes 125, and 135.7 becomes 135.
  EXPECT_EQ(moved.X(40), at_origin.X(40) + 10);
  EXPECT_EQ(moved.Y(2000), at_origin.Y(2000) + 20);
}

TEST(CgGraph, FirstWeightLabelIsTheBottomWeight) {
  AircraftType t = EnvelopeType({{1450, 35}, {2300, 39}, {2300, 47}, {1450, 47}});
  const CgGraphGeometry g = ComputeCgGraph(t, kAll, kRect, kMetrics);
  // The range is 1450 to 2300 + 100 = 2400, a span of 950, and 950 / 100 = 9.5 intervals fits the
  // five to ten allowed.
  EXPECT_EQ(g.weight_step, 100);
  // 1500 lies 50 lb (about 8 px) above 1450: its label would overlap, so only its tick shows.
  EXPECT_THAT(Labels(g.weight_ticks), ElementsAre("1450", "", "1600", "1700", "1800", "1900",
                                                  "2000", "2100", "2200", "2300", "2400"));
}

TEST(CgGraph, ArmSpanOfFourGivesHalfStepsWithOneDecimal) {
  AircraftType t = EnvelopeType({{1500, 35.5}, {2400, 35.5}, {2400, 38.5}, {1500, 38.5}});
  const CgGraphGeometry g = ComputeCgGraph(t, kAll, kRect, kMetrics);
  // The axis ends on the nearest whole arms strictly outside the data: 35.5 to 38.5 gives 35 to
  // 39, whereas 35 to 47 gives 34 to 48. A step of 0.5 then makes 8 intervals.
  EXPECT_EQ(g.x1 - g.x0, 4);
  EXPECT_EQ(g.arm_step, 0.5);
  EXPECT_THAT(Labels(g.arm_ticks),
              ElementsAre("35.0", "35.5", "36.0", "36.5", "37.0", "37.5", "38.0", "38.5", "39.0"));
}

TEST(CgGraph, WeightSpanAboveTenThousandHasNoWeightTicks) {
  AircraftType t = EnvelopeType({{1000, 35}, {12000, 35}, {12000, 47}, {1000, 47}});
  const CgGraphGeometry g = ComputeCgGraph(t, kAll, kRect, kMetrics);
  // The axis runs from 1000 to 12100, and 11100 needs more than ten intervals of 1000, the largest
  // step. The arm axis is worked out separately and keeps its ticks.
  EXPECT_EQ(g.weight_step, 0);
  EXPECT_TRUE(g.weight_ticks.empty());
  EXPECT_FALSE(g.arm_ticks.empty());
}

TEST(CgGraph, RampPointWidensTheRangesBothWays) {
  AircraftType t = EnvelopeType(C172Envelope());
  t.results.ramp_weight = 2600;
  t.results.ramp_cg = 50;
  CgGraphGeometry g = ComputeCgGraph(t, kAll, kRect, kMetrics);
  EXPECT_EQ(g.top_weight, 2700);
  EXPECT_EQ(g.x1, 51);
  // The same type is reused with a light, forward point. The top returns to 2500 from the envelope
  // alone, and the bottom follows the point exactly, while the arm again gets one unit of room, 30
  // - 1 = 29.
  t.results.ramp_weight = 1200;
  t.results.ramp_cg = 30;
  g = ComputeCgGraph(t, kAll, kRect, kMetrics);
  EXPECT_EQ(g.top_weight, 2500);
  EXPECT_EQ(g.y0, 1200);
  EXPECT_EQ(g.x0, 29);
  // A point that is not shown widens nothing.
  g = ComputeCgGraph(t, kGraphTakeoff, kRect, kMetrics);
  EXPECT_EQ(g.y0, 1500);
  EXPECT_EQ(g.x0, 34);
}

TEST(CgGraph, MissingEnvelopeDrawsOnlyTheMessage) {
  AircraftType none;
  EXPECT_FALSE(ComputeCgGraph(none, kAll, kRect, kMetrics).has_envelope);
  // The walk stops at the first weight of 0.
  AircraftType zero_first = EnvelopeType({{0, 35}, {2400, 39}});
  EXPECT_FALSE(ComputeCgGraph(zero_first, kAll, kRect, kMetrics).has_envelope);
  // Weights alone are not enough: with every arm at 0 there is no envelope either.
  AircraftType zero_arms = EnvelopeType({{1500, 0}, {2400, 0}});
  EXPECT_FALSE(ComputeCgGraph(zero_arms, kAll, kRect, kMetrics).has_envelope);
}

TEST(CgGraph, OptionBitsSelectThePointsInDrawingOrder) {
  AircraftType t = C172();
  SetAllConditions(t, 2000, 40);
  // The order is always ramp, takeoff, landing, zero fuel, however the bits are combined. The
  // lines bit adds no point by itself.
  const std::pair<int32_t, std::string> cases[] = {
      {-1, "RTLZ"},         {kGraphRamp | kGraphTakeoff | kGraphZeroFuel | kGraphLanding, "RTLZ"},
      {kGraphLines, ""},    {kGraphZeroFuel | kGraphRamp, "RZ"},
      {kGraphLanding, "L"}, {kGraphTakeoff | kGraphLines, "T"}};
  for (const auto& [options, letters] : cases) {
    EXPECT_EQ(Letters(ComputeCgGraph(t, options, kRect, kMetrics).points), letters)
        << "options " << options;
  }
}

TEST(CgGraph, PointWithAZeroCoordinateIsNotDrawn) {
  AircraftType t = C172();
  SetAllConditions(t, 2000, 40);
  // One point loses its weight and another its CG, which shows that either value being 0 is enough
  // to leave a point out.
  t.results.ramp_weight = 0;
  t.results.landing_cg = 0;
  EXPECT_EQ(Letters(ComputeCgGraph(t, kAll, kRect, kMetrics).points), "TZ");
}

TEST(CgGraph, LoadedC172PointsSitAtTheirMappedPositionsWithinLimits) {
  AircraftType t = C172();
  t.stations[0].loaded_weight = 170;
  t.tanks[0].loaded_quantity = 40;
  t.tanks[0].fuel_burned = 20;
  // ComputeLoading fills the results from the station and tank loads, so it has to run after the
  // loads are set and before the graph is computed.
  ComputeLoading(t, MakeSampleDatabase().aircraft[0], FuelDensities{});
  const CgGraphGeometry g = ComputeCgGraph(t, kAll, kRect, kMetrics);
  ASSERT_EQ(Letters(g.points), "RTLZ");
  for (const GraphPoint& p : g.points) {
    EXPECT_TRUE(p.within) << p.letter;
    // On this graph a point's value is its weight and its arm is its CG; the pixel must come from
    // the same mapping as the envelope, or points and outline would drift apart.
    EXPECT_EQ(p.pixel, (PixelPoint{g.X(p.arm), g.Y(p.value)})) << p.letter;
  }
  EXPECT_DOUBLE_EQ(g.points[0].value, t.results.ramp_weight);
  EXPECT_DOUBLE_EQ(g.points[3].arm, t.results.zero_fuel_cg);
}

TEST(CgGraph, TakeoffOnTheForwardLimitIsWithinAndJustForwardIsOut) {
  // At 2175 the forward limit is 35 + 4 x 225 / 450 = 37.0.
  const std::pair<double, bool> cases[] = {
      {37.0, true}, {36.99, false}, {47.0, true}, {47.01, false}};
  for (const auto& [cg, within] : cases) {
    AircraftType t = C172();
    SetAllConditions(t, 2175, cg);
    const CgGraphGeometry g = ComputeCgGraph(t, kGraphTakeoff | kGraphLanding, kRect, kMetrics);
    ASSERT_EQ(Letters(g.points), "TL");
    EXPECT_EQ(g.points[0].within, within) << "takeoff cg " << cg;
    EXPECT_EQ(g.points[1].within, within) << "landing cg " << cg;
  }
}

TEST(CgGraph, OverweightConditionsAreOutOfLimits) {
  AircraftType t = C172();
  t.max_zero_fuel_weight = 2000;
  t.max_takeoff_weight = 2300;
  // At 2350 lb the forward limit is 35 + 4 x 400 / 450 = 38.6, so a CG of 42 is well inside and
  // only the maximum weights can put a point out.
  SetAllConditions(t, 2350, 42);  // inside the envelope at 2350
  t.results.zero_fuel_weight = 2100;
  CgGraphGeometry g = ComputeCgGraph(t, kAll, kRect, kMetrics);
  ASSERT_EQ(Letters(g.points), "RTLZ");
  EXPECT_TRUE(g.points[0].within);   // ramp 2350 <= 2400
  EXPECT_FALSE(g.points[1].within);  // takeoff over 2300
  EXPECT_TRUE(g.points[2].within);   // landing 2350 <= 2400
  EXPECT_FALSE(g.points[3].within);  // zero fuel over 2000
  t.results.ramp_weight = 2401;
  // With the limit removed, the zero fuel point at 2100 lb is within again, although its weight
  // has not changed.
  t.max_zero_fuel_weight = 0;  // no limit
  g = ComputeCgGraph(t, kAll, kRect, kMetrics);
  EXPECT_FALSE(g.points[0].within);
  EXPECT_TRUE(g.points[3].within);
}

// The zero fuel and ramp points are red outside the envelope as takeoff and landing are: at
// 2040 lb the C172 envelope spans 35 + 4 x 90 / 450 = 35.8 to 47.
TEST(CgGraph, ZeroFuelAndRampPointsOutsideTheEnvelopeAreOutOfLimits) {
  AircraftType t = C172();
  SetAllConditions(t, 2040, 42);
  t.results.zero_fuel_cg = 47.6;
  CgGraphGeometry g = ComputeCgGraph(t, kAll, kRect, kMetrics);
  ASSERT_EQ(Letters(g.points), "RTLZ");
  EXPECT_TRUE(g.points[0].within && g.points[1].within && g.points[2].within);
  EXPECT_FALSE(g.points[3].within);
  t.results.zero_fuel_cg = 35.8;  // on the forward limit
  // The two points swap sides, which shows that each is judged by its own CG and not by that of
  // another condition.
  t.results.ramp_cg = 35.7;
  g = ComputeCgGraph(t, kAll, kRect, kMetrics);
  EXPECT_FALSE(g.points[0].within);
  EXPECT_TRUE(g.points[3].within);
}

TEST(CgGraph, LimitLinesForMaximumWeightsBelowTheRampMaximum) {
  AircraftType t = C172();
  t.max_zero_fuel_weight = 2175;
  t.max_landing_weight = 2300;
  const CgGraphGeometry g = ComputeCgGraph(t, kAll, kRect, kMetrics);
  // Each maximum below the ramp maximum gets a line, zero fuel first and landing second.
  ASSERT_EQ(g.limit_lines.size(), 2u);
  const LimitLine& mzfw = g.limit_lines[0];
  EXPECT_EQ(mzfw.label, "MZFW");
  EXPECT_EQ(mzfw.y, g.Y(2175));
  // The line ends where it meets the envelope, 37.0 forward and 47.0 aft at 2175 lb. ToPixel
  // truncates, so adding 0.5 to the exact position rounds it to the nearest pixel.
  EXPECT_EQ(mzfw.x_forward, ToPixel(g.XExact(37.0) + 0.5));
  EXPECT_EQ(mzfw.x_aft, ToPixel(g.XExact(47.0) + 0.5));
  EXPECT_EQ(g.limit_lines[1].label, "MLW");
  EXPECT_EQ(g.limit_lines[1].y, g.Y(2300));

  t.max_zero_fuel_weight = 0;
  t.max_landing_weight = 2400;  // equal to the ramp maximum: no line
  EXPECT_TRUE(ComputeCgGraph(t, kAll, kRect, kMetrics).limit_lines.empty());
}

TEST(CgGraph, AbsurdValuesGiveBoundedResults) {
  AircraftType t = EnvelopeType({{1500, 1}, {1e300, 1e300}});
  // No arm step fits a span of 1e300, so the fallback step of 1 applies and only the tick limit
  // keeps the list short.
  const CgGraphGeometry g = ComputeCgGraph(t, kAll, kRect, kMetrics);
  EXPECT_LE(g.arm_ticks.size(), size_t(kMaxAxisTicks));
  AircraftType nan_type = EnvelopeType({{1500, std::nan("")}, {2400, 40}});
  const CgGraphGeometry n = ComputeCgGraph(nan_type, kAll, kRect, kMetrics);
  EXPECT_LE(n.arm_ticks.size(), size_t(kMaxAxisTicks));
  // A rectangle too small for the labels still gives finite numbers.
  const CgGraphGeometry tiny = ComputeCgGraph(C172(), kAll, {0, 0, 10, 10}, kMetrics);
  EXPECT_TRUE(tiny.has_envelope);
  EXPECT_TRUE(std::isfinite(tiny.v_scale));
}

TEST(LateralGraph, R22EnvelopeGivesLabelsAndAScaleBasedOnTheLargestOffset) {
  const LateralGraphGeometry g = ComputeLateralGraph(R22(), kAll, kRect, kMetrics);
  ASSERT_TRUE(g.has_envelope);
  EXPECT_EQ(g.highest_offset, 2.6);
  EXPECT_EQ(g.lowest_offset, -2.2);
  // The larger offset of the two sides sets the scale for both, which keeps zero in the middle of
  // the plot and equal offsets equally far from it.
  EXPECT_EQ(g.max_offset, 2.6);
  EXPECT_EQ(g.lateral_step, 1);
  EXPECT_THAT(Labels(g.lateral_ticks), ElementsAre("0.0", "1.0", "2.0", "-1.0", "-2.0"));
  // The arm axis below the plot at 5 + 200 - 2 x 12 = 181; the plot from 6 down to 181 - 3 - 1
  // = 177, so lateral 0 at 6 + 171 / 2 = 91, and 85 pixels over 2.6.
  EXPECT_EQ(g.axis_y, 181);
  EXPECT_EQ(g.plot_top, 6);
  EXPECT_DOUBLE_EQ(g.v_scale, 85 / 2.6);
  EXPECT_EQ(g.centre_y, 91);
  EXPECT_EQ(g.axis_x, 40);
  EXPECT_EQ(g.x0, 95);
  EXPECT_EQ(g.x1, 103);
  EXPECT_EQ(g.arm_step, 1);
  EXPECT_EQ(g.Y(1), 58);  // 91 - 85 / 2.6 = 58.3
  // Negative offsets are drawn below the centre line: 91 + 71.9 = 162.9, cut to 162.
  EXPECT_EQ(g.Y(-2.2), ToPixel(91 + 2.2 * 85 / 2.6));
  EXPECT_EQ(g.X(95.5), ToPixel(40 + 0.5 * 200 / 8.0));
  EXPECT_EQ(g.envelope.size(), 7u);
  EXPECT_EQ(g.lateral_ticks[0].pixel, 91);
  // The whole envelope lies above the arm axis and its ticks.
  for (const PixelPoint& p : g.envelope) EXPECT_LT(p.y, g.axis_y - 3);
}

TEST(LateralGraph, LargeOffsetsHaveNoLateralTicks) {
  // The largest offset, 60, would need six intervals of 10, one more than the five allowed.
  AircraftType t = LateralType({{95, 10}, {100, 60}, {100, -5}});
  const LateralGraphGeometry g = ComputeLateralGraph(t, kAll, kRect, kMetrics);
  EXPECT_EQ(g.lateral_step, 0);
  EXPECT_TRUE(g.lateral_ticks.empty());
}

TEST(LateralGraph, TypeWithoutLateralEnvelopeShowsTheMessage) {
  EXPECT_FALSE(ComputeLateralGraph(C172(), kAll, kRect, kMetrics).has_envelope);
  AircraftType t = LateralType({{95, -1}, {100, -2}});  // no positive offset
  EXPECT_FALSE(ComputeLateralGraph(t, kAll, kRect, kMetrics).has_envelope);
}

TEST(LateralGraph, PointsUseTheLateralLimitsAtTheirArm) {
  AircraftType t = R22();
  // At 100 the right limit is 2.6 + (1.2 - 2.6) x 2 / 4 = 1.9 and the left limit
  // -0.5 + (-2.2 + 0.5) x 2 / 4 = -1.35.
  const struct {
    double lateral;
    bool within;
  } cases[] = {{1.89, true}, {1.91, false}, {-1.34, true}, {-1.36, false}, {0.5, true}};
  // The values lie just inside and just outside each interpolated limit. Arm 100 is halfway
  // between two envelope corners, so using the nearest corner's limit would fail here.
  for (const auto& c : cases) {
    SetAllConditions(t, 1000, 100, c.lateral);
    const LateralGraphGeometry g = ComputeLateralGraph(t, kAll, kRect, kMetrics);
    ASSERT_EQ(Letters(g.points), "RTLZ");
    // The ramp point is checked like the others.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(g.points[i].within, c.within) << c.lateral;
    // The vertical position is the lateral CG; the weight of 1000 has no axis on this graph.
    EXPECT_EQ(g.points[1].pixel, (PixelPoint{g.X(100), g.Y(c.lateral)}));
  }
}

TEST(LateralGraph, PointOnTheCentreLineIsNotDrawn) {
  AircraftType t = R22();
  SetAllConditions(t, 1000, 100, 0);
  // Only landing has an offset, so it alone is drawn; an offset of exactly 0 is treated like the
  // zero coordinates of the CG graph.
  t.results.landing_lateral_cg = 0.4;
  const LateralGraphGeometry g = ComputeLateralGraph(t, kAll, kRect, kMetrics);
  EXPECT_EQ(Letters(g.points), "L");
  EXPECT_EQ(Letters(ComputeLateralGraph(t, kGraphLines | kGraphRamp, kRect, kMetrics).points), "");
}

TEST(GraphModes, LateralSwitchesChooseTheGraph) {
  const AircraftType c172 = C172(), r22 = R22();
  EXPECT_TRUE(DrawsLateralGraph(r22, true));
  EXPECT_FALSE(DrawsLateralGraph(r22, false));
  EXPECT_FALSE(DrawsLateralGraph(c172, true));  // no lateral limits: the CG graph

  const GraphDialogMode view = GraphDialogMode::WeightBalance();
  const GraphDialogMode cg_only = GraphDialogMode::TypeEditorCg();
  const GraphDialogMode lateral_only = GraphDialogMode::TypeEditorLateral();
  // Only the lateral-only dialog switches the lateral view on by itself. The general view follows
  // the user's switch, and only for a type with lateral limits.
  EXPECT_FALSE(OpeningTurnsLateralOn(view));
  EXPECT_FALSE(OpeningTurnsLateralOn(cg_only));
  EXPECT_TRUE(OpeningTurnsLateralOn(lateral_only));
  EXPECT_TRUE(DialogDrawsLateralGraph(view, r22, true));
  EXPECT_FALSE(DialogDrawsLateralGraph(view, c172, true));
  EXPECT_FALSE(DialogDrawsLateralGraph(view, r22, false));
  // This dialog stays on the CG graph even with the switch on and a type that has lateral limits.
  EXPECT_FALSE(DialogDrawsLateralGraph(cg_only, r22, true));
  EXPECT_TRUE(DialogDrawsLateralGraph(lateral_only, r22, true));
  EXPECT_TRUE(DialogOffersLateralItem(view, r22));
  EXPECT_FALSE(DialogOffersLateralItem(view, c172));
  // The menu item is left out where the dialog has just one graph to show.
  EXPECT_FALSE(DialogOffersLateralItem(lateral_only, r22));
}

TEST(GraphOptions, ItemsToggleTheirBits) {
  int32_t options = -1;
  for (const auto& item : kGraphOptionItems) {
    EXPECT_TRUE(HasGraphOption(options, item.bit)) << item.text;
    options = ToggleGraphOption(options, item.bit);
    EXPECT_FALSE(HasGraphOption(options, item.bit)) << item.text;
  }
  // The item bits together make 31, so clearing them from -1 leaves -32: the higher bits must
  // survive the toggling.
  EXPECT_EQ(options, -1 & ~31);
}

// Points far outside the envelope widen the axes: every point, with its letter, lies inside the
// plot, in both graphs, over a grid of loadings.
TEST(GraphPoints, OutsideTheEnvelopeStayInsideThePlot) {
  const LabelMetrics metrics{40, 12, 7, 8, 3};
  const GraphRect rect{0, 0, 232, 150};
  for (double weight : {900.0, 1400.0, 2000.0, 2600.0, 4000.0}) {
    for (double arm : {20.0, 34.5, 40.0, 50.0, 90.0}) {
      AircraftType t = C172();
      SetAllConditions(t, weight, arm);
      // Takeoff and landing are shifted so that the four points do not share one spot and the
      // ranges have to cover each of them.
      t.results.takeoff_weight = weight * 0.9;
      t.results.landing_cg = arm + 3;
      const CgGraphGeometry g = ComputeCgGraph(t, kAll, rect, metrics);
      ASSERT_EQ(g.points.size(), 4u);
      for (const GraphPoint& p : g.points) {
        EXPECT_GE(p.pixel.x, ToPixel(g.axis_x)) << weight << " " << arm;
        EXPECT_LE(p.pixel.x, g.plot_right) << weight << " " << arm;
        EXPECT_GE(p.pixel.y, g.plot_top) << weight << " " << arm;
        EXPECT_LE(p.pixel.y, ToPixel(g.axis_y)) << weight << " " << arm;
      }
    }
  }
  // Zero is not in this list because points on the centre line are not drawn, and the check for
  // four points would fail.
  for (double lateral : {-8.0, -2.0, 1.0, 5.0}) {
    for (double arm : {80.0, 97.0, 110.0}) {
      AircraftType t = R22();
      SetAllConditions(t, 1000, arm, lateral);
      const LateralGraphGeometry g = ComputeLateralGraph(t, kAll, rect, metrics);
      ASSERT_EQ(g.points.size(), 4u);
      for (const GraphPoint& p : g.points) {
        EXPECT_GE(p.pixel.x, ToPixel(g.axis_x)) << lateral << " " << arm;
        EXPECT_GE(p.pixel.y, g.plot_top) << lateral << " " << arm;
        EXPECT_LT(p.pixel.y, g.axis_y) << lateral << " " << arm;
      }
    }
  }
}

// Labels 8 x 12 around diamonds of 3: a letter is never on another letter or a diamond.
TEST(GraphPoints, LettersNeverOverlap) {
  struct Box {
    int left, top, right, bottom;
  };
  auto meets = [](Box a, Box b) {
    // The comparisons are strict, so boxes that only share an edge do not count as meeting.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
  };
  const GraphRect bounds{0, 0, 200, 150};
  const std::vector<std::vector<PixelPoint>> cases = {
      {{100, 80}, {100, 80}, {100, 80}, {100, 80}},  // all four on one spot
      {{100, 80}, {104, 78}, {98, 84}, {102, 82}},   // a cluster
      {{2, 2}, {4, 3}, {197, 147}, {195, 146}},      // in the corners
      {{50, 20}, {60, 20}, {70, 20}, {80, 20}},      // a row near the top
  };
  for (const auto& points : cases) {
    const std::vector<PixelPoint> labels = PlacePointLabels(points, 8, 12, 3, bounds);
    ASSERT_EQ(labels.size(), points.size());
    for (size_t i = 0; i < labels.size(); ++i) {
      // The returned position is the top left corner of the letter's box.
      const Box a{labels[i].x, labels[i].y, labels[i].x + 8, labels[i].y + 12};
      EXPECT_TRUE(a.left >= 0 && a.top >= 0 && a.right <= 200 && a.bottom <= 150);
      for (size_t j = 0; j < labels.size(); ++j) {
        if (j != i) {
          EXPECT_FALSE(meets(a, {labels[j].x, labels[j].y, labels[j].x + 8, labels[j].y + 12}))
              << i << " " << j;
        }
        // A diamond reaches 3 pixels each way from its centre, 7 pixels in all, hence + 4 for the
        // open right and bottom edges. The letter's own diamond is checked too.
        EXPECT_FALSE(meets(a, {points[j].x - 3, points[j].y - 3, points[j].x + 4, points[j].y + 4}))
            << i << " on diamond " << j;
      }
    }
  }
  // A lone point keeps its letter centred above it.
  EXPECT_EQ(PlacePointLabels({{100, 80}}, 8, 12, 3, bounds)[0], (PixelPoint{96, 64}));
}

// The last arm label gets room for its half right of the plot, and the top weight label's half
// above it.
TEST(CgGraph, AxisLabelsFitTheRectangle) {
  AircraftType t = EnvelopeType(C172Envelope());
  const CgGraphGeometry g = ComputeCgGraph(t, kAll, {0, 0, 320, 200}, {40, 12, 7, 8, 3});
  // "48" is 14 pixels wide: 8 pixels of room.
  EXPECT_EQ(g.plot_right, 312);
  EXPECT_EQ(g.arm_ticks.back().label, "48");
  EXPECT_EQ(g.arm_ticks.back().pixel + 7, 319);
  EXPECT_EQ(g.weight_ticks.back().pixel - 6, 0);
}

// Ticks 5 px apart with 12 px labels: every third tick keeps its label (0, 15, 30 px from the
// first); the ticks themselves all stay.
TEST(GraphLabels, VerticalLabelsCloserThanTheirHeightAreBlanked) {
  std::vector<AxisTick> ticks;
  // Pixels fall as the weight rises, because y grows downward on the screen, so distances have to
  // be compared without their sign.
  for (int k = 0; k < 7; ++k) ticks.push_back({1000.0 + 100 * k, 100 - 5 * k, std::to_string(k)});
  ThinVerticalLabels(ticks, 12);
  EXPECT_THAT(Labels(ticks), ElementsAre("0", "", "", "3", "", "", "6"));
  EXPECT_EQ(ticks.size(), 7u);
}

// A graph squeezed into a short rectangle keeps its ticks, but no two weight or lateral labels
// come nearer than the label height.
TEST(GraphLabels, ShortGraphsNeverStackTheirWeightLabels) {
  // A height of 60 leaves a plot of only 5 + 60 - 24 - 6 = 35 pixels, far too little for a
  // 12-pixel label at every tick.
  for (int height : {60, 80, 100, 140, 200}) {
    AircraftType c172 = C172();
    const CgGraphGeometry g = ComputeCgGraph(c172, kAll, GraphRect{0, 0, 220, height}, kMetrics);
    const AxisTick* last = nullptr;
    for (const AxisTick& t : g.weight_ticks) {
      // Blank labels are skipped, so the distance is measured between labels that are really
      // drawn.
      if (t.label.empty()) continue;
      if (last) EXPECT_GE(std::abs(t.pixel - last->pixel), kMetrics.height) << height;
      last = &t;
    }
    ASSERT_FALSE(g.weight_ticks.empty());
    // The bottom weight keeps its label however short the graph is, so the scale always has a
    // starting value.
    EXPECT_FALSE(g.weight_ticks.front().label.empty());
  }
}
