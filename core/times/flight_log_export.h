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

enum class ExportProblem { None, NotInstalled, InvalidVersion, NoFlightTime };

struct FlightLogExport {
  ExportProblem problem = ExportProblem::None;
  std::string message;                 // for a problem
  std::string program;                 // the program file
  std::vector<std::string> arguments;  // "/a" and the six values, passed as a list
  std::string command_line;            // the same as one line, a space after each duration
};

// The program file in an installation folder: "wexlow" when `exists` finds it there, else
// "wexlow.exe".
std::string WexlowProgramFile(const std::string& folder, bool (*exists)(const std::string& path));

// The command line's values: startup, shutdown, flight time, takeoff, landing, air time. Event
// times in the view's clock base, "00:00" when not recorded; durations in whole minutes of the
// clock fields (an end before its start adds a day), "%02u:%02u".
std::vector<std::string> FlightLogArguments(const FlightTimes& times, const ClockBase& base);
std::string FlightLogCommandLine(const std::vector<std::string>& arguments);

// Locates the program and builds the command; the caller starts it and shows kWexlowStart...
// with the system's text when it cannot.
FlightLogExport PrepareFlightLogExport(const SettingsStore& store, const FlightTimes& times,
                                       const ClockBase& base,
                                       bool (*exists)(const std::string& path));
