/*
 * Turns the four event times of a flight into a short key=value text and back, and keeps that text
 * in a file. Writer and parser share one pair of tables and one pair of time functions, so what
 * FlightFileText writes ParseFlightFile takes back. The parser is strict: one wrong line rejects
 * the whole text with a reason, and no partly filled times come out. ReadFlightFile puts size and
 * read checks in front of the parser and sorts the outcome into ok, missing or unreadable. The
 * wording of the exit question is built here too, because it depends on whether the times could be
 * saved.
 */
#include "core/times/flight_file.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <filesystem>

#include "core/base/file_io.h"
#include "core/base/format.h"
#include "core/base/number_text.h"

namespace {

// Entry i here belongs to entry i of kKeys. The writer walks both by index and the parser turns
// the position of a key into its event, so a change of order or length must be made in both.
constexpr FlightEvent kEvents[] = {FlightEvent::Startup, FlightEvent::Takeoff, FlightEvent::Landing,
                                   FlightEvent::Shutdown};
constexpr const char* kKeys[] = {"Startup", "Takeoff", "Landing", "Shutdown"};

// A field of digits only (no sign, no blank), as a number.
std::optional<int32_t> Digits(std::string_view text) {
  // The empty test is needed because all_of is true for an empty range.
  if (text.empty() ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  int32_t value = 0;
  if (!ParseWholeInt32(text, &value)) return std::nullopt;
  return value;
}

}  // namespace

std::string FlightFileTime(int64_t utc_seconds) {
  const time_t t = static_cast<time_t>(utc_seconds);
  std::tm utc{};
  gmtime_r(&t, &utc);
  // tm_year counts from 1900 and tm_mon from 0, so June 2026 is held as 126 and 5. The zero
  // padding gives the fixed 20 characters that ReadFlightFileTime insists on.
  return Format("%04d-%02d-%02dT%02d:%02d:%02dZ", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                utc.tm_hour, utc.tm_min, utc.tm_sec);
}

// Checks go from cheap to thorough: shape, digits, ranges, then the calendar by converting and
// writing the result back.
std::optional<int64_t> ReadFlightFileTime(std::string_view text) {
  // YYYY-MM-DDTHH:MM:SSZ
  if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':' || text[19] != 'Z') {
    return std::nullopt;
  }
  const std::optional<int32_t> year = Digits(text.substr(0, 4)), month = Digits(text.substr(5, 2)),
                               day = Digits(text.substr(8, 2)), hour = Digits(text.substr(11, 2)),
                               minute = Digits(text.substr(14, 2)),
                               second = Digits(text.substr(17, 2));
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  // Digits lets no sign through, so hour, minute and second need only an upper bound. A second of
  // 60 is refused.
  if (*year < 1970 || *month < 1 || *month > 12 || *day < 1 || *day > 31 || *hour > 23 ||
      *minute > 59 || *second > 59) {
    return std::nullopt;
  }
  std::tm fields{};
  fields.tm_year = *year - 1900;
  fields.tm_mon = *month - 1;
  fields.tm_mday = *day;
  fields.tm_hour = *hour;
  fields.tm_min = *minute;
  fields.tm_sec = *second;
  // timegm reads the fields as UTC; mktime would shift them by the local time zone. It also
  // normalises bad dates instead of failing: 2026-04-31 becomes 2026-05-01, whose text differs
  // from the input.
  const int64_t seconds = static_cast<int64_t>(timegm(&fields));
  // A day the month does not have (31 April, 29 February 2026) comes back as another day.
  if (FlightFileTime(seconds) != text) return std::nullopt;
  return seconds;
}

std::string FlightFileText(const FlightTimes& times) {
  std::string text =
      "# Nimbrel: the current flight's times (UTC). Times > Reset All starts a new flight.\n";
  text += Format("Version=%d\n", kFlightFileVersion);
  for (size_t i = 0; i < std::size(kEvents); ++i) {
    const std::optional<int64_t>& at = EventTime(times, kEvents[i]);
    // An event that is not recorded still gets its line, with nothing after the '=', because the
    // parser refuses a text that lacks a key.
    text += std::string(kKeys[i]) + "=" + (at ? FlightFileTime(*at) : "") + "\n";
  }
  return text;
}

