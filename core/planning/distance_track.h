#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/navdata/nav_data.h"
#include "core/navdata/user_waypoint.h"
#include "core/planning/location_lookup.h"

// The "Distance && Track" calculator: great-circle distance, true track and return track between
// two places, each an airport, a navigation aid or a user waypoint.

// True track (degrees) and distance (nautical miles) of the last calculation, process-wide; the
// track is 0 until one has been made. Read by the "Heading && Time" calculator.
struct TrackDistance {
  double track = 0;
  double distance = 0;

  bool operator==(const TrackDistance&) const = default;
};
TrackDistance& LastTrackDistance();

// The calculator's two sides.
struct DistanceTrackPlaces {
  LocationKind from_kind = LocationKind::Airport;
  std::string from;
  LocationKind to_kind = LocationKind::Airport;
  std::string to;

  bool operator==(const DistanceTrackPlaces&) const = default;
};

// Kinds and texts remembered between openings while the program runs (not in the settings).
DistanceTrackPlaces& RememberedDistanceTrack();

// The kind lists' items, by LocationKind index: "Airport", "Nav aid", "User".
std::vector<std::string> LocationKindItems();

// A location drop-down's items for a kind: the recent airports, the recent navigation aids, or
// the identifiers of all user waypoints.
std::vector<std::string> LocationChoices(LocationKind kind, const NavData& nav,
                                         const std::vector<UserWaypoint>& waypoints);

struct DistanceTrackResult {
  bool ok = false;
  std::string message;    // failure, shown with the information icon; the results stay empty
  std::string from_name;  // name lines (From is shown even when To then fails)
  std::string to_name;
  std::string distance;      // "%unm"
  std::string track;         // "%u°T"
  std::string return_track;  // "%u°T"
  int distance_nm = 0;
  int track_degrees = 0;
  int return_degrees = 0;
};

// Calculate. A navigation aid whose identifier several share is the one nearest the other side
// (ChooseNearest with From as the first point). On success LastTrackDistance becomes (track,
// distance) and the remembered texts become these. Messages: "Please enter a From location.",
// "Please enter a To location.", "Airport X not found.", "Nav aid X not found.", "User location X
// not found.".
DistanceTrackResult CalculateDistanceTrack(const DistanceTrackPlaces& places,
                                           LocationLookup& lookup);

// "<-": the To text moves into From (To becomes empty) and From takes the To kind.
DistanceTrackPlaces MoveToIntoFrom(const DistanceTrackPlaces& places);

// The plan-mode buttons, and the planning view's route after the dialog closed.
enum class DistanceTrackPlanButton { None, CreateNewFlightPlan, AddToToFlightPlan };
inline constexpr const char* kCreateNewFlightPlanLabel = "Create new flight plan";
inline constexpr const char* kAddToToFlightPlanLabel = "Add \"To\" to flight plan";
// Create: From + " " + To. Add: route + " " + To. None: the route unchanged.
std::string RouteAfterDistanceTrack(std::string_view route, DistanceTrackPlanButton button,
                                    const DistanceTrackPlaces& places);
