#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/settings_store.h"
#include "core/base/status.h"
#include "core/navdata/airport_rows.h"
#include "core/navdata/nav_data.h"

// What the airport directory view and its search dialog show, from the document's navigation
// data.

inline constexpr const char* kAirportIdentLengthMessage =
    "You must enter a 3 or 4 character ICAO identifier.";
inline constexpr const char* kAirportNotFoundMessage = "Airport not found.";
inline constexpr const char* kNoAirportFileText = "No airport file";
inline constexpr const char* kSampleAirportNotice = "Sample data \u2014 not for navigation";

// What "Show" says when it finds nothing: "Airport not found.", or, with no airport file open,
// "No airport file" and the path that was tried.
std::string AirportNotFoundMessage(const NavData& nav, const std::string& airport_path);
// The line the directory shows above its tabs: "No airport file" and the path, the sample
// notice while the shipped sample is in use, else nothing.
std::string AirportFileNotice(const NavData& nav, const std::string& airport_path, bool sample);

// "Show" accepts identifiers of 3 or 4 characters.
Status CheckAirportIdent(std::string_view ident);

enum class AirportShowResult { Cleared, NotFound, Shown };
// An empty identifier clears the current airport; otherwise the airport is loaded (moving it to
// the front of the recent airports). Not found leaves the current airport as it was.
AirportShowResult ShowAirportIdent(NavData& nav, std::string_view ident);

enum class AirportTab { Info = 0, Runways = 1, Comm = 2 };

// Rows of the information list for a tab: on "Info" the airport's rows, or the instructions
// when no airport is loaded; on "Comm" the frequencies (label, frequency); none on "RWY".
std::vector<InfoRow> AirportTabRows(const NavData& nav, AirportTab tab, bool metric,
                                    bool with_seconds, std::string_view find_button = "Lookup");
// Rows of the runway list: designators ("06L/24R") and size ("11901 X 150", or metres).
std::vector<InfoRow> AirportRunwayRows(const Airport& airport, bool metric);
// "View runways" is offered when the current airport has runways.
bool CanViewRunways(const NavData& nav);

// Caption of the runways drawing: "Runways - KSEA".
std::string RunwaysCaption(const Airport& airport);
// Elevation at the right of the drawing's caption: "433' " or "132M ".
std::string RunwaysElevationText(int32_t feet, bool metric);

// Airport Search.
inline constexpr size_t kAirportSearchTextLimit = 20;
inline constexpr const char* kSearchTextEmptyMessage =
    "Please enter the text you wish to search for.";
inline constexpr const char* kNoAirportsFoundMessage = "No airports found.";

struct AirportSearchOutcome {
  std::vector<SearchRow> rows;
  std::string message;  // shown when not empty

  bool operator==(const AirportSearchOutcome&) const = default;
};
// Searches airport names and cities; a text that finds airports is written to "AirportSearch".
AirportSearchOutcome SearchAirportsFor(const NavData& nav, SettingsStore& store,
                                       std::string_view text);
