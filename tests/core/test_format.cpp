#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "core/base/format.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct Case {
  const char* fmt;
  double value;
  const char* expected;
};

// Written by hand: what a pilot should read for each value.
const Case kCases[] = {
    // Not computed: no "nan" or "inf" in any form.
    {"%.1f", kNaN, "---"},
    {"%.1f", -kNaN, "---"},
    {"%.1f", kInf, "---"},
    {"%.0f", -kInf, "---"},
    {"%.0f%%", kNaN, "---"},
    {"%.10g", kNaN, "---"},
    // Beyond what a double holds exactly: a 308-digit weight is not a number to show.
    {"%.0f", 1e307, "---"},
    {"%.0f", -1e308, "---"},
    {"%.1f", 1.000001e15, "---"},
    {"%.0f", 1e15, "1000000000000000"},
    // Values that round to zero lose their sign.
    {"%.1f", -0.03, "0.0"},
    {"%.1f", -0.0, "0.0"},
    {"%.0f", -0.3, "0"},
    {"%.0f", -0.5, "0"},  // rounds half to even
    {"%.2f", -0.004, "0.00"},
    {"%3.1f", -0.04, "0.0"},
    {"%6.1f", -0.04, "   0.0"},
    {"%.0f%%", -0.2, "0%"},
    {"%.10g", -0.0, "0"},
    // Negative values that do not round to zero keep it.
    {"%.1f", -0.05, "-0.1"},  // -0.05 is just below -0.05 in binary: rounds away from zero
    {"%.1f", -0.06, "-0.1"},
    {"%.0f", -0.51, "-1"},
    {"%.0f", -1.5, "-2"},
    {"%.2f", -0.005, "-0.01"},
    {"%.10g", -1e-300, "-1e-300"},
    {"%.1f", -123.45, "-123.5"},
    // Ordinary values as printf writes them.
    {"%.1f", 170, "170.0"},
    {"%.0f", 1960.4, "1960"},
    {"%.1f", 38.8023, "38.8"},
    {"%.0f%%", 21.6, "22%"},
    {"%3.1f", 5, "5.0"},
    {"%.10g", 104.8, "104.8"},
    {"%.0f", 999999, "999999"},
};

}  // namespace

TEST(FormatNumber, HandWrittenCases) {
  for (const Case& c : kCases) {
    EXPECT_EQ(FormatNumber(c.fmt, c.value), c.expected) << c.fmt << " of " << c.value;
  }
}

// Over random values and the formats the program shows numbers with: never "nan", "inf" or a
// minus sign before a zero, and the text is the plain printf text otherwise.
TEST(FormatNumber, RandomValuesNeverShowNanInfOrNegativeZero) {
  std::mt19937_64 random(20);
  std::uniform_real_distribution<double> exponent(-20, 20);
  const char* formats[] = {"%.0f", "%.1f", "%.2f", "%3.1f", "%.0f%%", "%.10g"};
  for (int i = 0; i < 20000; ++i) {
    const double magnitude = std::pow(10.0, exponent(random));
    const double value = (i % 2 ? -1 : 1) * magnitude;
    for (const char* fmt : formats) {
      const std::string text = FormatNumber(fmt, value);
      ASSERT_EQ(text.find("nan"), std::string::npos) << fmt << " " << value;
      ASSERT_EQ(text.find("inf"), std::string::npos) << fmt << " " << value;
      const size_t minus = text.find('-');
      if (text != kNoNumberText && minus != std::string::npos &&
          text.find_first_of("123456789", minus) == std::string::npos) {
        // A "-" with no non-zero digit after it is only allowed in an exponent ("1e-05").
        FAIL() << fmt << " of " << value << " gives " << text;
      }
      if (std::fabs(value) <= kLargestShownNumber) {
        const std::string plain = Format(fmt, value);
        if (plain.find_first_of("123456789") != std::string::npos) {
          ASSERT_EQ(text, plain) << fmt << " " << value;
        }
      } else {
        ASSERT_EQ(text, kNoNumberText);
      }
    }
  }
}
