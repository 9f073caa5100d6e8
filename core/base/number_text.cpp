/*
 * Reads numbers from text in two steps: a scan finds where the number ends, then a conversion
 * works on that span alone. The decimal readers share DecimalEnd and ConvertDecimal and differ in
 * how they report a missing or too large number. The integer readers build on ParseLeadingInteger,
 * whose 0 can mean "no number", "out of range" or a real zero, so ParseWholeInt32 makes its own
 * checks before calling it.
 */
#include "core/base/number_text.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace {

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

size_t SkipBlanks(std::string_view text, size_t at) {
  while (at < text.size() && IsBlank(text[at])) ++at;
  return at;
}

size_t SkipDigits(std::string_view text, size_t at) {
  while (at < text.size() && IsDigit(text[at])) ++at;
  return at;
}

// The decimal number that starts at `at`: its end, or `at` when there is none.
size_t DecimalEnd(std::string_view text, size_t at) {
  size_t i = at;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const size_t int_start = i;
  i = SkipDigits(text, i);
  size_t digits = i - int_start;
  if (i < text.size() && text[i] == '.') {
    const size_t frac_end = SkipDigits(text, i + 1);
    digits += frac_end - (i + 1);
    i = frac_end;
  }
  // A sign or a point alone is no number, while "5." and ".5" are, since digits on either side of
  // the point count.
  if (digits == 0) return at;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t e = i + 1;
    if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
    const size_t exp_end = SkipDigits(text, e);
    // The exponent is taken only when it has digits; otherwise the end stays before the "e".
    if (exp_end > e) i = exp_end;
  }
  return i;
}

// Converts a span checked by DecimalEnd. A value too small for a double is 0; one too large is
// no number: 0, and `too_large` is set.
double ConvertDecimal(std::string_view span, bool* too_large) {
  *too_large = false;
  const bool negative = !span.empty() && span.front() == '-';
  // from_chars accepts no leading plus, so the sign is taken off here and a minus is put back on
  // the result.
  if (!span.empty() && (span.front() == '+' || span.front() == '-')) span.remove_prefix(1);
  double value = 0.0;
  const auto [ptr, ec] =
      std::from_chars(span.data(), span.data() + span.size(), value, std::chars_format::general);
  if (ec == std::errc() && ptr == span.data() + span.size() && std::isfinite(value)) {
    return negative ? -value : value;
  }
  // Out of range: the exponent's sign tells underflow from overflow.
  const size_t e = span.find_first_of("eE");
  // "1e-400" has a minus after the "e", so it is a plain 0 and not too large.
  const bool underflow = e != std::string_view::npos && e + 1 < span.size() && span[e + 1] == '-';
  *too_large = !underflow;
  return 0.0;
}

}  // namespace

double ParseLeadingNumber(std::string_view text) {
  const size_t start = SkipBlanks(text, 0);
  const size_t end = DecimalEnd(text, start);
  if (end == start) return 0.0;
  bool too_large = false;
  return ConvertDecimal(text.substr(start, end - start), &too_large);
}

bool ParseLeadingNumberFits(std::string_view text, double* out) {
  *out = 0.0;
  const size_t start = SkipBlanks(text, 0);
  const size_t end = DecimalEnd(text, start);
  if (end == start) return true;
  bool too_large = false;
  *out = ConvertDecimal(text.substr(start, end - start), &too_large);
  return !too_large;
}

long ParseLeadingInteger(std::string_view text) {
  size_t i = SkipBlanks(text, 0);
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const size_t end = SkipDigits(text, i);
  if (end == i) return 0;
  // Accumulated towards the negative side, which holds LONG_MIN.
  long value = 0;
  for (size_t k = i; k < end; ++k) {
    const int digit = text[k] - '0';
    // Tested before multiplying, since signed overflow is undefined. With a 64-bit long and
    // -922337203685477580 so far, a digit 8 still fits and gives LONG_MIN, while a 9 returns 0.
    if (value < (LONG_MIN + digit) / 10) return 0;
    value = value * 10 - digit;
  }
  if (!negative) {
    // LONG_MIN has no positive counterpart, so negating it would overflow.
    if (value == LONG_MIN) return 0;
    value = -value;
  }
  return value;
}

int32_t ParseLeadingInt32(std::string_view text) {
  const long value = ParseLeadingInteger(text);
  if (value < INT32_MIN || value > INT32_MAX) return 0;
  return static_cast<int32_t>(value);
}

bool ParseWholeNumber(std::string_view text, double* out) {
  const size_t start = SkipBlanks(text, 0);
  const size_t end = DecimalEnd(text, start);
  // Only blanks may follow the number: "12 " passes, "12x" does not.
  if (end == start || SkipBlanks(text, end) != text.size()) return false;
  bool too_large = false;
  const double value = ConvertDecimal(text.substr(start, end - start), &too_large);
  if (too_large) return false;
  *out = value;
  return true;
}

bool ParseWholeInt32(std::string_view text, int32_t* out) {
  size_t i = SkipBlanks(text, 0);
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const size_t end = SkipDigits(text, i);
  if (end == i || SkipBlanks(text, end) != text.size()) return false;
  // More digits than any 32-bit value has (leading zeros aside) cannot fit.
  const size_t first = text.find_first_not_of('0', i);
  // Without this, a number too long for `long` would come back from ParseLeadingInteger as 0 and
  // pass as a valid zero. INT32_MAX, 2147483647, has 10 digits.
  if (first != std::string_view::npos && first < end && end - first > 10) return false;
  const long value = ParseLeadingInteger(text);
  if (value < INT32_MIN || value > INT32_MAX) return false;
  *out = static_cast<int32_t>(value);
  return true;
}
