/*
 * Small shared helpers that turn typed text into numbers and numbers into display text. They don't
 * depend on one another and keep no state; ReadDirection alone also changes its argument.
 */
#include "core/calculators/calc_text.h"

#include <algorithm>
#include <cmath>

#include "core/base/format.h"
#include "core/base/number_text.h"

std::vector<std::string> ListSteps(int first, int last, int step) {
  std::vector<std::string> out;
  // Needs a positive step. `last` appears only if a step lands on it: 0 to 25 by 10 gives 0, 10,
  // 20.
  for (int v = first; v <= last; v += step) out.push_back(Format("%d", v));
  return out;
}

double ReadDirection(std::string& text) {
  if (text == "0") text = "360";
  return ParseLeadingNumber(text);
}

unsigned RoundHalfUp(double value) {
  const double v = value + 0.5;
  // The negated test also sends NaN to 0, which keeps the cast below defined.
  if (!(v > 0)) return 0;
  if (v >= 4294967295.0) return 4294967295u;
  return static_cast<unsigned>(v);
}

double RoundToTenth(double value) { return std::round(value * 10) * 0.1; }

std::optional<double> ParseHoursMinutes(const std::string& text) {
  if (std::count(text.begin(), text.end(), ':') != 1) return std::nullopt;
  const size_t colon = text.find(':');
  const double hours = ParseLeadingNumber(std::string_view(text).substr(0, colon));
  const double minutes = ParseLeadingNumber(std::string_view(text).substr(colon + 1));
  return hours + minutes * (1.0 / 60);
}

std::optional<std::string> FormatHoursMinutes(double hours) {
  if (!std::isfinite(hours) || hours < 0 || hours >= 4294967295.0) return std::nullopt;
  double whole = std::floor(hours);
  // A whole number of minutes often lands a hair below the minute in binary (655 / 60 hours
  // gives 54.99999... minutes): a millionth of a minute short still counts as the minute.
  unsigned minutes = static_cast<unsigned>(std::floor((hours - whole) * 60 + 1e-6));
  // The added millionth can lift 59.9999999 minutes to 60, which must carry into the hour to avoid
  // "1:60".
  if (minutes >= 60) {
    minutes = 0;
    whole += 1;
  }
  return Format("%u:%02u", static_cast<unsigned>(whole), minutes);
}
