#include <gtest/gtest.h>

#include "core/aircraft/weight_shift.h"

TEST(WeightShift, ComputesTheEmptyField) {
  struct Case {
    double w_total, arm, weight, distance;
    WeightShiftField field;
    double value;
    const char* text;
  };
  const Case cases[] = {
      {2000, 50, 0, 0.5, WeightShiftField::WeightToMove, 20, "20.0"},
      {2000, 50, 20, 0, WeightShiftField::DistanceToMove, 0.5, "0.5"},
      {2000, 50, -20, 0, WeightShiftField::DistanceToMove, -0.5, "-0.5"},
      {2000, -50, 0, 0.5, WeightShiftField::WeightToMove, -20, "-20.0"},
      {1800, 70, 0, 1.3, WeightShiftField::WeightToMove, 1.3 / 70 * 1800, "33.4"},
  };
  for (const Case& c : cases) {
    const WeightShiftResult r = ComputeWeightShift(c.w_total, c.arm, c.weight, c.distance);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.field, c.field);
    EXPECT_DOUBLE_EQ(r.value, c.value);
    EXPECT_EQ(r.text, c.text);
  }
}

TEST(WeightShift, MissingValuesGiveTheirMessageAndFocus) {
  struct Case {
    double w_total, arm, weight, distance;
    const char* message;
    WeightShiftField focus;
  };
  const Case cases[] = {
      {0, 50, 20, 0, "Please enter the aircraft weight.", WeightShiftField::AircraftWeight},
      {0, 0, 0, 0, "Please enter the aircraft weight.", WeightShiftField::AircraftWeight},
      {2000, 0, 20, 0, "Please enter the arm distance.", WeightShiftField::ArmDistance},
      {2000, 50, 0, 0, "Please enter either the distance to move or the weight to move.",
       WeightShiftField::None},
      {2000, 50, 20, 0.5,
       "Please leave either the distance to move or the weight to move value empty.",
       WeightShiftField::None},
  };
  for (const Case& c : cases) {
    const WeightShiftResult r = ComputeWeightShift(c.w_total, c.arm, c.weight, c.distance);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, c.message);
    EXPECT_EQ(r.focus, c.focus);
    EXPECT_EQ(r.field, WeightShiftField::None);
  }
}

TEST(WeightShift, AResultBeyondADoubleIsRefusedWithAMessage) {
  const WeightShiftResult weight = ComputeWeightShift(1e300, 1e-300, 0, 1e300);
  EXPECT_FALSE(weight.ok);
  EXPECT_EQ(weight.message, kResultTooLargeMessage);
  const WeightShiftResult distance = ComputeWeightShift(1e-300, 1e300, 1e300, 0);
  EXPECT_FALSE(distance.ok);
  EXPECT_EQ(distance.message, kResultTooLargeMessage);
  // Large but finite still computes: 2400 lb, 10 in arm, 1e6 in to move -> 2.4e8 lb.
  const WeightShiftResult large = ComputeWeightShift(2400, 10, 0, 1e6);
  EXPECT_TRUE(large.ok);
  EXPECT_EQ(large.text, "240000000.0");
}

// The proportion w / W = d / A: a weight to move above the aircraft weight goes with a CG shift
// above the distance the weight is carried, the sign of a swapped "Arm distance" and "Distance
// to move". 2400 lb, arm 0.5 and shift 50 give 50 / 0.5 x 2400 = 240000 lb.
TEST(WeightShift, AShiftBeyondTheCarriedDistanceIsShownWithAWarning) {
  struct Case {
    double w_total, arm, weight, distance;
    const char* text;
    bool warned;
  };
  const Case cases[] = {
      {2400, 0.5, 0, 50, "240000.0", true},  // the fields swapped
      {2400, 50, 0, 0.5, "24.0", false},     // as meant: 0.5 / 50 x 2400
      {2400, 50, 3000, 0, "62.5", true},     // 3000 / 2400 x 50
      {2400, 50, -3000, 0, "-62.5", true},
      {2400, 50, 2400, 0, "50.0", false},  // the whole weight carried the whole way
      {2400, -50, 0, 60, "-2880.0", true},
  };
  for (const Case& c : cases) {
    const WeightShiftResult r = ComputeWeightShift(c.w_total, c.arm, c.weight, c.distance);
    EXPECT_TRUE(r.ok) << c.text;
    EXPECT_EQ(r.text, c.text);
    EXPECT_EQ(r.warning, c.warned ? kShiftBeyondCarriedMessage : "") << c.text;
  }
}
