/*
 * Follows user waypoints from file bytes to the edit dialog. The first tests encode and decode the
 * file format, including older, cut and out-of-range data; the store tests then load, change and
 * save a list on disk, and the editor tests turn typed magnitudes and hemisphere flags into a
 * stored waypoint and back. Positions are whole arc-seconds throughout, with north and west
 * positive, south and east negative.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "core/base/byte_io.h"
#include "core/base/text_codec.h"
#include "core/navdata/waypoint_editor.h"
#include "core/navdata/waypoint_store.h"
#include "nav_test_util.h"

namespace {

// The default position is 1 degree north, 2 degrees west, well inside the accepted range, so tests
// about texts or order need not give one.
UserWaypoint Wp(const char* id, const char* name, int32_t lat = 3600, int32_t lon = 7200,
                int32_t var = 0) {
  return {id, name, lat, lon, var};
}

// Builds a version 2 file by hand: a 12-byte header, then for each waypoint a name of 16 UTF-16
// units and two integers. There is no identifier and no magnetic variation. The count is written
// as given and not taken from recs, so the caller must keep the two in step.
std::vector<uint8_t> OldFile(const std::vector<std::pair<std::string, std::pair<int, int>>>& recs,
                             int32_t count) {
  ByteWriter w;
  w.WriteInt32(2);
  w.WriteInt32(count);
  w.WriteInt32(12345);  // not interpreted
  for (const auto& [name, pos] : recs) {
    w.WriteBytes(Utf8ToUtf16LeFixed(name, 16));
    w.WriteInt32(pos.first);
    w.WriteInt32(pos.second);
  }
  return w.bytes();
}

// Reads the version straight from the first four bytes, without the decoder, so a test can tell
// whether a load rewrote the file. A file shorter than that gives -1.
int32_t FileVersion(const std::string& path) {
  const FileBytes f = ReadWholeFile(path);
  return f.bytes.size() >= 4 ? static_cast<int32_t>(GetU32(f.bytes, 0)) : -1;
}

}  // namespace

TEST(UserWaypointFile, VersionThreeRoundTrip) {
  // The entries cover a letter outside ASCII, negative values and empty texts.
  const std::vector<UserWaypoint> list = {Wp("LAKE1", "Lake house", 171234, 440001, 17),
                                          Wp("SOUTH", "Südpol", -323999, -10, -3),
                                          Wp("", "", 0, 0, 0)};
  const std::vector<uint8_t> bytes = EncodeWaypointsFile(list);
  // A record is 16 bytes of identifier, 32 of name and three 4-byte integers, 60 in all; three
  // records make 8 + 180 = 188 bytes.
  ASSERT_EQ(bytes.size(), 8 + 60 * list.size());
  EXPECT_EQ(GetU32(bytes, 0), 3u);
  // This is the record count, which equals the version above just because the list has three
  // entries.
  EXPECT_EQ(GetU32(bytes, 4), 3u);
  EXPECT_EQ(bytes[8], 'L');  // UTF-16LE identifier at the start of the record
  EXPECT_EQ(bytes[9], 0);
  // The latitude follows the 48 bytes of text; the longitude is at 52 and the variation at 56.
  EXPECT_EQ(static_cast<int32_t>(GetU32(bytes, 8 + 48)), 171234);
  EXPECT_EQ(static_cast<int32_t>(GetU32(bytes, 8 + 56)), 17);
  const DecodedWaypoints back = DecodeWaypointsFile(bytes);
  EXPECT_EQ(back.version, 3);
  EXPECT_EQ(back.waypoints, list);
}

TEST(UserWaypointFile, TextsAreCutToTheirFields) {
  // The limits are 7 and 15 characters, one less than the 8 and 16 UTF-16 units of the fields.
  const UserWaypoint w = NormalizeWaypoint(Wp("ABCDEFGHIJ", "A name far longer than sixteen"));
  EXPECT_EQ(w.identifier, "ABCDEFG");
  EXPECT_EQ(w.name, "A name far long");
  // A normalized waypoint comes back from the file unchanged, so the list in memory and the one on
  // disk agree.
  EXPECT_EQ(DecodeWaypointsFile(EncodeWaypointsFile({w})).waypoints[0], w);
}

TEST(UserWaypointFile, CountsThatDoNotFitAreCutToCompleteRecords) {
  std::vector<uint8_t> bytes = EncodeWaypointsFile({Wp("A", "a"), Wp("B", "b")});
  // Offset 4 holds the count: five records are claimed where two are present.
  PutU32(bytes, 4, 5);
  EXPECT_EQ(DecodeWaypointsFile(bytes).waypoints.size(), 2u);
  // Read as a signed number this is -1, which must give no records, not a huge count.
  PutU32(bytes, 4, 0xFFFFFFFFu);
  EXPECT_TRUE(DecodeWaypointsFile(bytes).waypoints.empty());
  // The largest positive count times 60 does not fit in 32 bits, so the limit has to come from the
  // bytes present.
  PutU32(bytes, 4, 0x7FFFFFFFu);
  EXPECT_EQ(DecodeWaypointsFile(bytes).waypoints.size(), 2u);
}

TEST(UserWaypointFile, EveryTruncationReadsOnlyCompleteRecords) {
  const std::vector<UserWaypoint> list = {Wp("A", "a"), Wp("B", "b"), Wp("C", "c")};
  const std::vector<uint8_t> full = EncodeWaypointsFile(list);
  for (size_t n = 0; n <= full.size(); ++n) {
    // The header still claims three records; the length of the span alone tells the decoder where
    // the data ends.
    const DecodedWaypoints d = DecodeWaypointsFile(std::span<const uint8_t>(full.data(), n));
    // For example, 127 bytes give (127 - 8) / 60 = 1 record and 128 give 2. Below 8 the unsigned
    // subtraction would wrap around, hence the separate case.
    const size_t complete = n < 8 ? 0 : (n - 8) / 60;
    ASSERT_EQ(d.waypoints.size(), complete) << n;
    for (size_t i = 0; i < complete; ++i) EXPECT_EQ(d.waypoints[i], list[i]) << n;
  }
}

TEST(UserWaypointFile, VersionTwoIsConverted) {
  // The identifier is made from the first five characters of the name, LAKEHOUSE giving LAKEH, and
  // the variation becomes 0.
  const DecodedWaypoints d =
      DecodeWaypointsFile(OldFile({{"LAKEHOUSE", {171234, 440001}}, {"AB", {-1, -2}}}, 2));
  EXPECT_EQ(d.version, 2);
  const std::vector<UserWaypoint> expected = {Wp("LAKEH", "LAKEHOUSE", 171234, 440001, 0),
                                              Wp("AB", "AB", -1, -2, 0)};
  EXPECT_EQ(d.waypoints, expected);
}

TEST(UserWaypointFile, PositionsOutsideTheGlobeAreLeftOutAndNamed) {
  // 90 degrees = 324000", 180 degrees = 648000".
  const std::vector<UserWaypoint> kept = {Wp("NPOLE", "n", 324000, 648000),
                                          Wp("SPOLE", "s", -324000, -648000)};
  // The first four lie one arc-second past a limit. INT32_MIN has no positive counterpart, so a
  // range check that negates it first would overflow.
  const std::vector<UserWaypoint> refused = {
      Wp("LAT", "a", 324001, 0),   Wp("LATS", "b", -324001, 0),  Wp("LON", "c", 0, 648001),
      Wp("LONE", "d", 0, -648001), Wp("MIN", "e", INT32_MIN, 5), Wp("MAX", "f", 5, INT32_MAX)};
  // Good and bad entries are mixed to show that both results keep the order of the file.
  std::vector<UserWaypoint> all = {refused[0], kept[0], refused[1], refused[2],
                                   refused[3], kept[1], refused[4], refused[5]};
  const DecodedWaypoints d = DecodeWaypointsFile(EncodeWaypointsFile(all));
  EXPECT_EQ(d.waypoints, kept);
  const std::vector<std::string> names = {"LAT", "LATS", "LON", "LONE", "MIN", "MAX"};
  EXPECT_EQ(d.refused, names);
  EXPECT_EQ(RefusedWaypointsMessage(d.refused),
            "Error: The waypoint file holds positions outside ±90° latitude or "
            "±180° longitude. These waypoints are left out: LAT, LATS, LON, LONE, MIN, "
            "MAX.");
  // With nothing refused the text is empty, not a sentence without names.
  EXPECT_EQ(RefusedWaypointsMessage({}), "");

  // The range check covers converted files too, and the refused waypoint is named by its shortened
  // identifier, FARAW.
  const DecodedWaypoints old =
      DecodeWaypointsFile(OldFile({{"FARAWAY", {400000, 1}}, {"NEAR", {1, 2}}}, 2));
  ASSERT_EQ(old.waypoints.size(), 1u);
  EXPECT_EQ(old.waypoints[0].name, "NEAR");
  EXPECT_EQ(old.refused, std::vector<std::string>{"FARAW"});
}

TEST(UserWaypointFile, OtherVersionsGiveNoRecords) {
  // 1 and 4 are the neighbours of the two readable versions; 0 and -3 cover zero and a negative
  // number.
  for (int32_t version : {1, 4, 0, -3}) {
    std::vector<uint8_t> bytes = EncodeWaypointsFile({Wp("A", "a")});
    PutU32(bytes, 0, static_cast<uint32_t>(version));
    const DecodedWaypoints d = DecodeWaypointsFile(bytes);
    EXPECT_TRUE(d.waypoints.empty()) << version;
  }
}

// Identifiers compare without regard to case, so B and b are equal and their final order depends
// on the sorting method. A stable sort would put "first" before "second" and fail here.
TEST(UserWaypointSort, ExchangeSortFixesTheOrderOfEqualIdentifiers) {
  std::vector<UserWaypoint> w = {Wp("B", "first"), Wp("b", "second"), Wp("A", "third")};
  SortWaypoints(w);
  // Position 0 takes A by swapping B(first) to the end; b(second) then stays before it.
  EXPECT_EQ(w[0].name, "third");
  EXPECT_EQ(w[1].name, "second");
  EXPECT_EQ(w[2].name, "first");
  // A shorter identifier comes before a longer one that begins with it.
  EXPECT_LT(CompareWaypointIdentifiers("ab", "ABC"), 0);
  EXPECT_EQ(CompareWaypointIdentifiers("lake1", "LAKE1"), 0);
  EXPECT_GT(CompareWaypointIdentifiers("Z", "A9"), 0);
}

// Gives each test a store with two paths: the data file, which is loaded and saved, and the
// program folder's file, which is read when the data file is missing. SetUp creates both folders
// but neither file, so a test starts with nothing to load.
class WaypointStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir_.File("data"));
    std::filesystem::create_directories(dir_.File("program"));
    store_.SetPaths(dir_.File("data/waypoints.db"), dir_.File("program/waypoints.db"));
  }
  TempDir dir_;
  WaypointStore store_;
};

TEST_F(WaypointStoreTest, VersionTwoFileIsRewrittenAsVersionThree) {
  ASSERT_TRUE(WriteRaw(store_.path(), OldFile({{"LAKEHOUSE", {100, 200}}}, 1)));
  EXPECT_TRUE(store_.LoadWaypoints().ok);
  ASSERT_EQ(store_.count(), 1u);
  EXPECT_EQ(store_.waypoints()[0], Wp("LAKEH", "LAKEHOUSE", 100, 200, 0));
  // The load itself wrote the new version; no waypoint was added or changed.
  EXPECT_EQ(FileVersion(store_.path()), 3);
  WaypointStore again;
  // The empty second path leaves no fallback, so what this store loads must come from the
  // rewritten file.
  again.SetPaths(store_.path(), "");
  again.LoadWaypoints();
  EXPECT_EQ(again.waypoints(), store_.waypoints());
}

TEST_F(WaypointStoreTest, ProgramFolderFileIsReadWhenTheDataFileIsMissing) {
  const std::vector<UserWaypoint> list = {Wp("ZED", "z"), Wp("ALPHA", "a")};
  ASSERT_TRUE(WriteRaw(dir_.File("program/waypoints.db"), EncodeWaypointsFile(list)));
  EXPECT_TRUE(store_.LoadWaypoints().ok);
  ASSERT_EQ(store_.count(), 2u);
  EXPECT_EQ(store_.waypoints()[0].identifier, "ALPHA");  // sorted on load
  EXPECT_FALSE(FileExists(store_.path()));               // version 3: nothing written
  EXPECT_TRUE(store_.AddWaypoint(Wp("MID", "m")).ok);
  // The first save creates the data file with the whole list: the two waypoints from the program
  // folder and the new one.
  EXPECT_EQ(DecodeWaypointsFile(ReadWholeFile(store_.path()).bytes).waypoints.size(), 3u);
}

TEST_F(WaypointStoreTest, NoFileOrUnknownVersionGivesAnEmptyList) {
  // Having no file at all is a normal start, not an error.
  EXPECT_TRUE(store_.LoadWaypoints().ok);
  EXPECT_EQ(store_.count(), 0u);
  std::vector<uint8_t> bytes = EncodeWaypointsFile({Wp("A", "a")});
  PutU32(bytes, 0, 7);
  ASSERT_TRUE(WriteRaw(store_.path(), bytes));
  EXPECT_TRUE(store_.LoadWaypoints().ok);
  EXPECT_EQ(store_.count(), 0u);
  EXPECT_EQ(FileVersion(store_.path()), 7);  // left as it was
}

// A load can fail and still fill the list: the status carries the message about what was left out,
// while the good waypoints stay usable. Callers must not take a failed status to mean an empty
// list.
TEST_F(WaypointStoreTest, LoadReportsWaypointsLeftOutForTheirPosition) {
  ASSERT_TRUE(WriteRaw(
      store_.path(), EncodeWaypointsFile({Wp("BAD", "b", 0, 700000), Wp("GOOD", "g", 100, 200)})));
  const Status loaded = store_.LoadWaypoints();
  EXPECT_FALSE(loaded.ok);
  EXPECT_NE(loaded.message.find("left out: BAD."), std::string::npos) << loaded.message;
  ASSERT_EQ(store_.count(), 1u);
  EXPECT_EQ(store_.waypoints()[0].identifier, "GOOD");
}

TEST_F(WaypointStoreTest, AddDeleteReplaceSaveAtOnce) {
  EXPECT_TRUE(store_.AddWaypoint(Wp("KILO", "k")).ok);
  EXPECT_TRUE(store_.AddWaypoint(Wp("ALFA", "a")).ok);
  EXPECT_TRUE(store_.AddWaypoint(Wp("MIKE", "m")).ok);
  EXPECT_EQ(WaypointListRows(store_.waypoints()),
            (std::vector<std::string>{"ALFA (a)", "KILO (k)", "MIKE (m)"}));
  // Editing the identifier keeps the position until the next load or add.
  EXPECT_TRUE(store_.ReplaceWaypoint(0, Wp("ZULU", "z")).ok);
  EXPECT_EQ(store_.waypoints()[0].identifier, "ZULU");
  // The file is compared after the edit, so it must hold ZULU first, in the unsorted order of the
  // list.
  EXPECT_EQ(DecodeWaypointsFile(ReadWholeFile(store_.path()).bytes).waypoints, store_.waypoints());
  // The list is now ZULU, KILO, MIKE, so index 1 removes KILO.
  EXPECT_TRUE(store_.DeleteWaypoint(1).ok);
  EXPECT_EQ(WaypointListRows(store_.waypoints()),
            (std::vector<std::string>{"ZULU (z)", "MIKE (m)"}));
  EXPECT_TRUE(store_.DeleteWaypoint(0).ok);
  // The remaining entry has moved up to index 0, so the same call removes MIKE.
  EXPECT_TRUE(store_.DeleteWaypoint(0).ok);
  // An emptied list is saved as a bare header and the file stays. A missing data file would make a
  // load turn to the program folder.
  const FileBytes f = ReadWholeFile(store_.path());
  EXPECT_EQ(f.bytes, (std::vector<uint8_t>{3, 0, 0, 0, 0, 0, 0, 0}));  // version 3, count 0
}

TEST_F(WaypointStoreTest, LookupReturnsTheFirstInListOrderIgnoringCase) {
  store_.AddWaypoint(Wp("LAKE", "first"));
  store_.AddWaypoint(Wp("LAKE", "second"));
  store_.AddWaypoint(Wp("LAKES", "longer"));
  const auto found = store_.FindWaypoint("lake");
  ASSERT_TRUE(found.has_value());
  // The expected name is taken from the list, because sorting may change the order of the two
  // equal identifiers.
  EXPECT_EQ(found->name, store_.waypoints()[0].name);
  // The whole identifier must match; the beginning of one is not enough.
  EXPECT_FALSE(store_.FindWaypoint("LAK").has_value());
  EXPECT_EQ(store_.FindWaypoint("LAKES")->name, "longer");
}

TEST_F(WaypointStoreTest, FailedSaveIsReportedAndKeepsTheList) {
  // A directory that is not empty stands where the file should go, so the save cannot write or
  // replace it.
  std::filesystem::create_directories(dir_.File("data/blocked/waypoints.db/inside"));
  WaypointStore store;
  store.SetPaths(dir_.File("data/blocked/waypoints.db"), "");
  const Status s = store.AddWaypoint(Wp("A", "a"));
  EXPECT_FALSE(s.ok);
  EXPECT_NE(s.message.find("Unable to save"), std::string::npos);
  // The waypoint stays in memory although saving failed, so the user's entry is not lost.
  EXPECT_EQ(store.count(), 1u);
  EXPECT_TRUE(std::filesystem::is_directory(dir_.File("data/blocked/waypoints.db/inside")));
}

TEST(WaypointEditor, ChecksInOrder) {
  // A complete, valid entry; each case below spoils a copy of it and expects one exact message.
  WaypointEditorFields ok;
  ok.id = "LAKE";
  ok.name = "Lake house";
  ok.latitude_seconds = 100;
  ok.longitude_seconds = 200;
  ok.mag_var = "17";
  struct Case {
    void (*change)(WaypointEditorFields&);
    const char* message;
  };
  const Case cases[] = {
      {[](WaypointEditorFields& f) {
         // Both texts are cleared, and the message about the ID shows that it is checked before
         // the name.
         f.id.clear();
         f.name.clear();
       },
       "Error:\nYou must specify an ID for this waypoint."},
      {[](WaypointEditorFields& f) { f.name.clear(); },
       "Error:\nYou must specify a name for this waypoint."},
      {[](WaypointEditorFields& f) {
         // Zero counts as not entered; with both at zero the latitude is reported first.
         f.latitude_seconds = 0;
         f.longitude_seconds = 0;
       },
       "You must enter a latitude for this waypoint."},
      {[](WaypointEditorFields& f) { f.longitude_seconds = 0; },
       "You must enter a longitude for this waypoint."},
      // Magnitudes beyond the globe, the most negative integer among them (it has no positive
      // counterpart to negate to).
      {[](WaypointEditorFields& f) { f.latitude_seconds = 90 * 3600 + 1; },
       "Error:\nThe latitude must not be more than 90°."},
      {[](WaypointEditorFields& f) {
         f.latitude_seconds = INT32_MIN;
         f.south = true;
       },
       "Error:\nThe latitude must not be more than 90°."},
      {[](WaypointEditorFields& f) { f.longitude_seconds = 180 * 3600 + 1; },
       "Error:\nThe longitude must not be more than 180°."},
      {[](WaypointEditorFields& f) {
         f.longitude_seconds = INT32_MIN;
         f.east = true;
       },
       "Error:\nThe longitude must not be more than 180°."},
  };
  for (const Case& c : cases) {
    WaypointEditorFields f = ok;
    c.change(f);
    const WaypointEditorResult r = AcceptWaypointEditor(f);
    EXPECT_FALSE(r.status.ok);
    EXPECT_EQ(r.status.message, c.message);
  }
}

TEST(WaypointEditor, SignsFollowTheHemispheresAndEast) {
  WaypointEditorFields f;
  f.id = "SYD";
  f.name = "Sydney";
  // 122000 is 33 degrees 53 minutes 20 seconds, and 544000 below is 151 degrees 6 minutes 40
  // seconds. Fields hold magnitudes; the flags supply the signs.
  f.latitude_seconds = 122000;
  f.longitude_seconds = 544000;
  f.south = true;
  f.east = true;
  f.mag_var = "12";
  f.var_east = true;
  f.seconds_format = true;
  const WaypointEditorResult r = AcceptWaypointEditor(f);
  ASSERT_TRUE(r.status.ok);
  EXPECT_EQ(r.waypoint, Wp("SYD", "Sydney", -122000, -544000, -12));
  EXPECT_EQ(r.seconds_setting, "Yes");
  // Going back from the stored waypoint must restore the same magnitudes and flags, or opening and
  // accepting the dialog would alter it.
  EXPECT_EQ(WaypointEditorFieldsFrom(r.waypoint, true), f);
}

TEST(WaypointEditor, ThePolesAndTheAntimeridianAreAccepted) {
  WaypointEditorFields f;
  f.id = "POLE";
  f.name = "South pole";
  f.latitude_seconds = 324000;   // 90 degrees
  f.longitude_seconds = 648000;  // 180 degrees
  f.south = true;
  f.east = true;
  // The limits themselves are allowed: 324000 passes where 324001 is refused. The variation keeps
  // its default here, which is accepted as well.
  const WaypointEditorResult r = AcceptWaypointEditor(f);
  ASSERT_TRUE(r.status.ok) << r.status.message;
  EXPECT_EQ(r.waypoint.latitude, -324000);
  EXPECT_EQ(r.waypoint.longitude, -648000);
}

TEST(WaypointEditor, FormatChoiceAndListHelpers) {
  // A stored setting wins over the second argument, which counts when the setting is empty. The
  // comparison is exact, so "yes" does not switch seconds on.
  EXPECT_TRUE(WaypointEditorSecondsFormat("Yes", false));
  EXPECT_FALSE(WaypointEditorSecondsFormat("No", true));
  EXPECT_FALSE(WaypointEditorSecondsFormat("yes", true));
  EXPECT_TRUE(WaypointEditorSecondsFormat("", true));
  EXPECT_FALSE(WaypointEditorSecondsFormat("", false));
  const std::vector<UserWaypoint> list = {Wp("A", "x"), Wp("B", "y"), Wp("C", "x")};
  // The selection goes by name and the last match wins: "x" is at 0 and 2, giving 2. A name that
  // is not in the list gives 0, the same as a match on the first row.
  EXPECT_EQ(WaypointListSelection(list, "x"), 2u);
  EXPECT_EQ(WaypointListSelection(list, "none"), 0u);
  EXPECT_EQ(WaypointDeletePrompt(list[1]), "Delete y?");
  const WaypointEditorFields f = WaypointEditorFieldsFrom(Wp("W", "w", 5, 0, 3), false);
  EXPECT_FALSE(f.east);  // a longitude of 0 shows West
  EXPECT_EQ(f.mag_var, "3");
}
