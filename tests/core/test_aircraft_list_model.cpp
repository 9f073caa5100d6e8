/*
 * Checks the logic behind the aircraft list: building the tree, finding items by text, choosing a
 * type for a new aircraft, preparing types and asking before a delete. Most tests share one
 * three-type database, whose ids run through the expected values. Tree items carry a type flag, an
 * id and a text; the flag matters because types and aircraft are numbered separately.
 */
#include <gtest/gtest.h>

#include "core/aircraft/aircraft_list_model.h"
#include "core/aircraft/sample_aircraft.h"

namespace {

// The sample already holds types 1 and 2 and aircraft 1 and 2, so PA28 becomes type 3 and the
// added aircraft get ids 3 and 4.
AircraftDatabase ThreeTypes() {
  AircraftDatabase db = MakeSampleDatabase();
  AircraftType pa28;
  pa28.name = "PA28";
  const int32_t id = db.AddType(pa28);
  Aircraft a;
  a.type_id = 1;
  a.ident = "N456B";
  db.AddAircraft(a);  // a second C172 after the R22's aircraft
  a.type_id = id;
  a.ident = "C172";  // an ident equal to a type name
  db.AddAircraft(a);
  return db;
}

}  // namespace

TEST(AircraftListModel, TreeHoldsTypesWithTheirAircraftInDatabaseOrder) {
  const auto tree = BuildAircraftTree(ThreeTypes());
  ASSERT_EQ(tree.size(), 3u);
  EXPECT_EQ(tree[0].type, (AircraftTreeItem{true, 1, "C172"}));
  ASSERT_EQ(tree[0].aircraft.size(), 2u);
  EXPECT_EQ(tree[0].aircraft[0], (AircraftTreeItem{false, 1, "N123A"}));
  EXPECT_EQ(tree[0].aircraft[1], (AircraftTreeItem{false, 3, "N456B"}));
  EXPECT_EQ(tree[1].aircraft, (std::vector<AircraftTreeItem>{{false, 2, "N22R"}}));
  EXPECT_EQ(tree[2].type.text, "PA28");
}

TEST(AircraftListModel, FindsTheFirstItemWithTheTextInTreeOrder) {
  const auto tree = BuildAircraftTree(ThreeTypes());
  EXPECT_EQ(FindTreeItem(tree, "N123A"), (AircraftTreeItem{false, 1, "N123A"}));
  // Type 1 and aircraft 4 both have this text; the type stands earlier in the tree and wins.
  EXPECT_EQ(FindTreeItem(tree, "C172"), (AircraftTreeItem{true, 1, "C172"}));
  EXPECT_EQ(FindTreeItem(tree, "R22"), (AircraftTreeItem{true, 2, "R22"}));
  // The search is case-sensitive, and id 0 means nothing was found.
  EXPECT_EQ(FindTreeItem(tree, "n123a").id, 0);
  EXPECT_EQ(FindTreeItem(tree, "").id, 0);
}

TEST(AircraftListModel, NewAircraftTakesTheSelectedTypeOrTheFirst) {
  const AircraftDatabase db = ThreeTypes();
  EXPECT_EQ(TypeForNewAircraft(db, {true, 2, "R22"}), 2);
  // The type comes from the aircraft's id, not from the item's text, which would lead to type 1.
  EXPECT_EQ(TypeForNewAircraft(db, {false, 4, "C172"}), 3);  // the PA28's aircraft
  EXPECT_EQ(TypeForNewAircraft(db, {}), 1);
  // A selection that no longer exists falls back to the first type; 0 is left for a database
  // without types.
  EXPECT_EQ(TypeForNewAircraft(db, {true, 99, "gone"}), 1);
  EXPECT_EQ(TypeForNewAircraft(AircraftDatabase{}, {}), 0);
}

TEST(AircraftListModel, NewTypesFollowTheMetricPreferenceAndCopiesLoseTheFuelChoice) {
  EXPECT_EQ(NewAircraftType(false), AircraftType{});
  EXPECT_EQ(NewAircraftType(true).flags, TypeFlags::WeightKilograms | TypeFlags::ArmCentimetres);
  AircraftType type = MakeSampleDatabase().types[0];
  type.fuel_selection = 5;
  const AircraftType copy = CopyOfType(type);
  EXPECT_EQ(copy.fuel_selection, 0);
  EXPECT_EQ(copy.name, "C172");
}

TEST(AircraftListModel, DeleteAsksForAircraftAndTypesButKeepsTheLastType) {
  AircraftDatabase db = ThreeTypes();
  EXPECT_EQ(AskDelete(db, {false, 2, "N22R"}).text, "Delete N22R?");
  const DeleteQuestion type = AskDelete(db, {true, 2, "R22"});
  EXPECT_TRUE(type.allowed);
  EXPECT_EQ(type.text, "Delete the R22 type and all the related aircraft?");
  EXPECT_FALSE(AskDelete(db, {false, 77, "X"}).allowed);
  // With types 2 and 3 gone, C172 is the last type and must stay, while its aircraft may still be
  // deleted.
  db.DeleteType(2);
  db.DeleteType(3);
  const DeleteQuestion last = AskDelete(db, {true, 1, "C172"});
  EXPECT_FALSE(last.allowed);
  EXPECT_EQ(last.text,
            "This aircraft type can not be deleted - at least one type must be defined.");
  EXPECT_TRUE(AskDelete(db, {false, 1, "N123A"}).allowed);
}
