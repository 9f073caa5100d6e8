/*
 * Builds the list of places near a position and the text of its rows. FindNearestPlaces collects
 * airports that pass the runway filter, adds navigation aids if asked, then sorts the two kinds
 * together and cuts the list to the wanted count. With a wind, ChooseRunway fills in the runway
 * fields of an airport from the directions RunwayEndDirection finds. NearestRowTexts then formats
 * a finished place and relies on the ranges set here, such as a cross wind that is not negative.
 */
#include "core/inflight/nearest_places.h"

#include <algorithm>
#include <cmath>

#include "core/base/format.h"
#include "core/calculators/cross_wind.h"
#include "core/navdata/route_geometry.h"

namespace {

bool Valid(const LatLon& p) {
  return std::isfinite(p.lat) && std::isfinite(p.lon) && std::abs(p.lat) <= 90 &&
         std::abs(p.lon) <= 180;
}

int LongestRunway(const Airport& airport) {
  int longest = 0;
  for (const Runway& r : airport.runways) longest = std::max(longest, r.length);
  return longest;
}

std::string WholeDegrees(double degrees) {
  // The calculator takes headings as text, and here north is written 360: 359.6 rounds to 360,
  // becomes 0 and ends as 360, while -10 ends as 350.
  int d = static_cast<int>(std::lround(degrees)) % 360;
  if (d <= 0) d += 360;
  return std::to_string(d);
}

// The runway end most into the wind (the most head wind; of equal head winds the least cross
// wind).
void ChooseRunway(const Airport& airport, const NearestWind& wind, NearestPlace* place) {
  const double variation = airport.header.variation;
  // Runway directions are magnetic, so a true wind is converted with this airport's own variation,
  // not the one used for the bearings in the list.
  const double direction =
      wind.magnetic ? wind.direction : MagneticFromTrue(wind.direction, variation);
  bool found = false;
  for (const Runway& runway : airport.runways) {
    for (bool second : {false, true}) {
      const std::optional<double> heading = RunwayEndDirection(runway, second, variation);
      if (!heading) continue;
      CrossWindInputs in;
      in.heading = WholeDegrees(*heading);
      in.wind_direction = WholeDegrees(direction);
      in.wind_speed = std::to_string(static_cast<int>(std::lround(wind.speed)));
      const CrossWindResult r = CalculateCrossWind(in);
      if (!r.ok || !r.state.has_result) continue;
      const double cross = std::abs(r.state.cross);
      // The first end with a result is taken even with a tail wind, so an airport whose ends all
      // have one still shows the least bad. On a full tie the earlier end stays.
      if (found && (r.state.head < place->head ||
                    (r.state.head == place->head && cross >= std::abs(place->cross)))) {
        continue;
      }
      found = true;
      place->runway = second ? runway.second_end : runway.first_end;
      place->head = r.state.head;
      place->cross = cross;
      place->cross_from_right = r.state.from_right;
    }
  }
}

}  // namespace

std::optional<double> RunwayEndDirection(const Runway& runway, bool second_end,
                                         double variation_west) {
  // A latitude and longitude that are both 0 count as not known; one of them alone may be 0.
  const bool surveyed = (runway.first_latitude != 0 || runway.first_longitude != 0) &&
                        (runway.second_latitude != 0 || runway.second_longitude != 0);
  if (surveyed) {
    const LatLon first = ToLatLon(runway.first_latitude, runway.first_longitude);
    const LatLon second = ToLatLon(runway.second_latitude, runway.second_longitude);
    // Ends closer than 0.01 nm, about 60 ft, give no dependable course, so the designator is used
    // instead.
    if (DistanceNm(first, second) > 0.01) {
      const double course = second_end ? TrueCourse(second, first) : TrueCourse(first, second);
      return MagneticFromTrue(course, variation_west);
    }
  }
  const std::string& end = second_end ? runway.second_end : runway.first_end;
  // At most two leading digits are read, and a suffix is ignored: "16R" gives 16 and so 160, while
  // "H1" has no leading digit and gives nothing.
  size_t digits = 0;
  while (digits < end.size() && digits < 2 && end[digits] >= '0' && end[digits] <= '9') ++digits;
  if (digits == 0) return std::nullopt;
  int number = 0;
  for (size_t i = 0; i < digits; ++i) number = number * 10 + (end[i] - '0');
  if (number < 1 || number > 36) return std::nullopt;
  return number * 10.0;
}

