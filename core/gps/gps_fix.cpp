#include "core/gps/gps_fix.h"

void GpsFix::Apply(const NmeaValues& v) {
  if (v.sentence == NmeaSentence::Gga) {
    altitude = v.altitude;
    return;
  }
  if (v.sentence != NmeaSentence::Rmc) return;
  heading = v.heading;
  ground_speed = v.ground_speed;
  latitude_raw = v.latitude_raw;
  longitude_raw = v.longitude_raw;
  latitude = v.latitude;
  longitude = v.longitude;
  if (v.time) time = *v.time;
}

void GpsFix::Clear() {
  time = 0;
  ground_speed = 0;
  heading = 0;
  altitude = 0;
  latitude_raw = 0;
  longitude_raw = 0;
  latitude = 0;
  longitude = 0;
}
