/*
 * Turns the points of a route into route words and proposes user waypoints for the points that no
 * known name covers. Points are handled in order: each keeps its own identifier when a place of
 * that name lies close enough, or gets a made one, numbered until it is free or already stands for
 * the same place. The proposals made so far are searched along with the lookup, so a later point
 * can share an earlier one's waypoint. The remaining functions word the question and the error
 * shown to the user.
 */
#include "core/planning/route_import.h"

#include <cmath>
#include <optional>

#include "core/base/format.h"
#include "core/base/text_codec.h"
#include "core/navdata/lat_lon.h"
#include "core/navdata/route_geometry.h"

namespace {

constexpr size_t kNewIdentifierChars = 6;  // what the waypoint editor allows
constexpr size_t kNewNameChars = 15;

// The point's position in arc-seconds (north and west positive).
struct Place {
  int32_t latitude;
  int32_t longitude;
};

// A distance of exactly kRouteImportMatchNm still counts as near.
bool Near(const Place& p, int32_t latitude, int32_t longitude) {
  return DistanceNm(ToLatLon(p.latitude, p.longitude), ToLatLon(latitude, longitude)) <=
         kRouteImportMatchNm;
}

std::string UpperAscii(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

// The identifier as a route word: upper case, no blanks, at most 11 characters; "" when it
// cannot be one.
std::string AsRouteWord(const std::string& identifier) {
  const std::string word = UpperAscii(identifier);
  if (word.empty() || word.size() > kMaxPlanIdentifierChars) return {};
  // The bytes are read as unsigned because a signed char would make UTF-8 bytes of 0x80 and up
  // negative, and the test against the blank would then refuse them.
  for (unsigned char c : word) {
    if (c <= ' ' || c == 0x7F) return {};
  }
  if (!IsValidUtf8(word)) return {};
  return word;
}

// Letters and digits of the text, upper case, at most `n`.
std::string IdentifierBase(const std::string& text, size_t n) {
  std::string out;
  for (char c : text) {
    if (out.size() >= n) break;
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) out += c;
    if (c >= 'a' && c <= 'z') out += static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

class Importer {
 public:
  Importer(LocationLookup& lookup, const AirportFile& airports)
      : lookup_(lookup), airports_(airports) {}

  // The word of an existing place, or of a waypoint proposed before, within the match distance.
  bool Matches(const std::string& word, const Place& p) {
    // A proposal decides alone when it has the word: if it is too far away the answer is false,
    // even if the lookup knows a nearer place of that name.
    for (const UserWaypoint& w : out_.new_waypoints) {
      if (CompareWaypointIdentifiers(w.identifier, word) == 0) {
        return Near(p, w.latitude, w.longitude);
      }
    }
    // One word can name several places, so a single one within the distance is enough.
    for (const Location& l : lookup_.ResolveAll(word)) {
      if (Near(p, l.latitude, l.longitude)) return true;
    }
    return false;
  }

  bool Taken(const std::string& word) {
    for (const UserWaypoint& w : out_.new_waypoints) {
      if (CompareWaypointIdentifiers(w.identifier, word) == 0) return true;
    }
    return !lookup_.ResolveAll(word).empty();
  }

  void Add(const RoutePoint& point) {
    // Route points count east as positive and Place counts west, hence the minus: 122.5 W is read
    // as -122.5 and becomes 441000 arc-seconds.
    const Place p{DegreesToArcSeconds(point.latitude), DegreesToArcSeconds(-point.longitude)};
    const std::string word = AsRouteWord(point.identifier);
    if (!word.empty() && Matches(word, p)) {
      out_.words.push_back(word);
      return;
    }
    // The label supplies both the new identifier and the waypoint's name. An identifier without
    // ASCII letters or digits still becomes the name, while the base falls back to "WPT".
    const std::string& label = point.identifier.empty() ? point.description : point.identifier;
    std::string base = IdentifierBase(label, kNewIdentifierChars);
    if (base.empty()) base = "WPT";
    // The base, then numbered: "LAKEH1", and "ORI1" where "ORIG1" is taken because airports
    // and navigation aids are found by their first four characters.
    std::string id = base;
    // Stops at an identifier that is free or that already names a place near this point. Each
    // number tries the long form first, then the one with three letters: "LAKEHO" gives "LAKEH1",
    // then "LAK1", then "LAKEH2". The base is cut to make room for the number, so the result stays
    // within six characters.
    for (int n = 1; Taken(id) && !Matches(id, p); ++n) {
      const std::string number = std::to_string(n);
      id = base.substr(0, kNewIdentifierChars - number.size()) + number;
      const std::string shorter = base.substr(0, 3) + number;
      if (Taken(id) && !Matches(id, p) && shorter != id) id = shorter;
    }
    out_.words.push_back(id);
    if (Taken(id)) return;  // the same place under the name it got before
    UserWaypoint w;
    w.identifier = id;
    w.name = Utf8Truncate(label.empty() ? id : label, kNewNameChars);
    w.latitude = p.latitude;
    w.longitude = p.longitude;
    // Takes the point in degrees, not the Place, because the airport search is called with east
    // positive.
    w.variation = NearestVariation(point);
    out_.new_waypoints.push_back(w);
  }

  int32_t NearestVariation(const RoutePoint& point) {
    const std::vector<SearchRow> nearest =
        airports_.NearestAirports(point.latitude, point.longitude, 1);
    if (nearest.empty()) return 0;
    const std::optional<Location> airport = lookup_.FindAirport(nearest.front().ident);
    // A NaN has to be caught here: fmin and fmax return their other operand, so it would come out
    // as 180 instead of 0.
    if (!airport || !std::isfinite(airport->variation)) return 0;
    return static_cast<int32_t>(std::lround(std::fmax(-180, std::fmin(180, airport->variation))));
  }

  RouteImport out_;

 private:
  LocationLookup& lookup_;
  const AirportFile& airports_;
};

}  // namespace

RouteImport ImportRoute(const std::vector<RoutePoint>& points, LocationLookup& lookup,
                        const AirportFile& airports) {
  RouteImport refused;
  if (points.empty()) {
    refused.message = "The file holds no route points.";
    return refused;
  }
  if (points.size() > kMaxPlanWaypoints) {
    refused.message = Format(
        "The route has %zu points; a flight plan holds at most %zu waypoints. Nothing was "
        "imported: shorten the route in the program that wrote it.",
        points.size(), kMaxPlanWaypoints);
    return refused;
  }
  Importer importer(lookup, airports);
  // The order matters: each call sees the waypoints proposed by the calls before it, which keeps
  // new identifiers distinct and lets a repeated point reuse its waypoint.
  for (const RoutePoint& p : points) importer.Add(p);
  // Moves the result out, so the importer must not be used after this.
  RouteImport out = std::move(importer.out_);
  for (const std::string& w : out.words) {
    if (!out.route.empty()) out.route += ' ';
    out.route += w;
  }
  out.ok = true;
  return out;
}

std::string NewWaypointsQuestion(const std::vector<UserWaypoint>& waypoints, bool with_seconds) {
  std::string text = waypoints.size() == 1
                         ? std::string("The route needs a new user waypoint:\n")
                         : Format("The route needs %zu new user waypoints:\n", waypoints.size());
  for (const UserWaypoint& w : waypoints) {
    text += w.identifier + " " + w.name + "  " + FormatLatitude(w.latitude, with_seconds) + " " +
            FormatLongitude(w.longitude, with_seconds) + "\n";
  }
  text += waypoints.size() == 1 ? "Create it?" : "Create them?";
  return text;
}

std::string RouteFileErrorMessage(const std::string& file_name, const std::string& reason) {
  return "Unable to import the route from " + file_name + ":\n" + reason;
}
