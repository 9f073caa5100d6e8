#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// NMEA 0183 from a GPS receiver: lines assembled from the byte stream, and the RMC and GGA
// sentences of any standard talker read into fix values. A sentence is taken whole or not at
// all: it needs a matching "*hh" checksum, and every field Nimbrel uses must be present and well
// formed, else nothing of it is taken.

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
  Ignored,  // not a sentence ("$" and more than 5 characters), or another type (GSV, VTG ...)
  Refused,  // a sentence that cannot be taken whole: `refusal` says why
  VoidFix,  // an RMC whose status is V or whose mode is N: the receiver has no fix
  Rmc,      // a valid RMC: time, speed, position and, when a course is sent, heading
  Gga,      // a GGA: the altitude when it has a fix and an altitude
};

enum class NmeaRefusal {
  None,
  NoChecksum,     // no "*hh" at the end (a line cut short)
  BadChecksum,    // "*hh" not two hexadecimal digits, or not the XOR of the characters
  BadCharacter,   // a control character, "$", "!" or "*" inside the sentence
  Proprietary,    // "$P...": a maker's own sentence
  BadTime,        // field 1: hhmmss[.s...]
  BadStatus,      // RMC field 2: A or V
  BadLatitude,    // ddmm.mmmm and N or S, at most 90 degrees
  BadLongitude,   // dddmm.mmmm and E or W, at most 180 degrees
  BadSpeed,       // RMC field 7: a decimal number of knots below kNmeaMaxGroundSpeed
  BadCourse,      // RMC field 8: empty, or a decimal number from 0 to 360
  BadVariation,   // RMC fields 10 and 11: empty, or 0 to 180 with E or W
  BadFixQuality,  // GGA field 6: one digit
  BadAltitude,    // GGA fields 9 and 10: empty, or metres within 100 km of sea level and M
};

// "no checksum", "bad latitude (field 3-4)" ...: what the refusal names, for a person.
const char* NmeaRefusalText(NmeaRefusal refusal);

// A ground speed this high comes from no receiver in an aircraft: refused.
inline constexpr uint32_t kNmeaMaxGroundSpeed = 10000;  // knots

struct NmeaValues {
  NmeaSentence sentence = NmeaSentence::Ignored;
  NmeaRefusal refusal = NmeaRefusal::None;  // only with Refused
  // RMC
  uint32_t time = 0;                // hhmmss, UTC, a time of day (the fraction dropped)
  uint32_t ground_speed = 0;        // knots, whole
  double speed_knots = 0;           // knots as sent (the fraction kept)
  std::optional<double> course;     // degrees true, 0..360 as sent; nullopt when not sent
  std::optional<uint32_t> date;     // ddmmyy (field 9); nullopt when empty or not a date
  std::optional<uint32_t> heading;  // magnetic, 0..359; nullopt when no course is sent
  double latitude_raw = 0;          // ddmm.mmmm as sent
  double longitude_raw = 0;         // dddmm.mmmm as sent
  double latitude = 0;              // degrees, north positive
  double longitude = 0;             // degrees, west positive (the program's convention)
  // GGA
  std::optional<int32_t> altitude;   // feet (metres x 3.3, truncated); nullopt: no fix or none
  std::optional<double> altitude_m;  // the same altitude in metres as sent
};

// One complete line (a trailing carriage return is ignored).
NmeaValues ParseNmeaLine(std::string_view line);

// The UTC time of day (hhmmss, the fraction dropped) that an RMC or GGA line with a matching
// checksum carries in field 1, whatever its status; nullopt for any other line. Paces a replay.
std::optional<uint32_t> NmeaLineTime(std::string_view line);
