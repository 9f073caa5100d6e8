#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/clock_text.h"  // UtcSecondsNow

// A UTC instant to the minute written "YYYY-MM-DDTHH:MMZ" (for example 2026-01-15T12:00Z).
// nullopt unless the text is exactly that shape with a real date, hours 00-23 and minutes 00-59.
std::optional<int64_t> ParseUtcInstant(std::string_view text);

// The instant's minute in the same shape (seconds dropped).
std::string FormatUtcInstant(int64_t utc_seconds);
