/*
 * Checks the logbook from a finished flight to the printed totals. One set of recorded times,
 * built by a helper, becomes a CSV row, rows are appended to a file on disk, and logbook text is
 * summed over all time, 90 days and twelve months, both directly and through the command-line
 * tool. The expected text is spelled out in full, so column order, quoting and line ends count
 * too. Tests that touch the disk make their own temporary folder, so they share no state and need
 * no order.
 */
#include <gtest/gtest.h>

#include "core/base/file_io.h"
#include "core/times/flight_logbook.h"
#include "temp_folder.h"
#include "tool_runner.h"

namespace {

// Instants from `date -u -d ... +%s`.
constexpr int64_t k20260614T100000 = 1781431200;
// The odd seconds matter: from 10:12:59 to 11:02:01 only 49 min 2 s pass, yet the row must say
// 0:50, because both times are cut to the minute before they are subtracted.
constexpr int64_t k20260614T101259 = 1781431979;
constexpr int64_t k20260614T110201 = 1781434921;
constexpr int64_t k20260614T111200 = 1781435520;
constexpr int64_t k20260614T235030 = 1781481030;
constexpr int64_t k20260615T002010 = 1781482810;

LogbookFlight Flight() {
  LogbookFlight f;
  f.aircraft = "N123A";
  f.from = "KRNT";
  f.to = "KTIW";
  f.times.startup = k20260614T100000;
  f.times.takeoff = k20260614T101259;
  f.times.landing = k20260614T110201;
  f.times.shutdown = k20260614T111200;
  return f;
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value; value_or then
// keeps a refused row from reading an empty optional, and the caller's comparison fails as well.
std::string Row(const LogbookFlight& f) {
  std::string why;
  const std::optional<std::string> row = LogbookRow(f, &why);
  EXPECT_TRUE(row) << why;
  return row.value_or("");
}

std::string Text(const std::string& path) {
  const FileBytes f = ReadWholeFile(path);
  return std::string(f.bytes.begin(), f.bytes.end());
}

}  // namespace

// Whole minutes of the recorded times, seconds ignored: 10:00 to 11:12 is 1:12, 10:12 to 11:02
// is 0:50.
TEST(FlightLogbook, RowOfACompletedFlight) {
  EXPECT_EQ(Row(Flight()), "2026-06-14,N123A,KRNT,KTIW,10:00,10:12,11:02,11:12,1:12,0:50\r\n");
  LogbookFlight ground = Flight();  // an engine run without flight
  ground.times.takeoff.reset();
  ground.times.landing.reset();
  EXPECT_EQ(Row(ground), "2026-06-14,N123A,KRNT,KTIW,10:00,,,11:12,1:12,\r\n");
  LogbookFlight night = Flight();  // across midnight: the off-block date, 30 minutes
  // The braces follow the order startup, takeoff, landing, shutdown. Only 29 min 40 s elapse, but
  // 23:50 to 00:20 counts as 0:30.
  night.times = {k20260614T235030, {}, {}, k20260615T002010};
  EXPECT_EQ(Row(night), "2026-06-14,N123A,KRNT,KTIW,23:50,,,00:20,0:30,\r\n");
  LogbookFlight airborne = Flight();  // shutdown recorded before landing
  // With a takeoff but no landing, both the landing and the air time columns stay blank, while the
  // flight time is still filled in.
  airborne.times.landing.reset();
  EXPECT_EQ(Row(airborne), "2026-06-14,N123A,KRNT,KTIW,10:00,10:12,,11:12,1:12,\r\n");
  std::string why;
  LogbookFlight running = Flight();
  running.times.shutdown.reset();
  // Without a shutdown there is no flight time to write, so no row comes back and the reason goes
  // out through the pointer.
  EXPECT_FALSE(LogbookRow(running, &why));
  EXPECT_EQ(why, kLogbookIncompleteMessage);
}

// RFC 4180 quoting and the formula guard.
TEST(FlightLogbook, FieldsAreQuotedAndFormulasDisarmed) {
  // A leading =, +, -, @ or tab gets an apostrophe in front, and such a field is quoted even
  // without a comma: +1 becomes "'+1". The apostrophe goes inside the quotes, and inner quotes are
  // doubled as usual.
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"N123A", "N123A"},
      {"", ""},
      {"Cessna, 172", "\"Cessna, 172\""},
      {"The \"Duck\"", "\"The \"\"Duck\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""},
      {"+1", "\"'+1\""},
      {"-2+3", "\"'-2+3\""},
      {"@SUM(A1)", "\"'@SUM(A1)\""},
      {"\tx", "\"'\tx\""},
      {"D-EABC", "D-EABC"},  // a minus inside is no formula
      {"Zürich", "Zürich"},
  };
  for (const auto& c : cases) EXPECT_EQ(CsvField(c.in), c.out) << c.in;
  LogbookFlight f = Flight();
  f.aircraft = "=1+1";
  f.to = "Lake, house";
  EXPECT_EQ(Row(f),
            "2026-06-14,\"'=1+1\",KRNT,\"Lake, house\",10:00,10:12,11:02,11:12,1:12,0:50\r\n");
}