std::optional<FlightTimes> ParseFlightFile(std::string_view text, std::string* error) {
  // Sets the reason and gives the empty result in one step. `error` is written only on failure and
  // must then point to a string.
  auto fail = [error](std::string why) -> std::optional<FlightTimes> {
    *error = std::move(why);
    return std::nullopt;
  };
  if (text.size() > kFlightFileLimit) return fail("the file is too large");
  FlightTimes times;
  bool version = false;
  std::array<bool, std::size(kKeys)> seen{};
  int line_number = 0;
  while (!text.empty()) {
    ++line_number;
    const size_t end = text.find('\n');
    // A last line without its line feed is taken as a truncated file, so half a time is never
    // read. A cut exactly between two lines is caught by the check for missing keys at the end.
    if (end == std::string_view::npos) return fail("the file is cut short");
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    const std::string where = Format("line %d", line_number);
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) return fail(where + " is not key=value");
    const std::string_view key = line.substr(0, equals);
    const std::string_view value = line.substr(equals + 1);
    if (key == "Version") {
      if (version) return fail(where + " repeats the version");
      // Compared as text, so "01" or "1 " is refused as well.
      if (value != Format("%d", kFlightFileVersion)) return fail("it has an unknown version");
      version = true;
      continue;
    }
    const auto known = std::find(std::begin(kKeys), std::end(kKeys), key);
    if (known == std::end(kKeys)) return fail(where + " has an unknown key");
    const size_t index = static_cast<size_t>(known - std::begin(kKeys));
    // The version has to stand before the first event key, so no time is read under an unknown
    // format. The test after the loop covers a text with no event keys.
    if (!version) return fail("the version is missing");
    if (seen[index]) return fail(where + " repeats " + std::string(key));
    // Marked before the value is looked at: an empty value counts as present, and the event just
    // stays unrecorded.
    seen[index] = true;
    if (value.empty()) continue;
    const std::optional<int64_t> at = ReadFlightFileTime(value);
    if (!at) return fail(where + " has no valid time");
    EventTime(times, kEvents[index]) = *at;
  }
  if (!version) return fail("the version is missing");
  if (!std::all_of(seen.begin(), seen.end(), [](bool s) { return s; })) {
    return fail("a time is missing");
  }
  if ((times.landing && !times.takeoff) || (times.shutdown && !times.startup)) {
    return fail("a landing or shutdown has no takeoff or startup");
  }
  return times;
}

FlightFileRead ReadFlightFile(const std::string& path) {
  FlightFileRead read;
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(path, ec);
  // Tested before reading, so that an oversized file is not loaded. An error from file_size, as
  // for a file that does not exist, is passed over here and left to ReadWholeFile to report.
  if (!ec && size > kFlightFileLimit) {
    read.kind = FlightFileRead::Kind::Unreadable;
    read.message = "the file is too large";
    return read;
  }
  const FileBytes bytes = ReadWholeFile(path);
  if (bytes.missing) return read;
  // From here on the file exists, so each early return means unreadable; only a full parse changes
  // the kind to Ok.
  read.kind = FlightFileRead::Kind::Unreadable;
  if (!bytes.ok) {
    read.message = bytes.error;
    return read;
  }
  const std::string_view text(reinterpret_cast<const char*>(bytes.bytes.data()),
                              bytes.bytes.size());
  std::string error;
  const std::optional<FlightTimes> times = ParseFlightFile(text, &error);
  if (!times) {
    read.message = error;
    return read;
  }
  read.kind = FlightFileRead::Kind::Ok;
  read.times = *times;
  return read;
}

Status WriteFlightFile(const std::string& path, const FlightTimes& times) {
  return WriteFileAtomic(path, FlightFileText(times));
}

// With no timers running, `save_error` must hold a reason, since that branch puts it in the text
// untested. With timers running an empty one selects the promise that the times are kept.
std::string FlightExitQuestion(bool timers_running, const std::string& save_error) {
  const std::string lost = "The recorded flight times could not be saved (" + save_error +
                           "): they are lost when "
                           "the program ends.";
  if (!timers_running) return lost + " Do you wish to exit the program?";
  std::string text =
      "You currently have flight timers running, do you wish to exit the program?\n\n";
  if (!save_error.empty()) return text + lost;
  return text +
         "The recorded times are kept: they show again when Nimbrel starts, until Times > Reset "
         "All begins a new flight.";
}