std::vector<NearestPlace> FindNearestPlaces(const AirportFile& file, const LatLon& position,
                                            const NearestSettings& settings) {
  std::vector<NearestPlace> places;
  if (!Valid(position) || settings.count == 0 || !file.is_open()) return places;
  const bool timed = std::isfinite(settings.speed_kt) && settings.speed_kt > 0;

  // Airports: more candidates while the runway filter leaves too few.
  size_t asked = settings.count;
  // `rows` outlives the loop because the variation is taken from it below, including airports that
  // the filter left out.
  std::vector<SearchRow> rows;
  std::vector<Airport> airports;
  for (;;) {
    // Both searches take the longitude with the opposite sign to LatLon's.
    rows = file.NearestAirports(position.lat, -position.lon, asked);
    // A wider search returns the nearer airports again, so the list is built afresh to avoid
    // duplicates.
    airports.clear();
    for (const SearchRow& row : rows) {
      Airport airport;
      if (file.ReadAirport(row.ident, &airport) == 0) continue;
      if (settings.min_runway_ft > 0 && LongestRunway(airport) < settings.min_runway_ft) continue;
      airports.push_back(std::move(airport));
      if (airports.size() == settings.count) break;
    }
    // Fewer rows than asked for means the file has no more airports, which ends the search even if
    // the list is short.
    if (airports.size() == settings.count || rows.size() < asked) break;
    // With a count of 20 the search asks for 20, then 80, then 320.
    asked *= 4;
  }
  // One variation serves the whole list, so that bearings to different places can be compared. It
  // stays empty if no airport can be read, and `add` then uses the place's own.
  std::optional<double> variation;
  for (const SearchRow& row : rows) {  // the nearest airport, whatever its runways
    Airport nearest;
    if (file.ReadAirport(row.ident, &nearest) != 0) {
      variation = nearest.header.variation;
      break;
    }
  }

  // The returned reference points into `places` and holds only until the next call, which may move
  // the elements. The airport loop finishes with it before adding another.
  auto add = [&](LocationKind kind, std::string ident, std::string name, int32_t lat, int32_t lon,
                 double own_variation) -> NearestPlace& {
    NearestPlace p;
    p.kind = kind;
    p.ident = std::move(ident);
    p.name = std::move(name);
    p.latitude = lat;
    p.longitude = lon;
    const LatLon at = ToLatLon(lat, lon);
    p.distance_nm = DistanceNm(position, at);
    const double course = TrueCourse(position, at);
    p.variation = variation.value_or(own_variation);
    p.bearing = p.distance_nm > 0 ? MagneticFromTrue(course, p.variation) : 0;
    // Due north is 360, which leaves 0 free to mean that the place is at the position itself.
    if (p.bearing == 0 && p.distance_nm > 0) p.bearing = 360;
    if (timed) p.minutes = p.distance_nm / settings.speed_kt * 60;
    places.push_back(std::move(p));
    return places.back();
  };
  for (const Airport& a : airports) {
    NearestPlace& p = add(LocationKind::Airport, a.ident(), a.name, a.header.latitude,
                          a.header.longitude, a.header.variation);
    p.longest_runway_ft = LongestRunway(a);
    if (settings.wind) ChooseRunway(a, *settings.wind, &p);
  }
  if (settings.include_navaids) {
    // The full count is asked for although airports are already listed, because the navigation
    // aids may all be nearer. The cut comes after the sort.
    for (const uint32_t i : file.NearestNavAids(position.lat, -position.lon, settings.count)) {
      const NavAid& n = file.navaids()[i];
      std::string name;
      if (!file.NavAidName(n, &name)) continue;
      add(LocationKind::NavAid, n.ident(), name, n.latitude, n.longitude, n.variation);
    }
  }
  // Being stable, the sort leaves an airport ahead of a navigation aid at the same distance.
  std::stable_sort(places.begin(), places.end(), [](const NearestPlace& a, const NearestPlace& b) {
    return a.distance_nm < b.distance_nm;
  });
  if (places.size() > settings.count) places.resize(settings.count);
  return places;
}

std::string HoursMinutesText(std::optional<double> minutes) {
  if (!minutes || !std::isfinite(*minutes) || *minutes < 0 || *minutes > 99 * 60) return kNoNumberText;
  // Rounded before the split, so 59.7 minutes becomes "1:00" and not "0:60".
  const long whole = std::lround(*minutes);
  return Format("%ld:%02ld", whole / 60, whole % 60);
}

// The order of the texts must match kNearestColumns. Cells for unknown runways and winds stay
// empty, while a missing bearing or time shows dashes.
std::array<std::string, kNearestColumnCount> NearestRowTexts(const NearestPlace& p) {
  std::array<std::string, kNearestColumnCount> t;
  t[0] = p.ident;
  t[1] = p.distance_nm > 0 ? Format("%03ld°", std::lround(p.bearing) == 0 ? 360L
                                                                         : std::lround(p.bearing))
                           : kNoNumberText;
  t[2] = p.distance_nm < 9.95 ? Format("%.1f", p.distance_nm) : Format("%.0f", p.distance_nm);
  t[3] = HoursMinutesText(p.minutes);
  t[4] = p.longest_runway_ft > 0 ? Format("%d", p.longest_runway_ft) : "";
  if (!p.runway.empty()) {
    const long head = std::lround(std::abs(p.head));
    const long cross = std::lround(p.cross);
    // The T depends on the rounded value: a head wind of -3.4 gives "T3", but -0.3 gives a plain
    // "0". In the same way a cross wind that rounds to 0 loses its side letter.
    t[5] = Format("%s %s%ld/%ld%s", p.runway.c_str(), p.head < 0 && head > 0 ? "T" : "", head,
                  cross, cross == 0 ? "" : (p.cross_from_right ? "R" : "L"));
  }
  return t;
}
