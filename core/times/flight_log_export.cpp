/*
 * Builds the command that hands a flight's times to a separate logbook program, or the reason why
 * it cannot be built. PrepareFlightLogExport leads: it looks for the installation folder, then for
 * a recorded shutdown, then checks the limits, and only after that fills in program, arguments and
 * command line. The first obstacle found is the one reported. Nothing is started here; the caller
 * gets the finished command in a FlightLogExport.
 */
#include "core/times/flight_log_export.h"

namespace {

// The minutes from a recorded start to a recorded end, from the UTC instants (whatever the clock
// base), as "Copy" shows them in hh:mm mode; nullopt unless both are recorded.
std::optional<int64_t> SpanMinutes(const std::optional<int64_t>& start,
                                   const std::optional<int64_t>& end) {
  if (!start || !end) return std::nullopt;
  return DurationMinutes(start, end, 0, true);
}

// An unknown span becomes "00:00" rather than being left out, because the receiving values go by
// position.
std::string SpanText(const std::optional<int64_t>& minutes) {
  return minutes ? DurationText(minutes, true) : "00:00";
}

std::string Folder(const SettingsStore& store, const char* key) {
  std::string folder = store.GetString(key, "");
  // A path over the limit is treated like one that is not set, so an overlong private path makes
  // the search go on to the commercial one.
  if (folder.size() > kWexlowPathLimit) folder.clear();
  return folder;
}

}  // namespace

std::string WexlowTooLongMessage(const std::string& what, const std::string& hours_minutes) {
  return "The " + what + " of " + hours_minutes +
         " is longer than the flight log can hold (23:59), so nothing was copied to Wexlow. "
         "Please enter this flight in the log by hand.";
}

std::string WexlowProgramFile(const std::string& folder, bool (*exists)(const std::string&)) {
  std::string base = folder;
  if (!base.empty() && base.back() != '/') base += '/';
  // `exists` may be null, which selects the ".exe" name. That name is returned without a test that
  // the file is there.
  if (exists && exists(base + "wexlow")) return base + "wexlow";
  return base + "wexlow.exe";
}

std::vector<std::string> FlightLogArguments(const FlightTimes& times, const ClockBase& base) {
  // Without a landing the air time is not known: takeoff, landing and air time go as not
  // recorded.
  const bool air = times.takeoff && times.landing;
  const std::optional<int64_t> none;
  // Always seven entries in fixed order. A startup at 10:00 and shutdown at 11:12 give "01:12"; a
  // takeoff with no landing gives "00:00" for the last three. The last span needs no test of
  // `air`, as SpanMinutes already wants both ends.
  return {"/a",
          EventClockText(times.startup, base),
          EventClockText(times.shutdown, base),
          SpanText(SpanMinutes(times.startup, times.shutdown)),
          EventClockText(air ? times.takeoff : none, base),
          EventClockText(air ? times.landing : none, base),
          SpanText(SpanMinutes(times.takeoff, times.landing))};
}

FlightLogLimit CheckFlightLogLimits(const FlightTimes& times) {
  const std::pair<const char*, std::optional<int64_t>> spans[] = {
      {"flight time", SpanMinutes(times.startup, times.shutdown)},
      {"air time", SpanMinutes(times.takeoff, times.landing)}};
  for (const auto& [what, minutes] : spans) {
    // 23:59 is 1439 minutes and still passes; 1440 is refused. The flight time comes first in the
    // list, so it is the one named when both are too long, and TooLong takes precedence over a
    // missing landing.
    if (minutes && *minutes > kFlightLogLongestMinutes) {
      return {ExportProblem::TooLong, WexlowTooLongMessage(what, DurationText(minutes, true))};
    }
  }
  if (times.takeoff && !times.landing) return {ExportProblem::NoLanding, kWexlowNoLandingQuestion};
  return {};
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
    // Chooses between two messages when no folder is known. A stored version of 786 reports an
    // invalid version; 787 or more, or no version at all, reports not installed. Contains is
    // needed because the default of 0 would look like an old version.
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
  const FlightLogLimit limit = CheckFlightLogLimits(times);
  out.problem = limit.problem;
  out.message = limit.message;
  // Only TooLong ends here. NoLanding keeps its problem and question but goes on, so the command
  // is ready if the user agrees.
  if (limit.problem == ExportProblem::TooLong) return out;
  out.program = WexlowProgramFile(folder, exists);
  out.arguments = FlightLogArguments(times, base);
  out.command_line = FlightLogCommandLine(out.arguments);
  return out;
}
