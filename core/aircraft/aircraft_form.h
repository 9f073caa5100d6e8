#pragma once
#include <string>

#include "core/aircraft/aircraft_database.h"
#include "core/aircraft/aircraft_records.h"
#include "core/aircraft/editor_fields.h"

// The "Aircraft" dialog without its widgets: one airframe's type, registration and empty weight.

enum class AircraftField { Registration, EmptyWeight, EmptyArm, Lateral };

struct AircraftForm {
  int32_t type_id = 0;
  std::string ident;
  std::string empty_weight;
  std::string empty_arm;
  std::string lateral;
  bool operator==(const AircraftForm&) const = default;
};

AircraftForm MakeAircraftForm(const Aircraft& aircraft);

// A registration as typed: ASCII letters upper case, at most 8 characters.
std::string RegistrationText(std::string_view text);

// The unit labels of a type: "lbs" or "kg"; "inches" or "centimetres".
const char* EmptyWeightUnit(const AircraftType& type);
const char* ArmUnit(const AircraftType& type);

// The checks of OK in the dialog's order. `opened_ident` is the registration the record had when
// the dialog opened (it passes unchanged when editing). When every check passes the form is
// written into `aircraft` (the dialog's copy); at the first failure it stays unchanged.
FormCheck ApplyAircraftForm(const AircraftForm& form, const AircraftDatabase& db, EditMode mode,
                            const std::string& opened_ident, Aircraft& aircraft);
