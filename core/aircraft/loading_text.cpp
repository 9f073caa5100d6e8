/*
 * Writes a loading as key=value lines and reads such text back into copies of the database's type
 * and aircraft. BuildLoadingText puts the aircraft first, then stations, the fuel choice, tanks
 * and the route, and LoadingLines relies on that order to tell equal names apart. ApplyLoadingText
 * looks up the aircraft and its type, fills a cleared local copy, and hands it to the caller only
 * after every number has been accepted. The words and number limits are shared by both directions,
 * so a change to one affects writing and reading alike.
 */
#include "core/aircraft/loading_text.h"

#include <cmath>

#include "core/base/format.h"
#include "core/base/key_value_text.h"
#include "core/base/number_text.h"

namespace {

// The index is the fuel selection 0 to 3. The words are part of the stored text, so changing one
// makes older texts fall back to "Full".
constexpr const char* kFixedFuelWords[] = {"Full", "3/4", "1/2", "1/4"};
constexpr const char* kCustomWord = "Custom";
constexpr std::string_view kAircraftWord = "Aircraft";
constexpr std::string_view kFuelWord = "Fuel";
constexpr std::string_view kRouteWord = "Route";
constexpr const char* kLineEnd = "\r\n";

const char* ColumnNoun(LoadingColumn column) {
  switch (column) {
    case LoadingColumn::Weight:
      return "weight";
    case LoadingColumn::Load:
      return "fuel load";
    case LoadingColumn::Burn:
      return "fuel burn";
  }
  return "";
}

std::string RangeText() {
  return Format("from %.0f to %.0f", -kMaxLoadingNumber, kMaxLoadingNumber);
}

}  // namespace

LoadingNumber ReadLoadingNumber(std::string_view text, LoadingColumn column) {
  double value = 0;
  // The bound itself is accepted on both sides. A refused text gives value 0 together with a
  // message, so callers must test ok() before using the value.
  if (ParseLeadingNumberFits(text, &value) && std::fabs(value) <= kMaxLoadingNumber) {
    return {value, {}};
  }
  return {0, std::string("Please enter a ") + ColumnNoun(column) + " " + RangeText() + "."};
}

std::string FuelSelectionWord(const AircraftType& type, int32_t selection) {
  if (selection == -1) return kCustomWord;
  if (selection >= 0 && selection < 4) return kFixedFuelWords[selection];
  // Presets start at selection 4: with two presets, 5 names the second, and 6 gives an empty word.
  const int32_t preset = selection - 4;
  if (preset >= 0 && preset < PresetCount(type)) return type.presets[preset].name;
  return {};
}

std::string BuildLoadingText(const AircraftType& type, const Aircraft& aircraft) {
  std::string text = AircraftLine(aircraft.ident);
  for (int i = 0; i < StationCount(type); ++i) {
    const Station& s = type.stations[i];
    // Empty stations are left out of the text, while tanks are written even when both of their
    // numbers are 0.
    if (s.loaded_weight != 0) text += s.name + "=" + Format("%.1f", s.loaded_weight) + kLineEnd;
  }
  // This line also divides the text: LoadingLines looks for stations before it and for tanks after
  // it.
  text += "Fuel=" + FuelSelectionWord(type, type.fuel_selection) + kLineEnd;
  for (int i = 0; i < TankCount(type); ++i) {
    const FuelTank& tank = type.tanks[i];
    text +=
        tank.name + "=" + Format("%.1f,%.1f", tank.loaded_quantity, tank.fuel_burned) + kLineEnd;
  }
  // ParseRouteValue refuses fewer than two waypoints, so a shorter route is not written.
  if (type.route.size() >= 2) text += RouteLine(type.route);
  return text;
}

// Two waypoints give a line such as "Route=AAA 0.00;BBB 12.50", the second number being the fuel
// used so far on the route.
std::string RouteLine(const std::vector<RouteWaypoint>& route) {
  std::string line = std::string(kRouteWord) + "=";
  for (size_t i = 0; i < route.size(); ++i) {
    if (i > 0) line += ";";
    line += route[i].identifier + " " + Format("%.2f", route[i].route_fuel);
  }
  return line + kLineEnd;
}

