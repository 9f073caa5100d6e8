#pragma once
#include <string>

// amount = rate x time solved for the one value left empty: "Time/Speed/Distance" (speed,
// distance, time) and "Fuel Burn" (fuel burn, fuel quantity, time). A value of 0 counts as
// empty; a time is typed "h:mm" (hours and minutes read as decimal numbers, 1:75 is 2.25 hours).

struct RateTimeFields {
  std::string rate;    // "Speed" or "Fuel burn"
  std::string amount;  // "Distance" or "Fuel quantity"
  std::string time;    // "Time (hh:mm)"

  bool operator==(const RateTimeFields&) const = default;
};

struct RateTimeResult {
  // The message (information icon), or empty. The fields keep their texts when there is one.
  std::string message;
  // The fields after Calculate: the solved one holds its result.
  RateTimeFields fields;
};

inline constexpr const char* kInvalidTimeFormatMessage = "Invalid time format, must be hh:mm.";
inline constexpr const char* kLeaveOneEmptyMessage = "Please leave one value empty.";
inline constexpr const char* kEnterSpeedOrTimeMessage = "Please enter a speed or a time.";
inline constexpr const char* kEnterFuelBurnOrTimeMessage = "Please enter a fuel burn or a time.";
// Only an amount given, with a time typed as 0:00 or a rate typed as 0.
inline constexpr const char* kZeroTimeSpeedMessage =
    "No result: the time is 0:00. Please enter a longer time or a speed.";
inline constexpr const char* kZeroTimeFuelBurnMessage =
    "No result: the time is 0:00. Please enter a longer time or a fuel burn.";
inline constexpr const char* kZeroSpeedMessage =
    "No result: the speed is 0. Please enter a speed above 0 or a time.";
inline constexpr const char* kZeroFuelBurnMessage =
    "No result: the fuel burn is 0. Please enter a fuel burn above 0 or a time.";
inline constexpr const char* kNegativeTimeMessage = "No result: the time would be negative.";
inline constexpr const char* kTooLargeMessage = "No result: the numbers are too large.";

// Results beyond this size (either sign) are not shown.
inline constexpr double kLargestRateTimeResult = 1e9;

// Speed = distance / time ("%.1f"), distance = time x speed rounded to a tenth ("%.1f"), or
// time = distance / speed ("h:mm"). Only a distance given: kEnterSpeedOrTimeMessage, or
// kZeroTimeSpeedMessage / kZeroSpeedMessage when the time or the speed was typed as 0. Nothing
// given: no message and nothing changes.
RateTimeResult CalculateTimeSpeedDistance(const RateTimeFields& fields);

// Fuel burn = quantity / time ("%.1f"), quantity = time x burn ("%.1f", not rounded first), or
// time = quantity / burn ("h:mm"). Only a quantity given: kEnterFuelBurnOrTimeMessage, or
// kZeroTimeFuelBurnMessage / kZeroFuelBurnMessage when the time or the burn was typed as 0.
RateTimeResult CalculateFuelBurn(const RateTimeFields& fields);
