/*
 * Converts between stored arc-seconds and degrees, and between arc-seconds and the text people
 * read or type. Display splits the magnitude into parts and adds the hemisphere letter from the
 * sign. Entry runs the other way: letter and sign are stripped first, the rest is read as an
 * unsigned magnitude, checked against the range and negated last.
 */
#include "core/navdata/lat_lon.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "core/base/format.h"
#include "core/base/number_text.h"

double ArcSecondsToDegrees(int32_t seconds) {
  return static_cast<double>(seconds) * kDegreesPerArcSecond;
}

LatLon ToLatLon(int32_t lat_seconds, int32_t lon_seconds) {
  return {ArcSecondsToDegrees(lat_seconds), ArcSecondsToDegrees(lon_seconds)};
}

int32_t DegreesToArcSeconds(double degrees) {
  return static_cast<int32_t>(std::lround(degrees * 3600.0));
}

// Widened to 64 bits before taking the magnitude, since the lowest 32-bit value has no positive
// counterpart. 45296 gives 12, 34 and 56.
DmsParts SplitArcSeconds(int32_t s) {
  const int64_t a = std::llabs(static_cast<int64_t>(s));
  return {static_cast<int32_t>(a / 3600), static_cast<int32_t>((a % 3600) / 60),
          static_cast<int32_t>(a % 60)};
}

namespace {

std::string FormatMagnitude(int32_t s, bool with_seconds) {
  const DmsParts p = SplitArcSeconds(s);
  if (with_seconds) return Format("%02i:%02i:%02i", p.degrees, p.minutes, p.seconds);
  // Seconds add at most 59/60 = 0.983 to the minutes, so the largest value prints as 59.98 and two
  // decimals never round up to 60.00.
  return Format("%02i:%05.02f", p.degrees, p.minutes + p.seconds * kOneSixtieth);
}

std::string_view Trim(std::string_view t) {
  while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
  while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
  return t;
}

// A plain unsigned decimal number ("12", "12.5"); nullopt for anything else.
std::optional<double> ParseUnsigned(std::string_view t) {
  // The first character must be a digit, so a second sign, a leading blank or ".5" is refused
  // here.
  if (t.empty() || !std::isdigit(static_cast<unsigned char>(t.front()))) return std::nullopt;
  double v = 0.0;
  if (!ParseWholeNumber(t, &v)) return std::nullopt;
  return v;
}

std::optional<int32_t> ParseCoordinate(std::string_view text, char positive, char negative,
                                       int32_t max_seconds) {
  text = Trim(text);
  bool negate = false;
  if (!text.empty()) {
    const char last = static_cast<char>(std::toupper(static_cast<unsigned char>(text.back())));
    if (last == positive || last == negative) {
      negate = last == negative;
      text = Trim(text.substr(0, text.size() - 1));
    }
  }
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    // A sign flips what the letter chose instead of replacing it: "-12 S" comes out as 12 degrees
    // north.
    if (text.front() == '-') negate = !negate;
    text = Trim(text.substr(1));
  }
  double degrees = 0.0;
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos) {
    const auto d = ParseUnsigned(text);
    if (!d) return std::nullopt;
    degrees = *d;
  } else {
    const std::string_view rest = text.substr(colon + 1);
    const size_t colon2 = rest.find(':');
    const auto d = ParseUnsigned(text.substr(0, colon));
    // Only the last part may carry a fraction, so "12.5:30" is refused, as are fractional minutes
    // followed by seconds.
    if (!d || *d != std::floor(*d)) return std::nullopt;
    double minutes = 0.0;
    double seconds = 0.0;
    if (colon2 == std::string_view::npos) {
      const auto m = ParseUnsigned(rest);
      if (!m) return std::nullopt;
      minutes = *m;
    } else {
      const auto m = ParseUnsigned(rest.substr(0, colon2));
      const auto s = ParseUnsigned(rest.substr(colon2 + 1));
      if (!m || !s || *m != std::floor(*m)) return std::nullopt;
      minutes = *m;
      seconds = *s;
    }
    if (minutes >= 60.0 || seconds >= 60.0) return std::nullopt;
    degrees = *d + minutes / 60.0 + seconds / 3600.0;
  }
  // Tested as a double before the conversion, so a huge number never reaches the narrowing to 32
  // bits. The half second leaves room for values that round down to the limit.
  if (degrees * 3600.0 > max_seconds + 0.5) return std::nullopt;
  int32_t s = DegreesToArcSeconds(degrees);
  // Exactly half a second over the limit passes the test above but rounds up to the limit plus
  // one.
  if (s > max_seconds) return std::nullopt;
  return negate ? -s : s;
}

}  // namespace

std::string FormatLatitude(int32_t seconds, bool with_seconds) {
  return FormatMagnitude(seconds, with_seconds) + (seconds >= 0 ? " N" : " S");
}

std::string FormatLongitude(int32_t seconds, bool with_seconds) {
  return FormatMagnitude(seconds, with_seconds) + (seconds >= 0 ? " W" : " E");
}

std::optional<int32_t> ParseLatitude(std::string_view text) {
  return ParseCoordinate(text, 'N', 'S', kMaxLatitudeSeconds);
}

std::optional<int32_t> ParseLongitude(std::string_view text) {
  return ParseCoordinate(text, 'W', 'E', kMaxLongitudeSeconds);
}
