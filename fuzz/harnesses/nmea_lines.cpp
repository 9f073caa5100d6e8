// NMEA bytes from a receiver: lines, sentences, the fix, its age and the automatic times. A line
// changes the fix only as a whole valid sentence, and only in the fields its type carries.
#include <cmath>
#include <optional>

#include "core/gps/auto_times.h"
#include "core/gps/fix_age.h"
#include "core/gps/gps_fix.h"
#include "core/gps/nmea.h"
#include "fuzz/fuzz_target.h"

namespace {

// A copy of the fix taken before and after one line. The fields fall into two groups, one for each
// sentence type that may change them. void_at_ms is in neither comparison, so each case below
// checks it separately.
struct Snapshot {
  uint32_t time, ground_speed, heading;
  int32_t altitude;
  double latitude_raw, longitude_raw, latitude, longitude;
  int64_t rmc_at_ms, void_at_ms, altitude_at_ms;
  uint32_t rmc_count;
  bool heading_known, altitude_known;

  explicit Snapshot(const GpsFix& f)
      : time(f.time),
        ground_speed(f.ground_speed),
        heading(f.heading),
        altitude(f.altitude),
        latitude_raw(f.latitude_raw),
        longitude_raw(f.longitude_raw),
        latitude(f.latitude),
        longitude(f.longitude),
        rmc_at_ms(f.rmc_at_ms),
        void_at_ms(f.void_at_ms),
        altitude_at_ms(f.altitude_at_ms),
        rmc_count(f.rmc_count),
        heading_known(f.heading_known),
        altitude_known(f.altitude_known) {}
  bool SameRmc(const Snapshot& o) const {
    return time == o.time && ground_speed == o.ground_speed && heading == o.heading &&
           latitude_raw == o.latitude_raw && longitude_raw == o.longitude_raw &&
           latitude == o.latitude && longitude == o.longitude && rmc_at_ms == o.rmc_at_ms &&
           rmc_count == o.rmc_count && heading_known == o.heading_known;
  }
  bool SameGga(const Snapshot& o) const {
    return altitude == o.altitude && altitude_at_ms == o.altitude_at_ms &&
           altitude_known == o.altitude_known;
  }
};

// Takes both letter cases; -1 marks a character that is not a hex digit.
int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Checked here without the parser: "$", no "P" talker, printable text, "*hh" that matches.
bool WholeSentence(std::string_view line) {
  // Only one trailing carriage return is dropped; a second one would take the place of a checksum
  // digit and fail.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  // Four characters is the shortest form: "$*00" has an empty body, whose checksum is 0.
  if (line.size() < 4 || line[0] != '$' || line[1] == 'P') return false;
  // Leaves out the "$" and the three characters of "*hh". For "$AB*03" the body is "AB", and 0x41
  // ^ 0x42 = 0x03 matches.
  const std::string_view body = line.substr(1, line.size() - 4);
  if (line[line.size() - 3] != '*') return false;
  const int high = Hex(line[line.size() - 2]), low = Hex(line[line.size() - 1]);
  if (high < 0 || low < 0) return false;
  unsigned sum = 0;
  for (const char c : body) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u > 0x7e || c == '$' || c == '*' || c == '!') return false;
    sum ^= u;
  }
  return sum == static_cast<unsigned>(high * 16 + low);
}

// The digits read as hhmmss: 235959 splits into 23, 59 and 59 and passes, 240000 fails on the hour
// and 126000 on the minute.
bool TimeOfDay(uint32_t t) { return t / 10000 < 24 && t / 100 % 100 < 60 && t % 100 < 60; }

}  // namespace

