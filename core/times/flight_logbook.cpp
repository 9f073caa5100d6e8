/*
 * Writes completed flights as rows of a CSV logbook and sums such a logbook into totals. A flight
 * goes from LogbookFlightFromPlan through LogbookRow, which quotes each field with CsvField, to
 * AppendLogbookRow, which rewrites the file with the row at its end. SumLogbook goes the other
 * way: it finds its columns by header name, reads dates and durations back and adds each row to up
 * to three totals. Dates and times rest on the text form of flight_file, so both directions agree
 * on UTC and on which dates are valid.
 */
#include "core/times/flight_logbook.h"

#include <ctime>

#include "core/base/csv_reader.h"
#include "core/base/file_io.h"
#include "core/base/format.h"
#include "core/base/text_codec.h"
#include "core/times/flight_file.h"

namespace {

constexpr int64_t kDay = 86400;

// "2026-06-14" of an instant (UTC).
std::string DateText(int64_t utc) { return FlightFileTime(utc).substr(0, 10); }
// Characters 11 to 15 of the time text are HH:MM; the seconds are cut off, not rounded.
std::string ClockOf(int64_t utc) { return FlightFileTime(utc).substr(11, 5); }

// Both ends are cut to the minute before subtracting, so the result matches the hh:mm columns of
// the row: 10:00:50 to 10:01:10 counts as 1 minute. The negative branch is there because integer
// division rounds towards zero, which would put -1 in minute 0 instead of -1.
int64_t Minutes(int64_t from, int64_t to) {
  // Whole minutes of each instant, as the screen counts them; never below 0.
  const auto floor_minutes = [](int64_t s) { return s >= 0 ? s / 60 : -((-s + 59) / 60); };
  const int64_t m = floor_minutes(to) - floor_minutes(from);
  return m < 0 ? 0 : m;
}

// The day number of "YYYY-MM-DD"; nullopt for anything else.
std::optional<int64_t> DayOf(std::string_view date) {
  if (date.size() != 10) return std::nullopt;
  // Completing the date to a midnight time borrows the calendar checks of ReadFlightFileTime, so
  // 2026-02-29 is refused, as is a year before 1970.
  const std::optional<int64_t> at = ReadFlightFileTime(std::string(date) + "T00:00:00Z");
  if (!at) return std::nullopt;
  return *at / kDay;
}

// "h:mm" (hours of any length) as minutes; "" gives nullopt with `empty` set.
std::optional<int64_t> ReadDuration(std::string_view text) {
  const size_t colon = text.find(':');
  // Takes one to six hour digits and exactly two characters after the colon, as in "1:12" with the
  // colon at 1 and a size of 4. The cap on digits keeps the sum far from overflow. An empty text
  // has no colon and gives nullopt, so a caller that allows it must test first.
  if (colon == std::string_view::npos || colon == 0 || colon > 6 || text.size() != colon + 3) {
    return std::nullopt;
  }
  int64_t hours = 0;
  for (size_t i = 0; i < colon; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    hours = hours * 10 + (text[i] - '0');
  }
  const char m1 = text[colon + 1], m2 = text[colon + 2];
  if (m1 < '0' || m1 > '5' || m2 < '0' || m2 > '9') return std::nullopt;
  return hours * 60 + (m1 - '0') * 10 + (m2 - '0');
}

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

void Add(LogbookTotal& t, int64_t flight, int64_t air) {
  ++t.flights;
  t.flight_minutes += flight;
  t.air_minutes += air;
}

}  // namespace

std::string CsvField(std::string_view text) {
  const bool formula = !text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' ||
                                         text[0] == '@' || text[0] == '\t' || text[0] == '\r');
  const bool quote = formula || text.find_first_of(",\"\r\n") != std::string_view::npos;
  if (!quote) return std::string(text);
  // The apostrophe goes inside the opening quote: =1+1 is written as "'=1+1", while a"b becomes
  // "a""b" without one.
  std::string out = formula ? "\"'" : "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

// Hours are not padded and do not roll over into days: 65 gives "1:05" and 1500 gives "25:00".
std::string LogbookDuration(int64_t minutes) {
  return Format("%lld:%02lld", static_cast<long long>(minutes / 60),
                static_cast<long long>(minutes % 60));
}

LogbookFlight LogbookFlightFromPlan(const FlightTimes& times, std::string_view plan_aircraft,
                                    std::string_view plan_route) {
  LogbookFlight f;
  f.times = times;
  f.aircraft = std::string(TrimBlanks(plan_aircraft));
  std::string_view rest = plan_route;
  // Trimming on each round skips runs of blanks and ends the loop when only blanks are left. `to`
  // is overwritten by each word, so "KRNT SEA KTIW" gives KRNT and KTIW, a single word fills both
  // ends, and a blank route leaves both empty.
  while (!(rest = TrimBlanks(rest)).empty()) {
    const size_t end = rest.find_first_of(" \t");
    const std::string word(rest.substr(0, end));
    if (f.from.empty()) f.from = word;
    f.to = word;
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
  }
  return f;
}

