/*
 * The tests feed short texts to the number readers and compare the result with values worked out
 * by hand. Two readers take the longest usable prefix and fall back to 0, while the whole-number
 * readers return false unless the entire text fits. A seeded random run then looks for texts that
 * escape the tables, and a round trip through "%.17g" checks exactness.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <random>
#include <string>

#include "core/base/number_text.h"

TEST(NumberText, LeadingNumberIsTheLongestDecimalPrefix) {
  struct Case {
    const char* text;
    double expected;
  };
  // Expected values read by hand from each text.
  const Case cases[] = {
      {"nan", 0.0},     {"NaN", 0.0},       {"Nancy", 0.0},   {"inf", 0.0},
      {"-inf", 0.0},    {"infinity", 0.0},  {"0x100", 0.0},   {"1e400", 0.0},
      {"-1e400", 0.0},  {"1e", 1.0},        {"1e+", 1.0},     {"1E-", 1.0},
      {"12.5kg", 12.5}, {" -3.5e2x", -350}, {"", 0.0},        {".", 0.0},
      {"-.5", -0.5},    {"+7", 7.0},        {"5.", 5.0},      {"12abc", 12.0},
      {"-3.5", -3.5},   {"\t 42", 42.0},    {"- 5", 0.0},     {"2.5e-3", 0.0025},
      {"1e-400", 0.0},  {"1.5.5", 1.5},     {"e5", 0.0},      {"1,5", 1.0},
      {"00012", 12.0},  {"+-3", 0.0},       {"1e2e3", 100.0}, {"99999999999999999999", 1e20},
  };
  for (const Case& c : cases) {
    const double v = ParseLeadingNumber(c.text);
    // An exponent too large for a double, as in 1e400, has to come back as 0 and not as infinity,
    // so finiteness is checked apart from the value.
    EXPECT_TRUE(std::isfinite(v)) << c.text;
    EXPECT_DOUBLE_EQ(v, c.expected) << '"' << c.text << '"';
  }
}

TEST(NumberText, LeadingIntegerStopsAtThePointAndRefusesOverflow) {
  struct Case {
    const char* text;
    long expected;
  };
  // The 19-digit rows equal LONG_MAX and LONG_MIN where long has 64 bits. One step beyond either
  // end gives 0, not the nearest limit.
  const Case cases[] = {
      {"12.9", 12},
      {" -7x", -7},
      {"+3", 3},
      {"0x10", 0},
      {"nan", 0},
      {"", 0},
      {"-", 0},
      {"9223372036854775807", LONG_MAX},
      {"-9223372036854775808", LONG_MIN},
      {"9223372036854775808", 0},
      {"-9223372036854775809", 0},
      {"99999999999999999999999", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseLeadingInteger(c.text), c.expected) << c.text;
  EXPECT_EQ(ParseLeadingInt32("2147483647"), 2147483647);
  EXPECT_EQ(ParseLeadingInt32("-2147483648"), INT32_MIN);
  EXPECT_EQ(ParseLeadingInt32("2147483648"), 0);
  EXPECT_EQ(ParseLeadingInt32("-2147483649"), 0);
}

TEST(NumberText, WholeNumberTakesOnlyAWholeFiniteNumber) {
  double v = -1;
  EXPECT_TRUE(ParseWholeNumber("6.01", &v));
  EXPECT_DOUBLE_EQ(v, 6.01);
  EXPECT_TRUE(ParseWholeNumber(" 7 ", &v));
  EXPECT_DOUBLE_EQ(v, 7.0);
  for (const char* bad : {"", "nan", "inf", "0x10", "1e400", "6.01kg", "1e", "."}) {
    EXPECT_FALSE(ParseWholeNumber(bad, &v)) << bad;
  }
}

TEST(NumberText, WholeInt32TakesOnlyAWholeNumberInRange) {
  int32_t v = -1;
  EXPECT_TRUE(ParseWholeInt32(" 240 ", &v));
  EXPECT_EQ(v, 240);
  EXPECT_TRUE(ParseWholeInt32("-2147483648", &v));
  EXPECT_EQ(v, INT32_MIN);
  // Twenty-two digits still mean 12, so the range is judged by value and not by the count of
  // digits.
  EXPECT_TRUE(ParseWholeInt32("0000000000000000000012", &v));
  EXPECT_EQ(v, 12);
  for (const char* bad : {"", "12x", "2147483648", "1.5", "0x10", "nan", "99999999999999999999"}) {
    EXPECT_FALSE(ParseWholeInt32(bad, &v)) << bad;
  }
}

// Any text of number characters reads as a finite number, and a number written with "%.17g"
// reads back exactly.
TEST(NumberText, RandomTextsStayFiniteAndWrittenNumbersReadBack) {
  std::mt19937 rng(8);
  const std::string alphabet = "0123456789+-.eEnaifx ";
  // Length 0 is included, so the empty text is drawn too.
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1), length(0, 30);
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    for (size_t n = length(rng); n > 0; --n) text += alphabet[pick(rng)];
    EXPECT_TRUE(std::isfinite(ParseLeadingNumber(text))) << text;
  }
  std::uniform_real_distribution<double> mantissa(-10, 10);
  std::uniform_int_distribution<int> exponent(-300, 300);
  for (int i = 0; i < 20000; ++i) {
    // The product stays below 1e301 in size, well inside the range of a double, so x is finite.
    const double x = mantissa(rng) * std::pow(10.0, exponent(rng));
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", x);
    // Seventeen significant digits identify a double uniquely, which is why exact equality is
    // demanded here.
    EXPECT_EQ(ParseLeadingNumber(buf), x) << buf;
  }
}
