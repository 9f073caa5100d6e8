#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct GpsFix;

// What the GPS dialog shows and reads, without the widgets.

// The lines of the "GPS Information" group at the monotonic time `now_ms`: values of a fresh fix
// only (FreshFix), each with its unit, positions in the program's format (`with_seconds`: the
// "DD:MM:SS" form of the preferences, else "DD:MM.MM"), "—" for a value not known or not fresh.
// `has_time` (enables "Set system time") only with a fresh fix.
struct GpsInfoTexts {
  std::string time;
  std::string altitude;
  std::string heading;
  std::string speed;
  std::string latitude;
  std::string longitude;
  bool has_time = false;

  bool operator==(const GpsInfoTexts&) const = default;
};
GpsInfoTexts GpsInfoTextsOf(const GpsFix& fix, int64_t now_ms, bool with_seconds);

// The port list's last entry: "gpsd (localhost:2947)"; an IPv6 address in brackets.
std::string GpsdEntryName(std::string_view host, int32_t port);

// The entry selected when the dialog opens, given the serial ports' numbers (the gpsd entry
// follows them): the first; then the port numbered `gps_port`; the gpsd entry when `gps_source`
// is 1.
int InitialGpsEntry(const std::vector<int>& numbers, int32_t gps_port, int32_t gps_source);

// The takeoff ground speed field holds 0 to 99 knots, as its up-down.
inline constexpr int32_t kMaxTakeoffSpeed = 99;
inline constexpr const char* kTakeoffSpeedRangeMessage =
    "The takeoff ground speed must be a whole number from 0 to 99 knots. Automatic takeoff and "
    "landing times are off.";

// The field's whole text read on Close: empty gives 0 (automatic times off); a whole number from
// 0 to 99 is taken; anything else gives 0 and `in_range` false.
struct TakeoffSpeedRead {
  int32_t knots = 0;
  bool in_range = true;

  bool operator==(const TakeoffSpeedRead&) const = default;
};
TakeoffSpeedRead ReadTakeoffSpeed(std::string_view text);

// The up-down's step from the field's text (a text out of range counts as 0), kept within
// 0..99.
int32_t StepTakeoffSpeed(std::string_view text, int step);
