#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/aircraft/aircraft_records.h"
#include "core/base/page_table.h"
#include "core/navdata/airport_file.h"
#include "core/planning/flight_plan.h"
#include "core/planning/fuel_plan.h"
#include "core/planning/plan_fields.h"

// The printed navigation log of the planning view: the legs with the view's columns and empty
// columns for the times and fuel of the flight, and the departure and destination frequencies.

inline constexpr const char* kNavLogTitle = "Navigation Log";
// The columns after the view's, left empty for the pilot.
inline constexpr const char* kActualTimeColumn = "Actual time";
inline constexpr const char* kActualFuelColumn = "Actual fuel";

struct NavLogPage {
  std::string title = kNavLogTitle;
  // "Aircraft", "Date", "TAS", "Wind", "Fuel burn", "Route" (its words one space apart).
  std::vector<PageField> fields;
  // "Departure" and "Destination": identifier, name and the airport's frequencies.
  std::vector<PageField> airports;
  // The view's columns, then kActualTimeColumn and kActualFuelColumn; the view's rows.
  PageTable legs;
  std::string summary;  // the view's summary line
  // The fuel plan (FuelPlanFields of fuel_plan.h); empty without one.
  std::vector<PageField> fuel;

  bool operator==(const NavLogPage&) const = default;
};

// The log of a computed plan (`legs` as ComputeFlightPlan gave them) for the plan's aircraft
// type. `departure` and `destination` are the airport records of the first and last waypoints,
// when they are airports. `date` is printed as given.
NavLogPage BuildNavLogPage(const PlanFields& fields, const AircraftType& type,
                           const std::vector<PlanLeg>& legs,
                           const std::optional<Airport>& departure,
                           const std::optional<Airport>& destination, const std::string& date,
                           const FuelPlan* fuel_plan = nullptr);

// The airport record of a route waypoint that resolved to an airport; none for a user waypoint,
// a navigation aid, or a closed airport file.
std::optional<Airport> RouteAirport(const PlanLeg& leg, const AirportFile& file);

// "TWR 119.9, GND 121.7" (each frequency's label and value); "" for none.
std::string FrequencyListText(const std::vector<AirportFrequency>& frequencies);
