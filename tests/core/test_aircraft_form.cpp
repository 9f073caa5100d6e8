// GCC 12 reports false -Wrestrict warnings on short string assignments (GCC bug 105329).
#pragma GCC diagnostic ignored "-Wrestrict"

#include <gtest/gtest.h>

#include <functional>

#include "core/aircraft/aircraft_form.h"
#include "core/aircraft/sample_aircraft.h"

namespace {

// Gives a case's expected result as one value, so message and field are compared in a single step.
// The field is stored as an int, hence the cast.
FieldProblem Problem(const char* text, AircraftField field) {
  return {text, 0, static_cast<int>(field)};
}

}  // namespace

// Each case starts from the valid form of N123A and spoils it, so the reported problem can come
// only from that change. The first two weight cases spoil two fields at once to pin down which
// message wins.
TEST(AircraftForm, EachFailingFieldGivesItsMessageInOrder) {
  using F = AircraftField;
  struct Case {
    const char* what;
    std::function<void(AircraftForm&)> change;
    FieldProblem expected;
  };
  const std::vector<Case> cases = {
      {"empty registration",
       [](auto& m) {
         // A blank counts as no registration. The empty weight is missing too, yet the
         // registration's message is expected, so that field must be checked first.
         m.ident = " ";
         m.empty_weight = "";
       },
       Problem("Error:\nYou must specify a name for this aircraft.", F::Registration)},
      {"registration of another aircraft", [](auto& m) { m.ident = "n22r"; },
       Problem("An aircraft with this ident already exists.", F::Registration)},
      {"no empty weight",
       [](auto& m) {
         // Text that is not a number is treated like a missing weight, and its message comes
         // before that of the empty arm.
         m.empty_weight = "x";
         m.empty_arm = "";
       },
       Problem("Please enter an empty weight for the aircraft.", F::EmptyWeight)},
      {"no empty arm", [](auto& m) { m.empty_arm = "0"; },
       Problem("Please enter an ARM for the aircraft.", F::EmptyArm)},
      {"empty weight above max ramp", [](auto& m) { m.empty_weight = "2400.1"; },
       Problem("The specified empty weight is greater then the maximum weight for the aircraft "
               "type.",
               F::EmptyWeight)},
  };
  const AircraftDatabase db = MakeSampleDatabase();
  const Aircraft n123a = db.aircraft[0];
  for (const Case& c : cases) {
    AircraftForm form = MakeAircraftForm(n123a);
    c.change(form);
    // Starts equal to the record, so the comparison after the call shows that a refused form has
    // written nothing, not even the fields that were valid.
    Aircraft edited = n123a;
    EXPECT_EQ(ApplyAircraftForm(form, db, EditMode::Edit, "N123A", edited), c.expected) << c.what;
    EXPECT_EQ(edited, n123a) << c.what;
  }
}

// Idents are compared without regard to case: "n123a" clashes with N123A for a new aircraft. Only
// an edit may keep the ident it was opened with.
TEST(AircraftForm, RegistrationRulesFollowTheEditMode) {
  const AircraftDatabase db = MakeSampleDatabase();
  const Aircraft n123a = db.aircraft[0];
  struct Case {
    EditMode mode;
    const char* ident;
    bool ok;
  };
  const Case cases[] = {
      {EditMode::Edit, "N123A", true}, {EditMode::Edit, "n123b", true},
      {EditMode::Edit, "N22R", false}, {EditMode::Copy, "N123A", false},
      {EditMode::Copy, "N123B", true}, {EditMode::New, "n123a", false},
  };
  for (const Case& c : cases) {
    AircraftForm form = MakeAircraftForm(n123a);
    form.ident = c.ident;
    Aircraft edited = n123a;
    // Copy and New have no opened ident to exempt, so N123A counts as taken even though the form
    // was filled from that aircraft.
    const std::string opened = c.mode == EditMode::Edit ? "N123A" : "";
    EXPECT_EQ(!ApplyAircraftForm(form, db, c.mode, opened, edited).has_value(), c.ok) << c.ident;
  }
}

TEST(AircraftForm, RegistrationIsUpperCaseAndAtMostEightCharacters) {
  EXPECT_EQ(RegistrationText("g-abcdefgh"), "G-ABCDEF");
  const AircraftDatabase db = MakeSampleDatabase();
  Aircraft a;
  a.type_id = 1;
  // The blanks around the ident are dropped before it is stored. The empty lateral text is
  // accepted because type 1 is fixed-wing.
  AircraftForm form{1, " d-eabc ", "1500", "39", ""};
  ASSERT_EQ(ApplyAircraftForm(form, db, EditMode::New, "", a), std::nullopt);
  EXPECT_EQ(a.ident, "D-EABC");
  EXPECT_EQ(a.empty_weight, 1500);
  EXPECT_EQ(a.empty_arm, 39);
}

TEST(AircraftForm, LateralArmIsReadOnlyForRotaryTypesAndUnchangedEditKeepsTheRecord) {
  const AircraftDatabase db = MakeSampleDatabase();
  // An untouched form must give back an equal record, so turning the numbers into text and parsing
  // them again may not lose digits.
  for (const Aircraft& a : db.aircraft) {
    Aircraft edited = a;
    ASSERT_EQ(ApplyAircraftForm(MakeAircraftForm(a), db, EditMode::Edit, a.ident, edited),
              std::nullopt);
    EXPECT_EQ(edited, a);
  }
  Aircraft n22r = db.aircraft[1];
  AircraftForm form = MakeAircraftForm(n22r);
  form.lateral = "0.4";
  ASSERT_EQ(ApplyAircraftForm(form, db, EditMode::Edit, "N22R", n22r), std::nullopt);
  EXPECT_EQ(n22r.empty_lateral_arm, 0.4);
  form.type_id = 1;  // moved to the fixed-wing C172: the lateral field is not read
  form.lateral = "9";
  ASSERT_EQ(ApplyAircraftForm(form, db, EditMode::Edit, "N22R", n22r), std::nullopt);
  EXPECT_EQ(n22r.type_id, 1);
  // The ignored "9" leaves the 0.4 stored by the previous call; changing the type does not reset
  // the lateral arm.
  EXPECT_EQ(n22r.empty_lateral_arm, 0.4);
}

TEST(AircraftForm, UnitLabelsFollowTheType) {
  AircraftType type;
  EXPECT_STREQ(EmptyWeightUnit(type), "lbs");
  EXPECT_STREQ(ArmUnit(type), "inches");
  // The two flags are combined in one value, and each label must still find its own.
  type.flags = TypeFlags::WeightKilograms | TypeFlags::ArmCentimetres;
  EXPECT_STREQ(EmptyWeightUnit(type), "kg");
  EXPECT_STREQ(ArmUnit(type), "centimetres");
}
