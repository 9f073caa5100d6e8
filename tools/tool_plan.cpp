// nimbrel-tool plan: computes a flight plan file (.fp) as the planning view does and prints the
// leg list and the summary line.
#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "core/aircraft/aircraft_db_file.h"
#include "core/aircraft/sample_aircraft.h"
#include "core/base/clock_text.h"
#include "core/base/file_io.h"
#include "core/base/settings_store.h"
#include "core/base/text_codec.h"
#include "core/navdata/lat_lon.h"
#include "core/navdata/nav_data.h"
#include "core/navdata/user_waypoint.h"
#include "core/planning/flight_plan.h"
#include "core/planning/fuel_plan.h"
#include "core/planning/nav_log_page.h"
#include "core/planning/plan_file.h"
#include "core/planning/plan_gpx.h"
#include "core/planning/route_file.h"
#include "core/planning/route_import.h"
#include "tools/print/tool_pdf.h"
#include "tools/tool_command.h"
#include "tools/tool_files.h"

namespace {

using nlohmann::ordered_json;

// Returns the exit code so that a caller can write "return Fail(...)". Errors go to stderr, which
// leaves standard output to the results.
int Fail(const std::string& message) {
  std::fprintf(stderr, "nimbrel-tool: %s\n", message.c_str());
  return 1;
}

// Prints a message of the program as the view would show it.
void PrintMessage(const UserMessage& m) {
  // Line ends at the end of the message are cut so that exactly one follows it, whether the text
  // came with none or several.
  std::string text = m.text;
  while (!text.empty() && text.back() == '\n') text.pop_back();
  std::fprintf(stderr, "%s\n", text.c_str());
}

// The database of aircraft.db, or the built-in sample when no file is given.
bool LoadAircraft(const std::string& path, AircraftDatabase* db, std::string* error) {
  if (path.empty()) {
    *db = MakeSampleDatabase();
    return true;
  }
  const FileBytes file = ReadWholeFile(path);
  if (!file.ok) {
    *error = path + ": " + file.error;
    return false;
  }
  // Not const, because the decoded database is moved out of it below. On either failure *db is
  // left as the caller passed it, and the error text starts with the path.
  AircraftDbRead read = DecodeAircraftDb(file.bytes);
  if (!read.ok()) {
    *error = path + ": " + read.message;
    return false;
  }
  *db = std::move(read.database);
  return true;
}

const char* ProblemName(LegProblem p) {
  switch (p) {
    case LegProblem::None:
      // A leg without a problem gives a null pointer, which PlanJson turns into a JSON null.
      return nullptr;
    case LegProblem::NoWindSolution:
      return "no_wind_solution";
    case LegProblem::NoGroundSpeed:
      return "no_ground_speed";
  }
  return nullptr;
}

void PrintTable(const PlanDisplay& display) {
  // Two passes: the widths need the title and each row's cell before the first line can be
  // printed.
  std::vector<size_t> widths(kPlanColumnCount);
  for (size_t c = 0; c < kPlanColumnCount; ++c) {
    // Counted with Utf8Length and not in bytes, since a degree sign takes two bytes but one
    // column. This is also why the padding is made by hand: a printf width counts bytes.
    widths[c] = Utf8Length(kPlanColumns[c].title);
    for (const PlanRowTexts& row : display.rows)
      widths[c] = std::max(widths[c], Utf8Length(row[c]));
  }
  // cell is a callable from column to text, so the title line and the leg rows share one layout.
  auto print_row = [&](const auto& cell) {
    std::string line;
    for (size_t c = 0; c < kPlanColumnCount; ++c) {
      const std::string text = cell(c);
      // The subtraction is unsigned and relies on widths[c] being at least the length of each cell
      // printed; a line whose cells were not measured above could wrap to a huge count.
      const std::string pad(widths[c] - Utf8Length(text), ' ');
      // In a column of width 5, "87" becomes two separating spaces, three of padding, then the
      // number.
      line += c == 0 ? text + pad : "  " + pad + text;  // identifiers left, numbers right
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    std::printf("%s\n", line.c_str());
  };
  print_row([](size_t c) { return std::string(kPlanColumns[c].title); });
  for (const PlanRowTexts& row : display.rows) print_row([&row](size_t c) { return row[c]; });
}

// Puts the plan's input beside its result: aircraft, speed and wind come from the file's fields,
// while the route is the one the computation returned.
ordered_json PlanJson(const PlanFields& fields, double fuel_burn, const FlightPlanResult& r) {
  ordered_json j = {{"aircraft", fields.aircraft},
                    {"tas", fields.tas},
                    {"route", r.route},
                    {"wind_direction", fields.wind_direction},
                    {"wind_speed", fields.wind_speed},
                    {"magnetic_wind", fields.magnetic_wind},
                    {"fuel_burn", fuel_burn}};
  j["legs"] = ordered_json::array();
  for (size_t i = 0; i < r.legs.size(); ++i) {
    const PlanLeg& leg = r.legs[i];
    // Positions are held in arc seconds and written in degrees: 144000 / 3600 = 40. Longitude
    // keeps its sign, west positive, as the key says.
    ordered_json e = {{"identifier", leg.identifier},
                      {"kind", LocationKindText(leg.kind)},
                      {"name", leg.name},
                      {"latitude", leg.latitude * kDegreesPerArcSecond},
                      {"longitude_west", leg.longitude * kDegreesPerArcSecond},
                      {"variation", leg.variation}};
    // An entry describes the way from its own point to the next, so the last point has none and
    // lacks these keys: with three points, entries 0 and 1 carry them and entry 2 does not.
    if (i + 1 < r.legs.size()) {
      e["distance"] = leg.distance;
      e["course"] = leg.course;
      e["heading"] = leg.heading;
      e["ground_speed"] = leg.ground_speed;
      e["time"] = leg.time;
      e["fuel"] = leg.fuel;
      e["total_time"] = leg.total_time;
      const char* problem = ProblemName(leg.problem);
      e["problem"] = problem ? ordered_json(problem) : ordered_json(nullptr);
    }
    ordered_json texts = ordered_json::object();
    for (size_t c = 0; c < kPlanColumnCount; ++c) {
      // Uses the leg's index for the display row, so the computation must give one row per leg in
      // the same order. The texts are the cells PrintTable shows, next to the raw numbers above.
      texts[kPlanColumns[c].title] = r.display.rows[i][c];
    }
    e["texts"] = texts;
    j["legs"].push_back(e);
  }
  j["summary"] = r.display.summary;
  j["message"] = r.message ? ordered_json(r.message->text) : ordered_json(nullptr);
  return j;
}

// Declared ahead because RunPlan calls it before its definition. A null export_format asks for the
// leg list.
int RunPlanFile(const ToolArgs& args, const std::string& plan_path,
                const RouteFileFormat* export_format);

// plan import FILE: the route words of a GPX or flight plan file and the user waypoints it needs;
// --add adds them to the --waypoints file.
int RunImport(const ToolArgs& args, const std::string& path) {
  std::vector<UserWaypoint> waypoints;
  std::string error;
  const std::string waypoints_path = OptionValue(args, "--waypoints");
  if (!LoadWaypoints(waypoints_path, &waypoints, &error)) return Fail(error);
  MemorySettingsStore settings;
  NavData nav(settings);
  const std::string nav_path = OptionValue(args, "--nav");
  // The airport file is optional for an import, unlike for a plan, where RunPlanFile insists on
  // it.
  if (!nav_path.empty()) {
    const Status opened = nav.OpenAirportFile(nav_path);
    if (!opened) return Fail(opened.message);
  }
  const RouteFileRead read = ReadRouteFile(path);
  if (!read.ok) return Fail(path + ": " + read.error);
  LocationLookup lookup(nav, waypoints);
  const RouteImport route = ImportRoute(read.points, lookup, nav.file());
  if (!route.ok) return Fail(path + ": " + route.message);
  const bool add = HasFlag(args, "--add");
  // With nothing new to add, --add does nothing: the waypoints file is not rewritten, and a
  // missing --waypoints is no error.
  if (add && !route.new_waypoints.empty()) {
    if (waypoints_path.empty()) return UsageError("--add needs --waypoints waypoints.db");
    // The file is replaced as a whole, so the waypoints loaded from it must go back in together
    // with the new ones. Saving only the new ones would delete the user's others.
    std::vector<UserWaypoint> all = waypoints;
    for (const UserWaypoint& w : route.new_waypoints) all.push_back(NormalizeWaypoint(w));
    SortWaypoints(all);
    // Saved before anything is printed, so "Added" in the output means that the write succeeded.
    const Status saved = WriteFileAtomic(waypoints_path, EncodeWaypointsFile(all));
    if (!saved) return Fail(waypoints_path + ": " + saved.message);
  }
  if (HasFlag(args, "--json")) {
    ordered_json j = {{"format", read.format == RouteFileFormat::Fpl ? "fpl" : "gpx"},
                      {"name", read.name},
                      {"route", route.route}};
    j["new_waypoints"] = ordered_json::array();
    for (const UserWaypoint& w : route.new_waypoints) {
      j["new_waypoints"].push_back({{"identifier", w.identifier},
                                    {"name", w.name},
                                    {"latitude", w.latitude * kDegreesPerArcSecond},
                                    {"longitude_west", w.longitude * kDegreesPerArcSecond},
                                    {"variation", w.variation}});
    }
    // False when --add was given but the route needed no new waypoint; it tells whether the file
    // changed, not whether the flag was there.
    j["added"] = add && !route.new_waypoints.empty();
    std::printf("%s\n", j.dump(2).c_str());
    return 0;
  }
  std::printf("Route: %s\n", route.route.c_str());
  for (const UserWaypoint& w : route.new_waypoints) {
    std::printf("%s user waypoint: %s (%s) %s %s, variation %d\n", add ? "Added" : "New",
                w.identifier.c_str(), w.name.c_str(), FormatLatitude(w.latitude, true).c_str(),
                FormatLongitude(w.longitude, true).c_str(), static_cast<int>(w.variation));
  }
  return 0;
}

int RunPlan(const ToolArgs& args) {
  // Lists the options that take a value, so that their values are not counted as positionals. A
  // new option with a value has to be added here, or the counts below no longer fit.
  const ToolArgs pos =
      Positionals(args, {"--nav", "--waypoints", "--db", "--gpx", "--pdf", "--fuel-plan",
                          "--format", "--out"});
  // "import" and "export" count as actions only with a file after them; a single positional is
  // taken as the plan file, whatever its name.
  if (pos.size() == 2 && pos[0] == "import") return RunImport(args, pos[1]);
  const bool exporting = pos.size() == 2 && pos[0] == "export";
  RouteFileFormat format = RouteFileFormat::Gpx;
  if (exporting && !ParseRouteFileFormat(OptionValue(args, "--format"), &format)) {
    return UsageError("plan export needs --format gpx, fpl or text");
  }
  // The pointer to the local format is good for the whole call, and being non-null it selects the
  // export.
  if (exporting) return RunPlanFile(args, pos[1], &format);
  if (pos.size() != 1) return UsageError("plan needs FILE.fp and --nav FILE");
  return RunPlanFile(args, pos[0], nullptr);
}

// Computes the .fp file; with `export_format` writes the route in that format (to --out, else
// standard output) instead of the leg list.
int RunPlanFile(const ToolArgs& args, const std::string& plan_path,
                const RouteFileFormat* export_format) {
  const std::string nav_path = OptionValue(args, "--nav");
  if (nav_path.empty()) return UsageError("plan needs FILE.fp and --nav FILE");

  AircraftDatabase db;
  std::vector<UserWaypoint> waypoints;
  std::string error;
  // The aircraft database has to be loaded before the plan is opened, since OpenFlightPlanFile
  // checks the plan against it.
  if (!LoadAircraft(OptionValue(args, "--db"), &db, &error)) return Fail(error);
  if (!LoadWaypoints(OptionValue(args, "--waypoints"), &waypoints, &error)) return Fail(error);
  MemorySettingsStore settings;
  NavData nav(settings);
  const Status opened = nav.OpenAirportFile(nav_path);
  if (!opened) return Fail(opened.message);

  const FlightPlanOpen file = OpenFlightPlanFile(plan_path, db);
  if (!file.read || !file.apply) {
    // Relies on OpenFlightPlanFile to set message whenever read or apply is false.
    PrintMessage(*file.message);
    return 1;
  }
  // type_id was found by opening the plan with this same db, so the lookup must use it too. type
  // is a reference and not a copy: db has to stay unchanged while it is in use, down to the fuel
  // plan and the printed page.
  const AircraftType& type = *db.FindType(file.type_id);
  const double fuel_burn = type.fuel_burn;
  LocationLookup lookup(nav, waypoints);
  const FlightPlanResult r = ComputeFlightPlan(MakePlanInputs(file.fields, fuel_burn), lookup);
  if (r.message) PrintMessage(*r.message);
  // A message alone does not stop the run: with legs computed it is only printed, and the command
  // goes on. Without a new table there is nothing to show, and the exit code is 1 if a message
  // said why, else 0.
  if (!r.table_changed || r.legs.empty()) return r.message ? 1 : 0;
  // Export returns from here, so the options handled further down (--fuel-plan, --gpx, --pdf,
  // --json) have no effect on it.
  if (export_format) {
    const std::string text = FlightPlanExport(r.legs, *export_format);
    const std::string out_path = OptionValue(args, "--out");
    if (out_path.empty()) {
      std::fputs(text.c_str(), stdout);
      return 0;
    }
    const Status saved = WriteFileAtomic(out_path, text);
    return saved ? 0 : Fail(saved.message);
  }

  FuelPolicyTable policies;
  std::string policy_error;
  if (!LoadFuelPolicies(OptionValue(args, "--fuel-plan"), &policies, &policy_error)) {
    return Fail(policy_error);
  }
  // Starts from the same inputs as the route computation and takes its legs, so the fuel plan and
  // the leg list describe one flight.
  const FuelPlan fuel_plan = ComputeFuelPlan(MakePlanInputs(file.fields, fuel_burn), r.legs, type,
                                             policies.For(type.id), lookup, std::nullopt);

  const std::string gpx_path = OptionValue(args, "--gpx");
  if (!gpx_path.empty()) {
    // The files are written before the leg list is printed, so a failed write leaves standard
    // output empty. A GPX file already saved stays when the PDF fails after it.
    const Status saved = WriteFileAtomic(gpx_path, FlightPlanGpx(r.legs));
    if (!saved) return Fail(saved.message);
  }
  const std::string pdf_path = OptionValue(args, "--pdf");
  if (!pdf_path.empty()) {
    PlanFields fields = file.fields;
    // The page shows the computed route instead of the text in the file. The change is made on a
    // copy, which leaves file.fields as read for PlanJson.
    fields.route = r.route;
    // front() and back() need at least one leg, which the return on empty legs above ensures. The
    // first and last legs give the departure and destination airports.
    const NavLogPage page = BuildNavLogPage(
        fields, type, r.legs, RouteAirport(r.legs.front(), nav.file()),
        RouteAirport(r.legs.back(), nav.file()), LocalDateText(UtcSecondsNow()), &fuel_plan);
    PdfPrinting printing;
    const Status saved = printing.SaveNavLog(pdf_path, page);
    if (!saved) return Fail(saved.message);
  }
  if (HasFlag(args, "--json")) {
    // The JSON holds the legs, the summary and the message; the fuel plan appears only in the text
    // output below.
    std::printf("%s\n", PlanJson(file.fields, fuel_burn, r).dump(2).c_str());
    return 0;
  }
  PrintTable(r.display);
  // An empty summary is skipped so that no blank line comes between the table and the fuel plan.
  if (!r.display.summary.empty()) std::printf("%s\n", r.display.summary.c_str());
  for (const std::string& line : FuelPlanLines(fuel_plan)) std::printf("%s\n", line.c_str());
  return 0;
}

// One registration serves the three forms of the command, as RunPlan itself picks out import and
// export. The registrar is built during static initialization, before main runs.
const ToolCommandRegistrar kRegister({
    "plan",
    "plan FILE.fp --nav FILE.nav [--waypoints waypoints.db] [--db aircraft.db] [--json]\n"
    "     [--gpx OUT.gpx] [--pdf OUT.pdf] [--fuel-plan fuelplan.txt]\n"
    "    Computes a flight plan file as the planning view does and prints the legs and the\n"
    "    summary line and the fuel plan (the type's settings of --fuel-plan); --gpx also writes\n"
    "    the route as GPX 1.1, --pdf the printed navigation log\n"
    "plan export FILE.fp --nav FILE.nav --format gpx|fpl|text [--out FILE] [--waypoints ...]\n"
    "    Writes the computed route as GPX 1.1, a Garmin flight plan (.fpl) or a text line\n"
    "plan import FILE.gpx|FILE.fpl [--nav FILE.nav] [--waypoints waypoints.db [--add]] [--json]\n"
    "    Reads a route from a GPX or flight plan file and prints it as route words with the\n"
    "    user waypoints it needs; --add adds those to the waypoints file",
    RunPlan,
});

}  // namespace
