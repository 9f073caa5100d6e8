#pragma once
#include <atomic>
#include <cstdint>

#include "core/gps/nmea.h"

// The receiver's latest values, written by the reader thread and read by the user interface:
// every field is an atomic, so each read sees a whole value. No consistency between fields is
// promised. A value counts only with its age: read it through FreshFix (core/gps/fix_age.h).
struct GpsFix {
  std::atomic<uint32_t> time{0};          // hhmmss, UTC (000000 is midnight, not "none")
  std::atomic<uint32_t> ground_speed{0};  // knots
  std::atomic<uint32_t> heading{0};       // degrees magnetic, 0..359; only when heading_known
  std::atomic<int32_t> altitude{0};       // feet; only when altitude_known
  std::atomic<double> latitude_raw{0};    // ddmm.mmmm as sent
  std::atomic<double> longitude_raw{0};   // dddmm.mmmm as sent
  std::atomic<double> latitude{0};        // degrees, north positive
  std::atomic<double> longitude{0};       // degrees, west positive
  std::atomic<double> speed_knots{0};     // knots as sent
  std::atomic<double> course{0};          // degrees true as sent; only when heading_known
  std::atomic<uint32_t> date{0};          // ddmmyy; 0: the last valid RMC had no date
  std::atomic<double> altitude_m{0};      // metres; only when altitude_known

  std::atomic<int64_t> rmc_at_ms{0};   // MonotonicMs() when the last valid RMC arrived; 0: none
  std::atomic<uint32_t> rmc_count{0};  // valid RMCs since Clear (the link clears on Start, Stop)
  std::atomic<int64_t> void_at_ms{0};  // when the last void RMC (status V) arrived; 0: none
  std::atomic<bool> heading_known{false};   // the last valid RMC had a course
  std::atomic<bool> altitude_known{false};  // a GGA with a fix and an altitude since Clear
  std::atomic<int64_t> altitude_at_ms{0};   // when that altitude arrived

  // Takes one parsed sentence at the monotonic time `now_ms`: a valid RMC sets its values, then
  // its time, then rmc_at_ms and rmc_count; a void RMC sets void_at_ms only; a GGA with a fix and
  // an altitude sets the altitude. Anything else (refused or ignored lines) changes nothing.
  void Apply(const NmeaValues& values, int64_t now_ms);
  void Clear();
};
