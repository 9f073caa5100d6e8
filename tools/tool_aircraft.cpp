// nimbrel-tool aircraft: dump an aircraft.db, or write the built-in sample database.
#include <chrono>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <string>

#include "core/aircraft/aircraft_db_file.h"
#include "core/aircraft/sample_aircraft.h"
#include "core/base/format.h"
#include "tools/tool_command.h"

namespace {

using nlohmann::ordered_json;

// Keeps up to ten significant digits without trailing zeros, so 2550.0 is shown as 2550 and 0.1 as
// 0.1.
std::string Num(double v) { return FormatNumber("%.10g", v); }

// The count runs from 2000-01-01 00:00:00 UTC, not from the Unix epoch: 0 gives that moment, 86400
// gives "2000-01-02 00:00:00 UTC" and a negative count gives a time before 2000. The largest
// int32_t still fits, at 2068-01-19 03:14:07.
std::string ModifiedTimeText(int32_t seconds) {
  using namespace std::chrono;
  const sys_seconds when = sys_days{year{2000} / January / 1} + std::chrono::seconds{seconds};
  const std::time_t t = system_clock::to_time_t(when);
  std::tm tm{};
  // Splitting the time as UTC keeps the text the same in every time zone and true to the "UTC"
  // written after it.
  gmtime_r(&t, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &tm);
  return text;
}

// Each known bit chooses between two words, and a clear bit is named too: flags of 0 read "pounds,
// inches, US gallons, AV Gas, fixed-wing".
std::string FlagWords(uint32_t flags) {
  std::string out = flags & TypeFlags::WeightKilograms ? "kilograms" : "pounds";
  out += flags & TypeFlags::ArmCentimetres ? ", centimetres" : ", inches";
  // Fuel by weight takes the place of the volume unit, so a FuelLitres bit set along with it is
  // not named here; the hexadecimal value PrintType shows still contains it.
  if (flags & TypeFlags::FuelByWeight) {
    out += ", fuel by weight";
  } else {
    out += flags & TypeFlags::FuelLitres ? ", litres" : ", US gallons";
  }
  out += flags & TypeFlags::FuelJetA ? ", Jet A" : ", AV Gas";
  out += flags & TypeFlags::Rotary ? ", rotary" : ", fixed-wing";
  // Whatever is left after masking off the bits named above. A new TypeFlags bit must be added to
  // this mask as well as to the words, or it is reported as unknown.
  const uint32_t unknown =
      flags & ~(TypeFlags::FuelByWeight | TypeFlags::FuelLitres | TypeFlags::ArmCentimetres |
                TypeFlags::WeightKilograms | TypeFlags::FuelJetA | TypeFlags::Rotary);
  if (unknown) out += Format(", unknown bits 0x%X", unknown);
  return out;
}

// Keys come out in the order they are assigned here, because ordered_json keeps insertion order;
// moving a line changes the output. The flags are given both as the raw number and as one boolean
// per known bit, so unknown bits can still be seen in "flags".
ordered_json TypeJson(const AircraftType& t) {
  ordered_json j;
  j["id"] = t.id;
  j["name"] = t.name;
  j["modified_time"] = t.modified_time;
  j["flags"] = t.flags;
  j["fuel_by_weight"] = t.Has(TypeFlags::FuelByWeight);
  j["fuel_litres"] = t.Has(TypeFlags::FuelLitres);
  j["arm_centimetres"] = t.Has(TypeFlags::ArmCentimetres);
  j["weight_kilograms"] = t.Has(TypeFlags::WeightKilograms);
  j["fuel_jet_a"] = t.Has(TypeFlags::FuelJetA);
  j["rotary"] = t.Has(TypeFlags::Rotary);
  j["max_ramp_weight"] = t.max_ramp_weight;
  j["max_zero_fuel_weight"] = t.max_zero_fuel_weight;
  j["max_takeoff_weight"] = t.max_takeoff_weight;
  j["max_landing_weight"] = t.max_landing_weight;
  j["mac_leading_edge"] = t.mac_leading_edge;
  j["mac_length"] = t.mac_length;
  j["tas"] = t.tas;
  j["fuel_burn"] = t.fuel_burn;
  // Creating the array before the loop makes an empty list appear as []; without it the key would
  // be missing when the count is 0. The other lists of this object do the same.
  j["envelope"] = ordered_json::array();
  for (int i = 0; i < EnvelopeCount(t); ++i) {
    // Braced pairs that each start with a string become a JSON object, so every point is
    // {"weight": ..., "arm": ...} and not a nested array.
    j["envelope"].push_back({{"weight", t.envelope[i].weight}, {"arm", t.envelope[i].arm}});
  }
  j["lateral_envelope"] = ordered_json::array();
  for (int i = 0; i < LateralCount(t); ++i) {
    j["lateral_envelope"].push_back({{"longitudinal_arm", t.lateral[i].longitudinal_arm},
                                     {"lateral_arm", t.lateral[i].lateral_arm}});
  }
  j["stations"] = ordered_json::array();
  for (int i = 0; i < StationCount(t); ++i) {
    const Station& s = t.stations[i];
    j["stations"].push_back({{"name", s.name},
                             {"max_weight", s.max_weight},
                             {"arm", s.arm},
                             {"lateral_arm", s.lateral_arm}});
  }
  j["tanks"] = ordered_json::array();
  for (int i = 0; i < TankCount(t); ++i) {
    const FuelTank& tank = t.tanks[i];
    // The rows are gathered first and then placed in the tank's object as "table"; a tank without
    // rows gets an empty array.
    ordered_json rows = ordered_json::array();
    for (int r = 0; r < RowCount(tank); ++r) {
      rows.push_back({{"quantity", tank.row_quantities[r]}, {"arm", tank.row_arms[r]}});
    }
    j["tanks"].push_back({{"name", tank.name},
                          {"capacity", tank.capacity},
                          {"arm", tank.arm},
                          {"lateral_arm", tank.lateral_arm},
                          {"startup_fuel", tank.startup_fuel},
                          {"table", rows}});
  }
  j["presets"] = ordered_json::array();
  for (int i = 0; i < PresetCount(t); ++i) {
    // The quantities go out whole as one array; they are not cut to TankCount(t).
    j["presets"].push_back({{"name", t.presets[i].name}, {"quantities", t.presets[i].quantities}});
  }
  return j;
}

// Only type_id links an aircraft to its type. It is written as stored, without a check that such a
// type exists, so a reader of the JSON has to match it against the ids in "types".
ordered_json AircraftJson(const Aircraft& a) {
  return {{"id", a.id},
          {"type_id", a.type_id},
          {"ident", a.ident},
          {"empty_weight", a.empty_weight},
          {"empty_arm", a.empty_arm},
          {"empty_lateral_arm", a.empty_lateral_arm}};
}

// Prints the same values as TypeJson for a person to read. The lists are numbered from 1 while the
// arrays count from 0, so envelope[0] is shown as point 1.
void PrintType(const AircraftType& t) {
  std::printf("\nType %d \"%s\"\n", t.id, t.name.c_str());
  std::printf("  Modified time:        %d (%s)\n", t.modified_time,
              ModifiedTimeText(t.modified_time).c_str());
  std::printf("  Flags:                0x%02X (%s)\n", t.flags, FlagWords(t.flags).c_str());
  std::printf("  Max ramp weight:      %s\n", Num(t.max_ramp_weight).c_str());
  std::printf("  Max zero fuel weight: %s\n", Num(t.max_zero_fuel_weight).c_str());
  std::printf("  Max takeoff weight:   %s\n", Num(t.max_takeoff_weight).c_str());
  std::printf("  Max landing weight:   %s\n", Num(t.max_landing_weight).c_str());
  std::printf("  MAC leading edge:     %s\n", Num(t.mac_leading_edge).c_str());
  std::printf("  MAC length:           %s\n", Num(t.mac_length).c_str());
  std::printf("  TAS:                  %s\n", Num(t.tas).c_str());
  std::printf("  Fuel burn:            %s\n", Num(t.fuel_burn).c_str());
  std::printf("  CG envelope (%d points, weight / arm):\n", EnvelopeCount(t));
  for (int i = 0; i < EnvelopeCount(t); ++i) {
    std::printf("    %2d  %s / %s\n", i + 1, Num(t.envelope[i].weight).c_str(),
                Num(t.envelope[i].arm).c_str());
  }
  std::printf("  Lateral envelope (%d points, longitudinal arm / lateral arm):\n", LateralCount(t));
  for (int i = 0; i < LateralCount(t); ++i) {
    std::printf("    %2d  %s / %s\n", i + 1, Num(t.lateral[i].longitudinal_arm).c_str(),
                Num(t.lateral[i].lateral_arm).c_str());
  }
  std::printf("  Stations (%d):\n", StationCount(t));
  for (int i = 0; i < StationCount(t); ++i) {
    const Station& s = t.stations[i];
    std::printf("    %2d  \"%s\"  max weight %s  arm %s  lateral arm %s\n", i + 1, s.name.c_str(),
                Num(s.max_weight).c_str(), Num(s.arm).c_str(), Num(s.lateral_arm).c_str());
  }
  std::printf("  Fuel tanks (%d):\n", TankCount(t));
  for (int i = 0; i < TankCount(t); ++i) {
    const FuelTank& tank = t.tanks[i];
    std::printf(
        "    %2d  \"%s\"  capacity %s  arm %s  lateral arm %s  start-up fuel %s  table rows %d\n",
        i + 1, tank.name.c_str(), Num(tank.capacity).c_str(), Num(tank.arm).c_str(),
        Num(tank.lateral_arm).c_str(), Num(tank.startup_fuel).c_str(), RowCount(tank));
    for (int r = 0; r < RowCount(tank); ++r) {
      std::printf("          quantity %s  arm %s\n", Num(tank.row_quantities[r]).c_str(),
                  Num(tank.row_arms[r]).c_str());
    }
  }
  std::printf("  Fuel presets (%d):\n", PresetCount(t));
  for (int i = 0; i < PresetCount(t); ++i) {
    const FuelQuantityPreset& p = t.presets[i];
    std::printf("    %2d  \"%s\" ", i + 1, p.name.c_str());
    // Each quantity brings its own leading space, so the line needs no separator logic and a
    // preset without quantities simply ends after its name.
    for (double q : p.quantities) std::printf(" %s", Num(q).c_str());
    std::printf("\n");
  }
}

void PrintDatabase(const AircraftDbRead& read) {
  const AircraftDatabase& db = read.database;
  std::printf("File:             %s\n", read.path.c_str());
  std::printf("Version:          %d%s\n", read.version,
              read.was_version5 ? " (the program rewrites it as version 6)" : "");
  std::printf("Next type id:     %d\n", db.next_type_id);
  std::printf("Next aircraft id: %d\n", db.next_aircraft_id);
  std::printf("Types:            %zu\n", db.types.size());
  for (const auto& t : db.types) PrintType(t);
  std::printf("\nAircraft: %zu\n", db.aircraft.size());
  for (const auto& a : db.aircraft) {
    // The pointer is null when no type has this id; the aircraft is then still listed, with
    // "unknown type" in place of the name.
    const AircraftType* t = db.FindType(a.type_id);
    std::printf("  Aircraft %d \"%s\"  type %d (%s)  empty weight %s  arm %s  lateral arm %s\n",
                a.id, a.ident.c_str(), a.type_id, t ? t->name.c_str() : "unknown type",
                Num(a.empty_weight).c_str(), Num(a.empty_arm).c_str(),
                Num(a.empty_lateral_arm).c_str());
  }
}

// Reads the file once, then prints it as JSON or as text. A failed read goes to stderr with exit
// code 1 before anything is printed, so stdout stays empty for a program that reads it.
int Dump(const ToolArgs& args) {
  // The list of options that take a value is empty, as --json takes none; the word after --json
  // therefore still counts as FILE.
  const ToolArgs files = Positionals(args, {});
  if (files.size() != 1) return UsageError("aircraft dump needs one FILE");
  const AircraftDbRead read = ReadAircraftDbFile(files[0]);
  if (!read.ok()) {
    std::fprintf(stderr, "nimbrel-tool: %s\n", read.message.c_str());
    return 1;
  }
  if (HasFlag(args, "--json")) {
    ordered_json j;
    j["file"] = read.path;
    j["version"] = read.version;
    j["next_type_id"] = read.database.next_type_id;
    j["next_aircraft_id"] = read.database.next_aircraft_id;
    j["types"] = ordered_json::array();
    for (const auto& t : read.database.types) j["types"].push_back(TypeJson(t));
    j["aircraft"] = ordered_json::array();
    for (const auto& a : read.database.aircraft) j["aircraft"].push_back(AircraftJson(a));
    // Names come from the file and may hold bytes that are not valid UTF-8. By default dump throws
    // on these; the replace handler writes U+FFFD in their place, so the dump still completes.
    std::printf("%s\n", j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
  } else {
    PrintDatabase(read);
  }
  return 0;
}

// Success prints nothing and returns 0; a failed save gives its message on stderr and returns 1.
int Sample(const ToolArgs& args) {
  const ToolArgs files = Positionals(args, {});
  if (files.size() != 1) return UsageError("aircraft sample needs one FILE");
  const Status status = SaveAircraftDb(files[0], MakeSampleDatabase());
  if (!status.ok) {
    std::fprintf(stderr, "nimbrel-tool: %s\n", status.message.c_str());
    return 1;
  }
  return 0;
}

int RunAircraft(const ToolArgs& args) {
  if (args.empty()) return UsageError("aircraft needs 'dump' or 'sample'");
  // The test above guarantees a first element, so begin() + 1 is valid. Dropping the action word
  // leaves FILE as the first positional argument of Dump and Sample.
  const ToolArgs rest(args.begin() + 1, args.end());
  if (args[0] == "dump") return Dump(rest);
  if (args[0] == "sample") return Sample(rest);
  return UsageError("unknown aircraft command '" + args[0] + "'");
}

// Its constructor adds the command to ToolCommands() during static initialisation. No other code
// here refers to the object, so the command exists only if this file is linked into the tool.
const ToolCommandRegistrar kRegistrar({
    "aircraft",
    "  aircraft dump FILE [--json]   show every type and aircraft of an aircraft.db\n"
    "  aircraft sample FILE          write the built-in sample aircraft.db",
    RunAircraft,
});

}  // namespace
