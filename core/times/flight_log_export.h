#pragma once
#include <string>
#include <vector>

#include "core/base/settings_store.h"
#include "core/times/flight_times.h"

// "Copy to Wexlow Flight Log...": starts the separate logbook program with the flight's times.

// Where the logbook program is installed, in the settings store.
inline constexpr const char* kWexlowPrivatePathKey =
    "Software/Harvelt Technologies/Wexlow Private/Path";
inline constexpr const char* kWexlowCommercialPathKey =
    "Software/Harvelt Technologies/Wexlow Commercial/Path";
inline constexpr const char* kWexlowVersionKey = "Software/Harvelt Technologies/Wexlow/Version";
inline constexpr int kWexlowMinimumVersion = 787;  // 0x313, version 3.13
inline constexpr size_t kWexlowPathLimit = 256;    // bytes

inline constexpr const char* kWexlowNotInstalledMessage =
    "Pocket Wexlow is not installed.  Please visit our website for information on Wexlow Flight "
    "Log.";
inline constexpr const char* kWexlowInvalidVersionMessage =
    "Error: Invalid Pocket Wexlow version.\n\nThis function requires Pocket Wexlow v3.13 or "
    "higher.";
inline constexpr const char* kWexlowNoFlightTimeMessage =
    "No flight time has been recorded, therefore there is no flight time information to copy to "
    "Wexlow.";
inline constexpr const char* kWexlowStartFailedMessage = "Error: Unable to start Pocket Wexlow.\n";
// The flight log takes durations of hh:mm within a day.
inline constexpr int64_t kFlightLogLongestMinutes = 23 * 60 + 59;
// "The flight time of 26:30 is longer than the flight log can hold (23:59), ..." for "flight
// time" or "air time" and its hh:mm.
std::string WexlowTooLongMessage(const std::string& what, const std::string& hours_minutes);
inline constexpr const char* kWexlowNoLandingQuestion =
    "No landing time has been recorded, so the air time is not known. Copy the flight to Wexlow "
    "without takeoff, landing and air time (they are sent as 00:00)?";

// NoLanding is a question: the export goes ahead, with the command prepared, once it is
// answered OK.
enum class ExportProblem { None, NotInstalled, InvalidVersion, NoFlightTime, TooLong, NoLanding };

struct FlightLogExport {
  ExportProblem problem = ExportProblem::None;
  std::string message;                 // for a problem, or the NoLanding question
  std::string program;                 // the program file
  std::vector<std::string> arguments;  // "/a" and the six values, passed as a list
  std::string command_line;            // the same as one line, a space after each duration
};

// The program file in an installation folder: "wexlow" when `exists` finds it there, else
// "wexlow.exe".
std::string WexlowProgramFile(const std::string& folder, bool (*exists)(const std::string& path));

// The command line's values: startup, shutdown, flight time, takeoff, landing, air time. Event
// times in the view's clock base, "00:00" when not recorded; durations "%02u:%02u" in whole
// minutes between the UTC instants, as "Copy" shows them in hh:mm mode, whatever the clock base
// (so a change of daylight saving time in the flight changes nothing). Without a landing,
// takeoff, landing and air time are all "00:00".
std::vector<std::string> FlightLogArguments(const FlightTimes& times, const ClockBase& base);

// What the flight log cannot take as it is: a flight or air time over 23:59 (TooLong, nothing can
// be sent), or a takeoff without a landing (NoLanding: the air time is unknown).
struct FlightLogLimit {
  ExportProblem problem = ExportProblem::None;
  std::string message;
};
FlightLogLimit CheckFlightLogLimits(const FlightTimes& times);
std::string FlightLogCommandLine(const std::vector<std::string>& arguments);

// Locates the program and builds the command; the caller starts it and shows kWexlowStart...
// with the system's text when it cannot.
FlightLogExport PrepareFlightLogExport(const SettingsStore& store, const FlightTimes& times,
                                       const ClockBase& base,
                                       bool (*exists)(const std::string& path));
