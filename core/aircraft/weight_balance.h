#pragma once
#include <string>
#include <vector>

#include "core/aircraft/aircraft_records.h"

// Weight and balance of a loaded aircraft type: totals, CGs and % MAC for zero fuel, ramp,
// takeoff and landing, and the limit checks against the weights, the CG envelope and the lateral
// envelope.

// Fuel densities of the application: pounds per US gallon, or kilograms per litre when
// `kilos_per_litre` is set.
struct FuelDensities {
  double avgas = 6.01;
  double jet = 7.0;
  bool kilos_per_litre = false;
  bool operator==(const FuelDensities&) const = default;
};

// Density conversions (kilograms per litre <-> pounds per US gallon, and the volume factors).
inline constexpr double kKplToPoundsPerGallon = 8.464788;
inline constexpr double kPoundsPerGallonToKpl = 0.11813644948934338;  // 1 / 8.464788
inline constexpr double kKilogramsToPounds = 2.2046;
inline constexpr double kPoundsToKilograms = 0.4536;
inline constexpr double kLitresPerGallon = 3.786;
inline constexpr double kGallonsPerLitre = 0.26413100898045433;  // 1 / 3.786

inline constexpr const char* kWithinLimitsMessage = "Aircraft is within limits.";
inline constexpr const char* kOverWeightSuffix = " is over weight.";
inline constexpr const char* kMaxRampMessage = "Aircraft exceeds max ramp weight.";
inline constexpr const char* kRampRearMessage = "Ramp CG is too far rear.";
inline constexpr const char* kRampForwardMessage = "Ramp CG is too far forward.";
inline constexpr const char* kMaxZeroFuelMessage = "Aircraft exceeds max zero fuel weight.";
inline constexpr const char* kZeroFuelRearMessage = "Zero fuel CG is too far rear.";
inline constexpr const char* kZeroFuelForwardMessage = "Zero fuel CG is too far forward.";
inline constexpr const char* kMaxTakeoffMessage = "Aircraft exceeds max takeoff weight.";
inline constexpr const char* kTakeoffRearMessage = "Takeoff CG is too far rear.";
inline constexpr const char* kTakeoffForwardMessage = "Takeoff CG is too far forward.";
inline constexpr const char* kMaxLandingMessage = "Aircraft exceeds max landing weight.";
inline constexpr const char* kLandingRearMessage = "Landing CG is too far rear.";
inline constexpr const char* kLandingForwardMessage = "Landing CG is too far forward.";
inline constexpr const char* kRampRightMessage = "Ramp lateral is too far right.";
inline constexpr const char* kRampLeftMessage = "Ramp lateral is too far left.";
inline constexpr const char* kZeroFuelRightMessage = "Zero Fuel lateral is too far right.";
inline constexpr const char* kZeroFuelLeftMessage = "Zero Fuel lateral is too far left.";
inline constexpr const char* kTakeoffRightMessage = "Takeoff lateral is too far right.";
inline constexpr const char* kTakeoffLeftMessage = "Takeoff lateral is too far left.";
inline constexpr const char* kLandingRightMessage = "Landing lateral is too far right.";
inline constexpr const char* kLandingLeftMessage = "Landing lateral is too far left.";
// After a condition's name ("Zero fuel", "Ramp", "Takeoff", "Landing").
inline constexpr const char* kZeroWeightSuffix = " weight is 0: no CG can be computed.";
inline constexpr const char* kNotANumberSuffix =
    " weight or CG is not a number: check the loading.";

// Weight per unit of the type's fuel quantity.
double FuelDensity(const AircraftType& type, const FuelDensities& densities);

// Arm of the fuel in a tank holding `quantity`: the fixed arm, or the variable-arm table
// interpolated (clamped to its first and last rows).
double TankArmAt(const FuelTank& tank, double quantity);

// CG in percent of MAC; 0 when the MAC length is 0.
double PercentMac(const AircraftType& type, double cg);

struct CgLimits {
  double forward = 0;
  double aft = 0;
  bool operator==(const CgLimits&) const = default;
};

