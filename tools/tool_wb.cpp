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
#include "core/base/clock_text.h"
#include "core/base/file_io.h"
#include "core/base/number_text.h"
#include "core/base/text_codec.h"
#include "tools/print/tool_pdf.h"
#include "tools/tool_command.h"

namespace {

using nlohmann::ordered_json;

int Fail(const std::string& message) {
  std::fprintf(stderr, "nimbrel-tool: %s\n", message.c_str());
  return 1;
}

// A density option, or `def` when absent; false when the text is not a positive number.
bool DensityOption(const ToolArgs& args, const char* option, double def, double& out) {
  const std::string text = OptionValue(args, option);
  if (text.empty()) {
    out = def;
    return true;
  }
  return ParseWholeNumber(text, &out) && out > 0;
}

// Characters of a UTF-8 text (the em dash of a missing limit is three bytes, one column).
size_t Columns(const std::string& text) {
  size_t n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

void PrintTable(const DetailsTable& table) {
  std::vector<size_t> widths(table.columns.size());
  for (size_t c = 0; c < widths.size(); ++c) {
    widths[c] = Columns(table.columns[c]);
    for (const auto& row : table.rows) widths[c] = std::max(widths[c], Columns(row[c]));
  }
  auto print_row = [&](const std::vector<std::string>& cells) {
    std::string line;
    for (size_t c = 0; c < cells.size(); ++c) {
      const std::string pad(widths[c] - Columns(cells[c]), ' ');
      line += c == 0 ? cells[c] + pad : "  " + pad + cells[c];
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    std::printf("%s\n", line.c_str());
  };
  print_row(table.columns);
  for (const auto& row : table.rows) print_row(row);
}

ordered_json ResultsJson(const LoadingResults& r) {
  // A value that cannot be computed is null; a zero is never written "-0.0".
  auto number = [](double v) { return std::isfinite(v) ? ordered_json(v + 0.0) : ordered_json(); };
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

int RunWb(const ToolArgs& args) {
  const std::string db_path = OptionValue(args, "--db");
  const std::string loading_path = OptionValue(args, "--loading");
  if (db_path.empty() || loading_path.empty()) return UsageError("wb needs --db and --loading");
  FuelDensities densities;
  if (!DensityOption(args, "--avgas", densities.avgas, densities.avgas)) {
    return UsageError("--avgas needs a positive number");
  }
  if (!DensityOption(args, "--jet", densities.jet, densities.jet)) {
    return UsageError("--jet needs a positive number");
  }
  densities.kilos_per_litre = HasFlag(args, "--kg-per-litre");

  const AircraftDbRead db = ReadAircraftDbFile(db_path);
  if (!db.ok()) return Fail(db.message);
  const FileBytes file = ReadWholeFile(loading_path);
  if (!file.ok) return Fail("Unable to open " + loading_path + ": " + file.error);
  const std::string text = Cp1252ToUtf8(
      std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));

  AircraftType type;
  Aircraft aircraft;
  const LoadingApply applied = ApplyLoadingText(text, db.database, type, aircraft);
  if (!applied.ok) {
    return Fail(applied.message.empty()
                    ? loading_path + " names no aircraft (no \"Aircraft\" value)"
                    : applied.message);
  }
  const LimitCheck check = RefreshLoading(type, aircraft, densities);
  const DetailsTable table = BuildLoadingDetails(type, aircraft);
  const LoadingResults& r = type.results;

  const std::string pdf_path = OptionValue(args, "--pdf");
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
    std::printf("%s\n", j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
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
  return 0;
}

const ToolCommandRegistrar kRegistrar({
    "wb",
    "  wb --db FILE --loading FILE.wb [--avgas D] [--jet D] [--kg-per-litre] [--json]\n"
    "     [--pdf OUT.pdf]\n"
    "                                apply a loading file and show the weight and balance;\n"
    "                                --pdf also writes the printed load sheet",
    RunWb,
});

}  // namespace
