#pragma once
#include <string>

// printf-style formatting into a std::string.
std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// What a screen, page or tool output shows for a number that cannot be computed.
inline constexpr const char* kNoNumberText = "---";
// Larger magnitudes are beyond the digits a double holds exactly: no quantity of Nimbrel comes
// near them, so they count as not computed.
inline constexpr double kLargestShownNumber = 1e15;

// One number for display; `fmt` is a printf format with one conversion of a double ("%.1f",
// "%6.2f", "%.0f%%"). A value that is not finite, or whose magnitude is above
// kLargestShownNumber, shows kNoNumberText; a value that rounds to zero in the format shows
// without its sign ("-0.0" reads "0.0").
std::string FormatNumber(const char* fmt, double value);
