#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/status.h"
#include "core/times/flight_times.h"

// The flight-times logbook: a CSV file (RFC 4180, UTF-8, CR LF, a header row) with one row a
// completed flight, for spreadsheet logbooks:
//   Date,Aircraft,From,To,Off-block,Takeoff,Landing,On-block,Flight time,Air time
//   2026-06-14,N123A,KRNT,KTIW,10:00,10:12,11:02,11:12,1:12,0:50
// The date is the off-block (startup) date in UTC, the times UTC hh:mm, flight time off-block to
// on-block and air time takeoff to landing in h:mm of whole minutes (seconds ignored, as the
// Times screen counts them). Takeoff, landing and air time stay empty when not recorded.
//
// A field holding a comma, a quote or a line break is quoted, its quotes doubled. A field that a
// spreadsheet would take for a formula (starting with =, +, -, @, a tab or a CR) gets a leading
// apostrophe and is quoted, so that it shows as the text it is and never runs.

inline constexpr const char* kLogbookFileName = "logbook.csv";
inline constexpr size_t kLogbookMaxBytes = 10 * 1024 * 1024;
inline constexpr const char* kLogbookHeader =
    "Date,Aircraft,From,To,Off-block,Takeoff,Landing,On-block,Flight time,Air time\r\n";

// The field as written.
std::string CsvField(std::string_view text);

struct LogbookFlight {
  std::string aircraft;
  std::string from;
  std::string to;
  FlightTimes times;
};

// Setting "LogbookAuto" (integer, default 0): 1 adds each flight to the logbook when its shutdown
// is recorded.
inline constexpr const char* kLogbookAutoKey = "LogbookAuto";

// The flight with the aircraft and the first and last words of the route of the planning view's
// settings (its "Plan.Aircraft" and "Plan.Route").
LogbookFlight LogbookFlightFromPlan(const FlightTimes& times, std::string_view plan_aircraft,
                                    std::string_view plan_route);

// The row with its CR LF; nullopt (with `why`) unless startup and shutdown are recorded.
std::optional<std::string> LogbookRow(const LogbookFlight& flight, std::string* why);

inline constexpr const char* kLogbookIncompleteMessage =
    "The flight is not complete: record the startup and the shutdown first.";
inline constexpr const char* kLogbookDuplicateMessage =
    "This flight is already in the logbook; it was not added again.";

// Appends the row: the file (created with the header when missing) is written whole to a
// temporary file and renamed over the old one, so earlier rows are never damaged. A file whose
// last row lacks its line end gets one first. Refused with a message when the file cannot be
// read, is over kLogbookMaxBytes, is not UTF-8 or already holds the same row.
Status AppendLogbookRow(const std::string& path, const std::string& row);

struct LogbookTotal {
  int64_t flights = 0;
  int64_t flight_minutes = 0;
  int64_t air_minutes = 0;
  bool operator==(const LogbookTotal&) const = default;
};

struct LogbookTotals {
  Status status;  // "Line N: ..." for a row that cannot be read
  LogbookTotal all;
  LogbookTotal last_90_days;    // dates from today - 89 days to today
  LogbookTotal last_12_months;  // dates after the same date a year ago, to today
};

// Totals of a logbook text; `today_utc` is any instant of the day the windows end on. Columns
// are found by their header names ("Date", "Flight time", "Air time"), so added columns and
// another order are read too.
LogbookTotals SumLogbook(std::string_view csv, int64_t today_utc);

// "h:mm" of whole minutes.
std::string LogbookDuration(int64_t minutes);
