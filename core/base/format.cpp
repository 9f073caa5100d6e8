/*
 * Formats in two passes, one to measure and one to write. FormatNumber sits on top of Format and
 * compares printed texts to decide when a minus sign goes.
 */
#include "core/base/format.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

std::string Format(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  va_list copy;
  va_copy(copy, args);
  const int needed = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  std::string out;
  if (needed > 0) {
    out.resize(static_cast<size_t>(needed));
    // The extra byte is the terminator, which lands on the string's own.
    std::vsnprintf(out.data(), out.size() + 1, fmt, args);
  }
  va_end(args);
  return out;
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
std::string FormatNumber(const char* fmt, double value) {
  if (!std::isfinite(value) || std::fabs(value) > kLargestShownNumber) return kNoNumberText;
  // A negative value that prints like zero prints as zero: "-0.0" and "-0" lose their sign.
  if (std::signbit(value)) {
    const std::string zero = Format(fmt, 0.0);
    // With "%.1f", -0.04 gives "0.0" on both sides and loses its sign; -0.06 gives "0.1" and keeps
    // it.
    if (Format(fmt, -value) == zero) return zero;
  }
  return Format(fmt, value);
}
#pragma GCC diagnostic pop
