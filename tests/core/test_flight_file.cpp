/*
 * Checks how the times of the current flight are written as text, read back and kept between
 * program starts. The reader is strict: it takes a whole, consistent text or refuses it with a
 * reason, which the table of bad texts and the randomly damaged copies both test. On top of that
 * come the file itself, with missing and unreadable as separate results, and the document, which
 * loads the file when opened and writes it through KeepFlightTimes. The document tests open one
 * fixture's folders repeatedly to stand for successive starts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "core/app/nimbrel_doc.h"
#include "core/base/file_io.h"
#include "core/times/flight_file.h"
#include "doc_test_support.h"
#include "temp_folder.h"

namespace {

// UTC seconds worked out apart from the code: 2026-06-14 10:00:00Z and 10:12:30Z.
constexpr int64_t kStartup = 1781431200;
// 12 min 30 s is 750 s after kStartup.
constexpr int64_t kTakeoff = 1781431950;

namespace fs = std::filesystem;

// Drops the reason for a refusal, for tests that only ask whether a text is taken and what it
// holds.
std::optional<FlightTimes> Parse(std::string_view text) {
  std::string error;
  return ParseFlightFile(text, &error);
}

}  // namespace

TEST(FlightFile, TheTextAndItsRoundTrip) {
  FlightTimes t;
  t.startup = kStartup;
  t.takeoff = kTakeoff;
  EXPECT_EQ(FlightFileText(t),
            "# Nimbrel: the current flight's times (UTC). Times > Reset All starts a new flight.\n"
            "Version=1\nStartup=2026-06-14T10:00:00Z\nTakeoff=2026-06-14T10:12:30Z\nLanding=\n"
            "Shutdown=\n");
  EXPECT_EQ(Parse(FlightFileText(t)), t);
  // A flight with nothing recorded still writes its four keys with empty values, and those read
  // back as unset.
  EXPECT_EQ(Parse(FlightFileText(FlightTimes{})), FlightTimes{});
  // Line ends of either kind; comments and blank lines anywhere.
  const std::optional<FlightTimes> crlf = Parse(
      "Version=1\r\n\r\n# x\r\nStartup=2024-02-29T23:59:59Z\r\nTakeoff=\r\nLanding=\r\n"
      "Shutdown=\r\n");
  ASSERT_TRUE(crlf);
  // One second before 2024-03-01 00:00:00Z, so 29 February must be accepted in a leap year.
  EXPECT_EQ(crlf->startup, int64_t{1709251199});
  // Zero is a valid time and the earliest one taken. It must stay distinct from "no time", which
  // is why the times are optional values and not numbers with a special zero.
  EXPECT_EQ(ReadFlightFileTime("1970-01-01T00:00:00Z"), int64_t{0});
}

TEST(FlightFile, BadTextsAreRefusedWhole) {
  // The valid lines after Startup, so that a case built with it differs from a good file in one
  // place.
  const std::string good_tail = "Takeoff=\nLanding=\nShutdown=\n";
  // Some cases look harmless but matter. "Cut short" lacks just the last line end, the sign that
  // the end of the file was lost. "Too large" adds only a comment line, which is allowed, so its
  // size alone is the reason. "A zero byte" gives its length of 20 (10 for the version line, 8 for
  // the key, the zero and the line end), because a string made from a plain literal would end at
  // the zero.
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"no version", "Startup=\n" + good_tail},
      {"another version", "Version=2\nStartup=\n" + good_tail},
      {"version 01", "Version=01\nStartup=\n" + good_tail},
      {"cut short", "Version=1\nStartup=\nTakeoff=\nLanding=\nShutdown="},
      {"a key missing", "Version=1\nStartup=\nTakeoff=\nLanding=\n"},
      {"a key twice", "Version=1\nStartup=\nStartup=\n" + good_tail},
      {"an unknown key", "Version=1\nStartup=\nTaxi=\n" + good_tail},
      {"no equals sign", "Version=1\nStartup\n" + good_tail},
      {"a byte-order mark", "\xEF\xBB\xBFVersion=1\nStartup=\n" + good_tail},
      {"nan", "Version=1\nStartup=nan\n" + good_tail},
      {"inf", "Version=1\nStartup=inf\n" + good_tail},
      {"hexadecimal", "Version=1\nStartup=0x10\n" + good_tail},
      {"1e400", "Version=1\nStartup=1e400\n" + good_tail},
      {"seconds since 1970", "Version=1\nStartup=1781431200\n" + good_tail},
      {"letters", "Version=1\nStartup=2026-06-1aT10:00:00Z\n" + good_tail},
      {"a sign", "Version=1\nStartup=-026-06-14T10:00:00Z\n" + good_tail},
      {"no Z", "Version=1\nStartup=2026-06-14T10:00:00\n" + good_tail},
      {"a blank after", "Version=1\nStartup=2026-06-14T10:00:00Z \n" + good_tail},
      {"29 February 2026", "Version=1\nStartup=2026-02-29T10:00:00Z\n" + good_tail},
      {"31 April", "Version=1\nStartup=2026-04-31T10:00:00Z\n" + good_tail},
      {"a leap second", "Version=1\nStartup=2026-06-30T23:59:60Z\n" + good_tail},
      {"hour 24", "Version=1\nStartup=2026-06-14T24:00:00Z\n" + good_tail},
      {"before 1970", "Version=1\nStartup=1969-12-31T23:59:59Z\n" + good_tail},
      {"a huge year", "Version=1\nStartup=99999-01-01T00:00:00Z\n" + good_tail},
      {"a landing without takeoff",
       "Version=1\nStartup=\nTakeoff=\nLanding=2026-06-14T10:00:00Z\nShutdown=\n"},
      {"a shutdown without startup",
       "Version=1\nStartup=\nTakeoff=\nLanding=\nShutdown=2026-06-14T10:00:00Z\n"},
      {"too large", "Version=1\nStartup=\n" + good_tail + std::string(5000, '#') + "\n"},
      {"a zero byte", std::string("Version=1\nStartup=\0\n", 20) + good_tail},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseFlightFile(c.text, &error)) << c.what;
    // A refusal must come with a reason, since the document puts it in the message to the user.
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

// Damaged copies of a good file never crash the reader, and what it takes is a whole, consistent
// flight that writes back to a text read as the same.
TEST(FlightFile, DamagedFilesAreTakenWholeOrNotAtAll) {
  FlightTimes t;
  t.startup = kStartup;
  t.takeoff = kTakeoff;
  // Shutdown stays unset, so the damage falls on filled and empty values alike.
  t.landing = kTakeoff + 3600;
  const std::string good = FlightFileText(t);
  std::mt19937 rng(21);
  // Counts accepted copies; without one, the checks at the end of the loop would never have run.
  int taken = 0;
  for (int run = 0; run < 20000; ++run) {
    std::string text = good;
    const int changes = 1 + rng() % 3;
    // Cutting the text at position 0 empties it, and a further change would then divide by zero
    // when picking a position.
    for (int i = 0; i < changes && !text.empty(); ++i) {
      const size_t at = rng() % text.size();
      switch (rng() % 4) {
        case 0:
          text[at] = static_cast<char>(rng() % 256);
          break;
        case 1:
          text.erase(at, 1 + rng() % 8);
          break;
        case 2:
          text.resize(at);
          break;
        default:
          // Inserts only characters the format itself uses, so that many damaged texts stay close
          // to valid ones.
          text.insert(at, 1, "0123456789:-TZ=\n"[rng() % 16]);
      }
    }
    const std::optional<FlightTimes> read = Parse(text);
    if (!read) continue;
    ++taken;
    // A changed digit can give another valid time, so the result is not compared with the
    // original. What must hold is that no landing comes without a takeoff, no shutdown without a
    // startup, and that writing and reading again changes nothing.
    ASSERT_FALSE(read->landing && !read->takeoff) << text;
    ASSERT_FALSE(read->shutdown && !read->startup) << text;
    ASSERT_EQ(Parse(FlightFileText(*read)), read) << text;
  }
  EXPECT_GT(taken, 0);  // some damage (inside the comment) leaves the times as they were
}

TEST(FlightFile, ReadingAndWritingTheFile) {
  TempFolder folder;
  const std::string path = folder.File("flight.txt");
  EXPECT_EQ(ReadFlightFile(path).kind, FlightFileRead::Kind::Missing);
  FlightTimes t;
  t.startup = kStartup;
  ASSERT_TRUE(WriteFlightFile(path, t).ok);
  FlightFileRead read = ReadFlightFile(path);
  EXPECT_EQ(read.kind, FlightFileRead::Kind::Ok);
  EXPECT_EQ(read.times, t);
  // A large file is refused before it is read.
  ASSERT_TRUE(WriteFileAtomic(path, std::string(1 << 20, '#')).ok);
  read = ReadFlightFile(path);
  EXPECT_EQ(read.kind, FlightFileRead::Kind::Unreadable);
  EXPECT_EQ(read.message, "the file is too large");
  std::filesystem::remove(path);
  // A folder at this path exists but cannot be read as a file, so it must not pass for a missing
  // file, which simply means no flight yet.
  std::filesystem::create_directory(path);
  EXPECT_EQ(ReadFlightFile(path).kind, FlightFileRead::Kind::Unreadable);
}

// The second argument is the save error, empty when the times were saved. It decides whether the
// text promises that the times are kept or warns that they are lost; with no timers running, the
// warning stands alone.
TEST(FlightFile, TheExitQuestionSaysWhatHappensToTheTimes) {
  EXPECT_EQ(FlightExitQuestion(true, ""),
            "You currently have flight timers running, do you wish to exit the program?\n\nThe "
            "recorded times are kept: they show again when Nimbrel starts, until Times > Reset "
            "All begins a new flight.");
  EXPECT_EQ(FlightExitQuestion(true, "disk full"),
            "You currently have flight timers running, do you wish to exit the program?\n\nThe "
            "recorded flight times could not be saved (disk full): they are lost when the program "
            "ends.");
  EXPECT_EQ(FlightExitQuestion(false, "disk full"),
            "The recorded flight times could not be saved (disk full): they are lost when the "
            "program ends. Do you wish to exit the program?");
}

TEST(FlightFile, TheDocumentKeepsTheFlightUntilANewOne) {
  // Outlives the documents opened below, so each of them finds the files the one before left.
  DocFixture starts;
  {
    auto doc = starts.Open();
    EXPECT_FALSE(doc->flight_times().AnyRecorded());
    EXPECT_TRUE(doc->KeepFlightTimes().ok);
    EXPECT_FALSE(FileExists(starts.FlightFile()));  // nothing recorded, nothing written
    RecordEvent(doc->flight_times(), FlightEvent::Startup, kStartup);
    ASSERT_TRUE(doc->KeepFlightTimes().ok);
    RecordEvent(doc->flight_times(), FlightEvent::Takeoff, kTakeoff);
    // With false, a save that failed is not tried again. None has failed here, so the new takeoff
    // is written as usual.
    ASSERT_TRUE(doc->KeepFlightTimes(false).ok);
    // No exit: the next start finds both, as after a crash.
  }
  {
    auto doc = starts.Open();
    EXPECT_TRUE(doc->TakeMessages().empty());
    EXPECT_EQ(doc->flight_times().startup, kStartup);
    EXPECT_EQ(doc->flight_times().takeoff, kTakeoff);
    EXPECT_FALSE(doc->flight_times().landing);
    // Clearing the times in memory is not enough: without the save that follows, the next start
    // would bring the old flight back.
    doc->flight_times() = FlightTimes{};  // Reset All: a new flight
    ASSERT_TRUE(doc->KeepFlightTimes().ok);
  }
  auto doc = starts.Open();
  EXPECT_FALSE(doc->flight_times().AnyRecorded());
}

TEST(FlightFile, AnUnreadableFileIsKeptAsideAndTold) {
  DocFixture starts;
  const std::string bad = "Version=1\nStartup=2026-06-14T10:00:00Z\nTakeoff=nan\n";
  // Written before Open, because opening the document is what reads the file.
  ASSERT_TRUE(WriteFileAtomic(starts.FlightFile(), bad).ok);
  auto doc = starts.Open();
  EXPECT_FALSE(doc->flight_times().AnyRecorded());
  const std::vector<UserMessage> messages = doc->TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].icon, UserMessage::Icon::Error);
  EXPECT_NE(messages[0].text.find("cannot be read (line 3 has no valid time)"), std::string::npos)
      << messages[0].text;
  EXPECT_NE(messages[0].text.find("kept as " + starts.FlightFile() + ".damaged"),
            std::string::npos);
  const FileBytes kept = ReadWholeFile(starts.FlightFile() + ".damaged");
  EXPECT_EQ(std::string(kept.bytes.begin(), kept.bytes.end()), bad);
  // The bad file was moved, not copied, so a later save cannot overwrite what it held.
  EXPECT_FALSE(FileExists(starts.FlightFile()));
}

TEST(FlightFile, AFailedSaveIsKeptUntilOneSucceeds) {
  DocFixture starts;
  auto doc = starts.Open();
  // The data folder's place taken by a file: nothing can be saved in it.
  fs::remove_all(starts.paths.data_folder);
  ASSERT_TRUE(WriteFileAtomic(starts.root.File("data"), std::string("x")).ok);
  RecordEvent(doc->flight_times(), FlightEvent::Startup, kStartup);
  const Status failed = doc->KeepFlightTimes();
  EXPECT_FALSE(failed.ok);
  EXPECT_EQ(doc->flight_times_save_error(), failed.message);
  EXPECT_FALSE(doc->KeepFlightTimes(false).ok);  // not tried again, still failed
  fs::remove(starts.root.File("data"));
  // The obstacle is gone, yet the times have not changed since the failure, so the call returns
  // the remembered error without writing.
  EXPECT_FALSE(doc->KeepFlightTimes(false).ok);
  // The default argument asks for a new try. The data folder was removed above, so this save also
  // depends on its being made again; success clears the remembered error.
  EXPECT_TRUE(doc->KeepFlightTimes().ok);  // tried again
  EXPECT_EQ(doc->flight_times_save_error(), "");
  EXPECT_EQ(ReadFlightFile(starts.FlightFile()).times, doc->flight_times());
}
