/*
 * Moves the planning view's entries between their text form, the settings store and the
 * computation's inputs, with small helpers for choosing a type and extending a route. Entries stay
 * texts here and are not checked. The magnetic flag has no setting of its own: it travels as a
 * mark in the wind direction, so loading and saving both have to go through the pair of stored
 * wind functions.
 */
#include "core/planning/plan_fields.h"

#include "core/base/format.h"
#include "core/base/settings_keys.h"

std::string StoredWindDirection(const PlanFields& fields) {
  return (fields.magnetic_wind ? "-" : "") + fields.wind_direction;
}

void ApplyStoredWindDirection(std::string_view stored, PlanFields* fields) {
  // The flag is set in both cases, so an earlier value does not survive. Only one mark is removed:
  // "-270" gives magnetic and "270".
  fields->magnetic_wind = !stored.empty() && stored.front() == '-';
  if (fields->magnetic_wind) stored.remove_prefix(1);
  fields->wind_direction = std::string(stored);
}

PlanFields LoadPlanSettings(const SettingsStore& store) {
  PlanFields f;
  f.aircraft = store.GetString(keys::kPlanAircraft, "");
  f.tas = store.GetString(keys::kPlanTAS, "");
  f.route = store.GetString(keys::kPlanRoute, "");
  ApplyStoredWindDirection(store.GetString(keys::kPlanWindDir, ""), &f);
  f.wind_speed = store.GetString(keys::kPlanWindSpeed, "");
  return f;
}

void SavePlanSettings(SettingsStore& store, const PlanFields& fields) {
  store.SetString(keys::kPlanAircraft, fields.aircraft);
  store.SetString(keys::kPlanTAS, fields.tas);
  store.SetString(keys::kPlanRoute, fields.route);
  store.SetString(keys::kPlanWindDir, StoredWindDirection(fields));
  store.SetString(keys::kPlanWindSpeed, fields.wind_speed);
}

FlightPlanInputs MakePlanInputs(const PlanFields& fields, double fuel_burn) {
  // The values go in by position, so their order must match the members of FlightPlanInputs.
  return {fields.route,      fields.tas,           fields.wind_direction,
          fields.wind_speed, fields.magnetic_wind, fuel_burn};
}

const AircraftType* FindTypeByNamePrefix(const AircraftDatabase& db, std::string_view text) {
  // An empty text begins every name and would otherwise pick the first type.
  if (text.empty()) return nullptr;
  for (const AircraftType& t : db.types) {
    if (t.name.size() >= text.size() && EqualsIgnoringCase(t.name.substr(0, text.size()), text)) {
      return &t;
    }
  }
  return nullptr;
}

std::string TasTextForType(const AircraftType& type, std::string_view current) {
  // An airspeed of 152.6 gives "153".
  return type.tas != 0 ? Format("%.0f", type.tas) : std::string(current);
}

std::string AppendToRoute(std::string_view route, std::string_view identifier) {
  std::string out(route);
  if (!out.empty()) out += ' ';
  out += identifier;
  return out;
}