TEST(FlightLogbook, AppendsWithHeaderAndNeverTwice) {
  TempFolder dir;
  const std::string path = dir.File("logbook.csv");
  const std::string row = Row(Flight());
  ASSERT_TRUE(AppendLogbookRow(path, row).ok);
  // The first append creates the file and writes the header, which carries its own line end; the
  // second flight below must not repeat it.
  EXPECT_EQ(Text(path), std::string(kLogbookHeader) + row);
  const Status again = AppendLogbookRow(path, row);
  EXPECT_FALSE(again.ok);
  EXPECT_EQ(again.message, kLogbookDuplicateMessage);
  // Same times and route with another aircraft is a different flight, so matching times alone do
  // not make a duplicate.
  LogbookFlight other = Flight();
  other.aircraft = "N22R";
  const std::string row2 = Row(other);
  ASSERT_TRUE(AppendLogbookRow(path, row2).ok);
  EXPECT_EQ(Text(path), std::string(kLogbookHeader) + row + row2);
}

// A file edited elsewhere: its last row without a line end gets one; rows before stay as they
// were. A file that is not UTF-8 or too large is left alone with a message.
TEST(FlightLogbook, EarlierRowsAreNeverDamaged) {
  TempFolder dir;
  const std::string path = dir.File("logbook.csv");
  // The LF after the header must survive as it is; only the missing end of the last row is
  // supplied, as CRLF.
  const std::string edited = "Date,Flight time,Air time,Remarks\n2026-01-02,1:00,0:40,ok";
  ASSERT_TRUE(WriteFileAtomic(path, edited).ok);
  const std::string row = Row(Flight());
  ASSERT_TRUE(AppendLogbookRow(path, row).ok);
  EXPECT_EQ(Text(path), edited + "\r\n" + row);

  // 0xFC is a letter in Latin-1 but cannot occur in UTF-8. The escape stops at the "r", which is
  // no hex digit.
  const std::string latin1 = "Date\r\nZ\xFCrich\r\n";
  ASSERT_TRUE(WriteFileAtomic(path, latin1).ok);
  EXPECT_FALSE(AppendLogbookRow(path, row).ok);
  EXPECT_EQ(Text(path), latin1);
  EXPECT_FALSE(AppendLogbookRow(dir.path(), row).ok);  // a folder
}

