/*
 * Turns an aircraft into the texts of an edit form and turns edited texts back into an aircraft.
 * Going back, the checks run in a fixed order and the first problem is returned with the field it
 * belongs to. The caller's aircraft is overwritten only after all checks have passed.
 */
#include "core/aircraft/aircraft_form.h"

#include "core/base/text_codec.h"

namespace {

FieldProblem Problem(std::string message, AircraftField field) {
  return {std::move(message), 0, static_cast<int>(field)};
}

}  // namespace

AircraftForm MakeAircraftForm(const Aircraft& aircraft) {
  AircraftForm form;
  form.type_id = aircraft.type_id;
  form.ident = aircraft.ident;
  form.empty_weight = OneDecimalOrEmpty(aircraft.empty_weight);
  form.empty_arm = OneDecimalOrEmpty(aircraft.empty_arm);
  form.lateral = OneDecimal(aircraft.empty_lateral_arm);
  return form;
}

std::string RegistrationText(std::string_view text) {
  // Cut before the capitals are made; that loop changes only a to z, so the length stays the same.
  std::string out = Utf8Truncate(text, kMaxIdentChars);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

const char* EmptyWeightUnit(const AircraftType& type) {
  return type.Has(TypeFlags::WeightKilograms) ? "kg" : "lbs";
}

const char* ArmUnit(const AircraftType& type) {
  return type.Has(TypeFlags::ArmCentimetres) ? "centimetres" : "inches";
}

FormCheck ApplyAircraftForm(const AircraftForm& form, const AircraftDatabase& db, EditMode mode,
                            const std::string& opened_ident, Aircraft& aircraft) {
  // The texts as first shown, made again from the stored values so that ReadDecimal gets both
  // beside the edited text.
  const AircraftForm shown = MakeAircraftForm(aircraft);
  Aircraft edited = aircraft;
  edited.type_id = form.type_id;
  edited.ident = RegistrationText(Trimmed(form.ident));
  if (edited.ident.empty()) {
    return Problem("Error:\nYou must specify a name for this aircraft.",
                   AircraftField::Registration);
  }
  // An ident left as it was opened skips the duplicate test, so a record that already clashes can
  // still be edited. The comparison is exact: opened as "n1a", it becomes "N1A" and is tested.
  const bool unchanged = mode == EditMode::Edit && edited.ident == opened_ident;
  // Outside Edit mode no record is excluded, so a copy that keeps its source's ident is refused.
  const int32_t own_id = mode == EditMode::Edit ? aircraft.id : 0;
  if (!unchanged && db.IdentTaken(edited.ident, own_id)) {
    return Problem("An aircraft with this ident already exists.", AircraftField::Registration);
  }
  edited.empty_weight = ReadDecimal(form.empty_weight, shown.empty_weight, aircraft.empty_weight);
  if (edited.empty_weight == 0) {
    return Problem("Please enter an empty weight for the aircraft.", AircraftField::EmptyWeight);
  }
  edited.empty_arm = ReadDecimal(form.empty_arm, shown.empty_arm, aircraft.empty_arm);
  if (edited.empty_arm == 0) {
    return Problem("Please enter an ARM for the aircraft.", AircraftField::EmptyArm);
  }
  const AircraftType* type = db.FindType(form.type_id);
  // For other types the lateral text is ignored and the stored arm stays.
  if (type && type->Has(TypeFlags::Rotary)) {
    edited.empty_lateral_arm = ReadDecimal(form.lateral, shown.lateral, aircraft.empty_lateral_arm);
  }
  // A weight equal to the limit passes.
  if (type && edited.empty_weight > type->max_ramp_weight) {
    return Problem(
        "The specified empty weight is greater then the maximum weight for the aircraft type.",
        AircraftField::EmptyWeight);
  }
  aircraft = std::move(edited);
  return std::nullopt;
}
