/*
 * Formats an already computed loading as tables of text cells and verdict lines for a printed
 * page. BuildLoadSheetPage runs top to bottom: the station rows also build up the zero fuel
 * moments, and the condition rows later add the tanks' fuel moments to them, so the stations have
 * to come first. The weights, CGs and pass flags of the conditions are taken from type.results,
 * not worked out again. The limits are then checked afresh on a copy of the type, and the outcome
 * is joined with the route check to give the verdict.
 */
#include "core/aircraft/load_sheet_page.h"

#include "core/aircraft/loading_sheet.h"
#include "core/aircraft/loading_text.h"
#include "core/aircraft/route_cg.h"
#include "core/aircraft/weight_balance.h"
#include "core/base/format.h"

namespace {

std::string WeightText(double v) { return FormatNumber("%.1f", v); }
std::string ArmText(double v) { return FormatNumber("%.2f", v); }
std::string MomentText(double v) { return FormatNumber("%.1f", v); }

PageColumn Left(const char* title) { return {title, false}; }
PageColumn Right(const std::string& title) { return {title, true}; }

// Totals are kept as weights and moments because these can be added, while CGs cannot.
struct Sums {
  double weight = 0;
  double moment = 0;
  double lateral_moment = 0;
};

// One tank condition's fuel summed over the tanks.
Sums FuelSums(const AircraftType& type, TankCondition FuelTank::*condition) {
  Sums s;
  for (int i = 0; i < TankCount(type); ++i) {
    // The pointer to member picks ramp, takeoff or landing, so one loop serves all three. Two
    // tanks with ramp moments 8640 and 5760 give 14400.
    const TankCondition& c = type.tanks[i].*condition;
    s.weight += c.weight;
    s.moment += c.moment;
    s.lateral_moment += c.lateral_moment;
  }
  return s;
}

std::string LimitsText(double low, double high) {
  // Two zeros stand for no limits. A single zero is still a limit and is printed, as in a range
  // from 0 to 47.3.
  if (low == 0 && high == 0) return kPageNoValue;
  return ArmText(low) + " to " + ArmText(high);
}

// Writes the headings on construction and then one row per Add. The optional cells in Add must be
// pushed under the same tests and in the same order as the optional headings, or the values slide
// under the wrong column. It holds references, so the type and the table must outlive it.
class ConditionRows {
 public:
  ConditionRows(const AircraftType& type, PageTable& table) : type_(type), table_(table) {
    const std::string w = " (" + WeightUnit(type) + ")";
    table_.columns = {Left("Condition"), Right("Weight" + w), Right("Max weight" + w),
                      Right("Moment"),   Right("CG"),         Right("CG limits")};
    // Seven columns are common to all types; a MAC adds one and a rotary type two, so the row
    // width runs from 7 to 10.
    if (type.mac_leading_edge != 0) table_.columns.push_back(Right("% MAC"));
    if (type.Has(TypeFlags::Rotary)) {
      table_.columns.push_back(Right("Lat. CG"));
      table_.columns.push_back(Right("Lat. limits"));
    }
    table_.columns.push_back(Right("Result"));
  }

  // The CG limits are those the condition is checked against; `mac` is computed for ramp,
  // takeoff and landing only.
  void Add(const char* name, LoadCondition condition, double weight, double max_weight,
           double moment, double cg, double lateral_cg, bool has_mac, double mac, bool ok) {
    PageRow row;
    // A maximum weight of 0 means that none is set, and prints as the dash.
    row.cells = {name, WeightText(weight), max_weight != 0 ? WeightText(max_weight) : kPageNoValue,
                 MomentText(moment), ArmText(cg)};
    const CgLimits limits = ConditionCgLimits(type_, condition);
    row.cells.push_back(LimitsText(limits.forward, limits.aft));
    if (type_.mac_leading_edge != 0) {
      // The column exists for the whole table, so a condition without a MAC value still needs a
      // cell here to keep "Result" in its place.
      row.cells.push_back(has_mac ? FormatNumber("%.1f%%", mac) : kPageNoValue);
    }
    if (type_.Has(TypeFlags::Rotary)) {
      row.cells.push_back(ArmText(lateral_cg));
      // Lateral limits depend on the longitudinal CG, so they are looked up at this row's own cg.
      const LateralLimitPair lateral = LateralLimits(type_, cg);
      row.cells.push_back(LimitsText(lateral.left, lateral.right));
    }
    row.cells.push_back(ok ? "Within limits" : "OUT OF LIMITS");
    // The mark follows the flag passed in; it is not derived from the limits printed in the row.
    row.style = ok ? PageRowStyle::Plain : PageRowStyle::Alert;
    table_.rows.push_back(std::move(row));
  }

