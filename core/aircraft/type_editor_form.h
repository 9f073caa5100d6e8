#pragma once
#include <array>
#include <string>

#include "core/aircraft/aircraft_database.h"
#include "core/aircraft/aircraft_records.h"
#include "core/aircraft/editor_fields.h"

// The aircraft type editor ("Aircraft Type") without its widgets: the texts and choices its
// controls show for a type, and the checks of OK that turn them back into the type.

// Tabs, in order.
enum TypeEditorTab : int {
  kTabInfo,
  kTabWeights,
  kTabCg,
  kTabMac,
  kTabLateral,
  kTabStations,
  kTabFuelTanks,
  kTabFuelQuantities,
  kTabStartUp,
  kTabPerformance,
  kTypeEditorTabCount
};
const char* TypeEditorTabTitle(int tab);

// Choices of the editor's lists, by index.
enum WeightUnitChoice : int { kPounds, kKilograms };
enum ArmUnitChoice : int { kInches, kCentimetres };
enum FuelUnitChoice : int { kGallons, kLitres, kFuelWeight };
enum FuelTypeChoice : int { kAvGas, kJetA };
inline constexpr const char* kWeightUnitNames[] = {"Pounds", "Kilograms"};
inline constexpr const char* kArmUnitNames[] = {"Inches", "Centimetres"};
inline constexpr const char* kFuelUnitNames[] = {"Gallons", "Litres", "Weight"};
inline constexpr const char* kFuelTypeNames[] = {"AV Gas", "Jet A"};

// Controls a check can point at.
enum class TypeEditorField { Name, MaxRamp, Envelope, Lateral, Stations };

// Grid columns as shown ("#" first).
enum EnvelopeColumn : int { kEnvelopeWeight = 1, kEnvelopeArm = 2 };
enum LateralColumn : int { kLateralArm = 1, kLateralOffset = 2 };
enum StationColumn : int { kStationName = 1, kStationArm, kStationMax, kStationLateral };

// What the editor's controls hold. Grid rows hold the cells after the "#" column.
struct TypeEditorForm {
  std::string name;
  bool rotary = false;
  int weight_unit = kPounds;
  int arm_unit = kInches;
  std::string max_ramp, max_zero_fuel, max_takeoff, max_landing;
  std::array<std::array<std::string, 2>, kMaxEnvelopePoints> envelope;  // weight, arm
  bool calculate_mac = false;
  std::string mac_leading_edge, mac_length;
  std::array<std::array<std::string, 2>, kMaxLateralPoints> lateral;  // arm, lateral
  std::array<std::array<std::string, 4>, kMaxStations> stations;      // name, arm, max, lateral
  int fuel_unit = kGallons;
  int fuel_type = kAvGas;
  std::array<std::string, kMaxTanks> startup;  // one per tank, in tank order
  std::string fuel_burn, tas;
  bool operator==(const TypeEditorForm&) const = default;
};

// The texts and choices shown for a type when the editor opens.
TypeEditorForm MakeTypeEditorForm(const AircraftType& type);

// How the name is checked: the mode the editor was opened in and the name the type had then.
struct TypeNameRule {
  EditMode mode = EditMode::New;
  std::string opened_name;
};

// OK: checks the form in the editor's order and, when every check passes, writes it into `type`
// (the editor's copy). At the first failure returns the message and the failing control, and
// leaves `type` unchanged. Fields still showing their stored value keep it exactly.
FormCheck ApplyTypeEditorForm(const TypeEditorForm& form, const AircraftDatabase& db,
                              const TypeNameRule& rule, AircraftType& type);

// The single steps that the editor also runs on their own.
// The "Graph" buttons: the envelope (or lateral envelope) rows checked as on OK and, when they
// pass, written into `type`.
FormCheck ApplyEnvelopeRows(const TypeEditorForm& form, AircraftType& type);
FormCheck ApplyLateralRows(const TypeEditorForm& form, AircraftType& type);
// Fuel units and type (before the Fuel Tank dialog opens, so that it shows the right unit).
void ApplyFuelChoices(int fuel_unit, int fuel_type, AircraftType& type);
// The start-up fuel of each tank from its row.
void ApplyStartupFuel(const std::array<std::string, kMaxTanks>& rows, AircraftType& type);
std::array<std::string, kMaxTanks> StartupFuelTexts(const AircraftType& type);

// The fuel-burn unit label for the chosen units: "Gallons/hour", "Litres/hour", "Pounds/Hour"
// or "Kilograms/Hour".
const char* FuelBurnUnitLabel(int fuel_unit, int weight_unit);
// The unit of a tank's capacity for a type: "Gallons", "Litres", "Pounds" or "Kilograms".
const char* TankCapacityUnit(const AircraftType& type);

// Help topic of a tab: "AircraftType%u", with "b" for the "% MAC" tab of a rotary type.
std::string TypeEditorHelpTopic(int tab, bool rotary);

// Fuel tanks and quantity presets of the editor's copy.
// The refusal when the type already has as many as it can hold, else "".
std::string TankLimitMessage(const AircraftType& type);
std::string PresetLimitMessage(const AircraftType& type);
// The question asked before deleting: "Delete " + name + "?".
std::string DeleteItemQuestion(const std::string& name);
// Appending returns the new index (the caller checks the limit first); removing closes the gap.
int AppendTank(AircraftType& type, const FuelTank& tank);
void RemoveTank(AircraftType& type, int index);
int AppendPreset(AircraftType& type, const FuelQuantityPreset& preset);
void RemovePreset(AircraftType& type, int index);
