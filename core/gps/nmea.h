#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// NMEA 0183 from a GPS receiver: lines assembled from the byte stream, and the RMC and GGA
// sentences of any talker read into fix values.

inline constexpr size_t kNmeaLineLimit = 1000;

// Bytes in, complete lines out: a line ends at a line feed, or when it reaches kNmeaLineLimit
// characters (the byte that would have been one too many is dropped).
class NmeaLineAssembler {
 public:
  std::vector<std::string> Feed(std::string_view bytes);
  // The line begun but not ended (the end of a log without a final line feed), then empty.
  std::string Flush();

 private:
  std::string line_;
};

enum class NmeaSentence {
  Ignored,      // not a sentence, too short, or another type (GSV, VTG ...)
  BadChecksum,  // a "*hh" checksum that does not match: dropped
  VoidFix,      // an RMC whose status is V (no fix): dropped, so no false speed of 0
  Rmc,
  Gga,
};

struct NmeaValues {
  NmeaSentence sentence = NmeaSentence::Ignored;
  // RMC
  std::optional<uint32_t> time;  // hhmmss, UTC; only a valid time of day
  uint32_t ground_speed = 0;     // knots, whole
  uint32_t heading = 0;          // magnetic, 0..359: the course with the variation's E/W sign
  double latitude_raw = 0;       // ddmm.mmmm as sent
  double longitude_raw = 0;      // dddmm.mmmm as sent
  double latitude = 0;           // degrees, north positive
  double longitude = 0;          // degrees, west positive (the program's convention)
  // GGA
  int32_t altitude = 0;  // feet: metres x 3.3, truncated
};

// One complete line (a trailing carriage return is ignored). A "*hh" checksum, when present,
// must match; a sentence without one is accepted.
NmeaValues ParseNmeaLine(std::string_view line);
