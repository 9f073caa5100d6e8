#pragma once
#include <string_view>

// Leading decimal number of a text: blanks skipped, optional sign, digits, optional point and
// exponent; stops at the first character that does not fit. A text with no number gives 0.0.
double ParseLeadingNumber(std::string_view text);

// Leading whole number with the same rules (no point or exponent); no number gives 0.
long ParseLeadingInteger(std::string_view text);
