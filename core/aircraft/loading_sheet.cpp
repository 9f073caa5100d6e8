/*
 * Turns a loaded type into what a view shows, and turns fuel choices back into tank loads. A fuel
 * choice is an index shared by the combo list, type.fuel_selection and the fraction table, with
 * the presets following the four fixed items. RefreshLoading applies that choice, computes the
 * loading and checks it; BuildLoadingDetails and SummaryEntries then read the results and tank
 * conditions this leaves in the type, so they come after it. ReloadAircraft stands apart and picks
 * the aircraft to show from the database.
 */
#include "core/aircraft/loading_sheet.h"

#include "core/base/format.h"

namespace {

// Indexed by combo item, so the order must match the fixed texts in FuelComboItems. kFixedItems
// must equal the number of entries, since it is also the index of the first preset.
constexpr double kFixedFractions[] = {1.0, 0.75, 0.5, 0.25};
constexpr int kFixedItems = 4;
constexpr const char* kSeparatorCell = "------";
// "ARM Limit" at a weight on no envelope segment (an em dash).
constexpr const char* kNoLimitsCell = "\u2014";

// Stations or tanks up to the first one with an empty name.
template <typename T, size_t N>
int NamedCount(const std::array<T, N>& items, int count) {
  // Counting stops at the first gap: the names "Pilot", "" and "Baggage" give 1, and the third is
  // not shown.
  for (int i = 0; i < count; ++i) {
    if (items[i].name.empty()) return i;
  }
  return count;
}

std::string Weight(double v) { return FormatNumber("%.0f", v); }
std::string Arm(double v) { return FormatNumber("%.1f", v); }

// Fills the table row by row once the constructor has fixed the columns. An index of 0 in lat_ or
// mac_ means the column is absent, which works because column 0 is "Position". Row returns a
// reference into the table's vector, and adding another row may move the storage, so finish one
// row before starting the next.
class TableBuilder {
 public:
  TableBuilder(const AircraftType& type, DetailsTable& table) : type_(type), table_(table) {
    table_.columns = {"Position", "Weight", "ARM"};
    if (type.Has(TypeFlags::Rotary)) lat_ = Add("Lat");
    if (type.mac_leading_edge != 0) mac_ = Add("%MAC");
    limit_ = Add("ARM Limit");
  }

  // A row with position, weight and arm; the other cells empty.
  std::vector<std::string>& Row(const std::string& position, const std::string& weight = "",
                                const std::string& arm = "") {
    // Sized from the columns, so cells that nobody fills stay empty and the row still has full
    // width.
    auto& row = table_.rows.emplace_back(table_.columns.size());
    // Kept in step with rows, one flag for each; Limits may change it afterwards.
    table_.out_of_limits.push_back(false);
    row[0] = position;
    row[1] = weight;
    row[2] = arm;
    return row;
  }

  void Lat(std::vector<std::string>& row, double v) {
    if (lat_) row[lat_] = Arm(v);
  }
  void Mac(std::vector<std::string>& row, double v) {
    if (mac_) row[mac_] = FormatNumber("%.0f%%", v);
  }
  // The condition's CG limits, and its row flagged when the condition is out of limits.
  void Limits(std::vector<std::string>& row, LoadCondition condition, bool ok) {
    const CgLimits limits = ConditionCgLimits(type_, condition);
    const bool outside = limits.forward == 0 && limits.aft == 0;
    row[limit_] = outside ? kNoLimitsCell : Arm(limits.forward) + "-" + Arm(limits.aft);
    // Flags the last row of the table, whichever row was passed, so call this before adding
    // another one.
    table_.out_of_limits[table_.rows.size() - 1] = !ok;
  }

  void Separator() {
    auto& row = Row("", kSeparatorCell, kSeparatorCell);
    // With four columns the fourth is "ARM Limit" and gets dashes too. Wider tables have dashes
    // under Weight and ARM alone.
    if (table_.columns.size() == 4) row[3] = kSeparatorCell;
  }

 private:
  size_t Add(const char* column) {
    table_.columns.push_back(column);
    return table_.columns.size() - 1;
  }

