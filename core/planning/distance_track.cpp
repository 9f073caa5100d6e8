/*
 * Works out the distance and the tracks in both directions between two named places, and supplies
 * the choice lists and route text that go with them. A calculation looks up the candidates for
 * each name, settles on one place per name, converts their positions to degrees and fills in both
 * numbers and display texts. Two function-local statics share the latest result and place names
 * with the rest of the program, and are written only once both lookups have succeeded.
 */
#include "core/planning/distance_track.h"

#include "core/base/format.h"
#include "core/navdata/lat_lon.h"
#include "core/navdata/nav_math.h"

namespace {

std::string NotFoundMessage(LocationKind kind, std::string_view text) {
  const std::string t(text);
  switch (kind) {
    case LocationKind::Airport:
      return "Airport " + t + " not found.";
    case LocationKind::NavAid:
      return "Nav aid " + t + " not found.";
    case LocationKind::User:
      return "User location " + t + " not found.";
  }
  return {};
}

// Locations are held in arc-seconds while the navigation functions take degrees: 3600 becomes 1.
LatLon Degrees(const Location& place) {
  return {place.latitude * kDegreesPerArcSecond, place.longitude * kDegreesPerArcSecond};
}

}  // namespace

// Returns a reference to a single object created on the first call, so assigning to the result of
// the call updates what every other caller sees.
TrackDistance& LastTrackDistance() {
  static TrackDistance value;
  return value;
}

DistanceTrackPlaces& RememberedDistanceTrack() {
  static DistanceTrackPlaces value;
  return value;
}

std::vector<std::string> LocationKindItems() {
  return {LocationKindText(LocationKind::Airport), LocationKindText(LocationKind::NavAid),
          LocationKindText(LocationKind::User)};
}

std::vector<std::string> LocationChoices(LocationKind kind, const NavData& nav,
                                         const std::vector<UserWaypoint>& waypoints) {
  switch (kind) {
    case LocationKind::Airport:
      return nav.recent_airports();
    case LocationKind::NavAid:
      return nav.recent_navaids();
    case LocationKind::User: {
      std::vector<std::string> out;
      // Identifiers keep the order of the given list, so row i of the choices is waypoint i.
      for (const UserWaypoint& w : waypoints) out.push_back(w.identifier);
      return out;
    }
  }
  return {};
}

DistanceTrackResult CalculateDistanceTrack(const DistanceTrackPlaces& places,
                                           LocationLookup& lookup) {
  DistanceTrackResult r;
  // From is checked and looked up completely before To, so its problem is the one reported when
  // both are wrong.
  if (places.from.empty()) {
    r.message = "Please enter a From location.";
    return r;
  }
  const std::vector<Location> from_candidates = lookup.FindAll(places.from_kind, places.from);
  if (from_candidates.empty()) {
    r.message = NotFoundMessage(places.from_kind, places.from);
    return r;
  }
  // Provisional name from the first candidate, so a result that fails on To still names the From
  // place. The final choice below may replace it.
  r.from_name = from_candidates.front().name;
  if (places.to.empty()) {
    r.message = "Please enter a To location.";
    return r;
  }
  const std::vector<Location> to_candidates = lookup.FindAll(places.to_kind, places.to);
  if (to_candidates.empty()) {
    r.message = NotFoundMessage(places.to_kind, places.to);
    return r;
  }
  // A name can match several places, so both candidate lists are handed over together and the
  // choice can depend on the pair. Neither list is empty at this point. The result is read in the
  // order passed in, From and then To.
  const std::vector<Location> chosen = ChooseNearest({from_candidates, to_candidates});
  const Location& from = chosen[0];
  const Location& to = chosen[1];
  r.from_name = from.name;
  r.to_name = to.name;
  RememberedDistanceTrack().from = places.from;
  RememberedDistanceTrack().to = places.to;

  const LatLon a = Degrees(from);
  const LatLon b = Degrees(to);
  r.distance_nm = GreatCircleDistance(a, b);
  r.track_degrees = InitialCourse(a, b);
  // Calculated anew with the ends swapped, because the course along a great circle changes on the
  // way and the return is in general not the outbound track plus 180.
  r.return_degrees = InitialCourse(b, a);
  r.distance = Format("%unm", static_cast<unsigned>(r.distance_nm));
  // The two escaped bytes are the degree sign in UTF-8, so a track of 90 reads "90°T". The T can
  // follow directly because it is not a hexadecimal digit.
  r.track = Format("%u\xC2\xB0T", static_cast<unsigned>(r.track_degrees));
  r.return_track = Format("%u\xC2\xB0T", static_cast<unsigned>(r.return_degrees));
  LastTrackDistance() = {static_cast<double>(r.track_degrees), static_cast<double>(r.distance_nm)};
  r.ok = true;
  return r;
}

DistanceTrackPlaces MoveToIntoFrom(const DistanceTrackPlaces& places) {
  DistanceTrackPlaces out = places;
  // The kind moves along with the name, since the same text may mean another place under another
  // kind. The To kind stays as it was; only its text is emptied.
  out.from = places.to;
  out.from_kind = places.to_kind;
  out.to.clear();
  return out;
}

std::string RouteAfterDistanceTrack(std::string_view route, DistanceTrackPlanButton button,
                                    const DistanceTrackPlaces& places) {
  // With From "A" and To "B", a new plan is "A B" and drops the old route. Adding to the route "X
  // Y" gives "X Y B" and leaves From out.
  switch (button) {
    case DistanceTrackPlanButton::CreateNewFlightPlan:
      return places.from + " " + places.to;
    case DistanceTrackPlanButton::AddToToFlightPlan:
      return std::string(route) + " " + places.to;
    case DistanceTrackPlanButton::None:
      break;
  }
  return std::string(route);
}
