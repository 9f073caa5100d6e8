/*
 * Checks the functions an airport view calls: the identifier check, showing and clearing an
 * airport, the rows for each tab, runway texts, the search and the notices about the airport file.
 * The fixture builds a real file with three airports and opens it through nav_, so the functions
 * run against stored data. ShowAirportIdent sets the current airport inside nav_, and the row and
 * caption tests read it from there, so they call it first. GoogleTest makes a new fixture for each
 * test, so no current airport, recent list or stored search text carries over.
 */
#include <gtest/gtest.h>

#include "core/base/settings_keys.h"
#include "core/navdata/airport_directory.h"
#include "nav_test_util.h"

namespace {

// Sets the ends and the size only; every other field keeps the value a default Runway has.
Runway MakeRunway(const std::string& first, const std::string& second, int32_t length,
                  int32_t width) {
  Runway r;
  r.first_end = first;
  r.second_end = second;
  r.length = length;
  r.width = width;
  return r;
}

// A small airport file in a temporary folder, opened by a NavData over a memory store.
class AirportDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NavFileContent content;
    content.airports.push_back(
        MakeAirport("KSEA", "Seattle-Tacoma International", "Seattle", 170813, 440317,
                    {MakeRunway("16L", "34R", 11901, 150), MakeRunway("16C", "34C", 9426, 150)},
                    {{"TWR", "119.9 Seattle Tower"}, {"GND", "121.7"}}));
    // KBFI gets no runways and no frequencies, which gives the tests an airport whose Comm tab and
    // runway view are empty.
    content.airports.push_back(MakeAirport("KBFI", "Boeing Field", "Seattle", 171108, 440287));
    content.airports.push_back(MakeAirport("CYYZ", "Toronto Pearson", "Toronto", 157238, 286670));
    ASSERT_TRUE(WriteRaw(dir_.File("test.nav"), BuildOrDie(content)));
    ASSERT_TRUE(nav_.OpenAirportFile(dir_.File("test.nav")).ok);
  }

  TempDir dir_;
  // Must stay above nav_: members are built in declaration order, and nav_ is constructed from
  // this store.
  MemorySettingsStore store_;
  NavData nav_{store_};
};

TEST(AirportIdentCheck, ThreeOrFourCharactersPass) {
  // Lengths on both sides of the limits: two and five characters fail, three and four pass. Empty
  // text fails here, although ShowAirportIdent takes it as a request to clear.
  const std::pair<const char*, bool> cases[] = {
      {"KSEA", true}, {"S43", true}, {"\xC3\x85RE", true},  // Å counts as one character
      {"KS", false},  {"", false},   {"KSEAX", false}};
  for (const auto& [ident, ok] : cases) {
    const Status s = CheckAirportIdent(ident);
    EXPECT_EQ(s.ok, ok) << ident;
    if (!ok) {
      EXPECT_EQ(s.message, "You must enter a 3 or 4 character ICAO identifier.");
    }
  }
}

TEST_F(AirportDirectoryTest, ShowLoadsClearsAndKeepsTheAirportWhenNotFound) {
  EXPECT_EQ(ShowAirportIdent(nav_, "KSEA"), AirportShowResult::Shown);
  EXPECT_EQ(nav_.current_airport().name, "Seattle-Tacoma International");
  EXPECT_EQ(nav_.recent_airports().front(), "KSEA");

  // ZZZZ has a valid length but no record, so the lookup itself fails; the airport shown before
  // and the recent list must both survive that.
  EXPECT_EQ(ShowAirportIdent(nav_, "ZZZZ"), AirportShowResult::NotFound);
  EXPECT_EQ(nav_.current_airport().ident(), "KSEA");
  EXPECT_EQ(nav_.recent_airports().front(), "KSEA");

  EXPECT_EQ(ShowAirportIdent(nav_, ""), AirportShowResult::Cleared);
  EXPECT_FALSE(nav_.has_current_airport());
  EXPECT_FALSE(CanViewRunways(nav_));
}

