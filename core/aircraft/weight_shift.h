#pragma once
#include <string>

// The weight shift proportion: weight moved / aircraft weight = CG shift / distance carried.
// An input of 0 counts as empty.

enum class WeightShiftField { None, AircraftWeight, ArmDistance, WeightToMove, DistanceToMove };

inline constexpr const char* kEnterAircraftWeightMessage = "Please enter the aircraft weight.";
inline constexpr const char* kEnterArmDistanceMessage = "Please enter the arm distance.";
inline constexpr const char* kEnterEitherMessage =
    "Please enter either the distance to move or the weight to move.";
inline constexpr const char* kLeaveEitherEmptyMessage =
    "Please leave either the distance to move or the weight to move value empty.";
inline constexpr const char* kResultTooLargeMessage =
    "The result is too large to show: check the values.";
// Shown with a result whose weight to move is more than the aircraft weight, which is the same
// as a CG shift more than the distance the weight is carried (the proportion holds both ways).
inline constexpr const char* kShiftBeyondCarriedMessage =
    "The weight to move is more than the aircraft weight, and the CG shift more than the "
    "distance the weight is carried. \"Arm distance\" is how far the weight is carried (e.g. "
    "50), \"Distance to move\" the CG shift (e.g. 0.5): check that they are not swapped.";

// A short hint beside each field: what it is, with an example.
inline constexpr const char* kAircraftWeightHint = "Total weight, e.g. 2400";
inline constexpr const char* kArmDistanceHint = "How far the weight is carried, e.g. 50";
inline constexpr const char* kWeightToMoveHint = "Weight carried that far, e.g. 24";
inline constexpr const char* kDistanceToMoveHint = "CG shift, e.g. 0.5";

struct WeightShiftResult {
  bool ok = false;
  std::string message;                              // when not ok
  WeightShiftField focus = WeightShiftField::None;  // field to focus when not ok
  WeightShiftField field = WeightShiftField::None;  // field that receives the result when ok
  double value = 0;
  std::string text;  // the result formatted "%.1f"
  std::string warning;  // with a result: kShiftBeyondCarriedMessage, or empty
  bool operator==(const WeightShiftResult&) const = default;
};

// Computes the empty one of weight to move and distance to move from the other three values.
WeightShiftResult ComputeWeightShift(double aircraft_weight, double arm_distance,
                                     double weight_to_move, double distance_to_move);
