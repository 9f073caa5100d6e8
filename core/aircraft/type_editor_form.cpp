/*
 * Carries an aircraft type into the texts of an editor form and back, with the checks on the way
 * back. MakeTypeEditorForm writes the texts. ApplyTypeEditorForm makes the same texts again from
 * the unedited type, so each reader gets the typed text, the text shown and the stored value
 * together. The Apply helpers for each tab stop at the first problem, and they work on a copy that
 * replaces the type only when everything has passed. The rest handles fuel choices, labels, limits
 * and the lists of tanks and presets.
 */
#include "core/aircraft/type_editor_form.h"

#include "core/base/format.h"
#include "core/base/text_codec.h"

namespace {

// A title's position is its tab index, so the order must match the kTab constants.
constexpr const char* kTabTitles[kTypeEditorTabCount] = {
    "Info",     "Weights",    "C of G",          "% MAC",    "Lateral",
    "Stations", "Fuel Tanks", "Fuel Quantities", "Start up", "Performance"};

std::string ArmText(double value) { return FormatNumber("%3.1f", value); }

// Row and column stay -1 for a problem in a single field; only the grids give a cell.
FieldProblem Problem(std::string message, int tab, TypeEditorField field, int row = -1,
                     int column = -1) {
  return {std::move(message), tab, static_cast<int>(field), row, column};
}

// A row with just one cell filled is not empty, so it is read and its missing half is reported
// instead of ending the list.
bool RowEmpty(const std::array<std::string, 2>& row) { return IsBlank(row[0]) && IsBlank(row[1]); }

void SetFlag(AircraftType& type, uint32_t flag, bool on) {
  if (on) {
    type.flags |= flag;
  } else {
    type.flags &= ~flag;
  }
}

FormCheck ApplyName(const TypeEditorForm& form, const AircraftDatabase& db,
                    const TypeNameRule& rule, AircraftType& type) {
  // Trimmed and cut to length before the checks, so the name compared with the others is exactly
  // the name that gets stored.
  const std::string name = Utf8Truncate(Trimmed(form.name), kMaxTypeNameChars);
  if (name.empty()) {
    return Problem("You must specify a name for this aircraft type.", kTabInfo,
                   TypeEditorField::Name);
  }
  // An edit that keeps the name it was opened with skips the duplicate check, so a type whose name
  // is already shared can still be saved.
  const bool unchanged = rule.mode == EditMode::Edit && name == rule.opened_name;
  const int32_t own_id = rule.mode == EditMode::Edit ? type.id : 0;
  if (!unchanged && db.TypeNameTaken(name, own_id)) {
    return Problem("An aircraft type with this name already exists.", kTabInfo,
                   TypeEditorField::Name);
  }
  type.name = name;
  return std::nullopt;
}

FormCheck ApplyWeights(const TypeEditorForm& form, const TypeEditorForm& shown,
                       AircraftType& type) {
  const double ramp = ReadDecimal(form.max_ramp, shown.max_ramp, type.max_ramp_weight);
  // The ramp weight is the one weight that must be given, since takeoff and landing fall back on
  // it.
  if (ramp == 0) {
    return Problem("Please enter a maximum weight for the aircraft.", kTabWeights,
                   TypeEditorField::MaxRamp);
  }
  type.max_ramp_weight = ramp;
  type.max_zero_fuel_weight =
      ReadDecimal(form.max_zero_fuel, shown.max_zero_fuel, type.max_zero_fuel_weight);
  type.max_takeoff_weight =
      ReadDecimal(form.max_takeoff, shown.max_takeoff, type.max_takeoff_weight);
  // With a ramp weight of 2400 and no takeoff weight, the takeoff weight becomes 2400, and landing
  // works the same way. The zero fuel weight has no such fallback and stays 0.
  if (type.max_takeoff_weight == 0) type.max_takeoff_weight = ramp;
  type.max_landing_weight =
      ReadDecimal(form.max_landing, shown.max_landing, type.max_landing_weight);
  if (type.max_landing_weight == 0) type.max_landing_weight = ramp;
  // Only the unit flags change here; the numbers are stored as entered, without conversion.
  SetFlag(type, TypeFlags::WeightKilograms, form.weight_unit == kKilograms);
  SetFlag(type, TypeFlags::ArmCentimetres, form.arm_unit == kCentimetres);
  return std::nullopt;
}

// Reads rows up to the first empty one, so points entered below a gap are dropped. On a problem
// the type is left partly filled, which is why callers pass a copy.
FormCheck ApplyEnvelope(const TypeEditorForm& form, const TypeEditorForm& shown,
                        AircraftType& type) {
  // The old points are needed after the array is cleared. They are matched by row: row 3 of the
  // form is read against the old point 3, even if the user has moved the points around.
  const AircraftType before = type;
  type.envelope = {};
  type.envelope_count = 0;
  for (int r = 0; r < kMaxEnvelopePoints && !RowEmpty(form.envelope[r]); ++r) {
    const unsigned n = static_cast<unsigned>(r + 1);
    EnvelopePoint& p = type.envelope[r];
    p.weight = ReadWhole(form.envelope[r][0], shown.envelope[r][0], before.envelope[r].weight);
    if (p.weight == 0) {
      return Problem(Format("Please enter a weight for lcation %u.", n), kTabCg,
                     TypeEditorField::Envelope, r, kEnvelopeWeight);
    }
    p.arm = ReadDecimal(form.envelope[r][1], shown.envelope[r][1], before.envelope[r].arm);
    if (p.arm == 0) {
      return Problem(Format("Please enter an Arm for location %u.", n), kTabCg,
                     TypeEditorField::Envelope, r, kEnvelopeArm);
    }
    // Raised only once both cells have passed, so the count covers complete points only.
    type.envelope_count = r + 1;
  }
  return std::nullopt;
}

// Works like ApplyEnvelope, with the longitudinal arm in the first cell and both cells read as
// decimals.
FormCheck ApplyLateral(const TypeEditorForm& form, const TypeEditorForm& shown,
                       AircraftType& type) {
  const AircraftType before = type;
  type.lateral = {};
  type.lateral_count = 0;
  for (int r = 0; r < kMaxLateralPoints && !RowEmpty(form.lateral[r]); ++r) {
    const unsigned n = static_cast<unsigned>(r + 1);
    LateralPoint& p = type.lateral[r];
    p.longitudinal_arm =
        ReadDecimal(form.lateral[r][0], shown.lateral[r][0], before.lateral[r].longitudinal_arm);
    if (p.longitudinal_arm == 0) {
      return Problem(Format("Please enter an Arm for lcation %u.", n), kTabLateral,
                     TypeEditorField::Lateral, r, kLateralArm);
    }
    p.lateral_arm =
        ReadDecimal(form.lateral[r][1], shown.lateral[r][1], before.lateral[r].lateral_arm);
    // An offset of exactly 0 is refused in the same way as a missing one.
    if (p.lateral_arm == 0) {
      return Problem(Format("Please enter a lateral offset for location %u.", n), kTabLateral,
                     TypeEditorField::Lateral, r, kLateralOffset);
    }
    type.lateral_count = r + 1;
  }
  return std::nullopt;
}

FormCheck ApplyStations(const TypeEditorForm& form, const TypeEditorForm& shown,
                        AircraftType& type) {
  const AircraftType before = type;
  // Read from the type being edited, so the rotary flag must already have been set from the form.
  const bool rotary = type.Has(TypeFlags::Rotary);
  type.stations = {};
  type.station_count = 0;
  // A blank name ends the list, unlike the envelope grids, where the whole row must be blank. An
  // arm typed beside a blank name is ignored, and so are the rows below it.
  for (int r = 0; r < kMaxStations && !IsBlank(form.stations[r][0]); ++r) {
    const auto& cells = form.stations[r];
    const auto& shown_cells = shown.stations[r];
    const Station& old = before.stations[r];
    Station& s = type.stations[r];
    s.name = Utf8Truncate(Trimmed(cells[0]), kMaxNameChars);
    s.arm = ReadDecimal(cells[1], shown_cells[1], old.arm);
    if (s.arm == 0) {
      return Problem(Format("Error:\nNo Arm for station %u.", static_cast<unsigned>(r + 1)),
                     kTabStations, TypeEditorField::Stations, r, kStationArm);
    }
    s.max_weight = ReadWhole(cells[2], shown_cells[2], old.max_weight);
    // For other types the lateral arm stays at the default of the cleared station, whatever the
    // form holds.
    if (rotary) s.lateral_arm = ReadDecimal(cells[3], shown_cells[3], old.lateral_arm);
    type.station_count = r + 1;
  }
  return std::nullopt;
}

}  // namespace

