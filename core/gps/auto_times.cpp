/*
 * Turns one ground speed reading into at most one event, writing it straight into the caller's
 * flight times. The takeoff field decides which threshold is tested.
 */
#include "core/gps/auto_times.h"

#include "core/base/format.h"

AutoTimeEvent ApplyAutoTimes(FlightTimes& times, CountTimers& timers,
                             std::optional<uint32_t> fresh_ground_speed, int32_t takeoff_speed,
                             int64_t now) {
  if (takeoff_speed <= 0 || !fresh_ground_speed) return AutoTimeEvent::None;
  const uint32_t ground_speed = *fresh_ground_speed;
  const uint32_t t = static_cast<uint32_t>(takeoff_speed);
  if (!times.takeoff) {
    if (ground_speed <= t) return AutoTimeEvent::None;
    times.takeoff = now;
    StartTakeoffTimers(timers);
    return AutoTimeEvent::Takeoff;
  }
  // Reached only with a takeoff recorded. With 40 set, 41 took off and 39 lands; while both times
  // stay set, nothing more is recorded.
  if (ground_speed < t && !times.landing) {
    times.landing = now;
    return AutoTimeEvent::Landing;
  }
  return AutoTimeEvent::None;
}

std::string GpsTimeText(uint32_t hhmmss) {
  return Format("Time: %02u:%02u:%02uZ", hhmmss / 10000 % 100, hhmmss / 100 % 100, hhmmss % 100);
}