  const AircraftType& type_;
  DetailsTable& table_;
  size_t lat_ = 0, mac_ = 0, limit_ = 0;
};

}  // namespace

std::vector<std::string> FuelComboItems(const AircraftType& type) {
  std::vector<std::string> items = {"Full", "3/4", "1/2", "1/4"};
  // The first preset lands at index 4, the numbering that fuel_selection uses.
  for (int k = 0; k < PresetCount(type); ++k) items.push_back(type.presets[k].name);
  items.push_back("Custom");
  return items;
}

int FuelComboIndex(const AircraftType& type) {
  // The index of "Custom": with two presets it is 6. Both -1 and a selection beyond the list end
  // up there.
  const int last = kFixedItems + PresetCount(type);
  if (type.fuel_selection < 0 || type.fuel_selection > last) return last;
  return type.fuel_selection;
}

bool ApplyFuelChoice(AircraftType& type, int item) {
  const int custom = kFixedItems + PresetCount(type);
  // Any index outside the fixed items and presets counts as custom, and the tank loads are left
  // untouched.
  if (item < 0 || item >= custom) {
    type.fuel_selection = -1;
    return false;
  }
  type.fuel_selection = item;
  for (int t = 0; t < TankCount(type); ++t) {
    FuelTank& tank = type.tanks[t];
    // A tank of capacity 40 gets 30 for item 1. Item 5 reads presets[1], whose quantities are
    // matched to the tanks by position.
    tank.loaded_quantity = item < kFixedItems ? tank.capacity * kFixedFractions[item]
                                              : type.presets[item - kFixedItems].quantities[t];
  }
  return true;
}

std::string FuelUnitName(const AircraftType& type) {
  // Fuel by weight is tested first, so the litres flag has no effect when it is set.
  if (type.Has(TypeFlags::FuelByWeight)) {
    return type.Has(TypeFlags::WeightKilograms) ? "Kilograms" : "Pounds";
  }
  return type.Has(TypeFlags::FuelLitres) ? "Litres" : "Gallons";
}

std::string FuelUnitsLabel(const AircraftType& type) { return "Units: " + FuelUnitName(type); }

std::string LoadingCellText(double value) {
  return value == 0 ? std::string() : FormatNumber("%.1f", value);
}

std::string KeypadEdit(std::string text, char key) {
  if (key == '\b') {
    if (!text.empty()) text.pop_back();
  } else if (text.size() < 8) {
    text += key;
  }
  return text;
}

LimitCheck RefreshLoading(AircraftType& type, const Aircraft& aircraft,
                          const FuelDensities& densities) {
  if (aircraft.id == 0) return {true, {}};
  // The order matters: the choice sets the tank loads, the computation uses them, and the check
  // reads the computed results. Passing the index through FuelComboIndex also turns a selection
  // beyond the list into custom, stored as -1.
  ApplyFuelChoice(type, FuelComboIndex(type));
  ComputeLoading(type, aircraft, densities);
  return CheckLimits(type);
}

