#pragma once
#include <optional>
#include <string>
#include <vector>

// Reading and showing the calculators' typed texts and results: one helper for each rule the
// calculators share.

inline constexpr const char* kDegreeSign = "\xC2\xB0";

// The editable lists' items: first, first + step, ... up to last.
std::vector<std::string> ListSteps(int first, int last, int step);

// A direction field: exactly "0" is replaced in the text by "360"; the value is the text's
// leading number (none gives 0).
double ReadDirection(std::string& text);

// Add 0.5 and truncate to unsigned; values below 0 give 0 and values beyond the range its top.
unsigned RoundHalfUp(double value);

// Multiply by 10, round to the nearest integer with halves away from zero, multiply by 0.1.
double RoundToTenth(double value);

// A duration typed as "h:mm": exactly one ':', hours and minutes read as decimal numbers (each
// its leading number, none gives 0), hours + minutes / 60. nullopt without exactly one ':'.
std::optional<double> ParseHoursMinutes(const std::string& text);

// Hours shown "%u:%02u": whole hours and whole minutes, both truncated (a millionth of a minute
// short of a whole minute counts as that minute). Not finite or below 0
// gives nullopt (the caller shows its own text).
std::optional<std::string> FormatHoursMinutes(double hours);
