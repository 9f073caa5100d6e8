/*
 * Copies the shared atomics into a plain snapshot once the RMC passes the age and void tests. The
 * link state is derived from the same tests, so state and values follow one rule.
 */
#include "core/gps/fix_age.h"

#include "core/base/format.h"
#include "core/gps/gps_fix.h"

std::optional<GpsFreshFix> FreshFix(const GpsFix& fix, int64_t now_ms) {
  // Apply writes the values, then rmc_at_ms, then rmc_count: read the other way round, the values
  // are at least as young as the age says.
  const uint32_t count = fix.rmc_count.load();
  const int64_t at = fix.rmc_at_ms.load();
  if (count == 0) return std::nullopt;
  // Ages 0 to 2999 pass. A negative age, a fix stamped after the caller took its time, is refused
  // too.
  const int64_t age = now_ms - at;
  if (age < 0 || age >= kGpsFixMaxAgeMs) return std::nullopt;
  // Only a strictly later void cancels the fix; one stamped in the same millisecond does not.
  if (fix.void_at_ms.load() > at) return std::nullopt;
  GpsFreshFix f{};
  f.time = fix.time.load();
  f.ground_speed = fix.ground_speed.load();
  f.speed_knots = fix.speed_knots.load();
  if (fix.heading_known.load()) {
    f.heading = fix.heading.load();
    f.course = fix.course.load();
  }
  if (const uint32_t date = fix.date.load(); date != 0) f.date = date;
  f.latitude = fix.latitude.load();
  f.longitude = fix.longitude.load();
  if (fix.altitude_known.load()) {
    // The altitude comes from another sentence and ages by itself: with an RMC 500 ms old and a
    // GGA 3200 ms old, the fix is returned without altitude.
    const int64_t altitude_age = now_ms - fix.altitude_at_ms.load();
    if (altitude_age >= 0 && altitude_age < kGpsFixMaxAgeMs) {
      f.altitude = fix.altitude.load();
      f.altitude_m = fix.altitude_m.load();
    }
  }
  f.age_ms = age;
  return f;
}

GpsFixState FixStateOf(const GpsFix& fix, bool link_running, int64_t now_ms) {
  if (!link_running) return GpsFixState::NoReceiver;
  return FreshFix(fix, now_ms) ? GpsFixState::Fresh : GpsFixState::Searching;
}

std::string GpsStateText(GpsFixState state, int64_t age_ms) {
  switch (state) {
    case GpsFixState::NoReceiver:
      return "No receiver";
    case GpsFixState::Searching:
      return "Searching\u2026";
    case GpsFixState::Fresh:
      break;
  }
  // A negative age shows as 0, and 1999 ms as "Fix 1 s".
  return Format("Fix %lld s", static_cast<long long>(age_ms < 0 ? 0 : age_ms / 1000));
}
