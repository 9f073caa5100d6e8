/*
 * Spreads each parsed sentence over atomics that another thread may be reading. No lock joins the
 * fields, so the order of the stores and the known flags tell a reader what counts.
 */
#include "core/gps/gps_fix.h"

void GpsFix::Apply(const NmeaValues& v, int64_t now_ms) {
  switch (v.sentence) {
    case NmeaSentence::Gga:
      // An earlier altitude stays in place here; its own time stamp lets it grow stale.
      if (!v.altitude) return;
      altitude = *v.altitude;
      altitude_m = v.altitude_m.value_or(0);
      altitude_at_ms = now_ms;
      altitude_known = true;
      return;
    case NmeaSentence::VoidFix:
      void_at_ms = now_ms;
      return;
    case NmeaSentence::Rmc:
      break;
    case NmeaSentence::Ignored:
    case NmeaSentence::Refused:
      return;
  }
  ground_speed = v.ground_speed;
  speed_knots = v.speed_knots;
  // Without a course the old heading stays stored, and heading_known, set below, hides it.
  if (v.heading) heading = *v.heading;
  course = v.course.value_or(0);
  date = v.date.value_or(0);
  heading_known = v.heading.has_value();
  latitude_raw = v.latitude_raw;
  longitude_raw = v.longitude_raw;
  latitude = v.latitude;
  longitude = v.longitude;
  time = v.time;
  // The age last, the count after it: FreshFix reads them the other way round.
  rmc_at_ms = now_ms;
  rmc_count.fetch_add(1);
}

void GpsFix::Clear() {
  // The count goes first: a FreshFix that starts after this store finds 0 and returns nothing,
  // whatever the other fields still hold.
  rmc_count = 0;
  rmc_at_ms = 0;
  void_at_ms = 0;
  altitude_at_ms = 0;
  heading_known = false;
  altitude_known = false;
  time = 0;
  ground_speed = 0;
  speed_knots = 0;
  heading = 0;
  course = 0;
  date = 0;
  altitude = 0;
  altitude_m = 0;
  latitude_raw = 0;
  longitude_raw = 0;
  latitude = 0;
  longitude = 0;
}
