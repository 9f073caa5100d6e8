/*
 * Loads, saves and checks the options of the Nearest view and turns them into values a search can
 * use. The wind and the place stay as typed text in NearestOptions, so what the user entered is
 * stored unchanged and is read as numbers or positions when needed. CheckNearestOptions gives a
 * message for bad input, while NearestWindOf passes over the same input in silence and falls back
 * to the plan. ReadWind holds the wind limits for both.
 */
#include "core/inflight/nearest_options.h"

#include <cmath>

#include "core/base/number_text.h"
#include "core/planning/plan_fields.h"

namespace {

bool ReadWind(std::string_view direction, std::string_view speed, bool magnetic,
              NearestWind* wind) {
  double d = 0, s = 0;
  if (!ParseWholeNumber(direction, &d) || !ParseWholeNumber(speed, &s)) return false;
  // Written as negated ranges so that a NaN would fail too. `wind` is left untouched unless both
  // values pass.
  if (!(d >= 1 && d <= 360) || !(s >= 0 && s <= kMaxWindSpeedKt)) return false;
  *wind = {d, s, magnetic};
  return true;
}

std::string Trimmed(std::string_view text) {
  const size_t b = text.find_first_not_of(" \t");
  if (b == std::string_view::npos) return {};
  const size_t e = text.find_last_not_of(" \t");
  return std::string(text.substr(b, e - b + 1));
}

}  // namespace

NearestOptions LoadNearestOptions(const SettingsStore& store) {
  NearestOptions o;
  const int32_t runway = store.GetInt(keys::kNearestMinRunway, 0);
  // A stored length out of range is dropped, not clamped: 25000 becomes 0, which means no filter.
  o.min_runway_ft = runway >= 0 && runway <= kMaxRunwayFilterFt ? runway : 0;
  o.include_navaids = store.GetInt(keys::kNearestNavAids, 0) == 1;
  o.wind_direction = store.GetString(keys::kNearestWindDir, "");
  o.wind_speed = store.GetString(keys::kNearestWindSpeed, "");
  o.from = store.GetString(keys::kNearestFrom, "");
  return o;
}

void SaveNearestOptions(SettingsStore& store, const NearestOptions& o) {
  store.SetInt(keys::kNearestMinRunway, o.min_runway_ft);
  store.SetInt(keys::kNearestNavAids, o.include_navaids ? 1 : 0);
  store.SetString(keys::kNearestWindDir, o.wind_direction);
  store.SetString(keys::kNearestWindSpeed, o.wind_speed);
  store.SetString(keys::kNearestFrom, o.from);
}

// The messages spell out the limits as text, so a change to kMaxRunwayFilterFt or kMaxWindSpeedKt
// needs a change here as well.
std::string CheckNearestOptions(const NearestOptions& o) {
  if (o.min_runway_ft < 0 || o.min_runway_ft > kMaxRunwayFilterFt) {
    return "The shortest runway must be 0 to 20000 ft.";
  }
  const bool has_direction = !Trimmed(o.wind_direction).empty();
  const bool has_speed = !Trimmed(o.wind_speed).empty();
  if (!has_direction && !has_speed) return "";
  if (has_direction != has_speed) return "Enter both the wind's direction and its speed.";
  NearestWind wind;
  if (!ReadWind(o.wind_direction, o.wind_speed, true, &wind)) {
    return "The wind must be from 1 to 360° at 0 to 250 kt.";
  }
  return "";
}

std::optional<NearestWind> NearestWindOf(const NearestOptions& o, const SettingsStore& store) {
  NearestWind wind;
  // A typed wind is taken as magnetic, whereas the plan's wind brings its own magnetic or true
  // flag. The two sources are not mixed: a direction typed without a speed gives way to the plan's
  // whole wind.
  if (ReadWind(o.wind_direction, o.wind_speed, true, &wind)) return wind;
  const PlanFields plan = LoadPlanSettings(store);
  if (ReadWind(plan.wind_direction, plan.wind_speed, plan.magnetic_wind, &wind)) {
    return wind;
  }
  return std::nullopt;
}

double PlanTrueAirspeed(const SettingsStore& store) {
  double tas = 0;
  if (!ParseWholeNumber(LoadPlanSettings(store).tas, &tas)) return 0;
  // 0 is what NearestSettings::speed_kt takes to mean no times.
  return tas > 0 && tas < 10000 ? tas : 0;
}

std::optional<LatLon> ResolvePlace(std::string_view text, LocationLookup& lookup) {
  const std::string place = Trimmed(text);
  if (place.empty()) return std::nullopt;
  // Two words that read as a latitude and a longitude.
  const size_t gap = place.find_first_of(" ,");
  if (gap != std::string::npos) {
    // Skips a whole run of separators, so "47:27.0N, 122:18.5W" splits at 8 and goes on at 10.
    // Unless both halves parse, the full text is tried as an identifier.
    const size_t second = place.find_first_not_of(" ,", gap);
    if (second != std::string::npos) {
      const std::optional<int32_t> lat = ParseLatitude(place.substr(0, gap));
      const std::optional<int32_t> lon = ParseLongitude(place.substr(second));
      if (lat && lon) return ToLatLon(*lat, *lon);
    }
  }
  std::string ident = place;
  for (char& c : ident) {
    // Changes ASCII letters only, whatever the locale.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  const std::vector<Location> found = lookup.ResolveAll(ident);
  if (found.empty()) return std::nullopt;
  // When several places share the identifier, the first one the lookup returns is used.
  return ToLatLon(found.front().latitude, found.front().longitude);
}
