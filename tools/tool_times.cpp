// nimbrel-tool times export: the command line "Copy to Wexlow Flight Log..." hands the flight
// log program for the given times.
#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "core/base/clock_text.h"
#include "core/base/file_io.h"
#include "core/times/clock_reading.h"
#include "core/times/flight_file.h"
#include "core/times/flight_log_export.h"
#include "core/times/flight_logbook.h"
#include "tools/tool_command.h"

namespace {

using nlohmann::ordered_json;

// Seconds in a day. It serves twice: as the base added to each clock time in ReadEvent, and as the
// shift EndAfterStart gives an end that falls after midnight.
constexpr int64_t kDay = 86400;

// Reads "--name HH:MM" into the event; false (with a usage error printed) when the text is bad
// or a required time is missing.
bool ReadEvent(const ToolArgs& args, const std::string& option, bool required,
               std::optional<int64_t>* event, int* status) {
  // An absent option leaves the event empty. For an optional event that is success and status
  // stays untouched; for a required one the usage error's code goes into status. The caller may
  // therefore use status only after a false return.
  if (!HasFlag(args, option)) {
    if (required) *status = UsageError("times export needs " + option + " HH:MM");
    return !required;
  }
  const std::string text = OptionValue(args, option);
  // Worked example: "07:30" gives 450 minutes, so the event becomes 86400 + 450 * 60 = 113400
  // seconds.
  const std::optional<int> minutes = ReadClockMinutes(text);
  if (!minutes) {
    *status = UsageError(option + " must be HH:MM from 00:00 to 23:59, not \"" + text + "\"");
    return false;
  }
  // UTC clock times of one day (an end is moved to the next day below when it is earlier).
  *event = kDay + static_cast<int64_t>(*minutes) * 60;
  return true;
}

// An end earlier than its start is on the next day.
void EndAfterStart(const std::optional<int64_t>& start, std::optional<int64_t>* end) {
  // Startup 23:50 is stored as 172200 and shutdown 00:40 as 88800; the shutdown is smaller, so it
  // becomes 175200, 3000 seconds (50 minutes) after the startup. Equal times are not moved and
  // give a length of zero. If either time is missing nothing changes.
  if (start && *end && **end < *start) **end += kDay;
}

// times log FILE.csv [--today YYYY-MM-DD]: totals of a logbook.
int RunLog(const ToolArgs& args, const std::string& path) {
  int64_t today = UtcSecondsNow();
  if (HasFlag(args, "--today")) {
    // Appending midnight UTC lets the flight file's time reader check the date as well, so no
    // separate date parser is needed. The totals are then reckoned from the start of that day
    // instead of from the current second.
    const std::optional<int64_t> at =
        ReadFlightFileTime(OptionValue(args, "--today") + "T00:00:00Z");
    if (!at) return UsageError("--today must be a date YYYY-MM-DD");
    today = *at;
  }
  const FileBytes file = ReadWholeFile(path);
  if (!file.ok) {
    std::fprintf(stderr, "nimbrel-tool: %s: %s\n", path.c_str(), file.error.c_str());
    return 1;
  }
  // A file of exactly kLogbookMaxBytes is still accepted; only a larger one stops here, before any
  // of it is parsed.
  if (file.bytes.size() > kLogbookMaxBytes) {
    std::fprintf(stderr, "nimbrel-tool: %s: larger than 10 MB: not read\n", path.c_str());
    return 1;
  }
  // The view borrows the bytes of file without copying them, so file has to stay alive and
  // unchanged during the call.
  const LogbookTotals totals = SumLogbook(
      std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()), today);
  if (!totals.status) {
    std::fprintf(stderr, "nimbrel-tool: %s: %s\n", path.c_str(), totals.status.message.c_str());
    return 1;
  }
  // The rows point into totals, and both outputs below walk them, which keeps labels and order the
  // same in the text and the JSON. The labels are also the JSON keys, so rewording one changes the
  // JSON format.
  const std::pair<const char*, const LogbookTotal*> rows[] = {
      {"All time", &totals.all},
      {"Last 90 days", &totals.last_90_days},
      {"Last 12 months", &totals.last_12_months}};
  if (HasFlag(args, "--json")) {
    ordered_json j = ordered_json::object();
    for (const auto& [name, t] : rows) {
      // Each duration is given twice, as formatted text and as plain minutes, so a reader of the
      // JSON need not parse the text.
      j[name] = {{"flights", t->flights},
                 {"flight_time", LogbookDuration(t->flight_minutes)},
                 {"air_time", LogbookDuration(t->air_minutes)},
                 {"flight_minutes", t->flight_minutes},
                 {"air_minutes", t->air_minutes}};
    }
    std::printf("%s\n", j.dump(2).c_str());
    return 0;
  }
  std::printf("%-16s %7s %12s %9s\n", "", "Flights", "Flight time", "Air time");
  for (const auto& [name, t] : rows) {
    std::printf("%-16s %7lld %12s %9s\n", name, static_cast<long long>(t->flights),
                LogbookDuration(t->flight_minutes).c_str(),
                LogbookDuration(t->air_minutes).c_str());
  }
  return 0;
}

