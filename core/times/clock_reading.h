#pragma once
#include <optional>
#include <string_view>

// A time of day typed as "HH:MM" (hours 0..23 with one or two digits, minutes 00..59 with two):
// minutes since midnight, or nullopt for anything else (signs, blanks, letters, seconds).
std::optional<int> ReadClockMinutes(std::string_view text);
