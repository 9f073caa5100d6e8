/*
 * Builds the printed navigation log as plain data: labelled fields, a table, a summary line and an
 * optional fuel section. BuildNavLogPage expects legs that are already computed and passes them
 * through MakePlanDisplay, so the rows and the summary are the display's own texts. The airport
 * records are arguments as well; RouteAirport reads one for a leg, and PlaceText turns it into a
 * line with the help of FrequencyListText. Nothing is kept between calls.
 */
#include "core/planning/nav_log_page.h"

#include "core/aircraft/loading_sheet.h"
#include "core/base/format.h"

namespace {

constexpr const char* kDash = " \u2014 ";  // an em dash between a place and its frequencies

// "KSEA Seattle-Tacoma Intl — ATIS 118.0, TWR 119.9" for an airport of the route.
std::string PlaceText(const PlanLeg& leg, const std::optional<Airport>& airport) {
  std::string text = leg.identifier;
  if (!leg.name.empty()) text += " " + leg.name;
  if (!airport) {
    const char* kind = leg.kind == LocationKind::User ? "user waypoint" : "navigation aid";
    return text + " (" + kind + ")" + kDash + "no airport frequencies";
  }
  const std::string list = FrequencyListText(airport->frequencies);
  return text + kDash + (list.empty() ? "no frequencies in the airport file" : list);
}

// The route's words, one space apart.
std::string RouteWords(const std::string& route) {
  std::string text;
  for (const std::string& word : SplitRoute(NormalizeRoute(route))) {
    text += (text.empty() ? "" : " ") + word;
  }
  return text;
}

}  // namespace

std::string FrequencyListText(const std::vector<AirportFrequency>& frequencies) {
  std::string text;
  for (const AirportFrequency& f : frequencies) {
    if (!text.empty()) text += ", ";
    // An empty label leaves the value alone, without a leading space: TWR with 119.9 followed by
    // an unlabelled 121.7 gives "TWR 119.9, 121.7".
    text += f.label.empty() ? f.frequency : f.label + " " + f.frequency;
  }
  return text;
}

std::optional<Airport> RouteAirport(const PlanLeg& leg, const AirportFile& file) {
  if (leg.kind != LocationKind::Airport || !file.is_open()) return std::nullopt;
  Airport airport;
  // A result of 0 counts as no record, so the local airport is dropped rather than returned.
  if (file.ReadAirport(leg.identifier, &airport) == 0) return std::nullopt;
  return airport;
}

NavLogPage BuildNavLogPage(const PlanFields& fields, const AircraftType& type,
                           const std::vector<PlanLeg>& legs,
                           const std::optional<Airport>& departure,
                           const std::optional<Airport>& destination, const std::string& date,
                           const FuelPlan* fuel_plan) {
  NavLogPage page;
  std::string fuel_unit = FuelUnitName(type);  // "gallons per hour"
  // Lowers only ASCII A to Z, so the result does not depend on the locale and the bytes of other
  // UTF-8 characters stay as they are.
  for (char& c : fuel_unit) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  // Calm needs both wind texts empty. With only one given, the other prints as 0: no direction and
  // a speed of 15 give "0° true at 15 kts" when the wind is not magnetic.
  const std::string wind = fields.wind_direction.empty() && fields.wind_speed.empty()
                               ? "calm"
                               : (fields.wind_direction.empty() ? "0" : fields.wind_direction) +
                                     "\u00B0 " + (fields.magnetic_wind ? "magnetic" : "true") +
                                     " at " +
                                     (fields.wind_speed.empty() ? "0" : fields.wind_speed) + " kts";
  page.fields = {{"Aircraft", type.name},
                 {"Date", date},
                 {"TAS", (fields.tas.empty() ? "0" : fields.tas) + " kts"},
                 {"Wind", wind},
                 {"Fuel burn", Format("%.1f", type.fuel_burn) + " " + fuel_unit + " per hour"},
                 {"Route", RouteWords(fields.route)}};

  // A route of one waypoint gets a departure only, since its first and last leg are the same
  // entry.
  if (!legs.empty()) {
    page.airports.push_back({"Departure", PlaceText(legs.front(), departure)});
    if (legs.size() > 1)
      page.airports.push_back({"Destination", PlaceText(legs.back(), destination)});
  }

  for (const PlanColumn& c : kPlanColumns) {
    // The string_view makes this a comparison of characters, not of pointers.
    page.legs.columns.push_back({c.title, std::string_view(c.title) != "ID"});
  }
  page.legs.columns.push_back({kActualTimeColumn, true});
  page.legs.columns.push_back({kActualFuelColumn, true});
  const PlanDisplay display = MakePlanDisplay(legs);
  for (const PlanRowTexts& texts : display.rows) {
    PageRow row;
    row.cells.assign(texts.begin(), texts.end());
    // One empty cell for each of the two columns added above; cells have to follow the order of
    // the columns.
    row.cells.push_back("");
    row.cells.push_back("");
    page.legs.rows.push_back(std::move(row));
  }
  page.summary = display.summary;
  if (fuel_plan) page.fuel = FuelPlanFields(*fuel_plan);
  return page;
}
