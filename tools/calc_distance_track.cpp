// The "Distance && Track" calculator of "nimbrel-tool calc".
#include "core/base/settings_store.h"
#include "core/navdata/nav_data.h"
#include "core/planning/distance_track.h"
#include "tools/tool_calc.h"
#include "tools/tool_files.h"

namespace {

// "airport" (default), "navaid" or "user"; false for another text.
bool ReadKind(const std::string& text, LocationKind* kind) {
  if (text.empty() || text == "airport") {
    *kind = LocationKind::Airport;
  } else if (text == "navaid") {
    *kind = LocationKind::NavAid;
  } else if (text == "user") {
    *kind = LocationKind::User;
  } else {
    // The kind is left as it was, so the caller must not go on with it.
    return false;
  }
  return true;
}

// A bad kind, or a file that fails to load, ends the run with a message and no results. Once the
// calculation has run, the two names are returned even if it failed.
CalcOutput Run(const CalcInputs& in) {
  DistanceTrackPlaces places;
  places.from = in["from"];
  places.to = in["to"];
  if (!ReadKind(in["from_kind"], &places.from_kind) || !ReadKind(in["to_kind"], &places.to_kind)) {
    return {{}, "A kind is airport, navaid or user."};
  }
  std::vector<UserWaypoint> waypoints;
  std::string error;
  // This is called whether or not a path was given, whereas the airport file below is opened only
  // for a non-empty one.
  if (!LoadWaypoints(in["waypoints"], &waypoints, &error)) return {{}, error};
  // The order of declaration matters: settings comes before nav, and nav and waypoints before
  // lookup, so each is destroyed after the object built from it.
  MemorySettingsStore settings;
  NavData nav(settings);
  // The airport file is optional; only a path that was given and does not open ends the run.
  if (!in["nav"].empty()) {
    const Status opened = nav.OpenAirportFile(in["nav"]);
    if (!opened) return {{}, opened.message};
  }
  LocationLookup lookup(nav, waypoints);
  const DistanceTrackResult r = CalculateDistanceTrack(places, lookup);
  CalcOutput out;
  out.results = {{"from_name", r.from_name}, {"to_name", r.to_name}};
  if (r.ok) {
    // Appended after the names, so the order is from_name, to_name, distance, track, return_track.
    out.results.insert(
        out.results.end(),
        {{"distance", r.distance}, {"track", r.track}, {"return_track", r.return_track}});
  }
  out.message = r.message;
  return out;
}

const CalculatorRegistrar kRegister(
    {"distance-track",
     "great-circle distance, true track and return track between two places",
     {{"from", "identifier"},
      {"from_kind", "airport (default), navaid or user"},
      {"to", "identifier"},
      {"to_kind", "airport (default), navaid or user"},
      {"nav", "the airport file (.nav) for airports and navigation aids"},
      {"waypoints", "a waypoints.db for user waypoints"}},
     Run});

}  // namespace
