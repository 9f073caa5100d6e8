/*
 * Turns a fix into the dialog's lines and the dialog's choices into values, with no widget
 * involved. The information lines come from a single FreshFix snapshot, so either they all show
 * unknown or each is filled from the same reading. The takeoff speed's step goes through the same
 * reader as its final text, which keeps one set of limits.
 */
#include "core/gps/gps_dialog_form.h"

#include <algorithm>
#include <optional>

#include "core/base/format.h"
#include "core/base/number_text.h"
#include "core/gps/auto_times.h"
#include "core/gps/fix_age.h"
#include "core/gps/gps_fix.h"
#include "core/navdata/lat_lon.h"

namespace {

constexpr const char* kUnknown = "\u2014";

}  // namespace

GpsInfoTexts GpsInfoTextsOf(const GpsFix& fix, int64_t now_ms, bool with_seconds) {
  GpsInfoTexts t;
  const std::optional<GpsFreshFix> f = FreshFix(fix, now_ms);
  t.has_time = f.has_value();
  if (!f) {
    t.time = Format("Time: %s", kUnknown);
    t.altitude = Format("Altitude: %s", kUnknown);
    t.heading = Format("Heading: %s", kUnknown);
    t.speed = Format("Speed: %s", kUnknown);
    t.latitude = Format("Latitude: %s", kUnknown);
    t.longitude = Format("Longitude: %s", kUnknown);
    return t;
  }
  t.time = GpsTimeText(f->time);
  t.altitude =
      f->altitude ? Format("Altitude: %d ft", *f->altitude) : Format("Altitude: %s", kUnknown);
  t.heading =
      f->heading ? Format("Heading: %u\u00b0M", *f->heading) : Format("Heading: %s", kUnknown);
  t.speed = Format("Speed: %u kt", f->ground_speed);
  t.latitude = "Latitude: " + FormatLatitude(DegreesToArcSeconds(f->latitude), with_seconds);
  t.longitude = "Longitude: " + FormatLongitude(DegreesToArcSeconds(f->longitude), with_seconds);
  return t;
}

std::string GpsdEntryName(std::string_view host, int32_t port) {
  const std::string name(host);
  // A host name or IPv4 address has no colon, so a colon marks an IPv6 address: "::1" with port
  // 2947 gives "gpsd ([::1]:2947)".
  const bool ipv6 = name.find(':') != std::string::npos;
  return Format("gpsd (%s%s%s:%d)", ipv6 ? "[" : "", name.c_str(), ipv6 ? "]" : "", port);
}

int InitialGpsEntry(const std::vector<int>& numbers, int32_t gps_port, int32_t gps_source) {
  // The gpsd entry's index equals the number of ports. With ports {3, 7}, port 7 gives 1, gpsd
  // gives 2 and an unlisted port 5 gives 0; with no ports, 0 is the gpsd entry itself.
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
  // The reader gives 0 for text it refuses, so "abc" stepped by 1 becomes 1, while 99 stays at 99.
  const int32_t now = ReadTakeoffSpeed(text).knots;
  return std::clamp(now + step, 0, kMaxTakeoffSpeed);
}
