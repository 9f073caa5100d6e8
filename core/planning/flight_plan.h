#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/status.h"
#include "core/planning/location_lookup.h"

// A flight plan along a route of identifiers: legs with distance, magnetic course and heading,
// ground speed, time and the running totals of time and fuel.

inline constexpr size_t kMaxPlanWaypoints = 25;        // entries of the leg table
inline constexpr size_t kMaxPlanIdentifierChars = 11;  // characters of a route word

// Why a leg has no time: the crosswind component is stronger than the true airspeed (the wind
// triangle has no real solution), or the ground speed is 0 or below (true airspeed 0, or a
// headwind as strong as the true airspeed or stronger).
enum class LegProblem { None, NoWindSolution, NoGroundSpeed };

// One route waypoint. The leg values describe the way from this waypoint to the next one; the
// last entry carries only its identifier, place and position.
struct PlanLeg {
  std::string identifier;  // the route word as typed
  LocationKind kind = LocationKind::Airport;
  std::string name;         // the place's name
  double latitude = 0;      // arc-seconds, north positive
  double longitude = 0;     // arc-seconds, west positive
  double variation = 0;     // degrees, west positive
  double distance = 0;      // nautical miles to the next waypoint (whole number)
  double course = 0;        // magnetic course to the next waypoint, degrees
  double heading = 0;       // magnetic heading to fly, degrees
  double ground_speed = 0;  // knots
  double time = 0;          // hours for this leg; 0 for a leg with a problem
  double fuel = 0;          // fuel used from the start of the route to the end of this leg
  double total_time = 0;    // hours from the start of the route to the end of this leg
  LegProblem problem = LegProblem::None;

  bool operator==(const PlanLeg&) const = default;
};

// The planning view's fields at the moment of the computation. Numbers are read from their texts
// as leading decimal numbers (an empty text gives 0).
struct FlightPlanInputs {
  std::string route;
  std::string tas;
  std::string wind_direction;  // without the "-" that marks a magnetic wind in files and settings
  std::string wind_speed;
  bool magnetic_wind = false;  // "Mag": the wind direction is magnetic, else true
  double fuel_burn = 0;        // the plan's aircraft type, fuel unit per hour
};

// The leg list: columns "ID", "NM", "MT", "MH", "GS", "Time", "Fuel", "ETE".
inline constexpr size_t kPlanColumnCount = 8;
struct PlanColumn {
  const char* title;
  int width;  // logical pixels
};
inline constexpr std::array<PlanColumn, kPlanColumnCount> kPlanColumns = {{{"ID", 47},
                                                                           {"NM", 38},
                                                                           {"MT", 35},
                                                                           {"MH", 35},
                                                                           {"GS", 35},
                                                                           {"Time", 60},
                                                                           {"Fuel", 40},
                                                                           {"ETE", 60}}};
using PlanRowTexts = std::array<std::string, kPlanColumnCount>;

// The text shown instead of a value that does not exist.
inline constexpr const char* kPlanNoValue = "---";

// What the view shows: one row per leg, a last row with only the last identifier, and the
// summary line under the list (empty with fewer than 2 waypoints).
struct PlanDisplay {
  std::vector<PlanRowTexts> rows;
  std::string summary;

  bool operator==(const PlanDisplay&) const = default;
};

struct FlightPlanResult {
  std::string route;  // the trimmed route, to write back into the route field
  // False when an invalid wind stopped the computation: the previous table and its display stay
  // as they were, and `legs` and `display` are empty.
  bool table_changed = true;
  std::optional<UserMessage> message;  // to show with its icon, caption "Flight Planning"
  std::vector<PlanLeg> legs;           // the table; its size is the count of entries
  PlanDisplay display;
};

// The computation run by "Calc" and the other triggers of the planning view.
//
// A word that names several navigation aids takes the one ChooseNearest picks: the one nearest
// its neighbour in the route.
//
// The route is upper-cased (ASCII) and trimmed of blanks; words are separated by runs of spaces
// or tabs. Beyond the table's capacity nothing is cut: a route of more than 25 words or a word of
// more than 11 characters is refused with a message before any lookup, and the table is emptied
// as for an unknown identifier. A leg without a real wind solution or without a positive ground
// speed keeps the wind triangle's heading and ground speed, gets time 0 and its problem; its
// display shows "---" where no value exists, and the summary line names the leg instead of
// totals.
FlightPlanResult ComputeFlightPlan(const FlightPlanInputs& inputs, LocationLookup& lookup);

// The rows and summary line of a leg table.
PlanDisplay MakePlanDisplay(const std::vector<PlanLeg>& legs);

// The route text with blanks trimmed and ASCII letters upper-cased, and its words.
std::string NormalizeRoute(std::string_view route);
std::vector<std::string> SplitRoute(std::string_view route);

// Messages of the computation.
std::string InvalidWindHeadingMessage(double direction);  // "Error: Invalid wind heading (%.0f)"
std::string InvalidWindSpeedMessage(double speed);        // "Error: Invalid wind speed (%.0f)"
std::string IdentifierNotFoundMessage(std::string_view word);  // "Identifier W not found."
std::string TooManyWaypointsMessage(size_t words);
std::string IdentifierTooLongMessage(std::string_view word);