// One bad item refuses the whole value: the result is either a complete route or empty, with no
// partial route in between.
std::vector<RouteWaypoint> ParseRouteValue(std::string_view value) {
  std::vector<RouteWaypoint> route;
  double previous = 0;
  while (!value.empty()) {
    const size_t end = value.find(';');
    const std::string_view item = value.substr(0, end);
    // A semicolon after the last item is accepted, since nothing is left to read. An empty item
    // between two semicolons has no space in it and is refused.
    value = end == std::string_view::npos ? std::string_view() : value.substr(end + 1);
    // Splitting at the last space leaves an earlier space inside the identifier, where the test
    // below refuses it. A space at position 0 means there is no identifier.
    const size_t space = item.rfind(' ');
    if (space == std::string_view::npos || space == 0) return {};
    const std::string_view id = item.substr(0, space);
    if (id.size() > kMaxRouteIdentifierChars || id.find_first_of(" \t=,") != std::string_view::npos)
      return {};
    double fuel = 0;
    if (!ParseWholeNumber(item.substr(space + 1), &fuel)) return {};
    // From 0 at takeoff, never falling, within the loading numbers.
    if (!(fuel >= previous) || fuel > kMaxLoadingNumber || (route.empty() && fuel != 0)) return {};
    // Tested before adding, so one waypoint too many refuses the route instead of cutting it
    // short.
    if (route.size() >= kMaxRouteWaypoints) return {};
    route.push_back({std::string(id), fuel});
    previous = fuel;
  }
  if (route.size() < 2) return {};
  return route;
}

std::string WithoutAircraftKey(std::string text) {
  // The whole "Aircraft" line goes: the first line with that key.
  size_t start = 0;
  for (const KeyValueLine& line : SplitKeyValueLines(text)) {
    // The lines are views into text, so the pointer difference is the line's offset. Erasing makes
    // those views invalid, which is why the loop must end right after it.
    start = static_cast<size_t>(line.text.data() - text.data());
    if (LineValue(line, kAircraftWord)) {
      size_t end = start + line.text.size();
      // Takes the line end along, whether "\r\n", "\n" or "\r", so no blank line is left behind.
      if (end < text.size() && text[end] == '\r') ++end;
      if (end < text.size() && text[end] == '\n') ++end;
      text.erase(start, end - start);
      break;
    }
  }
  return text;
}

std::string AircraftLine(std::string_view ident) {
  return std::string(kAircraftWord) + "=" + std::string(ident) + kLineEnd;
}

// Clears what belongs to one loading and keeps the type's own data, such as names, arms, limits
// and presets. The selection becomes 0 ("Full") although the tank loads are 0; they are filled
// when ApplyFuelChoice runs or a text is read.
AircraftType FreshTypeCopy(const AircraftType& type) {
  AircraftType copy = type;
  for (Station& s : copy.stations) s.loaded_weight = s.moment = s.lateral_moment = 0;
  for (FuelTank& tank : copy.tanks) {
    tank.loaded_quantity = tank.fuel_burned = 0;
    tank.ramp = tank.takeoff = tank.landing = TankCondition{};
  }
  copy.results = LoadingResults{};
  copy.fuel_selection = 0;
  copy.route.clear();
  return copy;
}

namespace {

// The lines of a loading text in the order the writer puts them: the "Aircraft" line, the
// stations, the "Fuel" line, the tanks. Keys are found by that order, so a station named
// "Aircraft" or "Fuel", or like a tank, reads its own line.
class LoadingLines {
 public:
  // An index equal to the number of lines means "not found". The lines point into the text, which
  // must outlive this object.
  explicit LoadingLines(std::string_view text) : lines_(SplitKeyValueLines(text)) {
    const size_t n = lines_.size();
    for (size_t i = 0; i < n && aircraft_ == n; ++i) {
      if (LineValue(lines_[i], kAircraftWord)) aircraft_ = i;
    }
    // The last "Fuel" line whose value is not a tank's "quantity,burned".
    for (size_t i = n; i-- > 0 && fuel_ == n;) {
      // Searching backwards passes over a tank called "Fuel" ("Fuel=20.0,5.0") and stops at
      // "Fuel=Full", before reaching a station of that name ("Fuel=150.0") higher up.
      const auto value = LineValue(lines_[i], kFuelWord);
      if (value && !IsTankValue(*value)) fuel_ = i;
    }
  }

  std::string Aircraft() const { return ValueAt(aircraft_, kAircraftWord); }
  std::string Fuel() const { return ValueAt(fuel_, kFuelWord); }
  // The last "Route" line after the "Fuel" line that reads as a route (a tank may be named so).
  std::vector<RouteWaypoint> Route() const {
    // Without a "Fuel" line there is no dividing point, so the whole text is searched; Station and
    // Tank do the same.
    const size_t from = fuel_ == lines_.size() ? 0 : fuel_ + 1;
    for (size_t i = lines_.size(); i-- > from;) {
      if (auto value = LineValue(lines_[i], kRouteWord)) {
        std::vector<RouteWaypoint> route = ParseRouteValue(*value);
        if (!route.empty()) return route;
      }
    }
    return {};
  }
  // Stations come before the "Fuel" line, tanks after it.
  std::string Station(std::string_view name) const { return First(name, 0, fuel_); }
  std::string Tank(std::string_view name) const {
    return First(name, fuel_ == lines_.size() ? 0 : fuel_ + 1, lines_.size());
  }