TEST_F(AirportDirectoryTest, TabRowsFollowTheCurrentAirport) {
  // With no current airport the Info tab falls back to the instructions, while Comm has nothing to
  // show.
  EXPECT_EQ(AirportTabRows(nav_, AirportTab::Info, false, false), AirportInstructionRows());
  EXPECT_TRUE(AirportTabRows(nav_, AirportTab::Comm, false, false).empty());

  ShowAirportIdent(nav_, "KSEA");
  const auto info = AirportTabRows(nav_, AirportTab::Info, true, true);
  EXPECT_EQ(info, AirportInfoRows(nav_.current_airport(), true, true));
  EXPECT_EQ(info[2].value, "30M");  // 100 feet
  const std::vector<InfoRow> comm = {{"TWR", "119.9 Seattle Tower"}, {"GND", "121.7"}};
  EXPECT_EQ(AirportTabRows(nav_, AirportTab::Comm, false, false), comm);
  // KSEA has two runways, yet this tab returns no rows: runway texts come from AirportRunwayRows,
  // and CanViewRunways tells whether there are some.
  EXPECT_TRUE(AirportTabRows(nav_, AirportTab::Runways, false, false).empty());
  EXPECT_TRUE(CanViewRunways(nav_));

  ShowAirportIdent(nav_, "KBFI");
  EXPECT_FALSE(CanViewRunways(nav_));
  EXPECT_TRUE(AirportTabRows(nav_, AirportTab::Comm, false, false).empty());
}

TEST_F(AirportDirectoryTest, RunwayRowsInFeetAndMetres) {
  ShowAirportIdent(nav_, "KSEA");
  const std::vector<InfoRow> feet = {{"16L/34R", "11901 X 150"}, {"16C/34C", "9426 X 150"}};
  EXPECT_EQ(AirportRunwayRows(nav_.current_airport(), false), feet);
  // Metres are feet times 0.3048, rounded to the nearest: 11901 gives 3627.4 and so 3627, while a
  // width of 150 gives 45.72 and so 46, not 45.
  const std::vector<InfoRow> metres = {{"16L/34R", "3627 X 46"}, {"16C/34C", "2873 X 46"}};
  EXPECT_EQ(AirportRunwayRows(nav_.current_airport(), true), metres);
}

TEST_F(AirportDirectoryTest, RunwaysCaptionAndElevation) {
  ShowAirportIdent(nav_, "KSEA");
  EXPECT_EQ(RunwaysCaption(nav_.current_airport()), "Runways - KSEA");
  // The trailing space is part of the text. 569 feet are 173.4 metres, shown as 173M.
  EXPECT_EQ(RunwaysElevationText(569, false), "569' ");
  EXPECT_EQ(RunwaysElevationText(569, true), "173M ");
}

TEST_F(AirportDirectoryTest, SearchWritesTheTextOnlyWhenAirportsAreFound) {
  AirportSearchOutcome out = SearchAirportsFor(nav_, store_, "");
  EXPECT_EQ(out.message, "Please enter the text you wish to search for.");
  EXPECT_FALSE(store_.Contains(keys::kAirportSearch));

  // Lower case finds "Seattle", and the city counts as well as the name: KBFI matches by its city
  // alone.
  out = SearchAirportsFor(nav_, store_, "seattle");
  EXPECT_TRUE(out.message.empty());
  ASSERT_EQ(out.rows.size(), 2u);
  EXPECT_EQ(out.rows[0].ident, "KSEA");  // the last index entry first
  EXPECT_EQ(out.rows[1].ident, "KBFI");
  EXPECT_EQ(store_.GetString(keys::kAirportSearch, ""), "seattle");

  // A search without a result must not replace the stored text, so "seattle" is still there
  // afterwards.
  out = SearchAirportsFor(nav_, store_, "nowhere");
  EXPECT_EQ(out.message, "No airports found.");
  EXPECT_TRUE(out.rows.empty());
  EXPECT_EQ(store_.GetString(keys::kAirportSearch, ""), "seattle");
}

}  // namespace

TEST_F(AirportDirectoryTest, MessagesAndNoticeNameTheAirportFile) {
  const std::string path = dir_.File("test.nav");
  EXPECT_EQ(AirportNotFoundMessage(nav_, path), "Airport not found.");
  EXPECT_EQ(AirportFileNotice(nav_, path, false), "");
  EXPECT_EQ(AirportFileNotice(nav_, path, true), "Sample data \u2014 not for navigation");

  // The failed open leaves nav_ without a file even though test.nav was open before. Both texts
  // then name the missing path, and the sample data flag no longer matters.
  const std::string absent = dir_.File("absent.nav");
  EXPECT_FALSE(nav_.OpenAirportFile(absent).ok);
  EXPECT_EQ(AirportNotFoundMessage(nav_, absent), "No airport file\n" + absent);
  EXPECT_EQ(AirportFileNotice(nav_, absent, true), "No airport file: " + absent);
}

TEST(AirportInstructions, NameTheSearchButtonAsItReads) {
  // Two different labels show that the row is built from the argument and not from a fixed word.
  EXPECT_EQ(AirportInstructionRows("Find")[1].value, "click Show, or click Find to search");
  EXPECT_EQ(AirportInstructionRows("Lookup")[1].value, "click Show, or click Lookup to search");
}