std::optional<std::string> LogbookRow(const LogbookFlight& flight, std::string* why) {
  const FlightTimes& t = flight.times;
  if (!t.startup || !t.shutdown) {
    *why = kLogbookIncompleteMessage;
    return std::nullopt;
  }
  const auto clock = [](const std::optional<int64_t>& at) { return at ? ClockOf(*at) : ""; };
  // A takeoff without a landing still appears in its own column; only the air time stays empty.
  const bool air = t.takeoff && t.landing;
  // The order must match kLogbookHeader, since a new file gets that header above these rows.
  const std::string fields[] = {DateText(*t.startup),
                                flight.aircraft,
                                flight.from,
                                flight.to,
                                ClockOf(*t.startup),
                                clock(t.takeoff),
                                clock(t.landing),
                                ClockOf(*t.shutdown),
                                LogbookDuration(Minutes(*t.startup, *t.shutdown)),
                                air ? LogbookDuration(Minutes(*t.takeoff, *t.landing)) : ""};
  std::string row;
  for (const std::string& f : fields) {
    // Comparing addresses finds the first field, which takes no comma before it. Comparing
    // contents would also drop commas before later fields of equal text.
    if (&f != &fields[0]) row += ',';
    row += CsvField(f);
  }
  return row + "\r\n";
}

Status AppendLogbookRow(const std::string& path, const std::string& row) {
  std::string text;
  const FileBytes file = ReadWholeFile(path);
  // A missing file is no failure: it falls through to the branch that starts with the header, as
  // does an empty one.
  if (!file.ok && !file.missing) return Status::Fail("Unable to read the logbook.\n" + file.error);
  if (file.ok && !file.bytes.empty()) {
    if (file.bytes.size() > kLogbookMaxBytes) {
      return Status::Fail("The logbook is larger than 10 MB; the flight was not added.");
    }
    text.assign(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
    if (!IsValidUtf8(text)) {
      return Status::Fail("The logbook is not UTF-8 text; the flight was not added.");
    }
    // The same row already there (at the start of a line).
    for (size_t at = text.find(row); at != std::string::npos; at = text.find(row, at + 1)) {
      // The row carries its own CR LF, so a match that begins a line covers that whole line. A
      // match further in is just the tail of a longer row, and the search goes on.
      if (at == 0 || text[at - 1] == '\n') return Status::Fail(kLogbookDuplicateMessage);
    }
    if (text.back() != '\n') text += "\r\n";
  } else {
    text = kLogbookHeader;
  }
  text += row;
  return WriteFileAtomic(path, text);
}

LogbookTotals SumLogbook(std::string_view csv, int64_t today_utc) {
  LogbookTotals out;
  // Rounds down for instants before 1970 too: -1 gives day -1, where plain division would give 0.
  const int64_t today = (today_utc >= 0 ? today_utc : today_utc - (kDay - 1)) / kDay;
  // The same date a year before (28 February for 29 February).
  const time_t now = static_cast<time_t>(today * kDay);
  std::tm d{};
  gmtime_r(&now, &d);
  // The day is changed for 29 February because the year before a leap year has no such date and
  // DayOf would refuse it.
  const std::string year_ago_text = Format("%04d-%02d-%02d", d.tm_year + 1900 - 1, d.tm_mon + 1,
                                           d.tm_mon == 1 && d.tm_mday == 29 ? 28 : d.tm_mday);
  // DayOf knows no year before 1970, so for a day in 1970 the window falls back to 365 days.
  const int64_t year_ago = DayOf(year_ago_text).value_or(today - 365);

  CsvReader reader(csv);
  if (!reader.Next()) {
    // Next returns false both at the end of the text and on a malformed one; the error text tells
    // them apart.
    out.status = reader.error().empty() ? Status::Fail("The logbook is empty.")
                                        : Status::Fail(reader.error());
    return out;
  }
  const CsvColumns columns(reader.fields());
  const int date_col = columns.Find("Date"), flight_col = columns.Find("Flight time"),
            air_col = columns.Find("Air time");
  if (date_col < 0 || flight_col < 0 || air_col < 0) {
    out.status =
        Status::Fail("Line 1: the header needs the columns Date, Flight time and Air time.");
    return out;
  }
  while (reader.Next()) {
    const auto& f = reader.fields();
    // A row shorter than the header reads as empty in the columns it lacks: without a date or
    // flight time it is refused, without an air time it counts as 0.
    auto field = [&f](int col) { return col < static_cast<int>(f.size()) ? f[col] : ""; };
    const auto fail = [&](const std::string& why) {
      // Drops the sums gathered so far, so a failed status never comes with partial totals.
      out = LogbookTotals{};
      out.status = Status::Fail(Format("Line %zu: %s", reader.line(), why.c_str()));
      return out;
    };
    const std::optional<int64_t> day = DayOf(field(date_col));
    if (!day) {
      return fail(
          Format("the date \"%.20s\" is not YYYY-MM-DD.", std::string(field(date_col)).c_str()));
    }
    const std::optional<int64_t> flight = ReadDuration(field(flight_col));
    if (!flight) {
      return fail(
          Format("the flight time \"%.20s\" is not h:mm.", std::string(field(flight_col)).c_str()));
    }
    // An empty air time counts as 0, because LogbookRow leaves it empty when takeoff or landing is
    // not recorded. Text that is there must be a valid duration.
    std::optional<int64_t> air = int64_t{0};
    if (!field(air_col).empty()) air = ReadDuration(field(air_col));
    if (!air) {
      return fail(
          Format("the air time \"%.20s\" is not h:mm.", std::string(field(air_col)).c_str()));
    }
    Add(out.all, *flight, *air);
    // Both windows include today and leave out later dates, which still count in `all`. For
    // 2026-06-14 the 90 days begin on 2026-03-17, and the 12 months on 2025-06-15, as the date a
    // year ago is itself excluded.
    if (*day <= today && *day > today - 90) Add(out.last_90_days, *flight, *air);
    if (*day <= today && *day > year_ago) Add(out.last_12_months, *flight, *air);
  }
  // The loop also ends when the reader meets malformed text part way, so the error has to be
  // checked before the totals are returned.
  if (!reader.error().empty()) {
    out = LogbookTotals{};
    out.status = Status::Fail(reader.error());
  }
  return out;
}
