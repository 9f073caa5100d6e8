#pragma once
#include <string>
#include <vector>

#include "core/aircraft/aircraft_records.h"
#include "core/base/page_table.h"

// The printed load sheet of the weight and balance view: every station's weight, arm and moment,
// the fuel of each tank at ramp, takeoff and landing, and the four conditions with their limits
// and verdict.

inline constexpr const char* kLoadSheetTitle = "Weight and Balance Load Sheet";
inline constexpr const char* kWithinLimitsVerdict = "WITHIN LIMITS";
inline constexpr const char* kOutOfLimitsVerdict = "NOT WITHIN LIMITS";
// The text of a value that does not apply (an em dash).
inline constexpr const char* kPageNoValue = "\u2014";

struct LoadSheetPage {
  std::string title = kLoadSheetTitle;
  // "Aircraft", "Type", "Date", "Fuel" (the fuel choice and unit), "Units".
  std::vector<PageField> fields;
  // "Station", "Weight", "Arm", "Moment" (and "Lat. arm", "Lat. moment" for Rotary types):
  // the empty aircraft, every station (marked when over its max weight), and the zero fuel total.
  PageTable stations;
  // "Fuel", "Quantity", "Weight", "Arm", "Moment" (and "Lat. moment"): every tank at ramp,
  // takeoff and landing.
  PageTable fuel;
  // "Condition", "Weight", "Max weight", "Moment", "CG", "CG limits" (and "% MAC" with a MAC,
  // "Lat. CG", "Lat. limits" for Rotary types), "Result": zero fuel, ramp, takeoff, landing.
  PageTable conditions;
  // With a planned route: the weight and CG at each waypoint (RoutePathTable of route_cg.h).
  PageTable route;
  bool within_limits = false;
  // kWithinLimitsVerdict or kOutOfLimitsVerdict, then the check's message (within limits) or
  // every failing check's message in the order checked; with a route, its message last (a path
  // that leaves the envelope makes the verdict kOutOfLimitsVerdict).
  std::vector<std::string> verdict;
  bool lateral_graph = false;  // Rotary: the lateral graph beside the CG graph

  bool operator==(const LoadSheetPage&) const = default;
};

// The load sheet of a loading already computed into `type` (ComputeLoading) for `aircraft`.
// `date` is printed as given. Weights and moments print with one decimal, arms and CGs with two.
LoadSheetPage BuildLoadSheetPage(const AircraftType& type, const Aircraft& aircraft,
                                 const std::string& date);

// "lbs" or "kg"; "in" or "cm"; the moment's unit ("lb-in", "kg-cm", ...).
std::string WeightUnit(const AircraftType& type);
std::string ArmUnit(const AircraftType& type);
std::string MomentUnit(const AircraftType& type);
