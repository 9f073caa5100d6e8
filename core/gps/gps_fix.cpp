#include "core/gps/gps_fix.h"

void GpsFix::Apply(const NmeaValues& v, int64_t now_ms) {
  if (v.sentence == NmeaSentence::Gga) {
    altitude = v.altitude;
    altitude_at_ms = now_ms;
    altitude_known = true;
    return;
  }
  if (v.sentence == NmeaSentence::VoidFix) {
    void_at_ms = now_ms;
    return;
  }
  if (v.sentence != NmeaSentence::Rmc || !v.time) return;
  heading = v.heading;
  heading_known = true;
  ground_speed = v.ground_speed;
  latitude_raw = v.latitude_raw;
  longitude_raw = v.longitude_raw;
  latitude = v.latitude;
  longitude = v.longitude;
  time = *v.time;
  rmc_at_ms = now_ms;
  rmc_count = rmc_count + 1;
}

void GpsFix::Clear() {
  rmc_count = 0;
  rmc_at_ms = 0;
  void_at_ms = 0;
  altitude_at_ms = 0;
  heading_known = false;
  altitude_known = false;
  time = 0;
  ground_speed = 0;
  heading = 0;
  altitude = 0;
  latitude_raw = 0;
  longitude_raw = 0;
  latitude = 0;
  longitude = 0;
}