const char* TypeEditorTabTitle(int tab) {
  // An index outside the tabs gives an empty title instead of reading past the array.
  return tab >= 0 && tab < kTypeEditorTabCount ? kTabTitles[tab] : "";
}

TypeEditorForm MakeTypeEditorForm(const AircraftType& type) {
  TypeEditorForm form;
  form.name = type.name;
  form.rotary = type.Has(TypeFlags::Rotary);
  form.weight_unit = type.Has(TypeFlags::WeightKilograms) ? kKilograms : kPounds;
  form.arm_unit = type.Has(TypeFlags::ArmCentimetres) ? kCentimetres : kInches;
  form.max_ramp = OneDecimalOrEmpty(type.max_ramp_weight);
  form.max_zero_fuel = OneDecimalOrEmpty(type.max_zero_fuel_weight);
  form.max_takeoff = OneDecimalOrEmpty(type.max_takeoff_weight);
  form.max_landing = OneDecimalOrEmpty(type.max_landing_weight);
  for (int r = 0; r < EnvelopeCount(type); ++r) {
    const EnvelopePoint& p = type.envelope[r];
    // A point with weight 0 leaves its row blank, and ApplyEnvelope will take that row as the end
    // of the list.
    if (p.weight != 0) form.envelope[r] = {OneDecimal(p.weight), ArmText(p.arm)};
  }
  // There is no stored flag for this choice; a leading edge other than 0 stands for it.
  form.calculate_mac = type.mac_leading_edge != 0;
  form.mac_leading_edge = OneDecimalOrEmpty(type.mac_leading_edge);
  form.mac_length = OneDecimalOrEmpty(type.mac_length);
  for (int r = 0; r < LateralCount(type); ++r) {
    const LateralPoint& p = type.lateral[r];
    if (p.longitudinal_arm != 0) {
      form.lateral[r] = {OneDecimal(p.longitudinal_arm), ArmText(p.lateral_arm)};
    }
  }
  for (int r = 0; r < StationCount(type); ++r) {
    const Station& s = type.stations[r];
    // Shown with one decimal like every weight of the editor, empty when there is no limit.
    form.stations[r] = {s.name, ArmText(s.arm), OneDecimalOrEmpty(s.max_weight),
                        OneDecimal(s.lateral_arm)};
  }
  // Fuel by weight is tested first, so it wins if the litres flag is set as well.
  if (type.Has(TypeFlags::FuelByWeight)) {
    form.fuel_unit = kFuelWeight;
  } else {
    form.fuel_unit = type.Has(TypeFlags::FuelLitres) ? kLitres : kGallons;
  }
  form.fuel_type = type.Has(TypeFlags::FuelJetA) ? kJetA : kAvGas;
  form.startup = StartupFuelTexts(type);
  form.fuel_burn = OneDecimalOrEmpty(type.fuel_burn);
  form.tas = OneDecimalOrEmpty(type.tas);
  return form;
}