 private:
  const AircraftType& type_;
  PageTable& table_;
};

}  // namespace

std::string WeightUnit(const AircraftType& type) {
  return type.Has(TypeFlags::WeightKilograms) ? "kg" : "lbs";
}

std::string ArmUnit(const AircraftType& type) {
  return type.Has(TypeFlags::ArmCentimetres) ? "cm" : "in";
}

std::string MomentUnit(const AircraftType& type) {
  // The weight part is "lb" here and not the "lbs" of WeightUnit, so the result reads "lb-in".
  return std::string(type.Has(TypeFlags::WeightKilograms) ? "kg" : "lb") + "-" + ArmUnit(type);
}

LoadSheetPage BuildLoadSheetPage(const AircraftType& type, const Aircraft& aircraft,
                                 const std::string& date) {
  LoadSheetPage page;
  const bool rotary = type.Has(TypeFlags::Rotary);
  const LoadingResults& r = type.results;

  const std::string fuel_unit = FuelUnitName(type);
  page.fields = {{"Aircraft", aircraft.ident},
                 {"Type", type.name},
                 {"Date", date},
                 {"Fuel", FuelSelectionWord(type, type.fuel_selection) + " (" + fuel_unit + ")"},
                 {"Units", "weight " + WeightUnit(type) + ", arm " + ArmUnit(type) + ", moment " +
                               MomentUnit(type)}};

  // Stations: the empty aircraft, each station, the zero fuel total.
  PageTable& st = page.stations;
  st.columns = {Left("Station"), Right("Weight"), Right("Arm"), Right("Moment")};
  if (rotary) {
    st.columns.push_back(Right("Lat. arm"));
    st.columns.push_back(Right("Lat. moment"));
  }
  // Callers pass the lateral values for every type; they become cells only when the rotary
  // headings above were added.
  auto station_row = [&](const std::string& name, double weight, double arm, double moment,
                         double lateral_arm, double lateral_moment, PageRowStyle style) {
    PageRow row{{name, WeightText(weight), ArmText(arm), MomentText(moment)}, style};
    if (rotary) {
      row.cells.push_back(ArmText(lateral_arm));
      row.cells.push_back(MomentText(lateral_moment));
    }
    st.rows.push_back(std::move(row));
  };
  // For a type that is not rotary the stored lateral arm is ignored, so the empty aircraft adds
  // nothing to the lateral sum.
  const double empty_lateral = rotary ? aircraft.empty_lateral_arm : 0;
  // The sums start from the empty aircraft, with moment as weight times arm: 1500 at arm 40 starts
  // the moment at 60000.
  Sums zero_fuel{aircraft.empty_weight, aircraft.empty_weight * aircraft.empty_arm,
                 aircraft.empty_weight * empty_lateral};
  station_row("Empty aircraft", aircraft.empty_weight, aircraft.empty_arm, zero_fuel.moment,
              empty_lateral, zero_fuel.lateral_moment, PageRowStyle::Plain);
  for (int i = 0; i < StationCount(type); ++i) {
    const Station& s = type.stations[i];
    // A station without a maximum (0) is not marked, and a load equal to the maximum still passes:
    // with 200 allowed, 200 is plain and 200.1 is an alert.
    const bool over = s.max_weight != 0 && s.loaded_weight > s.max_weight;
    station_row(s.name, s.loaded_weight, s.arm, s.moment, rotary ? s.lateral_arm : 0,
                s.lateral_moment, over ? PageRowStyle::Alert : PageRowStyle::Plain);
    zero_fuel.weight += s.loaded_weight;
    // The station moments come from the computed loading. These sums feed the total row and,
    // further down, the moments of the four conditions.
    zero_fuel.moment += s.moment;
    zero_fuel.lateral_moment += s.lateral_moment;
  }
  // Weight and CGs come from the results but the moments from the running sums, so this row must
  // follow the loop.
  station_row("Zero fuel", r.zero_fuel_weight, r.zero_fuel_cg, zero_fuel.moment,
              r.zero_fuel_lateral_cg, zero_fuel.lateral_moment, PageRowStyle::Total);

  // Fuel: each tank at ramp, takeoff and landing.
  PageTable& fu = page.fuel;
  fu.columns = {Left("Fuel"), Right("Quantity"), Right("Weight"), Right("Arm"), Right("Moment")};
  if (rotary) fu.columns.push_back(Right("Lat. moment"));
  // Pairs the printed word with the tank member it reads, so that two tanks give six rows, grouped
  // by tank.
  struct Stage {
    const char* name;
    TankCondition FuelTank::*condition;
  };
  const Stage stages[] = {
      {"ramp", &FuelTank::ramp}, {"takeoff", &FuelTank::takeoff}, {"landing", &FuelTank::landing}};
  for (int i = 0; i < TankCount(type); ++i) {
    for (const Stage& stage : stages) {
      // Member access binds tighter than the pointer-to-member operator, so stage.condition is
      // read first and then applied to the tank.
      const TankCondition& c = type.tanks[i].*stage.condition;
      PageRow row{{type.tanks[i].name + ", " + stage.name, WeightText(c.quantity),
                   WeightText(c.weight), ArmText(c.arm), MomentText(c.moment)}};
      if (rotary) row.cells.push_back(MomentText(c.lateral_moment));
      fu.rows.push_back(std::move(row));
    }
  }

  // The four conditions.
  ConditionRows conditions(type, page.conditions);
  // Fuel moments alone. A condition's moment is the zero fuel moment plus one of these: 90000 with
  // 14400 of takeoff fuel gives 104400.
  const Sums ramp = FuelSums(type, &FuelTank::ramp);
  const Sums takeoff = FuelSums(type, &FuelTank::takeoff);
  const Sums landing = FuelSums(type, &FuelTank::landing);
  const bool mac = type.mac_leading_edge != 0;
  conditions.Add("Zero fuel", LoadCondition::ZeroFuel, r.zero_fuel_weight,
                 type.max_zero_fuel_weight, zero_fuel.moment, r.zero_fuel_cg,
                 r.zero_fuel_lateral_cg, false, 0, r.zero_fuel_ok);
  conditions.Add("Ramp", LoadCondition::Ramp, r.ramp_weight, type.max_ramp_weight,
                 zero_fuel.moment + ramp.moment, r.ramp_cg, r.ramp_lateral_cg, mac, r.ramp_mac,
                 r.ramp_ok);
  conditions.Add("Takeoff", LoadCondition::Takeoff, r.takeoff_weight, type.max_takeoff_weight,
                 zero_fuel.moment + takeoff.moment, r.takeoff_cg, r.takeoff_lateral_cg, mac,
                 r.takeoff_mac, r.takeoff_ok);
  conditions.Add("Landing", LoadCondition::Landing, r.landing_weight, type.max_landing_weight,
                 zero_fuel.moment + landing.moment, r.landing_cg, r.landing_lateral_cg, mac,
                 r.landing_mac, r.landing_ok);

  // The type is const here, so the check is given a copy to work on and the caller's loading stays
  // as it was.
  AircraftType checked = type;
  const LimitReport report = CheckAllLimits(checked);
  const RouteCheck route = CheckRoutePath(type);
  page.route = RoutePathTable(type);
  // Both checks must pass. A loading within its limits whose route leaves the envelope gets the
  // negative verdict, followed by the passing check's message and then the route's.
  page.within_limits = report.check.ok && route.ok;
  page.verdict.push_back(page.within_limits ? kWithinLimitsVerdict : kOutOfLimitsVerdict);
  if (report.check.ok) {
    page.verdict.push_back(report.check.message);
  } else {
    page.verdict.insert(page.verdict.end(), report.failures.begin(), report.failures.end());
  }
  if (route.has_path) page.verdict.push_back(route.message);
  page.lateral_graph = rotary;
  return page;
}
