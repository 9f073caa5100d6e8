/*
 * Checks the in-memory aircraft database, starting most tests from the sample database with its
 * two types and two aircraft. The tests add, replace and delete records, then compare idents,
 * counters or the whole database. Together they fix the id rules: ids come from counters that only
 * move forward, a deleted id does not come back, and an add that is refused returns 0 and leaves
 * the database as it was.
 */
#include <gtest/gtest.h>

#include <climits>

#include "core/aircraft/aircraft_database.h"
#include "core/aircraft/sample_aircraft.h"

namespace {

// The id is left unset because AddAircraft hands it out.
Aircraft MakeAircraft(const char* ident, int32_t type_id) {
  Aircraft a;
  a.ident = ident;
  a.type_id = type_id;
  a.empty_weight = 1000;
  a.empty_arm = 40;
  return a;
}

// Keeps the stored order, so a comparison also shows whether a deletion disturbed the records that
// remain.
std::vector<std::string> Idents(const AircraftDatabase& db) {
  std::vector<std::string> out;
  for (const auto& a : db.aircraft) out.push_back(a.ident);
  return out;
}

}  // namespace

TEST(SampleDatabase, HoldsTwoTypesAndTwoAircraftWithNextIdsThree) {
  const AircraftDatabase db = MakeSampleDatabase();
  ASSERT_EQ(db.types.size(), 2u);
  ASSERT_EQ(db.aircraft.size(), 2u);
  EXPECT_EQ(db.next_type_id, 3);
  EXPECT_EQ(db.next_aircraft_id, 3);

  const AircraftType& c172 = db.types[0];
  EXPECT_EQ(c172.id, 1);
  EXPECT_EQ(c172.name, "C172");
  EXPECT_EQ(c172.flags, 0u);
  EXPECT_EQ(c172.modified_time, kSampleModifiedTime);
  EXPECT_EQ(c172.envelope_count, 5);
  EXPECT_EQ(c172.envelope[2], (EnvelopePoint{2400, 39}));
  EXPECT_EQ(c172.station_count, 6);
  EXPECT_EQ(c172.stations[4].name, "Baggage 1");
  EXPECT_EQ(c172.stations[4].max_weight, 150);
  EXPECT_EQ(c172.stations[5].arm, 123);
  EXPECT_EQ(c172.tank_count, 1);
  EXPECT_EQ(c172.tanks[0].capacity, 50);
  EXPECT_EQ(c172.tanks[0].startup_fuel, 2.0);
  EXPECT_EQ(c172.lateral_count, 0);

  const AircraftType& r22 = db.types[1];
  EXPECT_EQ(r22.id, 2);
  // The rotary type has flag bits set where the C172 has none, and it alone has a lateral
  // envelope.
  EXPECT_EQ(r22.flags, 0x42u);
  EXPECT_EQ(r22.envelope_count, 6);
  EXPECT_EQ(r22.lateral_count, 7);
  EXPECT_EQ(r22.lateral[6], (LateralPoint{95.5, -0.8}));
  EXPECT_EQ(r22.stations[1].lateral_arm, -9.3);
  EXPECT_EQ(r22.tanks[0].lateral_arm, -11.0);
  EXPECT_EQ(r22.tanks[1].name, "Aux fuel");

  EXPECT_EQ(db.aircraft[0], (Aircraft{1, 1, "N123A", 1550, 39, 0}));
  EXPECT_EQ(db.aircraft[1], (Aircraft{2, 2, "N22R", 800, 104.8, 0}));
}

TEST(AircraftDatabase, FindsByIdNameAndIdentExactly) {
  const AircraftDatabase db = MakeSampleDatabase();
  EXPECT_EQ(db.FindType(2)->name, "R22");
  EXPECT_EQ(db.FindType(3), nullptr);
  EXPECT_EQ(db.FindTypeByName("C172")->id, 1);
  EXPECT_EQ(db.FindTypeByName("c172"), nullptr);
  EXPECT_EQ(db.FindAircraft(2)->ident, "N22R");
  EXPECT_EQ(db.FindAircraft(0), nullptr);
  EXPECT_EQ(db.FindAircraftByIdent("N22R")->type_id, 2);
  EXPECT_EQ(db.FindAircraftByIdent("N22"), nullptr);
}

