// NMEA bytes from a receiver: lines, sentences, the fix and the automatic times.
#include "core/gps/auto_times.h"
#include "core/gps/gps_fix.h"
#include "core/gps/nmea.h"
#include "fuzz/fuzz_target.h"

NIMBREL_FUZZ_TARGET(nmea_lines) {
  NmeaLineAssembler assembler;
  GpsFix fix;
  FlightTimes times;
  CountTimers timers;
  std::vector<std::string> lines =
      assembler.Feed(std::string_view(reinterpret_cast<const char*>(data), size));
  lines.push_back(assembler.Flush());
  int64_t now = 0;
  for (const std::string& line : lines) {
    FUZZ_CHECK(line.size() <= kNmeaLineLimit);
    fix.Apply(ParseNmeaLine(line), now + 1);
    FUZZ_CHECK(fix.heading <= 359);
    ApplyAutoTimes(times, timers, fix.ground_speed.load(), 40, ++now);
    GpsTimeText(fix.time);
  }
  return 0;
}