NIMBREL_FUZZ_TARGET(nmea_lines) {
  NmeaLineAssembler assembler;
  GpsFix fix;
  FlightTimes times;
  CountTimers timers;
  std::vector<std::string> lines =
      assembler.Feed(std::string_view(reinterpret_cast<const char*>(data), size));
  // The flushed rest counts as one more line, so the loop runs at least once even for empty input.
  lines.push_back(assembler.Flush());
  // The clock comes from the input alone, so a stored input replays with the same times. A line of
  // 50 characters moves it 4850 ms, one of 51 only 47 ms (4947 % 4900).
  int64_t now = 1;
  for (const std::string& line : lines) {
    FUZZ_CHECK(line.size() <= kNmeaLineLimit);
    // Lines arrive 0 to 4.9 s apart, so fixes turn stale as well.
    now += static_cast<int64_t>(line.size() * 97 % 4900);
    const NmeaValues v = ParseNmeaLine(line);
    const Snapshot before(fix);
    fix.Apply(v, now);
    const Snapshot after(fix);
    // Together these two checks demand a refusal reason exactly when the sentence is refused.
    if (v.sentence == NmeaSentence::Refused) FUZZ_CHECK(v.refusal != NmeaRefusal::None);
    if (v.sentence != NmeaSentence::Refused) FUZZ_CHECK(v.refusal == NmeaRefusal::None);
    switch (v.sentence) {
      case NmeaSentence::Ignored:
      case NmeaSentence::Refused:
        FUZZ_CHECK(after.SameRmc(before) && after.SameGga(before));
        FUZZ_CHECK(after.void_at_ms == before.void_at_ms);
        break;
      case NmeaSentence::VoidFix:
        FUZZ_CHECK(WholeSentence(line));
        FUZZ_CHECK(after.SameRmc(before) && after.SameGga(before));
        // A void fix leaves the last position and its time in place and records only when it came.
        FUZZ_CHECK(after.void_at_ms == now);
        break;
      case NmeaSentence::Gga:
        FUZZ_CHECK(WholeSentence(line));
        FUZZ_CHECK(after.SameRmc(before) && after.void_at_ms == before.void_at_ms);
        // A GGA sentence may lack an altitude; the earlier altitude then stays, along with its own
        // time, so it keeps ageing.
        if (v.altitude) {
          FUZZ_CHECK(after.altitude == *v.altitude && after.altitude_known);
          FUZZ_CHECK(after.altitude_at_ms == now);
          FUZZ_CHECK(*v.altitude > -330000 && *v.altitude < 330000);
        } else {
          FUZZ_CHECK(after.SameGga(before));
        }
        break;
      case NmeaSentence::Rmc:
        FUZZ_CHECK(WholeSentence(line));
        FUZZ_CHECK(after.SameGga(before) && after.void_at_ms == before.void_at_ms);
        FUZZ_CHECK(after.rmc_count == before.rmc_count + 1 && after.rmc_at_ms == now);
        FUZZ_CHECK(TimeOfDay(v.time) && after.time == v.time);
        FUZZ_CHECK(v.ground_speed < kNmeaMaxGroundSpeed);
        FUZZ_CHECK(!v.heading || *v.heading <= 359);
        // The flag follows this sentence alone: an RMC without a heading clears it even if the one
        // before had a heading.
        FUZZ_CHECK(after.heading_known == v.heading.has_value());
        FUZZ_CHECK(std::isfinite(v.latitude) && std::fabs(v.latitude) <= 90);
        FUZZ_CHECK(std::isfinite(v.longitude) && std::fabs(v.longitude) <= 180);
        FUZZ_CHECK(v.latitude_raw >= 0 && v.latitude_raw < 9100);
        FUZZ_CHECK(v.longitude_raw >= 0 && v.longitude_raw < 18100);
        break;
    }
    const std::optional<GpsFreshFix> fresh = FreshFix(fix, now);
    // The age limit is exclusive: a fix exactly kGpsFixMaxAgeMs old no longer counts. The later
    // check relies on this, since a fix applied at now has just that age there.
    if (fresh) {
      FUZZ_CHECK(fix.rmc_count > 0 && fresh->age_ms >= 0 && fresh->age_ms < kGpsFixMaxAgeMs);
      FUZZ_CHECK(TimeOfDay(fresh->time) && (!fresh->heading || *fresh->heading <= 359));
    }
    // Later, with no new line, the same fix is stale.
    FUZZ_CHECK(!FreshFix(fix, now + kGpsFixMaxAgeMs));
    // With no speed there must be no event. The call gets a copy of the times, so the flight's own
    // times are left to the next call.
    FlightTimes untouched = times;
    FUZZ_CHECK(ApplyAutoTimes(untouched, timers, std::nullopt, 40, now) == AutoTimeEvent::None);
    // A stale fix is passed as no speed at all, not as zero or the last known speed. times and
    // timers outlive the line, so an event can build up over several lines.
    ApplyAutoTimes(times, timers,
                   fresh ? std::optional<uint32_t>(fresh->ground_speed) : std::nullopt, 40, now);
    // The texts are not compared with anything; the calls only have to return for each state and
    // age reached.
    GpsStateText(FixStateOf(fix, true, now), fresh ? fresh->age_ms : 0);
    if (fresh) GpsTimeText(fresh->time);
  }
  return 0;
}