TEST(AircraftDatabase, DeleteTypeRemovesAllItsAircraftIncludingAdjacentOnes) {
  AircraftDatabase db = MakeSampleDatabase();
  db.AddAircraft(MakeAircraft("N1", 1));
  db.AddAircraft(MakeAircraft("N2", 1));  // next to N1
  db.AddAircraft(MakeAircraft("N3", 2));
  ASSERT_EQ(Idents(db), (std::vector<std::string>{"N123A", "N22R", "N1", "N2", "N3"}));

  // N1 and N2 stand side by side on purpose: a loop that erases one and then steps forward would
  // skip the second. N22R and N3 belong to type 2 and must survive in order.
  EXPECT_TRUE(db.DeleteType(1));
  EXPECT_EQ(Idents(db), (std::vector<std::string>{"N22R", "N3"}));
  ASSERT_EQ(db.types.size(), 1u);
  EXPECT_EQ(db.types[0].name, "R22");
}

TEST(AircraftDatabase, DeletingUnknownIdsChangesNothing) {
  AircraftDatabase db = MakeSampleDatabase();
  const AircraftDatabase before = db;
  EXPECT_FALSE(db.DeleteType(7));
  EXPECT_FALSE(db.DeleteAircraft(7));
  // Comparing the whole database also covers the id counters, not just the lists.
  EXPECT_EQ(db, before);
}

TEST(AircraftDatabase, DeleteAircraftClosesTheGap) {
  AircraftDatabase db = MakeSampleDatabase();
  db.AddAircraft(MakeAircraft("N1", 1));
  EXPECT_TRUE(db.DeleteAircraft(2));
  EXPECT_EQ(Idents(db), (std::vector<std::string>{"N123A", "N1"}));
}

TEST(AircraftDatabase, IdsAreNeverReused) {
  AircraftDatabase db = MakeSampleDatabase();
  const int32_t t3 = db.AddType(AircraftType{});
  EXPECT_EQ(t3, 3);
  EXPECT_TRUE(db.DeleteType(t3));
  // Id 3 is free again after the deletion, but the counter has already moved on, so the next type
  // gets 4 and the counter stands at 5.
  EXPECT_EQ(db.AddType(AircraftType{}), 4);
  EXPECT_EQ(db.next_type_id, 5);

  const int32_t a3 = db.AddAircraft(MakeAircraft("N1", 1));
  EXPECT_EQ(a3, 3);
  EXPECT_TRUE(db.DeleteAircraft(a3));
  EXPECT_EQ(db.AddAircraft(MakeAircraft("N2", 1)), 4);
  EXPECT_EQ(db.FindAircraft(4)->ident, "N2");
}

TEST(AircraftDatabase, IdsStopAtTheLimitInsteadOfWrapping) {
  AircraftDatabase db = MakeSampleDatabase();
  // The counters are placed on the highest id, 1000000000, so one more add of each kind succeeds
  // and the following one finds none left.
  db.next_type_id = kMaxRecordId;
  db.next_aircraft_id = kMaxRecordId;
  EXPECT_EQ(db.AddType(db.types[0]), 1000000000);
  EXPECT_EQ(db.AddAircraft(db.aircraft[0]), 1000000000);
  const AircraftDatabase full = db;
  EXPECT_EQ(db.AddType(db.types[0]), 0);
  EXPECT_EQ(db.AddAircraft(db.aircraft[0]), 0);
  // A refused add must not move the counters either, or the two copies would differ.
  EXPECT_EQ(db, full);

  // Next ids that no add could have produced are not used either.
  for (const int32_t next : {INT32_MAX, 0, -7}) {
    // A counter above the limit, at zero or below zero makes an add return 0, the same answer as a
    // full range.
    db.next_type_id = next;
    db.next_aircraft_id = next;
    EXPECT_EQ(db.AddType(db.types[0]), 0) << next;
    EXPECT_EQ(db.AddAircraft(db.aircraft[0]), 0) << next;
  }
}

