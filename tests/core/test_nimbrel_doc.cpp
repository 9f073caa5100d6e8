/*
 * Checks which files and settings a document takes up when it opens, what it reports to the user,
 * and what it writes afterwards. The document tests put files and settings into a DocFixture first
 * and then call Open, because the choice of files and the start messages are made there. Opening
 * the same fixture again stands for a later start of the program, with whatever the earlier
 * document left on disk. Checks compare the document in memory with the files read back
 * separately, so a change that was kept but not saved, or saved without need, shows up. One
 * further test covers the folder arithmetic of DataPaths without any document.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "aircraft_test_support.h"
#include "core/aircraft/aircraft_db_file.h"
#include "core/aircraft/sample_aircraft.h"
#include "core/app/nimbrel_doc.h"
#include "core/base/byte_io.h"
#include "core/base/file_io.h"
#include "core/base/settings_keys.h"
#include "core/base/text_codec.h"
#include "doc_test_support.h"

namespace fs = std::filesystem;

namespace {

// Reduces messages to their icons, so one comparison checks number, order and severity where the
// wording is not the point of the test.
std::vector<UserMessage::Icon> Icons(const std::vector<UserMessage>& messages) {
  std::vector<UserMessage::Icon> out;
  for (const auto& m : messages) out.push_back(m.icon);
  return out;
}

}  // namespace

TEST(NimbrelDoc, FirstStartHoldsTheSampleAircraftAndWritesNothing) {
  DocFixture f;
  auto doc = f.Open();
  const AircraftDatabase& db = doc->aircraft_db();
  ASSERT_EQ(db.types.size(), 2u);
  EXPECT_EQ(db.types[0].name, "C172");
  EXPECT_EQ(db.types[1].name, "R22");
  ASSERT_EQ(db.aircraft.size(), 2u);
  EXPECT_EQ(db.aircraft[0].ident, "N123A");
  EXPECT_EQ(db.aircraft[0].type_id, db.types[0].id);
  EXPECT_EQ(db.aircraft[1].ident, "N22R");
  // The two sample records of each kind use ids 1 and 2, so the next free id is 3.
  EXPECT_EQ(db.next_type_id, 3);
  EXPECT_EQ(db.next_aircraft_id, 3);
  EXPECT_TRUE(doc->TakeMessages().empty());
  // The sample stays in memory until a change is made; a start alone must not create the user's
  // database.
  EXPECT_FALSE(FileExists(f.DataDb()));
}

TEST(NimbrelDoc, RecentListsAndAirportFileComeFromSettings) {
  DocFixture f;
  // The trailing comma ends the second entry and must not produce an empty third one. The value
  // below, stored without a comma, yields no recent navaid at all.
  f.store.SetString(keys::kAirports, "KJFK,KBOS,");
  f.store.SetString(keys::kNav, "SEA");
  f.store.SetString(keys::kAirportFile, "/charts/world.nav");
  auto doc = f.Open();
  EXPECT_EQ(doc->nav_data().recent_airports(), (std::vector<std::string>{"KJFK", "KBOS"}));
  EXPECT_TRUE(doc->nav_data().recent_navaids().empty());
  EXPECT_EQ(doc->airport_path(), "/charts/world.nav");
  // A file the user chose that is missing is reported.
  const auto messages = doc->TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text,
            "Error:\nUnable to open Airport file.\nNo such file or directory\n/charts/world.nav");
  EXPECT_FALSE(doc->nav_data().is_loaded());
}

TEST(NimbrelDoc, NewUserWithoutAirportFileGetsTheShippedSample) {
  DocFixture f;
  // The folder strings end in a separator, so paths are built by plain concatenation here and
  // below.
  const std::string shipped = f.paths.program_folder + "sample.nav";
  auto doc = f.Open();
  EXPECT_TRUE(doc->TakeMessages().empty());
  EXPECT_TRUE(doc->nav_data().is_loaded());
  EXPECT_EQ(doc->airport_path(), shipped);
  EXPECT_TRUE(doc->airport_is_sample());
  // A non-zero result proves that the sample's contents can be looked up, not just that its path
  // was set.
  EXPECT_NE(doc->nav_data().LoadAirport("KSEA"), 0u);

  // Once the default file exists it wins over the sample.
  fs::copy_file(NIMBREL_SAMPLE_NAV, f.paths.default_airport_file);
  // The first document keeps the path it chose; only a new Open looks again, so each check here
  // starts a fresh document.
  EXPECT_EQ(f.Open()->airport_path(), f.paths.default_airport_file);
  EXPECT_FALSE(f.Open()->airport_is_sample());
}

TEST(NimbrelDoc, WithoutAnyAirportFileTheDefaultPathIsReported) {
  DocFixture f;
  // With the sample gone as well, there is nothing to fall back on. The path reported is then the
  // default one, and the silent start of the previous test becomes an error.
  fs::remove(f.paths.program_folder + "sample.nav");
  auto doc = f.Open();
  EXPECT_EQ(doc->airport_path(), f.paths.default_airport_file);
  EXPECT_EQ(Icons(doc->TakeMessages()), std::vector<UserMessage::Icon>{UserMessage::Icon::Error});
}

TEST(NimbrelDoc, DatabaseBesideTheProgramIsReadAndTheNextChangeWritesTheDataFolder) {
  DocFixture f;
  AircraftDatabase db = MakeSampleDatabase();
  // One aircraft fewer makes the file differ from the built-in sample. A count of 1 after Open
  // therefore proves that the file was read.
  ASSERT_TRUE(db.DeleteAircraft(2));
  ASSERT_TRUE(SaveAircraftDb(f.paths.program_folder + "aircraft.db", db).ok);
  auto doc = f.Open();
  EXPECT_EQ(doc->aircraft_db().aircraft.size(), 1u);
  EXPECT_EQ(doc->aircraft_db_source(), f.paths.program_folder + "aircraft.db");
  EXPECT_FALSE(FileExists(f.DataDb()));

  // Removes the only aircraft left. The save goes to the data folder although the database came
  // from the program folder, so the file read back holds no aircraft.
  ASSERT_TRUE(doc->DeleteAircraft(1).ok);
  const AircraftDbRead again = ReadAircraftDbFile(f.DataDb());
  ASSERT_TRUE(again.ok());
  EXPECT_TRUE(again.database.aircraft.empty());
}

TEST(NimbrelDoc, WrongVersionKeepsTheSampleAndReportsAnError) {
  DocFixture f;
  ByteWriter w;
  // The version is the first value in the file, so these four bytes are enough to be refused
  // before any record is read. The current version is 6, as the upgrade test below shows.
  w.WriteInt32(7);
  ASSERT_TRUE(WriteFileAtomic(f.DataDb(), w.bytes()).ok);
  auto doc = f.Open();
  EXPECT_EQ(doc->aircraft_db().types.size(), 2u);
  const auto messages = doc->TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Error: Invalid aircraft data file version.");
  EXPECT_EQ(messages[0].icon, UserMessage::Icon::Error);
}

TEST(NimbrelDoc, DamagedFileIsKeptAsideBeforeAnythingOverwritesIt) {
  DocFixture f;
  std::vector<uint8_t> bytes = EncodeAircraftDb(MakeSampleDatabase());
  // The version at the front survives the cut but the records are incomplete, so the file fails as
  // damaged and not as a wrong version.
  bytes.resize(100);
  ASSERT_TRUE(WriteFileAtomic(f.DataDb(), bytes).ok);
  auto doc = f.Open();
  EXPECT_EQ(Icons(doc->TakeMessages()), std::vector<UserMessage::Icon>{UserMessage::Icon::Error});
  EXPECT_EQ(doc->aircraft_db().types.size(), 2u);
  EXPECT_TRUE(FileExists(f.DataDb() + ".damaged"));
  // Compares bytes, since the copy must be the user's original data and not a re-encoded database.
  EXPECT_EQ(ReadWholeFile(f.DataDb() + ".damaged").bytes, bytes);
  // This change writes a new aircraft.db from the sample; the second comparison shows that the
  // save leaves the kept copy alone.
  ASSERT_TRUE(doc->DeleteAircraft(1).ok);
  EXPECT_EQ(ReadWholeFile(f.DataDb() + ".damaged").bytes, bytes);
}

TEST(NimbrelDoc, VersionFiveIsRewrittenAsSixAtStart) {
  DocFixture f;
  // A version-5 file: one type without stations and tanks, no aircraft.
  ByteWriter w;
  // The values have no names or tags in the file, so the order of these writes is the format.
  // Leaving one out would shift everything after it.
  w.WriteInt32(5);
  w.WriteInt32(2);
  w.WriteInt32(1);
  w.WriteInt32(1);
  w.WriteInt32(1);                               // id
  w.WriteBytes(Utf8ToUtf16LeFixed("PA28", 16));  // name
  w.WriteInt32(0);                               // modified time
  w.WriteInt32(0);                               // flags
  for (double v : {2550.0, 0.0, 2550.0, 2550.0, 0.0, 0.0, 110.0, 10.0}) w.WriteDouble(v);
  w.WriteInt32(0);  // envelope points
  w.WriteInt32(0);  // stations
  w.WriteInt32(0);  // tanks
  w.WriteInt32(0);  // presets
  w.WriteInt32(0);  // aircraft
  ASSERT_TRUE(WriteFileAtomic(f.DataDb(), w.bytes()).ok);
  auto doc = f.Open();
  ASSERT_EQ(doc->aircraft_db().types.size(), 1u);
  EXPECT_EQ(doc->aircraft_db().types[0].name, "PA28");
  // Nothing was changed through the document, so a version 6 on disk can only come from Open
  // itself.
  const AircraftDbRead disk = ReadAircraftDbFile(f.DataDb());
  ASSERT_TRUE(disk.ok());
  EXPECT_EQ(disk.version, 6);
  EXPECT_EQ(disk.database.types[0].name, "PA28");
}

TEST(NimbrelDoc, FailedSaveIsReportedAndTheDatabaseInMemoryStays) {
  DocFixture f;
  fs::create_directories(f.root.path());
  // A plain file takes the name the data folder needs, so the folder cannot be created and every
  // save in this test fails.
  ASSERT_TRUE(WriteFileAtomic(f.root.File("data"), std::string("not a folder")).ok);
  auto doc = f.Open();
  AircraftType type = doc->aircraft_db().types[0];
  type.name = "C182";
  int32_t id = 0;
  // The type is added in memory before the save is tried. The call therefore returns a failure and
  // still fills in the id, which the checks below use to find the new type.
  const Status saved = doc->AddType(type, &id);
  EXPECT_FALSE(saved.ok);
  EXPECT_NE(saved.message.find("aircraft.db"), std::string::npos) << saved.message;
  ASSERT_NE(doc->aircraft_db().FindType(id), nullptr);
  EXPECT_EQ(doc->aircraft_db().FindType(id)->name, "C182");
}

TEST(NimbrelDoc, AddsBeyondTheLastIdAreRefusedWithAMessage) {
  DocFixture f;
  AircraftDatabase db = MakeSampleDatabase();
  // Leaves exactly one free id of each kind: the first add must succeed with the last id, and the
  // next must be refused rather than overflow.
  db.next_type_id = kMaxRecordId;
  db.next_aircraft_id = kMaxRecordId;
  ASSERT_TRUE(SaveAircraftDb(f.DataDb(), db).ok);
  auto doc = f.Open();
  int32_t id = 0;
  // The record passed in still carries the id of the sample type; the add ignores it and hands out
  // a new one.
  ASSERT_TRUE(doc->AddType(doc->aircraft_db().types[0], &id).ok);
  EXPECT_EQ(id, kMaxRecordId);
  ASSERT_TRUE(doc->AddAircraft(doc->aircraft_db().aircraft[0], &id).ok);
  EXPECT_EQ(id, kMaxRecordId);
  // Taken after the two successful adds, so the comparison at the end shows that the refused ones
  // wrote nothing.
  const std::vector<uint8_t> saved = ReadWholeFile(f.DataDb()).bytes;

  Status status = doc->AddType(doc->aircraft_db().types[0], &id);
  EXPECT_EQ(status.message, "Error: No more aircraft types can be added.");
  // The variable still held the last id from the add before, so 0 shows that a refusal resets it.
  EXPECT_EQ(id, 0);
  status = doc->AddAircraft(doc->aircraft_db().aircraft[0], &id);
  EXPECT_EQ(status.message, "Error: No more aircraft can be added.");
  EXPECT_EQ(id, 0);
  EXPECT_EQ(doc->aircraft_db().types.size(), 3u);
  EXPECT_EQ(doc->aircraft_db().aircraft.size(), 3u);
  EXPECT_EQ(ReadWholeFile(f.DataDb()).bytes, saved);
}

TEST(NimbrelDoc, UnchangedOperationsWriteNothing) {
  DocFixture f;
  auto doc = f.Open();
  // Deleting an unknown id and replacing a record with an identical one both count as success, but
  // neither is a change worth saving.
  EXPECT_TRUE(doc->DeleteType(99).ok);
  EXPECT_TRUE(doc->ReplaceAircraft(doc->aircraft_db().aircraft[0]).ok);
  EXPECT_FALSE(FileExists(f.DataDb()));
  ASSERT_TRUE(doc->DeleteType(1).ok);  // C172 and N123A
  const AircraftDbRead disk = ReadAircraftDbFile(f.DataDb());
  ASSERT_TRUE(disk.ok());
  // Deleting a type takes the aircraft of that type with it: two types and two aircraft become one
  // of each.
  EXPECT_EQ(disk.database.types.size(), 1u);
  EXPECT_EQ(disk.database.aircraft.size(), 1u);
}

// Plans and loadings are proposed in the folder above the data folder: <Documents>/Harvelt/.
TEST(DataPaths, UserFolderIsTheParentOfTheDataFolder) {
  // The result ends in a slash whether or not the data folder does, and a folder directly under
  // the root gives the root itself.
  const std::pair<const char*, const char*> cases[] = {
      {"/home/pilot/Documents/Harvelt/Nimbrel/", "/home/pilot/Documents/Harvelt/"},
      {"/home/pilot/Documents/Harvelt/Nimbrel", "/home/pilot/Documents/Harvelt/"},
      {"/data/", "/"},
  };
  for (const auto& [data, user] : cases) {
    DataPaths paths;
    paths.data_folder = data;
    EXPECT_EQ(paths.UserFolder(), user) << data;
  }
}

// Every change of the aircraft database is counted and told to the watchers; a change that
// changes nothing (deleting an id that is not there) is not.
TEST(NimbrelDoc, AircraftDatabaseWatchersHearEveryChange) {
  DocFixture f;
  auto doc = f.Open();
  int heard = 0, other = 0;
  // The callbacks refer to local counters that are destroyed before the document, so both are
  // unregistered by the end of the test.
  const int handle = doc->WatchAircraftDb([&] { ++heard; });
  const int second = doc->WatchAircraftDb([&] { ++other; });
  // Only the difference from this value is checked, so the number the count starts at does not
  // matter.
  const uint64_t start = doc->aircraft_db_revision();

  AircraftType type = doc->aircraft_db().types[0];
  type.fuel_burn = 12;
  EXPECT_TRUE(doc->ReplaceType(type).ok);
  Aircraft plane = doc->aircraft_db().aircraft[0];
  plane.empty_weight = 1600;
  EXPECT_TRUE(doc->ReplaceAircraft(plane).ok);
  int32_t id = 0;
  EXPECT_TRUE(doc->AddAircraft(plane, &id).ok);
  EXPECT_TRUE(doc->DeleteAircraft(id).ok);
  EXPECT_TRUE(doc->DeleteAircraft(9999).ok);  // nothing to delete
  // Replacing the type, replacing the aircraft, adding and deleting make 4; the delete of 9999
  // adds nothing.
  EXPECT_EQ(heard, 4);
  EXPECT_EQ(doc->aircraft_db_revision(), start + 4);

  doc->UnwatchAircraftDb(handle);
  EXPECT_TRUE(doc->AddType(type).ok);
  EXPECT_EQ(heard, 4);
  // The second watcher heard the same 4 changes plus the AddType made after the first was removed.
  EXPECT_EQ(other, 5);
  doc->UnwatchAircraftDb(second);
}

TEST(NimbrelDoc, FirstStartCopiesTheShippedChecklistsAndKeepsTheUsersOwn) {
  DocFixture f;
  const std::string data = f.paths.data_folder + "checklist.db";
  {
    // The inner block ends this document before the next start, so the names checked afterwards
    // must come from the file.
    auto doc = f.Open();
    EXPECT_TRUE(doc->TakeMessages().empty());
    EXPECT_EQ(ReadWholeFile(data).bytes, ReadWholeFile(NIMBREL_SAMPLE_CHECKLISTS).bytes);
    EXPECT_EQ(doc->checklists().AircraftNames(),
              (std::vector<std::string>{"C172 (sample)", "R22 (sample)"}));
    // The user's change is saved in the data folder.
    ASSERT_TRUE(doc->checklists().ReplaceImage(BuildChecklistImage({{0, "PA28"}}).image));
    // Replacing the image changes only the store in memory. Unlike aircraft changes, which save
    // themselves, checklists need this separate call.
    ASSERT_TRUE(doc->SaveChecklists().ok);
  }
  // The next start keeps the user's file.
  auto doc = f.Open();
  EXPECT_EQ(doc->checklists().AircraftNames(), std::vector<std::string>{"PA28"});
}

TEST(NimbrelDoc, WithoutAnyChecklistFileTheStoreIsEmptyAndTheUserIsTold) {
  DocFixture f;
  fs::remove(f.paths.program_folder + "checklist.db");
  auto doc = f.Open();
  const auto messages = doc->TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, kChecklistNotFoundMessage);
  EXPECT_EQ(messages[0].icon, UserMessage::Icon::Error);
  EXPECT_TRUE(doc->checklists().AircraftNames().empty());
  // No empty file may be left behind, as a later start could take it for the user's own.
  EXPECT_FALSE(FileExists(f.paths.data_folder + "checklist.db"));
}

// A checklist.db that is read but refused (damaged, or of a version this program does not know)
// is kept aside as a damaged aircraft.db is, the message says where, and saves never touch it.
TEST(NimbrelDoc, UnreadableChecklistsAreKeptAsideAndTheMessageSaysWhere) {
  struct Case {
    const char* what;
    // The whole file as written to disk. The version 2 case is a bare 16-byte header, which is why
    // the first record of the damaged case is reported at byte 16.
    std::vector<uint8_t> bytes;
    const char* message;
  } cases[] = {
      {"damaged", EncodeChecklistFile(std::vector<uint8_t>{0, 3, 'A', 'B', 'C'}),
       "Error:\nInvalid checklist data file.\nRecord 1 (byte 16) does not end its text with a "
       "zero byte."},
      {"version 2",
       {'C', 'h', 'e', 'c', 'k', 'L', 'i', 's', 't', 0, 2, 0, 0, 0, 0, 0},
       kChecklistVersionMessage},
  };
  for (const Case& c : cases) {
    // A new fixture for each case, so that files kept aside in one cannot satisfy the checks of
    // the next.
    DocFixture f;
    const std::string data = f.paths.data_folder + "checklist.db";
    ASSERT_TRUE(WriteFileAtomic(data, c.bytes).ok);
    auto doc = f.Open();
    const auto messages = doc->TakeMessages();
    ASSERT_EQ(messages.size(), 1u) << c.what;
    EXPECT_EQ(messages[0].text, std::string(c.message) + "\nThe file was kept as " + data +
                                    ".damaged; the sample checklists are in use.")
        << c.what;
    EXPECT_EQ(ReadWholeFile(data + ".damaged").bytes, c.bytes) << c.what;
    EXPECT_EQ(doc->checklists().AircraftNames(),
              (std::vector<std::string>{"C172 (sample)", "R22 (sample)"}));
    // The pilot's next change writes checklist.db; the kept file stays as it was.
    ASSERT_TRUE(doc->checklists().ReplaceImage(BuildChecklistImage({{0, "PA28"}}).image));
    ASSERT_TRUE(doc->SaveChecklists().ok);
    EXPECT_EQ(ReadWholeFile(data + ".damaged").bytes, c.bytes) << c.what;
    // The header takes 16 bytes and the single record 7: two bytes before the text, the four
    // letters of PA28 and the closing zero.
    EXPECT_EQ(ReadWholeFile(data).bytes.size(), 16u + 7u);
  }
}

// fuelplan.txt: a change is written at once; a damaged file is kept aside with a message, and
// every type has the default settings.
TEST(NimbrelDoc, FuelPlanSettingsAreSavedAndADamagedFileIsKeptAside) {
  DocFixture f;
  const std::string path = f.paths.data_folder + kFuelPolicyFileName;
  {
    std::unique_ptr<CNimbrelDoc> doc = f.Open();
    doc->TakeMessages();
    TypeFuelPolicy p;
    p.type_id = 1;
    p.reserve_minutes = 45;
    ASSERT_TRUE(doc->SetFuelPolicy(p).ok);
    // The other values stay valid, so the refusal is due to this one alone. The file text below
    // shows that the earlier save survived it.
    p.contingency_percent = 150;  // refused: nothing written
    EXPECT_FALSE(doc->SetFuelPolicy(p).ok);
  }
  const FileBytes saved = ReadWholeFile(path);
  ASSERT_TRUE(saved.ok);
  EXPECT_EQ(std::string(saved.bytes.begin(), saved.bytes.end()),
            "Nimbrel fuel plan 1\r\nType=1,,45.0,0.0,,proportional\r\n");
  EXPECT_EQ(f.Open()->fuel_policies().For(1).reserve_minutes, 45);

  // Only one value is bad and the 45 minutes are readable, yet the whole file is refused: the
  // settings checked below are plain defaults.
  const std::string damaged = "Nimbrel fuel plan 1\r\nType=1,nan,45,0,,proportional\r\n";
  ASSERT_TRUE(WriteFileAtomic(path, damaged).ok);
  std::unique_ptr<CNimbrelDoc> doc = f.Open();
  const std::vector<UserMessage> messages = doc->TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].text.find("fuelplan.txt.damaged"), std::string::npos) << messages[0].text;
  // Only the id is given here; the other members keep their defaults, which is what For returns
  // for a type without saved settings.
  EXPECT_EQ(doc->fuel_policies().For(1), TypeFuelPolicy{.type_id = 1});
  const FileBytes kept = ReadWholeFile(path + ".damaged");
  ASSERT_TRUE(kept.ok);
  EXPECT_EQ(std::string(kept.bytes.begin(), kept.bytes.end()), damaged);
  // The damaged file was moved, not copied, so it is no longer there for a later start to refuse.
  EXPECT_FALSE(FileExists(path));
}