FormCheck ApplyTypeEditorForm(const TypeEditorForm& form, const AircraftDatabase& db,
                              const TypeNameRule& rule, AircraftType& type) {
  // Must come from the type before any edit, as it stands for what the user saw when the form
  // opened.
  const TypeEditorForm shown = MakeTypeEditorForm(type);
  AircraftType edited = type;
  // Set ahead of the other steps because the choice between lateral and MAC data, and the lateral
  // arms of the stations, depend on it.
  SetFlag(edited, TypeFlags::Rotary, form.rotary);
  if (auto problem = ApplyName(form, db, rule, edited)) return problem;
  if (auto problem = ApplyWeights(form, shown, edited)) return problem;
  if (auto problem = ApplyEnvelope(form, shown, edited)) return problem;
  // Only the data that fits the kind of aircraft is touched: a rotary type keeps its stored MAC
  // values, and any other type keeps its stored lateral points.
  if (edited.Has(TypeFlags::Rotary)) {
    if (auto problem = ApplyLateral(form, shown, edited)) return problem;
  } else if (form.calculate_mac) {
    edited.mac_leading_edge =
        ReadDecimal(form.mac_leading_edge, shown.mac_leading_edge, type.mac_leading_edge);
    edited.mac_length = ReadDecimal(form.mac_length, shown.mac_length, type.mac_length);
  } else {
    // Clearing the leading edge is what makes the form open with the MAC choice off next time.
    edited.mac_leading_edge = 0;
    edited.mac_length = 0;
  }
  if (auto problem = ApplyStations(form, shown, edited)) return problem;
  ApplyFuelChoices(form.fuel_unit, form.fuel_type, edited);
  ApplyStartupFuel(form.startup, edited);
  edited.tas = ReadDecimal(form.tas, shown.tas, type.tas);
  edited.fuel_burn = ReadDecimal(form.fuel_burn, shown.fuel_burn, type.fuel_burn);
  // The single point where the caller's type changes; every return above leaves it as it was.
  type = std::move(edited);
  return std::nullopt;
}

// Applies the envelope grid alone, under the same all-or-nothing rule as the whole form. Names,
// weights and the other tabs are neither checked nor stored.
FormCheck ApplyEnvelopeRows(const TypeEditorForm& form, AircraftType& type) {
  AircraftType edited = type;
  if (auto problem = ApplyEnvelope(form, MakeTypeEditorForm(type), edited)) return problem;
  type = std::move(edited);
  return std::nullopt;
}

