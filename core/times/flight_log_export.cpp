#include "core/times/flight_log_export.h"

#include <ctime>

#include "core/base/clock_text.h"
#include "core/base/format.h"

namespace {

// Hour x 60 + minute of a recorded time in the clock base, 0 when not recorded.
int ClockMinutes(const std::optional<int64_t>& time, const ClockBase& base) {
  if (!time) return 0;
  const time_t t = static_cast<time_t>(*time);
  std::tm utc{};
  gmtime_r(&t, &utc);
  const std::tm shown = base.local ? ToLocalTime(utc, base.offset_minutes) : utc;
  return shown.tm_hour * 60 + shown.tm_min;
}

std::string Span(const std::optional<int64_t>& start, const std::optional<int64_t>& end,
                 const ClockBase& base) {
  const int s = ClockMinutes(start, base);
  int e = ClockMinutes(end, base);
  if (e < s) e += 1440;
  return Format("%02d:%02d", (e - s) / 60, (e - s) % 60);
}

std::string Folder(const SettingsStore& store, const char* key) {
  std::string folder = store.GetString(key, "");
  if (folder.size() > kWexlowPathLimit) folder.clear();
  return folder;
}

}  // namespace

std::string WexlowProgramFile(const std::string& folder, bool (*exists)(const std::string&)) {
  std::string base = folder;
  if (!base.empty() && base.back() != '/') base += '/';
  if (exists && exists(base + "wexlow")) return base + "wexlow";
  return base + "wexlow.exe";
}

std::vector<std::string> FlightLogArguments(const FlightTimes& times, const ClockBase& base) {
  return {"/a",
          EventClockText(times.startup, base),
          EventClockText(times.shutdown, base),
          Span(times.startup, times.shutdown, base),
          EventClockText(times.takeoff, base),
          EventClockText(times.landing, base),
          Span(times.takeoff, times.landing, base)};
}

std::string FlightLogCommandLine(const std::vector<std::string>& arguments) {
  std::string line;
  // Each value is followed by one space, the last duration included.
  for (const std::string& argument : arguments) line += argument + ' ';
  return line;
}

FlightLogExport PrepareFlightLogExport(const SettingsStore& store, const FlightTimes& times,
                                       const ClockBase& base, bool (*exists)(const std::string&)) {
  FlightLogExport out;
  std::string folder = Folder(store, kWexlowPrivatePathKey);
  if (folder.empty()) folder = Folder(store, kWexlowCommercialPathKey);
  if (folder.empty()) {
    const bool has_version = store.Contains(kWexlowVersionKey);
    if (!has_version || store.GetInt(kWexlowVersionKey, 0) >= kWexlowMinimumVersion) {
      out.problem = ExportProblem::NotInstalled;
      out.message = kWexlowNotInstalledMessage;
    } else {
      out.problem = ExportProblem::InvalidVersion;
      out.message = kWexlowInvalidVersionMessage;
    }
    return out;
  }
  if (!times.shutdown) {
    out.problem = ExportProblem::NoFlightTime;
    out.message = kWexlowNoFlightTimeMessage;
    return out;
  }
  out.program = WexlowProgramFile(folder, exists);
  out.arguments = FlightLogArguments(times, base);
  out.command_line = FlightLogCommandLine(out.arguments);
  return out;
}
