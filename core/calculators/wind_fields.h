#pragma once
#include <string>
#include <vector>

// What the Cross Wind, Ground Speed and Find Wind calculators share: their lists, their typing
// limit and the way they show results.

// Each list's typed text is limited to this many characters.
inline constexpr int kWindTextLimit = 3;

// Directions "10" .. "360" (step 10).
std::vector<std::string> WindDirectionItems();
// Wind speeds "5" .. "45" (step 5).
std::vector<std::string> WindSpeedItems();
// True airspeeds and ground speeds "90" .. "195" (step 5).
std::vector<std::string> AirSpeedItems();

// A speed or component "%.0f" ("-0" shows as "0").
std::string FormatWhole(double value);
// A direction "%.0f°".
std::string FormatDirection(double degrees);

// A negative direction taken as the same direction within 0..360 (whole turns added); others as
// they are.
double DirectionWithinTurn(double degrees);

// True when a value can be shown with "%.0f" as a short number.
bool ShowableValue(double value);