// 2026-06-14 as today: 90 days back reaches 2026-03-17 (2026-03-16 is day 90 before); twelve
// months back begins after 2025-06-14.
TEST(FlightLogbook, TotalsForAllTimeNinetyDaysAndTwelveMonths) {
  const std::string csv = std::string(kLogbookHeader) +
                          "2024-05-01,N1,A,B,08:00,,,09:00,1:00,\r\n"
                          "2025-06-14,N1,A,B,08:00,,,09:00,2:00,1:30\r\n"
                          "2025-06-15,N1,A,B,08:00,,,09:00,0:30,0:20\r\n"
                          "2026-03-16,N1,A,B,08:00,,,09:00,0:45,0:40\r\n"
                          "2026-03-17,N1,A,B,08:00,,,09:00,10:05,9:55\r\n"
                          "2026-06-14,\"'=x\",\"A,\"\"B\",B,08:00,,,09:00,0:10,0:05\r\n"
                          "2026-06-15,N1,A,B,08:00,,,09:00,1:00,1:00\r\n";  // tomorrow
  // The instant is late on 2026-06-14, and only its date counts. The row dated the next day is in
  // the all-time sum but in neither window. A total holds flights, flight minutes and air minutes:
  // 10:05 is 605, and a blank air time adds 0. The quoted "A,""B" must not shift the columns after
  // it.
  const LogbookTotals t = SumLogbook(csv, k20260614T235030);
  ASSERT_TRUE(t.status.ok) << t.status.message;
  EXPECT_EQ(t.all,
            (LogbookTotal{7, 60 + 120 + 30 + 45 + 605 + 10 + 60, 90 + 20 + 40 + 595 + 5 + 60}));
  EXPECT_EQ(t.last_90_days, (LogbookTotal{2, 605 + 10, 595 + 5}));
  EXPECT_EQ(t.last_12_months, (LogbookTotal{4, 30 + 45 + 605 + 10, 20 + 40 + 595 + 5}));
  // Columns by name, in another order.
  const LogbookTotals moved =
      SumLogbook("Air time,Remarks,Flight time,Date\n0:10,x,0:20,2026-06-01\n", k20260614T100000);
  // Air time stands first here, so reading by position would swap the 20 and the 10.
  EXPECT_EQ(moved.all, (LogbookTotal{1, 20, 10}));
}

TEST(FlightLogbook, BadRowsAreNamedByLine) {
  const struct {
    std::string csv;
    std::string says;
  } cases[] = {
      {"", "empty"},
      {"Date,Aircraft\n", "Line 1: the header needs"},
      {"Date,Flight time,Air time\n2026-02-30,1:00,\n", "Line 2: the date \"2026-02-30\""},
      {"Date,Flight time,Air time\n2026-02-01,1:00,\n2026-02-01,nan,\n", "Line 3: the flight time"},
      {"Date,Flight time,Air time\n2026-02-01,1:60,\n", "Line 2: the flight time \"1:60\""},
      {"Date,Flight time,Air time\n2026-02-01,-1:00,\n", "Line 2: the flight time"},
      {"Date,Flight time,Air time\n2026-02-01,1:00,1e400\n", "Line 2: the air time"},
      {"Date,Flight time,Air time\n2026-02-01,\"1:00,\n", "line 2"},
  };
  for (const auto& c : cases) {
    const LogbookTotals t = SumLogbook(c.csv, k20260614T100000);
    EXPECT_FALSE(t.status.ok) << c.says;
    EXPECT_NE(t.status.message.find(c.says), std::string::npos) << t.status.message;
    EXPECT_EQ(t.all, LogbookTotal{});
  }
}

TEST(FlightLogbook, ToolPrintsTotals) {
  TempFolder dir;
  const std::string path = dir.File("logbook.csv");
  ASSERT_TRUE(WriteFileAtomic(path, std::string(kLogbookHeader) +
                                        "2025-01-10,N1,A,B,08:00,,,09:00,1:30,1:00\r\n"
                                        "2026-06-01,N1,A,B,08:00,,,09:00,0:45,0:35\r\n")
                  .ok);
  // A fixed --today keeps the windows from moving with the real clock. The 2025-01-10 flight lies
  // outside both, so it shows only in the first line: 1:30 + 0:45 = 2:15.
  const ToolRun run = RunNimbrelTool("times log '" + path + "' --today 2026-06-14");
  EXPECT_EQ(run.exit_code, 0) << run.output;
  EXPECT_EQ(run.output,
            "                 Flights  Flight time  Air time\n"
            "All time               2         2:15      1:35\n"
            "Last 90 days           1         0:45      0:35\n"
            "Last 12 months         1         0:45      0:35\n");
  // Month 13 must end the tool with exit code 1 and the same line message that SumLogbook gives.
  ASSERT_TRUE(WriteFileAtomic(path, "Date,Flight time,Air time\n2026-13-01,1:00,\n").ok);
  const ToolRun bad = RunNimbrelTool("times log '" + path + "'");
  EXPECT_EQ(bad.exit_code, 1);
  EXPECT_NE(bad.output.find("Line 2: the date"), std::string::npos) << bad.output;
}
