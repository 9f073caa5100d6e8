#pragma once
#include <optional>
#include <string>

class NavHost;
class QWidget;

// The pickers the planning view and the distance and track calculator open. Kinds are the
// indexes of the kind lists: 0 airport, 1 navigation aid.
struct FoundLocation {
  int kind = 0;
  std::string identifier;
};

// "Search Location" for an airport or a navigation aid; nullopt when cancelled or nothing was
// selected.
std::optional<FoundLocation> SearchLocation(NavHost& app, int kind, QWidget* parent);

// The "User Waypoints" list in selection mode; the chosen identifier, or nullopt.
std::optional<std::string> SelectUserWaypoint(NavHost& app, QWidget* parent);
