#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/status.h"
#include "core/times/flight_times.h"

// The current flight's times on disk, so that a restart (an exit, a crash, a flat battery) keeps
// them: "flight.txt" in the data folder, saved atomically each time an event is recorded or
// reset. A small text of "key=value" lines:
//   # comment lines start with '#'
//   Version=1
//   Startup=2026-06-14T10:00:00Z     (UTC, to the second; empty when not recorded)
//   Takeoff=...
//   Landing=...
//   Shutdown=...
// Each key exactly once; nothing else. A landing needs a takeoff and a shutdown a startup.

inline constexpr const char* kFlightFileName = "flight.txt";
inline constexpr int kFlightFileVersion = 1;
inline constexpr size_t kFlightFileLimit = 4096;  // bytes; the file is about 200

std::string FlightFileText(const FlightTimes& times);

// The times in a file's text, or nullopt with the reason in `error`.
std::optional<FlightTimes> ParseFlightFile(std::string_view text, std::string* error);

// "2026-06-14T10:00:00Z" of UTC seconds, and back (nullopt for anything not of that form, a day
// the month does not have, a leap second, or a year outside 1970..9999).
std::string FlightFileTime(int64_t utc_seconds);
std::optional<int64_t> ReadFlightFileTime(std::string_view text);

struct FlightFileRead {
  enum class Kind { Ok, Missing, Unreadable };
  Kind kind = Kind::Missing;
  FlightTimes times;
  std::string message;  // why an unreadable file was not taken
};
FlightFileRead ReadFlightFile(const std::string& path);
Status WriteFlightFile(const std::string& path, const FlightTimes& times);

// The question before the program ends while flight timing runs, or while the recorded times
// could not be saved (`save_error`, the reason; "" when they are on disk): it says what happens
// to the times.
std::string FlightExitQuestion(bool timers_running, const std::string& save_error);
