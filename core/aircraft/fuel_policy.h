#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/aircraft/aircraft_records.h"
#include "core/base/status.h"

// The fuel planning settings of each aircraft type: taxi fuel, reserve, contingency, an optional
// alternate airport and the order the tanks burn in. aircraft.db has no room for them that its
// readers would pass over, so they live beside it in "fuelplan.txt" in the data folder, one line
// per type (by type id):
//   Nimbrel fuel plan 1
//   Type=<id>,<taxi fuel or empty>,<reserve minutes>,<contingency %>,<alternate>,<order>
// each line ending in CR LF; <order> is "proportional" or "sequence".

inline constexpr const char* kFuelPolicyFileName = "fuelplan.txt";
inline constexpr const char* kFuelPolicyHeader = "Nimbrel fuel plan 1";
inline constexpr double kMaxReserveMinutes = 600;
inline constexpr double kMaxContingencyPercent = 100;
inline constexpr size_t kMaxAlternateChars = 11;

struct TypeFuelPolicy {
  int32_t type_id = 0;
  std::optional<double> taxi_fuel;  // none: the tanks' start-up fuel
  double reserve_minutes = 0;       // at the type's fuel burn
  double contingency_percent = 0;   // of the route's fuel
  std::string alternate;            // identifier; empty for none
  BurnOrder burn_order = BurnOrder::Proportional;
  bool operator==(const TypeFuelPolicy&) const = default;
};

// The defaults of a type without settings leave today's results as they were: taxi fuel the
// tanks' start-up fuel, no reserve, no contingency, no alternate, the tanks in proportion.
struct FuelPolicyTable {
  std::vector<TypeFuelPolicy> policies;
  // The type's settings, or the defaults for it.
  TypeFuelPolicy For(int32_t type_id) const;
  // Replaces the type's settings (or adds them).
  void Set(const TypeFuelPolicy& policy);
  bool operator==(const FuelPolicyTable&) const = default;
};

// The taxi fuel of a type: its setting, or the sum of its tanks' start-up fuel.
double TaxiFuel(const TypeFuelPolicy& policy, const AircraftType& type);

// "proportional" / "sequence", and the names the settings dialog shows.
std::string BurnOrderWord(BurnOrder order);
std::string BurnOrderName(BurnOrder order);  // "All tanks in proportion", "Tanks in sequence"

// Checks one policy's values; the message names the first value out of range.
Status ValidateFuelPolicy(const TypeFuelPolicy& policy);

std::string FormatFuelPolicies(const FuelPolicyTable& table);

struct FuelPolicyRead {
  enum class Kind { Ok, Missing, Damaged };
  Kind kind = Kind::Missing;
  FuelPolicyTable table;
  std::string message;  // Damaged: what is wrong, with the line number
};
FuelPolicyRead ParseFuelPolicies(std::string_view text);
FuelPolicyRead ReadFuelPolicyFile(const std::string& path);
Status WriteFuelPolicyFile(const std::string& path, const FuelPolicyTable& table);

// The fuel plan settings dialog's texts: taxi fuel (empty: the tanks' start-up fuel), reserve
// minutes and contingency percent (empty: 0), the alternate (upper-cased, blanks trimmed).
struct FuelPolicyForm {
  std::string taxi;
  std::string reserve;
  std::string contingency;
  std::string alternate;
  BurnOrder burn_order = BurnOrder::Proportional;
};
FuelPolicyForm MakeFuelPolicyForm(const TypeFuelPolicy& policy);
struct FuelPolicyFormRead {
  TypeFuelPolicy policy;
  Status status;  // the message names the first field that is refused
};
FuelPolicyFormRead ReadFuelPolicyForm(int32_t type_id, const FuelPolicyForm& form);
