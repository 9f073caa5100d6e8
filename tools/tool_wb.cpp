// nimbrel-tool wb: applies a loading file to an aircraft.db as the weight and balance view does
// and prints the loading details, the four condition flags and the limit message.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "core/aircraft/aircraft_db_file.h"
#include "core/aircraft/load_sheet_page.h"
#include "core/aircraft/loading_sheet.h"
#include "core/aircraft/loading_text.h"
#include "core/aircraft/most_within_limits.h"
#include "core/aircraft/route_cg.h"
#include "core/base/clock_text.h"
#include "core/base/file_io.h"
#include "core/base/number_text.h"
#include "core/base/settings_store.h"
#include "core/base/text_codec.h"
#include "core/navdata/nav_data.h"
#include "core/planning/flight_plan.h"
#include "core/planning/fuel_plan.h"
#include "core/planning/plan_fields.h"
#include "core/planning/plan_file.h"
#include "core/planning/plan_fuel.h"
#include "tools/print/tool_pdf.h"
#include "tools/tool_command.h"
#include "tools/tool_files.h"

namespace {

using nlohmann::ordered_json;

// Returns the exit code 1, so a caller can report and leave in one statement. Wrong command line
// use goes through UsageError instead.
int Fail(const std::string& message) {
  std::fprintf(stderr, "nimbrel-tool: %s\n", message.c_str());
  return 1;
}

// A density option, or `def` when absent; false when the text is not a positive number.
bool DensityOption(const ToolArgs& args, const char* option, double def, double& out) {
  // An empty value counts as absent, so the default applies and no error is raised.
  const std::string text = OptionValue(args, option);
  if (text.empty()) {
    out = def;
    return true;
  }
  // The && order matters: out is compared only after the parser has accepted the text. "0" parses
  // but is refused, as a density must be above zero.
  return ParseWholeNumber(text, &out) && out > 0;
}

// Characters of a UTF-8 text (the em dash of a missing limit is three bytes, one column).
size_t Columns(const std::string& text) {
  size_t n = 0;
  // In UTF-8 every byte after the first of a character has the bit form 10xxxxxx, which masked
  // with 0xC0 gives 0x80. The em dash E2 80 94 therefore counts once: E2 masks to C0, while 80 and
  // 94 both mask to 80 and are skipped.
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

// Works in two passes: first the widest cell of each column, title included, then the printing.
// Each row must have exactly as many cells as there are columns, because row[c] and widths[c] are
// indexed without a check.
void PrintTable(const DetailsTable& table) {
  std::vector<size_t> widths(table.columns.size());
  for (size_t c = 0; c < widths.size(); ++c) {
    widths[c] = Columns(table.columns[c]);
    for (const auto& row : table.rows) widths[c] = std::max(widths[c], Columns(row[c]));
  }
  auto print_row = [&](const std::vector<std::string>& cells) {
    std::string line;
    for (size_t c = 0; c < cells.size(); ++c) {
      // Padding is built by hand because printf widths count bytes and would leave a cell with an
      // em dash two columns short. The subtraction cannot go below zero, as widths[c] is the
      // maximum over these same cells.
      const std::string pad(widths[c] - Columns(cells[c]), ' ');
      // The first column is aligned left, the others right behind a gap of two spaces. In a later
      // column of width 6, "812" gets the gap, three spaces and then the digits.
      line += c == 0 ? cells[c] + pad : "  " + pad + cells[c];
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    std::printf("%s\n", line.c_str());
  };
  print_row(table.columns);
  for (const auto& row : table.rows) print_row(row);
}

// Copies titles and cells into a DetailsTable so that the route table gets the same alignment as
// the loading details.
void PrintPageTable(const PageTable& table) {
  DetailsTable t;
  for (const PageColumn& c : table.columns) t.columns.push_back(c.title);
  for (const PageRow& r : table.rows) t.rows.push_back(r.cells);
  PrintTable(t);
}

// With --plan: the plan's fuel becomes the loading's burn and its waypoints the route, as
// "Use fuel in Weight && Balance" does, with the type's fuel plan settings (--fuel-plan FILE).
// Returns the exit code, -1 to go on; `text` is the loading text, replaced.
int ApplyPlan(const ToolArgs& args, const AircraftDatabase& db, std::string& text,
              FuelPlan* fuel_plan, BurnOrder* order) {
  const std::string plan_path = OptionValue(args, "--plan");
  const std::string nav_path = OptionValue(args, "--nav");
  const std::string policy_path = OptionValue(args, "--fuel-plan");
  FuelPolicyTable policies;
  std::string policy_error;
  // The policies are loaded before the test for --plan, so a fuel plan file that cannot be loaded
  // ends the command even when no plan is given.
  if (!LoadFuelPolicies(policy_path, &policies, &policy_error)) return Fail(policy_error);
  if (plan_path.empty()) return -1;
  if (nav_path.empty()) return UsageError("--plan needs --nav FILE");
  std::vector<UserWaypoint> waypoints;
  std::string error;
  if (!LoadWaypoints(OptionValue(args, "--waypoints"), &waypoints, &error)) return Fail(error);
  // Declared before nav, which is constructed from it, so it is destroyed after nav. The same
  // order holds for nav and waypoints with lookup below.
  MemorySettingsStore settings;
  NavData nav(settings);
  const Status opened = nav.OpenAirportFile(nav_path);
  if (!opened) return Fail(opened.message);
  const FlightPlanOpen file = OpenFlightPlanFile(plan_path, db);
  // The plan must be both read and fit to apply. A message is optional, so a plain text with the
  // path stands in when there is none.
  if (!file.read || !file.apply) {
    return Fail(file.message ? file.message->text : plan_path + " cannot be read");
  }
  // The pointer is not tested: the type id of a plan that may be applied has to exist in db, the
  // same database the plan was opened with. The reference points into db, which must outlive its
  // use here.
  const AircraftType& type = *db.FindType(file.type_id);
  LocationLookup lookup(nav, waypoints);
  const FlightPlanInputs inputs = MakePlanInputs(file.fields, type.fuel_burn);
  const FlightPlanResult r = ComputeFlightPlan(inputs, lookup);
  if (r.message) return Fail(r.message->text);
  // The policy is chosen by the plan's type, and its burn order goes back to the caller. On every
  // earlier return *order keeps the value the caller set.
  const TypeFuelPolicy policy = policies.For(type.id);
  *order = policy.burn_order;
  // The fuel on board of the loading, when it is of the plan's type.
  std::optional<double> ramp;
  AircraftType loaded;
  Aircraft aircraft;
  // The loading is applied to scratch records just to learn its fuel on board; RunWb applies the
  // text again later for the real result. If the text cannot be applied, or names another type,
  // ramp stays empty and the fuel plan is computed without it.
  if (ApplyLoadingText(text, db, loaded, aircraft).ok && loaded.id == type.id) {
    ramp = LoadedFuel(loaded);
  }
  *fuel_plan = ComputeFuelPlan(inputs, r.legs, type, policy, lookup, ramp);
  const PlanFuelResult used =
      UsePlanFuelInLoading(text, db, type.id, r.legs, fuel_plan, policy.burn_order);
  if (!used.ok) return Fail(used.message);
  // The text is replaced only on success. RunWb then applies this new text, which is how the
  // plan's burn and route reach the calculation.
  text = used.loading_text;
  return -1;
}

ordered_json ResultsJson(const LoadingResults& r) {
  // A value that cannot be computed is null; a zero is never written "-0.0".
  auto number = [](double v) { return std::isfinite(v) ? ordered_json(v + 0.0) : ordered_json(); };
  // The helper adds 0.0 because -0.0 + 0.0 is +0.0, while other finite values are unchanged. An
  // ordered_json built from nothing is null, so a CG that came out as NaN or infinite appears as
  // null.
  return {{"zero_fuel_weight", number(r.zero_fuel_weight)},
          {"ramp_weight", number(r.ramp_weight)},
          {"takeoff_weight", number(r.takeoff_weight)},
          {"landing_weight", number(r.landing_weight)},
          {"ramp_fuel_weight", number(r.ramp_fuel_weight)},
          {"startup_fuel_weight", number(r.startup_fuel_weight)},
          {"zero_fuel_cg", number(r.zero_fuel_cg)},
          {"ramp_cg", number(r.ramp_cg)},
          {"takeoff_cg", number(r.takeoff_cg)},
          {"landing_cg", number(r.landing_cg)},
          {"zero_fuel_lateral_cg", number(r.zero_fuel_lateral_cg)},
          {"ramp_lateral_cg", number(r.ramp_lateral_cg)},
          {"takeoff_lateral_cg", number(r.takeoff_lateral_cg)},
          {"landing_lateral_cg", number(r.landing_lateral_cg)},
          {"ramp_mac", number(r.ramp_mac)},
          {"takeoff_mac", number(r.takeoff_mac)},
          {"landing_mac", number(r.landing_mac)}};
}

// The steps build on each other: read the database and the loading, let a plan rewrite the loading
// text, apply that text, compute, run the optional searches, then write the PDF and print. Each
// failure returns at once, before anything is printed on standard output.
int RunWb(const ToolArgs& args) {
  const std::string db_path = OptionValue(args, "--db");
  const std::string loading_path = OptionValue(args, "--loading");
  if (db_path.empty() || loading_path.empty()) return UsageError("wb needs --db and --loading");
  FuelDensities densities;
  // The field is passed both as the default, by value, and as the destination, so an absent option
  // keeps the density that FuelDensities starts with.
  if (!DensityOption(args, "--avgas", densities.avgas, densities.avgas)) {
    return UsageError("--avgas needs a positive number");
  }
  if (!DensityOption(args, "--jet", densities.jet, densities.jet)) {
    return UsageError("--jet needs a positive number");
  }
  // The flag only records the unit; the density numbers themselves are not converted here.
  densities.kilos_per_litre = HasFlag(args, "--kg-per-litre");

  const AircraftDbRead db = ReadAircraftDbFile(db_path);
  if (!db.ok()) return Fail(db.message);
  const FileBytes file = ReadWholeFile(loading_path);
  if (!file.ok) return Fail("Unable to open " + loading_path + ": " + file.error);

  // The loading file is decoded from Windows-1252, so a byte E9 (é) becomes the two bytes C3 A9.
  // This comes before ApplyPlan, which takes and returns the text in its decoded form.
  std::string text = Cp1252ToUtf8(
      std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
  FuelPlan fuel_plan;
  // The burn order that holds when no plan is given; ApplyPlan overwrites it with that of the
  // type's policy.
  BurnOrder order = BurnOrder::Proportional;
  const int plan_exit = ApplyPlan(args, db.database, text, &fuel_plan, &order);
  // -1 means go on; zero or more is the exit code of an error already reported.
  if (plan_exit >= 0) return plan_exit;

  AircraftType type;
  Aircraft aircraft;
  const LoadingApply applied = ApplyLoadingText(text, db.database, type, aircraft);
  if (!applied.ok) {
    // An empty message is the case where the text names no aircraft, so the wording is supplied
    // here with the file's path.
    return Fail(applied.message.empty()
                    ? loading_path + " names no aircraft (no \"Aircraft\" value)"
                    : applied.message);
  }
  // Has to stand between the two calls: ApplyLoadingText fills type, and RefreshLoading computes
  // from it. Set any later, the results would not follow the plan's burn order.
  type.burn_order = order;
  const LimitCheck check = RefreshLoading(type, aircraft, densities);
  const RouteCheck route = CheckRoutePath(type);
  // Both searches are kept as optionals, so the outputs below can tell "not asked for" from "asked
  // for, but no answer found".
  std::optional<MostFuel> most_fuel;
  if (HasFlag(args, "--most-fuel")) most_fuel = FindMostFuel(type, aircraft, densities);
  std::optional<MostPayload> most_payload;
  const std::string payload_station = OptionValue(args, "--most-payload");
  if (!payload_station.empty()) {
    int station = -1;
    // The name must match exactly. The loop does not stop at a match, so with stations "Pilot",
    // "Bags", "Bags" the name "Bags" selects index 2, the last one. No match leaves -1, which is
    // reported as an error.
    for (int i = 0; i < StationCount(type); ++i) {
      if (type.stations[i].name == payload_station) station = i;
    }
    if (station < 0) return Fail("The type " + type.name + " has no station " + payload_station);
    most_payload = FindMostPayload(type, aircraft, densities, station);
  }
  const DetailsTable table = BuildLoadingDetails(type, aircraft);
  // A reference into type, not a copy, so it shows whatever type.results holds when it is read.
  const LoadingResults& r = type.results;

  const std::string pdf_path = OptionValue(args, "--pdf");
  // The PDF is written before either output is printed, so a failed save leaves standard output
  // empty and returns 1.
  if (!pdf_path.empty()) {
    PdfPrinting printing;
    const Status saved = printing.SaveLoadSheet(
        pdf_path, BuildLoadSheetPage(type, aircraft, LocalDateText(UtcSecondsNow())), type,
        -1);  // every point and its guide lines
    if (!saved) return Fail(saved.message);
  }

  if (HasFlag(args, "--json")) {
    ordered_json j;
    j["aircraft"] = aircraft.ident;
    j["aircraft_id"] = aircraft.id;
    j["type"] = type.name;
    j["type_id"] = type.id;
    j["densities"] = {{"avgas", densities.avgas},
                      {"jet", densities.jet},
                      {"kilos_per_litre", densities.kilos_per_litre},
                      {"fuel_density", FuelDensity(type, densities)}};
    j["fuel_selection"] = type.fuel_selection;
    j["fuel"] = FuelSelectionWord(type, type.fuel_selection);
    j["stations"] = ordered_json::array();
    for (int i = 0; i < StationCount(type); ++i) {
      j["stations"].push_back(
          {{"name", type.stations[i].name}, {"weight", type.stations[i].loaded_weight}});
    }
    j["tanks"] = ordered_json::array();
    for (int i = 0; i < TankCount(type); ++i) {
      j["tanks"].push_back({{"name", type.tanks[i].name},
                            {"load", type.tanks[i].loaded_quantity},
                            {"burn", type.tanks[i].fuel_burned}});
    }
    j["columns"] = table.columns;
    j["rows"] = table.rows;
    j["results"] = ResultsJson(r);
    j["ramp_ok"] = r.ramp_ok;
    j["zero_fuel_ok"] = r.zero_fuel_ok;
    j["takeoff_ok"] = r.takeoff_ok;
    j["landing_ok"] = r.landing_ok;
    j["within_limits"] = check.ok;
    j["message"] = check.message;
    if (fuel_plan.ok) {
      ordered_json f = ordered_json::object();
      // Labels serve as keys, so two fields with the same label would leave only the later value.
      // These values are display text; minimum_ramp is added from the plan's own field next to
      // them.
      for (const PageField& field : FuelPlanFields(fuel_plan)) f[field.label] = field.value;
      f["minimum_ramp"] = fuel_plan.minimum_ramp;
      j["fuel_plan"] = f;
    }
    if (route.has_path) {
      ordered_json points = ordered_json::array();
      // Keeps the rule of ResultsJson for the points: null for a value that is not finite, and no
      // negative zero.
      auto number = [](double v) {
        return std::isfinite(v) ? ordered_json(v + 0.0) : ordered_json();
      };
      // Counts by index because CheckRoutePoint needs the position of the point in the path, not
      // the point itself.
      for (size_t k = 0; k < type.results.route_path.size(); ++k) {
        const RoutePathPoint& p = type.results.route_path[k];
        points.push_back({{"waypoint", p.identifier},
                          {"burned", number(p.burned)},
                          {"weight", number(p.weight)},
                          {"cg", number(p.cg)},
                          {"lateral_cg", number(p.lateral_cg)},
                          {"within", CheckRoutePoint(type, k).problem == RouteProblem::None}});
      }
      // A negative first_out means that no point is out and becomes null. 0 is a real value and
      // stays 0, so a reader must test for null and not for zero.
      j["route"] = {
          {"burn_order", BurnOrderWord(type.burn_order)},
          {"points", points},
          {"within_limits", route.ok},
          {"first_out", route.first_out < 0 ? ordered_json() : ordered_json(route.first_out)},
          {"message", route.message}};
    }
    // When the search found no answer the number is null, so it cannot be mistaken for a result of
    // zero; the message is given in both cases. The payload entry below follows the same pattern.
    if (most_fuel)
      j["most_fuel"] = {{"ok", most_fuel->ok},
                        {"total", most_fuel->ok ? ordered_json(most_fuel->total) : ordered_json()},
                        {"message", most_fuel->message}};
    if (most_payload)
      j["most_payload"] = {
          {"ok", most_payload->ok},
          {"weight", most_payload->ok ? ordered_json(most_payload->weight) : ordered_json()},
          {"message", most_payload->message}};
    std::printf("%s\n", j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
    // The status is 0 even for a loading outside its limits; a script has to read within_limits or
    // the four flags. The text output ends the same way.
    return 0;
  }

  std::printf("Aircraft: %s (%s)\n", aircraft.ident.c_str(), type.name.c_str());
  std::printf("Fuel: %s (%s)\n", FuelSelectionWord(type, type.fuel_selection).c_str(),
              FuelUnitsLabel(type).c_str());
  std::printf("\n");
  PrintTable(table);
  std::printf("\n");
  auto yes = [](bool b) { return b ? "yes" : "no"; };
  std::printf("Ramp OK:      %s\n", yes(r.ramp_ok));
  std::printf("Zero fuel OK: %s\n", yes(r.zero_fuel_ok));
  std::printf("Takeoff OK:   %s\n", yes(r.takeoff_ok));
  std::printf("Landing OK:   %s\n", yes(r.landing_ok));
  std::printf("%s\n", check.message.c_str());
  if (fuel_plan.ok) {
    std::printf("\nFuel plan:\n");
    for (const PageField& f : FuelPlanFields(fuel_plan)) {
      // The colon is joined to the label before formatting, so the padding to 20 follows the colon
      // and the values line up.
      std::printf("  %-20s %s\n", (f.label + ":").c_str(), f.value.c_str());
    }
  }
  if (route.has_path) {
    std::printf("\nAlong the route (%s):\n", BurnOrderName(type.burn_order).c_str());
    PrintPageTable(RoutePathTable(type));
    std::printf("%s\n", route.message.c_str());
  }
  if (most_fuel) std::printf("%s\n", most_fuel->message.c_str());
  if (most_payload) std::printf("%s\n", most_payload->message.c_str());
  return 0;
}

// Registers RunWb under "wb" together with its help text when this object is constructed.
const ToolCommandRegistrar kRegistrar({
    "wb",
    "  wb --db FILE --loading FILE.wb [--avgas D] [--jet D] [--kg-per-litre] [--json]\n"
    "     [--pdf OUT.pdf] [--plan FILE.fp --nav FILE.nav [--waypoints waypoints.db]]\n"
    "     [--fuel-plan fuelplan.txt] [--most-fuel] [--most-payload STATION]\n"
    "                                apply a loading file and show the weight and balance;\n"
    "                                --pdf also writes the printed load sheet; --plan takes\n"
    "                                the plan's fuel as the burn and shows the fuel plan and\n"
    "                                the weight and CG at every waypoint; --most-fuel and\n"
    "                                --most-payload the most that stays within limits",
    RunWb,
});

}  // namespace
