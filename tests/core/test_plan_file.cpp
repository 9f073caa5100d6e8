/*
 * Checks how the entries of a flight plan are turned into text, saved, reopened and kept in the
 * settings. FlightPlanText and ParseFlightPlanText convert between PlanFields and five key lines,
 * with a leading minus on the wind direction as the magnetic mark. Saving encodes that text as
 * Windows-1252; opening decodes it and then looks up the aircraft type in the database. The open
 * result tells apart a file that was read from one whose fields may be applied. The settings use
 * the same mark, and the last test covers the small helpers for type, TAS, route and inputs.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "core/aircraft/sample_aircraft.h"
#include "core/base/file_io.h"
#include "core/base/settings_keys.h"
#include "core/planning/plan_file.h"
#include "nav_test_util.h"

namespace {

// The direction and the magnetic flag are passed separately: the minus belongs to the stored form,
// not to the field.
PlanFields Fields(const char* aircraft, const char* dir, bool mag) {
  return {aircraft, "100", "KSEA KPDX", dir, "15", mag};
}

// Returns the raw bytes with no decoding, so a test can check the code page of a saved file.
std::string ReadText(const std::string& path) {
  const FileBytes f = ReadWholeFile(path);
  return std::string(f.bytes.begin(), f.bytes.end());
}

}  // namespace

TEST(PlanFileText, IsFiveLinesInOrderWithTheMagneticMark) {
  EXPECT_EQ(FlightPlanText(Fields("C172", "270", true)),
            "Aircraft=C172\r\nTAS=100\r\nRoute=KSEA KPDX\r\nWindDir=-270\r\nWindSpeed=15\r\n");
  EXPECT_EQ(FlightPlanText(Fields("C172", "270", false)),
            "Aircraft=C172\r\nTAS=100\r\nRoute=KSEA KPDX\r\nWindDir=270\r\nWindSpeed=15\r\n");
  // Reading must take the mark off again: -270 comes back as direction 270 with the flag set.
  for (const bool mag : {true, false}) {
    const PlanFields f = Fields("C172", "270", mag);
    EXPECT_EQ(ParseFlightPlanText(FlightPlanText(f)), f) << mag;
  }
}

TEST(PlanFileText, ReadingRules) {
  struct Case {
    const char* text;
    PlanFields expected;
  };
  // A value runs up to the next CR LF, and without one it is empty. A key need not follow a CR LF,
  // though: in the third row TAS takes everything up to the only CR LF, Route= included, and Route
  // is still found inside that same stretch and reads Y.
  const Case cases[] = {
      // The last line without its CR LF reads as empty.
      {"Aircraft=C172\r\nTAS=100\r\nRoute=A B\r\nWindDir=90\r\nWindSpeed=15",
       {"C172", "100", "A B", "90", "", false}},
      // Missing keys read as empty; order does not matter; LF alone does not end a value.
      {"Route=X\r\nAircraft=R22\r\n", {"R22", "", "X", "", "", false}},
      {"TAS=90\nRoute=Y\r\n", {"", "90\nRoute=Y", "Y", "", "", false}},
      // The first occurrence of a key wins.
      {"TAS=1\r\nTAS=2\r\n", {"", "1", "", "", "", false}},
      // A lone "-" is the magnetic mark with no direction; only one "-" is taken.
      {"WindDir=-\r\n", {"", "", "", "", "", true}},
      {"WindDir=--5\r\n", {"", "", "", "-5", "", true}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseFlightPlanText(c.text), c.expected) << c.text;
}

// A CR LF kept inside a value would end it early on reading. CR and LF are replaced one by one, so
// "1\r\n00" comes back with two spaces and "A\nB" with one.
TEST(PlanFileText, LineBreaksInsideAValueBecomeSpaces) {
  const PlanFields f = {"C172", "1\r\n00", "A\nB", "", "", false};
  const PlanFields back = ParseFlightPlanText(FlightPlanText(f));
  EXPECT_EQ(back.tas, "1  00");
  EXPECT_EQ(back.route, "A B");
  EXPECT_EQ(back.aircraft, "C172");
}

TEST(PlanFile, SavedAsWindows1252AndOpenedWithItsType) {
  TempDir dir;
  AircraftDatabase db = MakeSampleDatabase();
  // A copy, so renaming it leaves the sample C172 as it was.
  AircraftType type = *db.FindTypeByName("C172");
  type.name = "Caf\xC3\xA9 172";  // é
  const int32_t id = db.AddType(type);
  PlanFields f = Fields("Caf\xC3\xA9 172", "270", true);
  f.route = "KSEA \xD0\x96";  // a Cyrillic letter has no place in the code page
  const std::string path = dir.File("Plan.fp");
  ASSERT_TRUE(SaveFlightPlanFile(path, f).ok);
  // The two UTF-8 bytes C3 A9 become the single byte E9, and the letter outside the code page
  // becomes a question mark.
  EXPECT_EQ(ReadText(path),
            "Aircraft=Caf\xE9 172\r\nTAS=100\r\nRoute=KSEA ?\r\nWindDir=-270\r\nWindSpeed=15\r\n");

  const FlightPlanOpen open = OpenFlightPlanFile(path, db);
  EXPECT_TRUE(open.read);
  EXPECT_TRUE(open.apply);
  EXPECT_FALSE(open.message);
  // The accented name must be decoded back to UTF-8 before the search, or it would not match the
  // added type.
  EXPECT_EQ(open.type_id, id);
  // The replaced letter is lost for good, so the expected route changes before the comparison.
  f.route = "KSEA ?";
  EXPECT_EQ(open.fields, f);
}

TEST(PlanFile, UnknownTypeIsReportedAndNothingIsTakenButThePlanIsComputed) {
  TempDir dir;
  const std::string path = dir.File("Other.fp");
  ASSERT_TRUE(SaveFlightPlanFile(path, Fields("PA28", "90", false)).ok);
  const FlightPlanOpen open = OpenFlightPlanFile(path, MakeSampleDatabase());
  // Reading and applying are separate results. The file itself is fine, but the sample database
  // has no PA28, so apply stays false and the message is information, not an error.
  EXPECT_TRUE(open.read);
  EXPECT_FALSE(open.apply);
  ASSERT_TRUE(open.message);
  EXPECT_EQ(open.message->text, "Unknown aircraft type in flight plan.\n");
  EXPECT_EQ(open.message->icon, UserMessage::Icon::Information);
}

TEST(PlanFile, UnreadableFilesAreReportedWithTheSystemReason) {
  TempDir dir;
  const FlightPlanOpen missing = OpenFlightPlanFile(dir.File("none.fp"), MakeSampleDatabase());
  EXPECT_FALSE(missing.read);
  ASSERT_TRUE(missing.message);
  // The fixed first line is followed by the system's text for ENOENT, no such file.
  EXPECT_EQ(missing.message->text,
            std::string("Error, Unable to open file.\n") + std::strerror(ENOENT));
  EXPECT_EQ(missing.message->icon, UserMessage::Icon::Error);

  const std::string big = dir.File("big.fp");
  // One byte over the limit, the smallest size that must be refused.
  ASSERT_TRUE(WriteRaw(big, std::vector<uint8_t>(kMaxPlanFileBytes + 1, 'A')));
  const FlightPlanOpen huge = OpenFlightPlanFile(big, MakeSampleDatabase());
  EXPECT_FALSE(huge.read);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test; the
  // reason after it is left open.
  EXPECT_EQ(huge.message->text.rfind("Error, Unable to open file.\n", 0), 0u);
}

TEST(PlanFile, FailedSaveIsReportedAndLeavesWhatWasThere) {
  TempDir dir;
  const std::string path = dir.File("Plan.fp");
  // Makes the target path itself a directory with something in it, so a file can be neither
  // written there nor moved over it.
  std::filesystem::create_directories(path + "/inside");
  const Status s = SaveFlightPlanFile(path, Fields("C172", "1", false));
  EXPECT_FALSE(s.ok);
  EXPECT_NE(s.message.find("Unable to save"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(path + "/inside"));
}

TEST(PlanSettings, FiveKeysWithTheMagneticMark) {
  MemorySettingsStore store;
  // With nothing stored, every field reads as its default.
  EXPECT_EQ(LoadPlanSettings(store), PlanFields());
  // The unfinished type name c17 must come back as typed; the settings do not resolve it to a
  // type.
  const PlanFields f = {"c17", "105", "KSEA KPDX", "270", "12", true};
  SavePlanSettings(store, f);
  EXPECT_EQ(store.GetString(keys::kPlanAircraft, ""), "c17");
  EXPECT_EQ(store.GetString(keys::kPlanTAS, ""), "105");
  EXPECT_EQ(store.GetString(keys::kPlanRoute, ""), "KSEA KPDX");
  EXPECT_EQ(store.GetString(keys::kPlanWindDir, ""), "-270");
  EXPECT_EQ(store.GetString(keys::kPlanWindSpeed, ""), "12");
  EXPECT_EQ(LoadPlanSettings(store), f);
}

TEST(PlanFields, TypeChoiceTasAndRouteHelpers) {
  const AircraftDatabase db = MakeSampleDatabase();
  // The match ignores case and needs the whole entry to be a prefix of the name. An empty entry
  // finds nothing, although it is a prefix of every name, and C1720 is longer than C172.
  ASSERT_NE(FindTypeByNamePrefix(db, "c1"), nullptr);
  EXPECT_EQ(FindTypeByNamePrefix(db, "c1")->name, "C172");
  EXPECT_EQ(FindTypeByNamePrefix(db, "R22")->name, "R22");
  EXPECT_EQ(FindTypeByNamePrefix(db, ""), nullptr);
  EXPECT_EQ(FindTypeByNamePrefix(db, "C1720"), nullptr);

  AircraftType t;
  t.tas = 112.4;
  // A type's TAS is rounded to a whole number. A type with none, stored as 0, leaves the present
  // entry of 90 alone.
  EXPECT_EQ(TasTextForType(t, "90"), "112");
  t.tas = 0;
  EXPECT_EQ(TasTextForType(t, "90"), "90");

  // The space goes in only between two parts, so an empty route gains no leading blank.
  EXPECT_EQ(AppendToRoute("", "KSEA"), "KSEA");
  EXPECT_EQ(AppendToRoute("KSEA", "KPDX"), "KSEA KPDX");

  // The direction goes on without a minus, since the mark travels as its own flag; the fuel burn
  // is not a plan field and is passed in beside them.
  const FlightPlanInputs in = MakePlanInputs({"C172", "100", "A B", "270", "15", true}, 9.5);
  EXPECT_EQ(in.route, "A B");
  EXPECT_EQ(in.wind_direction, "270");
  EXPECT_TRUE(in.magnetic_wind);
  EXPECT_EQ(in.fuel_burn, 9.5);
}