 private:
  static bool IsTankValue(std::string_view value) {
    const size_t comma = value.find(',');
    if (comma == std::string_view::npos) return false;
    double ignored = 0;
    // Both sides of the first comma must be numbers: "20.0,5.0" is a tank value, but a preset name
    // that merely contains a comma is not.
    return ParseWholeNumber(value.substr(0, comma), &ignored) &&
           ParseWholeNumber(value.substr(comma + 1), &ignored);
  }

  std::string ValueAt(size_t i, std::string_view key) const {
    return i < lines_.size() ? LineValue(lines_[i], key).value_or(std::string()) : std::string();
  }

  // The first line in [from, to) other than the "Aircraft" line that has the key.
  std::string First(std::string_view key, size_t from, size_t to) const {
    for (size_t i = from; i < to && i < lines_.size(); ++i) {
      // Skipping this line lets a station called "Aircraft" find its own line further down.
      if (i == aircraft_) continue;
      if (auto value = LineValue(lines_[i], key)) return *value;
    }
    return {};
  }

  // Must stay declared before the two indexes, whose initial values are read from its size.
  std::vector<KeyValueLine> lines_;
  size_t aircraft_ = lines_.size();
  size_t fuel_ = lines_.size();
};

}  // namespace

// The two copies are written at the very end, so each earlier return leaves the caller's loading
// as it was.
LoadingApply ApplyLoadingText(std::string_view text, const AircraftDatabase& db,
                              AircraftType& type_copy, Aircraft& aircraft_copy) {
  const LoadingLines lines(text);
  const std::string ident = lines.Aircraft();
  if (ident.empty()) return {};
  const Aircraft* aircraft = db.FindAircraftByIdent(ident);
  if (!aircraft) return {false, kUnknownAircraftMessage + ident};
  const AircraftType* type = db.FindType(aircraft->type_id);
  if (!type) return {false, kInvalidAircraftTypeMessage};

  // A number out of range refuses the whole text, naming where it is.
  std::string refused;
  auto read = [&refused](std::string_view value, LoadingColumn column, const std::string& name) {
    const LoadingNumber n = ReadLoadingNumber(value, column);
    // Reading continues after a refusal, but the first message is kept. The 0 returned for a
    // refused number does no harm, because the whole copy is then dropped.
    if (!n.ok() && refused.empty()) {
      refused = std::string("Loading not applied: the ") + ColumnNoun(column) + " of " + name +
                " is not a number " + RangeText() + ".";
    }
    return n.value;
  };

  AircraftType t = FreshTypeCopy(*type);
  for (int i = 0; i < StationCount(t); ++i) {
    const Station& s = t.stations[i];
    t.stations[i].loaded_weight = read(lines.Station(s.name), LoadingColumn::Weight, s.name);
  }

  const std::string fuel = lines.Fuel();
  // "Full" is the fallback for a missing or unknown word, which is why the loop over the fixed
  // words starts at 1. Presets are compared last, so a preset called "1/2" wins over the fixed
  // fraction; among presets of equal name the first wins.
  t.fuel_selection = 0;
  if (fuel == kCustomWord) t.fuel_selection = -1;
  for (int k = 1; k < 4; ++k) {
    if (fuel == kFixedFuelWords[k]) t.fuel_selection = k;
  }
  for (int k = 0; k < PresetCount(t); ++k) {
    // The test for an empty word keeps a missing "Fuel" line from matching a preset without a
    // name.
    if (!fuel.empty() && fuel == t.presets[k].name) {
      t.fuel_selection = 4 + k;
      break;
    }
  }

  for (int i = 0; i < TankCount(t); ++i) {
    FuelTank& tank = t.tanks[i];
    const std::string value = lines.Tank(tank.name);
    const size_t comma = value.find(',');
    // A tank with no line, or with a value lacking the comma, keeps the zeros from FreshTypeCopy.
    if (value.empty() || comma == std::string::npos) continue;
    const std::string_view v(value);
    tank.loaded_quantity = read(v.substr(0, comma), LoadingColumn::Load, tank.name);
    tank.fuel_burned = read(v.substr(comma + 1), LoadingColumn::Burn, tank.name);
  }
  if (!refused.empty()) return {false, refused};
  // A route that cannot be read leaves the route empty and does not refuse the loading.
  t.route = lines.Route();

  type_copy = std::move(t);
  aircraft_copy = *aircraft;
  return {true, {}};
}
