#pragma once
#include <cstdint>
#include <string_view>

// The one reader of numbers from text in Nimbrel.
//
// Leading decimal number of a text: blanks skipped, optional sign, digits, optional point and
// digits, optional exponent (e or E, optional sign, digits); stops at the first character that
// does not fit, and an exponent without digits is not part of the number ("1e+" reads 1). No NaN,
// no infinity, no hexadecimal. A text with no number, or whose number is not finite ("1e400"),
// gives 0.0.
double ParseLeadingNumber(std::string_view text);

// ParseLeadingNumber that also tells a number too large for a double ("1e400", 400 digits) from
// no number: false for it (and `out` is 0), true otherwise.
bool ParseLeadingNumberFits(std::string_view text, double* out);

// Leading whole number: blanks skipped, optional sign, digits. No number, or one outside the
// range of `long`, gives 0.
long ParseLeadingInteger(std::string_view text);

// ParseLeadingInteger limited to the range of a 32-bit integer; outside it gives 0.
int32_t ParseLeadingInt32(std::string_view text);

// True when the whole text (blanks around it allowed) is one whole number in the range of a
// 32-bit integer; the number goes to `out`.
bool ParseWholeInt32(std::string_view text, int32_t* out);

// True when the whole text (blanks around it allowed) is one decimal number as read by
// ParseLeadingNumber and that number is finite; the number goes to `out`.
bool ParseWholeNumber(std::string_view text, double* out);
