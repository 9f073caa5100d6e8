#pragma once
#include <string>
#include <string_view>

#include "core/aircraft/aircraft_database.h"
#include "core/base/settings_store.h"
#include "core/planning/flight_plan.h"

// The planning view's entries as texts: what its settings and its ".fp" files hold.
struct PlanFields {
  std::string aircraft;  // settings: the Aircraft field's text; files: the plan's type name
  std::string tas;
  std::string route;
  std::string wind_direction;  // without the magnetic mark
  std::string wind_speed;
  bool magnetic_wind = false;  // "Mag"

  bool operator==(const PlanFields&) const = default;
};

// The stored wind direction: "-" + direction when the wind is magnetic.
std::string StoredWindDirection(const PlanFields& fields);
// Reads a stored wind direction: a leading "-" sets the magnetic flag and is dropped.
void ApplyStoredWindDirection(std::string_view stored, PlanFields* fields);

// The five "Plan." settings (absent keys read as empty texts).
PlanFields LoadPlanSettings(const SettingsStore& store);
void SavePlanSettings(SettingsStore& store, const PlanFields& fields);

// The computation's inputs from the fields and the plan's aircraft type.
FlightPlanInputs MakePlanInputs(const PlanFields& fields, double fuel_burn);

// The first type, in database order, whose name begins with `text` ignoring ASCII letter case;
// nullptr for an empty text or no match.
const AircraftType* FindTypeByNamePrefix(const AircraftDatabase& db, std::string_view text);

// The TAS text after choosing a type: its true airspeed with "%.0f", or `current` when it is 0.
std::string TasTextForType(const AircraftType& type, std::string_view current);

// The route with an identifier appended, after a space when the route is not empty.
std::string AppendToRoute(std::string_view route, std::string_view identifier);