int RunTimes(const ToolArgs& args) {
  const std::vector<std::string> valued = {"--startup", "--shutdown", "--takeoff", "--landing"};
  // Each option that takes a value has to be listed here, or its value would be counted as a
  // positional argument. --today is included for log, although export refuses it further down.
  const ToolArgs pos =
      Positionals(args, {"--startup", "--shutdown", "--takeoff", "--landing", "--today"});
  // log is handled before the option scan, because that scan knows only the export options and
  // would reject --today.
  if (pos.size() == 2 && pos[0] == "log") return RunLog(args, pos[1]);
  if (pos.size() != 1 || pos[0] != "export") {
    return UsageError("times needs the command export or log");
  }
  for (size_t i = 0; i < args.size(); ++i) {
    if (std::find(valued.begin(), valued.end(), args[i]) != valued.end()) {
      // Steps over the option's value, so the value is not itself tested as an option name.
      ++i;
    } else if (args[i].rfind("--", 0) == 0 && args[i] != "--json") {
      return UsageError("times export does not know the option " + args[i]);
    }
  }
  FlightTimes times;
  int status = 0;
  // The || chain stops at the first event that fails, so one error is printed and status holds its
  // code. Startup and shutdown are required, takeoff and landing are not.
  if (!ReadEvent(args, "--startup", true, &times.startup, &status) ||
      !ReadEvent(args, "--shutdown", true, &times.shutdown, &status) ||
      !ReadEvent(args, "--takeoff", false, &times.takeoff, &status) ||
      !ReadEvent(args, "--landing", false, &times.landing, &status)) {
    return status;
  }
  if (times.landing && !times.takeoff) return UsageError("times export: --landing needs --takeoff");
  // Both ends must be moved before the arguments are built and the limits checked; otherwise a
  // flight past midnight would end before it starts.
  EndAfterStart(times.startup, &times.shutdown);
  EndAfterStart(times.takeoff, &times.landing);
  const std::vector<std::string> arguments = FlightLogArguments(times, ClockBase{});
  const std::string line = FlightLogCommandLine(arguments);
  // Within one day nothing is too long; a takeoff without a landing is asked about first.
  const FlightLogLimit limit = CheckFlightLogLimits(times);
  if (HasFlag(args, "--json")) {
    ordered_json j = {{"arguments", arguments}, {"command_line", line}};
    // The "question" key exists only when there is something to ask, so its absence means no
    // question.
    if (limit.problem != ExportProblem::None) j["question"] = limit.message;
    std::printf("%s\n", j.dump(2).c_str());
    return 0;
  }
  if (limit.problem != ExportProblem::None) {
    // The question goes to standard error, so standard output holds nothing but the command line
    // and can be piped on. The exit status stays 0.
    std::fprintf(stderr, "nimbrel-tool: the program asks first: %s\n", limit.message.c_str());
  }
  std::printf("%s\n", line.c_str());
  return 0;
}

// Constructing this object hands the registrar the command name, the help text and RunTimes;
// nothing else here refers to RunTimes.
const ToolCommandRegistrar kRegister({
    "times",
    "times export --startup HH:MM --shutdown HH:MM [--takeoff HH:MM] [--landing HH:MM] [--json]\n"
    "    Prints the command line \"Copy to Wexlow Flight Log...\" hands the flight log program\n"
    "    (the line ends in a space after the air time); a takeoff without a landing is sent as\n"
    "    00:00 with the air time, once the question printed on standard error is answered OK\n"
    "times log FILE.csv [--today YYYY-MM-DD] [--json]\n"
    "    Totals of a flight-times logbook: flights, flight time and air time for all time, the\n"
    "    last 90 days and the last 12 months (up to today, UTC)",
    RunTimes,
});

}  // namespace
