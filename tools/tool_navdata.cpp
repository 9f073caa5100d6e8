// nimbrel-tool navdata build: writes an airport file from the OurAirports CSV files.
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "core/base/file_io.h"
#include "core/base/number_text.h"
#include "core/navdata/nav_file_writer.h"
#include "core/navdata/ourairports_import.h"
#include "tools/tool_command.h"

namespace {

// Cuts at each comma and drops empty items, so "US,,CA" gives US and CA, and an empty text gives
// an empty list. Spaces are kept as part of an item.
std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  // The bound is <= because a trailing comma leaves start equal to the size: for "US," start
  // becomes 3, substr(3) is still legal and gives an empty item, and the missing comma ends the
  // loop.
  while (start <= text.size()) {
    const size_t comma = text.find(',', start);
    const std::string item =
        text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (!item.empty()) out.push_back(item);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

// "YYYY-MM-DD" to the file's date value; false when it is not a real date.
bool ParseDate(const std::string& text, uint32_t* value) {
  int32_t y = 0, m = 0, d = 0;
  const std::string_view t = text;
  // Tested apart from the conversion so that a sign or a space, as in "+1", is refused whatever
  // ParseWholeInt32 accepts.
  auto digits = [&](size_t from, size_t count) {
    return t.substr(from, count).find_first_not_of("0123456789") == std::string_view::npos;
  };
  // The length test must come first: the indexing and the substr calls after it rely on ten
  // characters being there.
  if (t.size() != 10 || t[4] != '-' || t[7] != '-' || !digits(0, 4) || !digits(5, 2) ||
      !digits(8, 2) || !ParseWholeInt32(t.substr(0, 4), &y) ||
      !ParseWholeInt32(t.substr(5, 2), &m) || !ParseWholeInt32(t.substr(8, 2), &d)) {
    return false;
  }
  static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month range is checked before kDays[m - 1] is read, which keeps the index within 0 to 11.
  // February has 29 in the table, so the leap year rule is left to the test below.
  if (y < 1 || m < 1 || m > 12 || d < 1 || d > kDays[m - 1]) return false;
  // Gregorian rule: 2024 and 2000 are leap years, 1900 is not, since it divides by 100 but not by
  // 400.
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  if (m == 2 && d == 29 && !leap) return false;
  *value = EncodeValidUntil({y, m, d});
  return true;
}

int RunBuild(const ToolArgs& args) {
  OurAirportsOptions options;
  options.folder = OptionValue(args, "--source");
  const std::string output = OptionValue(args, "--output");
  if (options.folder.empty() || output.empty()) {
    return UsageError("navdata build needs --source DIR and --output FILE");
  }
  options.countries = SplitList(OptionValue(args, "--countries"));
  // Assigned only when the flag is given, so that without it the default kinds of
  // OurAirportsOptions stay. The countries above are always assigned, as an empty list when the
  // option is missing.
  if (HasFlag(args, "--kinds")) options.kinds = SplitList(OptionValue(args, "--kinds"));
  options.description = OptionValue(args, "--description", "OurAirports data");
  const std::string date = OptionValue(args, "--valid-until");
  // Without a date the parse is skipped and valid_until keeps its default. ParseDate writes its
  // result only on success.
  if (!date.empty() && !ParseDate(date, &options.valid_until)) {
    return UsageError("--valid-until needs a date YYYY-MM-DD, not '" + date + "'");
  }

  const auto start = std::chrono::steady_clock::now();
  NavFileContent content;
  ImportSummary s;
  Status st = ImportOurAirports(options, &content, &s);
  std::vector<uint8_t> bytes;
  // Each step runs only if the one before succeeded, so st keeps the first failure for the message
  // below, and a failed import or build never reaches the output file.
  if (st) st = BuildNavFile(content, &bytes);
  if (st) st = WriteFileAtomic(output, bytes);
  if (!st) {
    std::fprintf(stderr, "nimbrel-tool: %s\n", st.message.c_str());
    return 1;
  }
  // Covers import, build and write. The steady clock does not jump when the system time is set.
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  // ordered_json prints the keys in the order they are added here; plain json would sort them by
  // name.
  nlohmann::ordered_json j;
  j["output"] = output;
  j["bytes"] = bytes.size();
  j["seconds"] = seconds;
  j["airports"] = {{"rows", s.airport_rows},
                   {"kept", s.airports_kept},
                   {"other_kind", s.airports_other_kind},
                   {"other_country", s.airports_other_country},
                   {"bad_position", s.airports_bad_position},
                   {"without_identifier", s.airports_without_identifier},
                   {"identifier_taken", s.airports_identifier_taken},
                   {"without_variation", s.airports_without_variation}};
  j["runways"] = {
      {"kept", s.runways_kept}, {"closed", s.runways_closed}, {"beyond_ten", s.runways_beyond_ten}};
  j["frequencies"] = s.frequencies_kept;
  j["navaids"] = {{"rows", s.navaid_rows},
                  {"kept", s.navaids_kept},
                  {"other_country", s.navaids_other_country},
                  {"other_type", s.navaids_other_type},
                  {"bad_identifier", s.navaids_bad_identifier},
                  {"sharing_identifier", s.navaids_sharing_identifier}};
  // Tested before --json, so with both flags nothing is printed and the exit code alone tells the
  // result. Errors have already gone to stderr by then.
  if (HasFlag(args, "--quiet")) return 0;
  if (HasFlag(args, "--json")) {
    std::printf("%s\n", j.dump(2).c_str());
    return 0;
  }
  std::printf("Wrote %s: %zu bytes in %.2f s\n", output.c_str(), bytes.size(), seconds);
  std::printf(
      "Airports: %zu kept of %zu rows (%zu other kind, %zu other country, %zu without a 3-4 "
      "character identifier or IATA code, %zu identifier taken, %zu bad position); %zu without a "
      "variation "
      "source\n",
      s.airports_kept, s.airport_rows, s.airports_other_kind, s.airports_other_country,
      s.airports_without_identifier, s.airports_identifier_taken, s.airports_bad_position,
      s.airports_without_variation);
  std::printf("Runways: %zu kept (%zu closed, %zu beyond 10 per airport); frequencies: %zu\n",
              s.runways_kept, s.runways_closed, s.runways_beyond_ten, s.frequencies_kept);
  std::printf(
      "Navigation aids: %zu kept of %zu rows (%zu other country, %zu other type, %zu bad "
      "identifier); %zu share their identifier with another\n",
      s.navaids_kept, s.navaid_rows, s.navaids_other_country, s.navaids_other_type,
      s.navaids_bad_identifier, s.navaids_sharing_identifier);
  return 0;
}

int RunNavdata(const ToolArgs& args) {
  if (args.empty() || args[0] != "build") return UsageError("navdata: unknown or missing action");
  // Passes the arguments on without the action word, so RunBuild sees only the options.
  return RunBuild(ToolArgs(args.begin() + 1, args.end()));
}

const ToolCommandRegistrar kRegister({
    "navdata",
    "navdata build --source DIR --output FILE [--countries US,CA] [--kinds K1,K2]\n"
    "              [--description TEXT] [--valid-until YYYY-MM-DD] [--json] [--quiet]\n"
    "    Builds an airport file (.nav) from the OurAirports CSV files in DIR",
    RunNavdata,
});

}  // namespace
