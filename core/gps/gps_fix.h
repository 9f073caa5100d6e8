#pragma once
#include <atomic>
#include <cstdint>

#include "core/gps/nmea.h"

// The receiver's latest values, written by the reader thread and read by the user interface:
// every field is an atomic, so each read sees a whole value. No consistency between fields is
// promised; every field is 0 while the link is not running.
struct GpsFix {
  std::atomic<uint32_t> time{0};          // hhmmss, UTC
  std::atomic<uint32_t> ground_speed{0};  // knots
  std::atomic<uint32_t> heading{0};       // degrees magnetic, 0..359
  std::atomic<int32_t> altitude{0};       // feet
  std::atomic<double> latitude_raw{0};    // ddmm.mmmm as sent
  std::atomic<double> longitude_raw{0};   // dddmm.mmmm as sent
  std::atomic<double> latitude{0};        // degrees, north positive
  std::atomic<double> longitude{0};       // degrees, west positive

  // Takes a parsed sentence's values: RMC sets the time last; GGA the altitude; the others
  // (void fixes, bad checksums, other types) change nothing.
  void Apply(const NmeaValues& values);
  void Clear();
};
