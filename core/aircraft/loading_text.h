#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/aircraft/aircraft_database.h"

// The loading text of ".wb" files and "weight.txt": key=value lines ending in CR LF. The text
// here is UTF-8; the files hold it in Windows-1252 (Utf8ToCp1252 / Cp1252ToUtf8).

inline constexpr const char* kWeightTextFileName = "weight.txt";
inline constexpr const char* kUnknownAircraftMessage = "Unknown aircraft.\n";  // + the ident
inline constexpr const char* kInvalidAircraftTypeMessage = "Invalid aircraft type.";

// "Custom" (-1), "Full" (0), "3/4", "1/2", "1/4", or the name of preset k for 4 + k ("" for a
// selection that names no preset).
std::string FuelSelectionWord(const AircraftType& type, int32_t selection);

// "Aircraft=<ident>", each station with a non-zero weight ("%.1f"), "Fuel=<word>", each tank's
// load and burn ("%.1f,%.1f"), and the planned route when the type carries one (RouteLine);
// every line ends in CR LF.
std::string BuildLoadingText(const AircraftType& type, const Aircraft& aircraft);

// The route of a loading: "Route=KSEA 0.00;BTG 5.20;KPDX 12.30" + CR LF, each waypoint's
// identifier and the plan's fuel from takeoff to it. Readers that do not know the key pass over
// it.
inline constexpr size_t kMaxRouteWaypoints = 25;
inline constexpr size_t kMaxRouteIdentifierChars = 11;
std::string RouteLine(const std::vector<RouteWaypoint>& route);
// The waypoints of a "Route" value; empty unless it holds 2 to 25 waypoints whose identifiers
// have 1 to 11 characters and whose fuel is a finite number that starts at 0 and never falls.
std::vector<RouteWaypoint> ParseRouteValue(std::string_view value);

// The text without its "Aircraft" line (the first line with that key); a new one goes in front.
std::string WithoutAircraftKey(std::string text);
// "Aircraft=" + ident + CR LF.
std::string AircraftLine(std::string_view ident);

// A type as the weight and balance view copies it in: no loading, no results, fuel selection 0.
AircraftType FreshTypeCopy(const AircraftType& type);

// The number columns of the loading: a station's weight, a tank's load and its burn.
enum class LoadingColumn { Weight, Load, Burn };
// The largest magnitude a loading number takes: above any aircraft's weight or fuel, and short
// enough to show whole in its column.
inline constexpr double kMaxLoadingNumber = 999999;

struct LoadingNumber {
  double value = 0;
  std::string message;  // why the text is refused; empty when the value is taken
  bool ok() const { return message.empty(); }
};

// A typed or stored loading number: the longest numeric prefix, 0 when there is none; a number
// whose magnitude is above kMaxLoadingNumber is refused with a message that names the range.
LoadingNumber ReadLoadingNumber(std::string_view text, LoadingColumn column);

struct LoadingApply {
  bool ok = false;
  // On failure: empty when the text has no "Aircraft" value (nothing is shown), else the text
  // of a plain message box.
  std::string message;
};

// Applies a loading text to the view's copies. On success both copies are replaced: the type
// with a fresh copy of the aircraft's type carrying the station weights, the fuel selection,
// the tank loads and burns and the route of the text (a "Route" line that does not read as one
// is passed over: the loading stands without a route). On failure both copies stay as they were; a
// weight, load or burn that ReadLoadingNumber refuses fails with a message naming the station or
// tank.
LoadingApply ApplyLoadingText(std::string_view text, const AircraftDatabase& db,
                              AircraftType& type_copy, Aircraft& aircraft_copy);