// Forward and aft CG limits at a weight; both 0 when the weight lies on no envelope segment.
// The envelope list ends at its first point with arm 0 and is closed like the drawn polygon: after
// the last point comes the first. An edge of constant weight (such as
// (2400, 39)-(2400, 47)) is passed over by the scans, and at its weight its arms widen the limits,
// so every CG inside the envelope at that weight passes (39 to 47 at 2400 for that edge).
CgLimits LongitudinalLimits(const AircraftType& type, double weight);

struct LateralLimitPair {
  double left = 0;   // usually negative
  double right = 0;  // usually positive
  bool operator==(const LateralLimitPair&) const = default;
};

// Left and right lateral limits at a longitudinal CG: the lowest and the highest lateral arm at
// which the outline of the drawn lateral envelope crosses that CG (an edge of constant
// longitudinal arm there counts whole). Both 0 when none apply (the CG lies outside the
// envelope's range, or it has fewer than three points). The list ends at its first point with
// lateral arm 0 and is closed like the drawn polygon. Both limits lie on one side of 0 where the
// envelope's slice at that CG does.
LateralLimitPair LateralLimits(const AircraftType& type, double longitudinal_cg);

// Where a lateral CG lies against the drawn lateral envelope (even-odd filled, outline included)
// at a longitudinal CG: within, right of it or left of it. Outside the envelope's range of
// longitudinal arms its sign decides, and 0 counts as within (the CG envelope judges that CG).
// In a gap between two parts of an envelope whose outline folds back, the nearer part decides.
// A value that is not a number counts as within: CheckLimits fails it on its own.
enum class LateralSide { Within, Right, Left };
LateralSide LateralPosition(const AircraftType& type, double longitudinal_cg, double lateral_cg);

enum class LoadCondition { ZeroFuel, Ramp, Takeoff, Landing };

// The CG limits a condition's CG is checked against: LongitudinalLimits at its weight. A ramp
// weight above the envelope's highest weight, up to the max ramp weight (fuel for taxiing), is
// held to the limits at that highest weight.
CgLimits ConditionCgLimits(const AircraftType& type, LoadCondition condition);

// The condition passes its max weight check and its CG lies within ConditionCgLimits, as
// CheckLimits tests them (the CG graph's colour of its point).
bool WithinCgEnvelope(const AircraftType& type, LoadCondition condition);
// The condition's lateral CG lies within the lateral envelope (LateralPosition); always true
// for a type without the Rotary flag.
bool WithinLateralEnvelope(const AircraftType& type, LoadCondition condition);

struct LimitCheck {
  bool ok = true;
  std::string message;
  bool operator==(const LimitCheck&) const = default;
};

// Checks the computed loading against the limits. Sets the four condition flags of the type's
// results; the message is the text of the last failing check, or kWithinLimitsMessage. In
// order: station weights; for ramp, zero fuel, takeoff and landing, the max weight and, when it
// passes, the CG against ConditionCgLimits; for a Rotary type the lateral CGs of ramp, zero fuel,
// takeoff and landing against the lateral envelope (LateralPosition). A condition whose weight
// is 0 (no CG) or whose weight or CG is not finite fails, last.
LimitCheck CheckLimits(AircraftType& type);

// The same check with every failing check's message, in the order checked (the last one is the
// check's message). Empty when the loading is within limits.
struct LimitReport {
  LimitCheck check;
  std::vector<std::string> failures;
  bool operator==(const LimitReport&) const = default;
};
LimitReport CheckAllLimits(AircraftType& type);

// Fills the type's loading results from its station weights and tank loads (and the path along
// the type's route, ComputeRoutePath of route_cg.h), then runs
// CheckLimits (its message is discarded; call CheckLimits again to show it). For a type
// without the Rotary flag every lateral arm counts as 0.
void ComputeLoading(AircraftType& type, double empty_weight, double empty_arm,
                    double empty_lateral_arm, const FuelDensities& densities);
void ComputeLoading(AircraftType& type, const Aircraft& aircraft, const FuelDensities& densities);
