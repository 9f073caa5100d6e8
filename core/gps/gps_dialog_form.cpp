#include "core/gps/gps_dialog_form.h"

#include <algorithm>
#include <cmath>

#include "core/base/format.h"
#include "core/base/number_text.h"
#include "core/gps/auto_times.h"
#include "core/gps/gps_fix.h"

namespace {

// A raw position as sent (ddmm.mmmm); a number no position has (a broken sentence) in short
// form, so that the line stays a line.
std::string RawPositionText(const char* label, double raw) {
  if (std::fabs(raw) < 1e6) return Format("%s: %f", label, raw);
  return Format("%s: %g", label, raw);
}

}  // namespace

GpsInfoTexts GpsInfoTextsOf(const GpsFix& fix) {
  GpsInfoTexts t;
  const uint32_t time = fix.time.load();
  t.time = GpsTimeText(time);
  // Below sea level is a negative altitude, not a wrapped unsigned one.
  t.altitude = Format("Altitude: %d", fix.altitude.load());
  t.heading = Format("Heading: %u", fix.heading.load());
  t.speed = Format("Speed: %u", fix.ground_speed.load());
  t.latitude = RawPositionText("Latitude", fix.latitude_raw.load());
  t.longitude = RawPositionText("Longitude", fix.longitude_raw.load());
  t.has_time = time != 0;
  return t;
}

std::string GpsdEntryName(std::string_view host, int32_t port) {
  const std::string name(host);
  const bool ipv6 = name.find(':') != std::string::npos;
  return Format("gpsd (%s%s%s:%d)", ipv6 ? "[" : "", name.c_str(), ipv6 ? "]" : "", port);
}

int InitialGpsEntry(const std::vector<int>& numbers, int32_t gps_port, int32_t gps_source) {
  const int gpsd = static_cast<int>(numbers.size());
  if (gps_source == 1) return gpsd;
  const auto found = std::find(numbers.begin(), numbers.end(), gps_port);
  return found == numbers.end() ? 0 : static_cast<int>(found - numbers.begin());
}

TakeoffSpeedRead ReadTakeoffSpeed(std::string_view text) {
  if (text.find_first_not_of(" \t") == std::string_view::npos) return {0, true};
  int32_t knots = 0;
  if (!ParseWholeInt32(text, &knots) || knots < 0 || knots > kMaxTakeoffSpeed) return {0, false};
  return {knots, true};
}

int32_t StepTakeoffSpeed(std::string_view text, int step) {
  const int32_t now = ReadTakeoffSpeed(text).knots;
  return std::clamp(now + step, 0, kMaxTakeoffSpeed);
}
