// nimbrel-tool nav: inspects an airport file (.nav).
#include <cstdio>
#include <nlohmann/json.hpp>

#include "core/base/format.h"
#include "core/navdata/airport_file.h"
#include "core/navdata/airport_rows.h"
#include "core/navdata/lat_lon.h"
#include "tools/tool_command.h"

namespace {

using nlohmann::ordered_json;

// 0 stands for no date and gives an empty text. Other values are decoded first, and year 2024,
// month 3, day 7 becomes "2024-03-07".
std::string DateText(uint32_t value) {
  if (value == 0) return "";
  const ValidUntil d = DecodeValidUntil(value);
  return Format("%04d-%02d-%02d", d.year, d.month, d.day);
}

// Labels are padded to 6 columns, so values start after 7. ShowAirport writes its RWY and COMM
// lines with the same offset to line up with these rows.
void PrintRows(const std::vector<InfoRow>& rows) {
  for (const InfoRow& r : rows) std::printf("%-6s %s\n", r.label.c_str(), r.value.c_str());
}

std::string PositionText(int32_t lat, int32_t lon, bool seconds) {
  return FormatLatitude(lat, seconds) + "  " + FormatLongitude(lon, seconds);
}

void PrintSearchRows(const std::vector<SearchRow>& rows, bool seconds) {
  for (const SearchRow& r : rows) {
    std::printf("%-4s  %s  (%s)  %s\n", r.ident.c_str(), r.name.c_str(), r.detail.c_str(),
                PositionText(r.latitude, r.longitude, seconds).c_str());
  }
}

// Gives each position twice: the stored integers for programs and the formatted texts for people.
// The seconds flag changes only the texts.
ordered_json Position(int32_t lat, int32_t lon, bool seconds) {
  return {{"latitude_seconds", lat},
          {"longitude_seconds", lon},
          {"latitude", FormatLatitude(lat, seconds)},
          {"longitude", FormatLongitude(lon, seconds)}};
}

int Info(const AirportFile& file, bool json) {
  if (json) {
    // A file without a date gives "valid_until" as an empty string here, while the text output
    // shows "(no date)".
    ordered_json j = {{"path", file.path()},
                      {"description", file.description()},
                      {"valid_until", DateText(file.valid_until())},
                      {"airports", file.airport_count()},
                      {"navaids", file.navaids().size()},
                      {"bytes", file.file_size()}};
    std::printf("%s\n", j.dump(2).c_str());
    return 0;
  }
  std::printf("Description: %s\n", file.description().c_str());
  const std::string date = DateText(file.valid_until());
  std::printf("Valid until: %s\n", date.empty() ? "(no date)" : date.c_str());
  std::printf("Airports:    %zu\nNav aids:    %zu\nBytes:       %zu\n", file.airport_count(),
              file.navaids().size(), file.file_size());
  return 0;
}

// Looks up one airport by identifier and prints it as JSON or text. The metric choice affects only
// the text; the JSON gives the record's own numbers under keys that name feet.
int ShowAirport(const AirportFile& file, const std::string& ident, bool json, bool seconds,
                bool metric) {
  Airport a;
  // The returned offset doubles as the success flag: 0 means the identifier was not found, and a
  // must not be used then. Any other value is shown in the JSON.
  const uint32_t offset = file.ReadAirport(ident, &a);
  if (offset == 0) {
    std::fprintf(stderr, "Airport not found.\n");
    return 1;
  }
  if (json) {
    ordered_json j = {{"ident", a.ident()}, {"offset", offset}, {"name", a.name}, {"city", a.city}};
    // Merges the four position keys into the airport's own object, after "city". Each runway below
    // nests its two positions under "first" and "second" instead, because their keys would
    // collide.
    j.update(Position(a.header.latitude, a.header.longitude, seconds));
    j["elevation_ft"] = a.header.elevation;
    j["variation"] = a.header.variation;
    j["utc_offset"] = a.header.utc_offset;
    j["runways"] = ordered_json::array();
    for (const Runway& r : a.runways) {
      j["runways"].push_back(
          {{"ends", RunwayDesignatorText(r)},
           {"length_ft", r.length},
           {"width_ft", r.width},
           {"first", Position(r.first_latitude, r.first_longitude, seconds)},
           {"second", Position(r.second_latitude, r.second_longitude, seconds)}});
    }
    j["frequencies"] = ordered_json::array();
    for (const AirportFrequency& f : a.frequencies) {
      j["frequencies"].push_back({{"label", f.label}, {"frequency", f.frequency}});
    }
    std::printf("%s\n", j.dump(2).c_str());
    return 0;
  }
  std::printf("%s\n", a.ident().c_str());
  PrintRows(AirportInfoRows(a, metric, seconds));
  for (const Runway& r : a.runways) {
    std::printf("RWY    %-9s %s\n", RunwayDesignatorText(r).c_str(),
                RunwaySizeText(r, metric).c_str());
  }
  for (const AirportFrequency& f : a.frequencies) {
    std::printf("COMM   %-9s %s\n", f.label.c_str(), f.frequency.c_str());
  }
  return 0;
}

// Every navigation aid with the identifier, in table order.
int ShowNavAids(const AirportFile& file, const std::string& ident, bool json, bool seconds) {
  // Several navigation aids may share one identifier, so this is a list, and an empty one means
  // not found.
  const std::vector<NavAidEntry> found = file.ReadNavAids(ident);
  if (found.empty()) {
    std::fprintf(stderr, "Nav aid not found.\n");
    return 1;
  }
  if (json) {
    // The output is an array even for a single match, so a program reading it needs no special
    // case.
    ordered_json j = ordered_json::array();
    for (const NavAidEntry& n : found) {
      ordered_json e = {{"ident", n.record.ident()},
                        {"name", n.name},
                        {"type", n.record.type},
                        {"type_text", NavAidTypeText(n.record.type)}};
      e.update(Position(n.record.latitude, n.record.longitude, seconds));
      e["variation"] = n.record.variation;
      e["frequency"] = n.record.frequency;
      j.push_back(e);
    }
    std::printf("%s\n", j.dump(2).c_str());
    return 0;
  }
  // The heading appears only when the identifier is shared; a single match prints just its rows.
  if (found.size() > 1) {
    std::printf("%zu navigation aids share the identifier %s:\n", found.size(),
                found.front().record.ident().c_str());
  }
  for (size_t i = 0; i < found.size(); ++i) {
    // A blank line separates the entries, with none before the first or after the last.
    if (i > 0) std::printf("\n");
    PrintRows(NavAidInfoRows(found[i].record, found[i].name, seconds));
  }
  return 0;
}

// Search rows, or the search dialog's message when there are none.
int Search(const std::vector<SearchRow>& rows, const char* none_found, bool json, bool seconds) {
  // The message goes to stderr and the function carries on, so with --json an empty search still
  // prints a valid [] on stdout. The exit code at the end is then 1.
  if (rows.empty()) std::fprintf(stderr, "%s\n", none_found);
  if (json) {
    ordered_json j = ordered_json::array();
    for (const SearchRow& r : rows) {
      ordered_json e = {{"ident", r.ident}, {"name", r.name}, {"detail", r.detail}};
      e.update(Position(r.latitude, r.longitude, seconds));
      j.push_back(e);
    }
    std::printf("%s\n", j.dump(2).c_str());
  } else {
    PrintSearchRows(rows, seconds);
  }
  return rows.empty() ? 1 : 0;
}

// The positional arguments are the action, FILE and, for every action but info, an identifier or
// search text. All of them are checked before the file is opened, so a mistyped command is
// reported as such even when FILE does not exist.
int RunNav(const ToolArgs& args) {
  const ToolArgs pos = Positionals(args, {});
  if (pos.size() < 2) return UsageError("nav needs an action and a FILE");
  const std::string& action = pos[0];
  const bool needs_text = action != "info";
  // Tested before the count of arguments, so "nav foo FILE" is told that the action is unknown and
  // not that TEXT is missing.
  if (action != "info" && action != "airport" && action != "navaid" && action != "search" &&
      action != "navaids") {
    return UsageError("nav: unknown action '" + action + "'");
  }
  if (needs_text && pos.size() < 3) return UsageError("nav " + action + " needs FILE and TEXT");
  // Lives until the end of this function, as the handlers below only borrow it by reference.
  AirportFile file;
  const Status opened = file.Open(pos[1]);
  if (!opened) {
    std::fprintf(stderr, "%s\n", opened.message.c_str());
    return 1;
  }
  const bool json = HasFlag(args, "--json");
  const bool seconds = HasFlag(args, "--seconds");
  if (action == "info") return Info(file, json);
  if (action == "airport")
    return ShowAirport(file, pos[2], json, seconds, HasFlag(args, "--metric"));
  if (action == "navaid") return ShowNavAids(file, pos[2], json, seconds);
  // One search per run: a scan costs less than building the index the dialog keeps.
  if (action == "search")
    return Search(file.ScanAirports(pos[2]), "No airports found.", json, seconds);
  // Only "navaids" can reach this line, since the check above refused unknown actions. A new
  // action needs its name in that check and its own branch before here, or it would run this
  // search.
  return Search(file.SearchNavAids(pos[2]), "No nav aids found.", json, seconds);
}

// Adds the command to the tool's list while static objects are being initialised. The usage text
// is kept apart from the checks in RunNav, so a new option or action has to be added in both
// places.
const ToolCommandRegistrar kRegister({
    "nav",
    "nav info FILE [--json]\n"
    "nav airport FILE IDENT [--seconds] [--metric] [--json]\n"
    "nav navaid FILE IDENT [--seconds] [--json]   every navigation aid with the identifier\n"
    "nav search FILE TEXT [--seconds] [--json]   airports whose name or city contains TEXT\n"
    "nav navaids FILE TEXT [--seconds] [--json]  navigation aids whose name contains TEXT\n"
    "    Inspects an airport file",
    RunNav,
});

}  // namespace
