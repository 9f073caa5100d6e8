#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A UTC instant to the minute written "YYYY-MM-DDTHH:MMZ" (for example 2026-01-15T12:00Z).
// nullopt unless the text is exactly that shape with a real date, hours 00-23 and minutes 00-59.
std::optional<int64_t> ParseUtcInstant(std::string_view text);

// The instant's minute in the same shape (seconds dropped).
std::string FormatUtcInstant(int64_t utc_seconds);

// The system clock's current UTC time in whole seconds since 1970.
int64_t UtcSecondsNow();
