/*
 * Builds the choice lists of the wind calculators and turns their results into text, with a test
 * for values too large or not finite to show.
 */
#include "core/calculators/wind_fields.h"

#include <cmath>

#include "core/base/format.h"
#include "core/calculators/calc_text.h"
#include "core/navdata/nav_math.h"

namespace {

// Beyond this a result would print as a long row of digits.
constexpr double kLargestShown = 1e12;

}  // namespace

std::vector<std::string> WindDirectionItems() { return ListSteps(10, 360, 10); }
std::vector<std::string> WindSpeedItems() { return ListSteps(5, 45, 5); }
std::vector<std::string> AirSpeedItems() { return ListSteps(90, 195, 5); }

std::string FormatWhole(double value) {
  // A small negative such as -0.3 rounds to "-0" and loses its sign here; -0.6 gives "-1" and
  // keeps it.
  std::string text = Format("%.0f", value);
  if (text == "-0") text = "0";
  return text;
}

std::string FormatDirection(double degrees) { return FormatWhole(degrees) + kDegreeSign; }

double DirectionWithinTurn(double degrees) { return degrees < 0 ? WrapDegrees(degrees) : degrees; }

bool ShowableValue(double value) {
  return std::isfinite(value) && std::fabs(value) < kLargestShown;
}