// Does the same for the lateral grid, whether or not the type is rotary.
FormCheck ApplyLateralRows(const TypeEditorForm& form, AircraftType& type) {
  AircraftType edited = type;
  if (auto problem = ApplyLateral(form, MakeTypeEditorForm(type), edited)) return problem;
  type = std::move(edited);
  return std::nullopt;
}

// Sets at most one of the two fuel unit flags. Gallons and AvGas have no flag of their own: they
// are what remains when the others are off.
void ApplyFuelChoices(int fuel_unit, int fuel_type, AircraftType& type) {
  SetFlag(type, TypeFlags::FuelLitres, fuel_unit == kLitres);
  SetFlag(type, TypeFlags::FuelByWeight, fuel_unit == kFuelWeight);
  SetFlag(type, TypeFlags::FuelJetA, fuel_type == kJetA);
}

std::array<std::string, kMaxTanks> StartupFuelTexts(const AircraftType& type) {
  std::array<std::string, kMaxTanks> texts;
  for (int i = 0; i < TankCount(type); ++i) texts[i] = OneDecimal(type.tanks[i].startup_fuel);
  return texts;
}

// The shown texts are taken before the first tank is written. Nothing here can fail, so the type
// is changed directly; rows beyond the tank count are ignored.
void ApplyStartupFuel(const std::array<std::string, kMaxTanks>& rows, AircraftType& type) {
  const auto shown = StartupFuelTexts(type);
  for (int i = 0; i < TankCount(type); ++i) {
    FuelTank& tank = type.tanks[i];
    tank.startup_fuel = ReadDecimal(rows[i], shown[i], tank.startup_fuel);
  }
}

// Takes the form's choices rather than the type's flags, so the label can follow a selection that
// has not been applied yet. The weight unit matters only for fuel by weight.
const char* FuelBurnUnitLabel(int fuel_unit, int weight_unit) {
  switch (fuel_unit) {
    case kLitres:
      return "Litres/hour";
    case kFuelWeight:
      return weight_unit == kKilograms ? "Kilograms/Hour" : "Pounds/Hour";
    default:
      return "Gallons/hour";
  }
}

const char* TankCapacityUnit(const AircraftType& type) {
  if (type.Has(TypeFlags::FuelByWeight)) {
    return type.Has(TypeFlags::WeightKilograms) ? "Kilograms" : "Pounds";
  }
  return type.Has(TypeFlags::FuelLitres) ? "Litres" : "Gallons";
}

// Tab 4 gives "AircraftType4". The MAC tab alone has a second topic for rotary types, marked with
// a "b".
std::string TypeEditorHelpTopic(int tab, bool rotary) {
  std::string topic = Format("AircraftType%u", static_cast<unsigned>(tab));
  if (rotary && tab == kTabMac) topic += "b";
  return topic;
}

// An empty text means there is room for one more tank, so it serves as the test as well as the
// message.
std::string TankLimitMessage(const AircraftType& type) {
  if (TankCount(type) < kMaxTanks) return {};
  return Format("There is a limit of %u fuel tanks.", static_cast<unsigned>(kMaxTanks));
}

std::string PresetLimitMessage(const AircraftType& type) {
  if (PresetCount(type) < kMaxPresets) return {};
  return Format("There is a limit of %u fuel quantities.", static_cast<unsigned>(kMaxPresets));
}

std::string DeleteItemQuestion(const std::string& name) { return "Delete " + name + "?"; }

// Returns the new tank's index, or -1 with the type unchanged when the list is full.
int AppendTank(AircraftType& type, const FuelTank& tank) {
  const int index = TankCount(type);
  if (index >= kMaxTanks) return -1;
  type.tanks[index] = tank;
  type.tank_count = index + 1;
  return index;
}

// Keeps the order of the rest: removing tank 1 of 3 moves tank 2 into its place, resets the last
// slot and leaves a count of 2. An index out of range does nothing.
void RemoveTank(AircraftType& type, int index) {
  const int count = TankCount(type);
  if (index < 0 || index >= count) return;
  for (int i = index; i + 1 < count; ++i) type.tanks[i] = type.tanks[i + 1];
  type.tanks[count - 1] = FuelTank{};
  type.tank_count = count - 1;
}

int AppendPreset(AircraftType& type, const FuelQuantityPreset& preset) {
  const int index = PresetCount(type);
  if (index >= kMaxPresets) return -1;
  type.presets[index] = preset;
  type.preset_count = index + 1;
  return index;
}

// Later presets move down one place, and their selection numbers with them: preset 2 was selection
// 4 + 2 = 6 and becomes 5.
void RemovePreset(AircraftType& type, int index) {
  const int count = PresetCount(type);
  if (index < 0 || index >= count) return;
  for (int i = index; i + 1 < count; ++i) type.presets[i] = type.presets[i + 1];
  type.presets[count - 1] = FuelQuantityPreset{};
  type.preset_count = count - 1;
}
