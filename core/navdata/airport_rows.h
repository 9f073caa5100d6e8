#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/navdata/nav_file_format.h"

// Texts the airport directory, the runways drawing and the navigation-aid view show.

inline constexpr double kMetresPerFoot = 0.3048;

struct InfoRow {
  std::string label;
  std::string value;

  bool operator==(const InfoRow&) const = default;
};

// "Name:" and "City:" (when not empty), "Elev:", "Var:", "Lat:", "Lon:", "UTC:" (when not 0).
std::vector<InfoRow> AirportInfoRows(const Airport& airport, bool metric, bool with_seconds);
// The three instruction rows shown when no airport is loaded.
// `find_button` is the search button's text as it reads in the screen's shape ("Find" or
// "Lookup").
std::vector<InfoRow> AirportInstructionRows(std::string_view find_button = "Lookup");
// "ID:", "Name:", "Type:", "Lat:", "Lon:", "Freq:".
std::vector<InfoRow> NavAidInfoRows(const NavAid& record, std::string_view name, bool with_seconds);

// "569'" in feet or "173M" in metres.
std::string ElevationText(int32_t feet, bool metric);
// Magnitude with one decimal and a degree sign, then E (negative) or W: "12.5°E".
std::string VariationText(float variation);
// "06L/24R".
std::string RunwayDesignatorText(const Runway& runway);
// "11901 X 150" in feet, or the same in metres.
std::string RunwaySizeText(const Runway& runway, bool metric);
