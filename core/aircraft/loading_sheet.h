#pragma once
#include <string>
#include <vector>

#include "core/aircraft/aircraft_database.h"
#include "core/aircraft/weight_balance.h"

// What the weight and balance view shows of a loaded type: fuel choices, cell texts, the loading
// details table and the summary box entries.

// Fuel combo items: "Full", "3/4", "1/2", "1/4", the preset names in order, then "Custom".
std::vector<std::string> FuelComboItems(const AircraftType& type);
// The item of the type's fuel selection ("Custom", the last item, for -1).
int FuelComboIndex(const AircraftType& type);

// Choosing fuel combo item `item`. The last item ("Custom") sets the selection to -1 and keeps the
// loads (returns false: nothing to recompute). Any other item sets the selection to it and every
// tank's load to its capacity times 1, 0.75, 0.5 or 0.25, or to preset item - 4's quantity
// (returns true: recompute).
bool ApplyFuelChoice(AircraftType& type, int item);

// "Units: " and the fuel unit's name.
std::string FuelUnitsLabel(const AircraftType& type);
// "Kilograms", "Pounds", "Litres" or "Gallons".
std::string FuelUnitName(const AircraftType& type);

// A weight, load or burn cell of the lists: "%.1f", empty for 0.
std::string LoadingCellText(double value);

// Keypad key on a cell text: '\b' removes the last character; any other key is appended unless
// the text already holds 8 or more characters.
std::string KeypadEdit(std::string text, char key);

// The view's refresh and recompute after a change of type, aircraft or loading text: the fuel
// selection is applied again (a fixed fraction or preset sets the loads), the loading computed
// and the limits checked. Returns the check to show. `aircraft.id` 0 means no aircraft: nothing
// is computed and the check is empty.
LimitCheck RefreshLoading(AircraftType& type, const Aircraft& aircraft,
                          const FuelDensities& densities);

// The loading details table, rebuilt whole each time.
struct DetailsTable {
  std::vector<std::string> columns;            // "Position" left-aligned, the others right-aligned
  std::vector<std::vector<std::string>> rows;  // one cell per column
  std::vector<bool> out_of_limits;             // per row: a condition outside its limits
  bool operator==(const DetailsTable&) const = default;
};

// Columns "Position", "Weight", "ARM", "Lat" (Rotary only), "%MAC" (MAC leading edge non-zero),
// "ARM Limit" (the CG limits each condition is checked against, ConditionCgLimits; "—" at a
// weight outside the envelope). The rows of the zero fuel, ramp, takeoff and landing conditions
// are flagged when their within-limits flags are false. The "Startup" row shows the start-up
// fuel weight of the loading.
DetailsTable BuildLoadingDetails(const AircraftType& type, const Aircraft& aircraft);

// Summary box entries: "Ramp:", "Zero fuel:" (with a max zero fuel weight, or when the zero
// fuel condition is out of limits), "Takeoff:", "Landing:", each with its weight ("%.0f lbs" or
// "%.0f kg") and whether it is within limits.
struct SummaryEntry {
  std::string label;
  std::string value;
  bool ok = true;
  bool operator==(const SummaryEntry&) const = default;
};
std::vector<SummaryEntry> SummaryEntries(const AircraftType& type);

inline constexpr const char* kNoAircraftForTypeMessage = "No aircraft defined for selected type.";
inline constexpr const char* kNoAircraftAtAllMessage = "Error, there are no aircraft defined.";

// The aircraft to show again after the database changed under the view's copies: the same
// aircraft (by id), else the first aircraft of the same type, else the first of all; `ident` is
// empty when the database holds none. `messages` are the ones the "Aircraft" button shows on the
// way, in order.
struct AircraftReload {
  std::string ident;
  std::vector<std::string> messages;
  bool operator==(const AircraftReload&) const = default;
};
AircraftReload ReloadAircraft(const AircraftDatabase& db, int32_t type_id, int32_t aircraft_id);
