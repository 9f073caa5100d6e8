#include "core/aircraft/loading_text.h"

#include "core/base/format.h"
#include "core/base/key_value_text.h"
#include "core/base/number_text.h"

namespace {

constexpr const char* kFixedFuelWords[] = {"Full", "3/4", "1/2", "1/4"};
constexpr const char* kCustomWord = "Custom";
constexpr std::string_view kAircraftKey = "Aircraft=";
constexpr const char* kLineEnd = "\r\n";

}  // namespace

std::string FuelSelectionWord(const AircraftType& type, int32_t selection) {
  if (selection == -1) return kCustomWord;
  if (selection >= 0 && selection < 4) return kFixedFuelWords[selection];
  const int32_t preset = selection - 4;
  if (preset >= 0 && preset < PresetCount(type)) return type.presets[preset].name;
  return {};
}

std::string BuildLoadingText(const AircraftType& type, const Aircraft& aircraft) {
  std::string text = AircraftLine(aircraft.ident);
  for (int i = 0; i < StationCount(type); ++i) {
    const Station& s = type.stations[i];
    if (s.loaded_weight != 0) text += s.name + "=" + Format("%.1f", s.loaded_weight) + kLineEnd;
  }
  text += "Fuel=" + FuelSelectionWord(type, type.fuel_selection) + kLineEnd;
  for (int i = 0; i < TankCount(type); ++i) {
    const FuelTank& tank = type.tanks[i];
    text +=
        tank.name + "=" + Format("%.1f,%.1f", tank.loaded_quantity, tank.fuel_burned) + kLineEnd;
  }
  return text;
}

std::string WithoutAircraftKey(std::string text) {
  for (size_t at = text.find(kAircraftKey); at != std::string::npos;
       at = text.find(kAircraftKey, at)) {
    text.erase(at, kAircraftKey.size());
  }
  return text;
}

std::string AircraftLine(std::string_view ident) {
  return std::string(kAircraftKey) + std::string(ident) + kLineEnd;
}

AircraftType FreshTypeCopy(const AircraftType& type) {
  AircraftType copy = type;
  for (Station& s : copy.stations) s.loaded_weight = s.moment = s.lateral_moment = 0;
  for (FuelTank& tank : copy.tanks) {
    tank.loaded_quantity = tank.fuel_burned = 0;
    tank.ramp = tank.takeoff = tank.landing = TankCondition{};
  }
  copy.results = LoadingResults{};
  copy.fuel_selection = 0;
  return copy;
}

LoadingApply ApplyLoadingText(std::string_view text, const AircraftDatabase& db,
                              AircraftType& type_copy, Aircraft& aircraft_copy) {
  const std::string ident = FindKeyValue(text, "Aircraft");
  if (ident.empty()) return {};
  const Aircraft* aircraft = db.FindAircraftByIdent(ident);
  if (!aircraft) return {false, kUnknownAircraftMessage + ident};
  const AircraftType* type = db.FindType(aircraft->type_id);
  if (!type) return {false, kInvalidAircraftTypeMessage};

  AircraftType t = FreshTypeCopy(*type);
  for (int i = 0; i < StationCount(t); ++i) {
    t.stations[i].loaded_weight = ParseLeadingNumber(FindKeyValue(text, t.stations[i].name));
  }

  const std::string fuel = FindKeyValue(text, "Fuel");
  t.fuel_selection = 0;
  if (fuel == kCustomWord) t.fuel_selection = -1;
  for (int k = 1; k < 4; ++k) {
    if (fuel == kFixedFuelWords[k]) t.fuel_selection = k;
  }
  for (int k = 0; k < PresetCount(t); ++k) {
    if (!fuel.empty() && fuel == t.presets[k].name) {
      t.fuel_selection = 4 + k;
      break;
    }
  }

  for (int i = 0; i < TankCount(t); ++i) {
    FuelTank& tank = t.tanks[i];
    const std::string value = FindKeyValue(text, tank.name);
    const size_t comma = value.find(',');
    if (value.empty() || comma == std::string::npos) continue;
    tank.loaded_quantity = ParseLeadingNumber(std::string_view(value).substr(0, comma));
    tank.fuel_burned = ParseLeadingNumber(std::string_view(value).substr(comma + 1));
  }

  type_copy = std::move(t);
  aircraft_copy = *aircraft;
  return {true, {}};
}