TEST(AircraftDatabase, TypeListStopsAtItsLimit) {
  AircraftDatabase db = MakeSampleDatabase();
  while (db.types.size() < 1000) ASSERT_NE(db.AddType(db.types[0]), 0);
  // Remembered because a refusal must not use up an id.
  const int32_t next = db.next_type_id;
  EXPECT_EQ(db.AddType(db.types[0]), 0);
  EXPECT_EQ(db.types.size(), 1000u);
  EXPECT_EQ(db.next_type_id, next);
  // The limit belongs to the type list alone; it does not block new aircraft.
  EXPECT_NE(db.AddAircraft(db.aircraft[0]), 0);  // aircraft can still be added
}

TEST(AircraftDatabase, ReplaceTypeReportsChangeAndStampsOnlyChangedTypes) {
  AircraftDatabase db = MakeSampleDatabase();
  AircraftType copy = *db.FindType(1);
  copy.modified_time = 999;  // ignored in the comparison
  // Only the modification time differs, which does not count as a change, so the stored time stays
  // as it was and 5000 is not stamped.
  EXPECT_FALSE(db.ReplaceType(copy, 5000));
  EXPECT_EQ(db.FindType(1)->modified_time, kSampleModifiedTime);

  copy.tas = 110;
  EXPECT_TRUE(db.ReplaceType(copy, 5000));
  EXPECT_EQ(db.FindType(1)->tas, 110);
  EXPECT_EQ(db.FindType(1)->modified_time, 5000);

  // No type has id 9, so nothing is replaced; ReplaceType does not add a record.
  copy.id = 9;
  EXPECT_FALSE(db.ReplaceType(copy, 6000));
}

TEST(AircraftDatabase, ReplaceAircraftReportsChange) {
  AircraftDatabase db = MakeSampleDatabase();
  Aircraft copy = *db.FindAircraft(1);
  EXPECT_FALSE(db.ReplaceAircraft(copy));
  copy.empty_weight = 1600;
  EXPECT_TRUE(db.ReplaceAircraft(copy));
  EXPECT_EQ(db.FindAircraft(1)->empty_weight, 1600);
}

TEST(AircraftDatabase, UniquenessIgnoresCaseAndTheEditedRecord) {
  const AircraftDatabase db = MakeSampleDatabase();
  EXPECT_TRUE(db.IdentTaken("n123a"));
  // The second argument names the record being edited, which is left out of the search. With id 2
  // in the next line the ident still belongs to another aircraft and counts as taken.
  EXPECT_FALSE(db.IdentTaken("N123A", 1));  // its own ident while editing
  EXPECT_TRUE(db.IdentTaken("N123A", 2));
  EXPECT_FALSE(db.IdentTaken("N123"));
  EXPECT_TRUE(db.TypeNameTaken("r22"));
  EXPECT_FALSE(db.TypeNameTaken("R22", 2));
}

TEST(AircraftDatabase, ListsTypeNamesAndAircraftOfAType) {
  AircraftDatabase db = MakeSampleDatabase();
  db.AddAircraft(MakeAircraft("N1", 2));
  const auto names = db.TypeNames();
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], (std::pair<std::string, int32_t>{"C172", 1}));
  EXPECT_EQ(names[1], (std::pair<std::string, int32_t>{"R22", 2}));
  const auto r22 = db.AircraftOfType(2);
  // The new aircraft follows N22R, so the list keeps the order in which the aircraft are stored.
  ASSERT_EQ(r22.size(), 2u);
  EXPECT_EQ(r22[0]->ident, "N22R");
  EXPECT_EQ(r22[1]->ident, "N1");
}

TEST(AircraftDatabase, ModifiedTimeCountsSecondsFrom2000) {
  using namespace std::chrono;
  EXPECT_EQ(ModifiedTimeOf(sys_days{year{2000} / January / 1}), 0);
  // One day and one hour make 86400 + 3600 = 90000 seconds.
  EXPECT_EQ(ModifiedTimeOf(sys_days{year{2000} / January / 2} + hours{1}), 86400 + 3600);
  // Times before 2000 are negative, so the value has to stay signed.
  EXPECT_EQ(ModifiedTimeOf(sys_days{year{1999} / December / 31}), -86400);
}