DetailsTable BuildLoadingDetails(const AircraftType& type, const Aircraft& aircraft) {
  DetailsTable table;
  TableBuilder b(type, table);
  const LoadingResults& r = type.results;
  // Rows stop at the first unnamed station or tank, while the condition rows show the computed
  // results as they are.
  const int stations = NamedCount(type.stations, StationCount(type));
  const int tanks = NamedCount(type.tanks, TankCount(type));

  auto& plane = b.Row("Aircraft", Weight(aircraft.empty_weight), Arm(aircraft.empty_arm));
  b.Lat(plane, aircraft.empty_lateral_arm);
  for (int i = 0; i < stations; ++i) {
    const Station& s = type.stations[i];
    auto& row = b.Row(s.name, Weight(s.loaded_weight), Arm(s.arm));
    b.Lat(row, s.lateral_arm);
  }
  auto& zero_fuel = b.Row("Zero fuel", Weight(r.zero_fuel_weight), Arm(r.zero_fuel_cg));
  b.Lat(zero_fuel, r.zero_fuel_lateral_cg);
  b.Limits(zero_fuel, LoadCondition::ZeroFuel, r.zero_fuel_ok);
  b.Separator();

  for (int i = 0; i < tanks; ++i) {
    const FuelTank& tank = type.tanks[i];
    auto& row = b.Row(tank.name, Weight(tank.ramp.weight), Arm(tank.ramp.arm));
    // Tank rows show a lateral arm in the ramp block; in the takeoff and landing blocks that cell
    // stays empty.
    b.Lat(row, tank.lateral_arm);
  }
  auto& ramp = b.Row("Ramp", Weight(r.ramp_weight), Arm(r.ramp_cg));
  b.Lat(ramp, r.ramp_lateral_cg);
  b.Limits(ramp, LoadCondition::Ramp, r.ramp_ok);
  b.Separator();

  // Fuel used before takeoff has a weight but no arm in this table.
  b.Row("Startup", Weight(r.startup_fuel_weight));
  for (int i = 0; i < tanks; ++i) {
    b.Row(type.tanks[i].name, Weight(type.tanks[i].takeoff.weight), Arm(type.tanks[i].takeoff.arm));
  }
  auto& takeoff = b.Row("Takeoff", Weight(r.takeoff_weight), Arm(r.takeoff_cg));
  b.Lat(takeoff, r.takeoff_lateral_cg);
  // The MAC percentage is filled for takeoff and landing; the ramp and zero fuel cells stay empty.
  b.Mac(takeoff, r.takeoff_mac);
  b.Limits(takeoff, LoadCondition::Takeoff, r.takeoff_ok);
  b.Separator();

  b.Row("Remaining fuel");
  for (int i = 0; i < tanks; ++i) {
    b.Row(type.tanks[i].name, Weight(type.tanks[i].landing.weight), Arm(type.tanks[i].landing.arm));
  }
  auto& landing = b.Row("Landing", Weight(r.landing_weight), Arm(r.landing_cg));
  b.Lat(landing, r.landing_lateral_cg);
  b.Mac(landing, r.landing_mac);
  b.Limits(landing, LoadCondition::Landing, r.landing_ok);
  return table;
}

std::vector<SummaryEntry> SummaryEntries(const AircraftType& type) {
  const char* unit = type.Has(TypeFlags::WeightKilograms) ? " kg" : " lbs";
  const LoadingResults& r = type.results;
  auto entry = [&](const char* label, double weight, bool ok) {
    return SummaryEntry{label, FormatNumber("%.0f", weight) + unit, ok};
  };
  std::vector<SummaryEntry> out;
  out.push_back(entry("Ramp:", r.ramp_weight, r.ramp_ok));
  // A failing zero fuel condition is listed even without a maximum weight, so that the failure can
  // be seen.
  if (type.max_zero_fuel_weight != 0 || !r.zero_fuel_ok) {
    out.push_back(entry("Zero fuel:", r.zero_fuel_weight, r.zero_fuel_ok));
  }
  out.push_back(entry("Takeoff:", r.takeoff_weight, r.takeoff_ok));
  out.push_back(entry("Landing:", r.landing_weight, r.landing_ok));
  return out;
}

AircraftReload ReloadAircraft(const AircraftDatabase& db, int32_t type_id, int32_t aircraft_id) {
  AircraftReload reload;
  if (const Aircraft* same = db.FindAircraft(aircraft_id)) {
    reload.ident = same->ident;
    return reload;
  }
  if (db.FindType(type_id)) {
    const std::vector<const Aircraft*> of_type = db.AircraftOfType(type_id);
    if (!of_type.empty()) {
      reload.ident = of_type.front()->ident;
      return reload;
    }
    // The search goes on after this message. With an empty aircraft list both messages are
    // returned, this one first; if the type itself is gone, this one is skipped.
    reload.messages.push_back(kNoAircraftForTypeMessage);
  }
  if (!db.aircraft.empty()) {
    reload.ident = db.aircraft.front().ident;
  } else {
    reload.messages.push_back(kNoAircraftAtAllMessage);
  }
  return reload;
}
