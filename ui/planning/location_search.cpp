#include "ui/planning/location_search.h"

// Kept apart from the planning headers: the search dialog has its own kind enumeration.
#if __has_include("ui/navdata/search_location_dialog.h")
#include "ui/navdata/search_location_dialog.h"
#define NIMBREL_HAS_SEARCH_LOCATION 1
#endif
#if __has_include("ui/navdata/user_waypoints_dialog.h")
#include "ui/navdata/user_waypoints_dialog.h"
#define NIMBREL_HAS_USER_WAYPOINTS 1
#endif

std::optional<FoundLocation> SearchLocation(CNimbrelApp& app, int kind, QWidget* parent) {
#ifdef NIMBREL_HAS_SEARCH_LOCATION
  CSearchLocationDialog dialog(app, kind == 1 ? LocationKind::kNavAids : LocationKind::kAirports,
                               parent);
  if (dialog.exec() != QDialog::Accepted || dialog.identifier().isEmpty()) return std::nullopt;
  return FoundLocation{dialog.kind() == LocationKind::kNavAids ? 1 : 0,
                       dialog.identifier().toStdString()};
#else
  (void)app;
  (void)kind;
  (void)parent;
  return std::nullopt;
#endif
}

std::optional<std::string> SelectUserWaypoint(CNimbrelApp& app, QWidget* parent) {
#ifdef NIMBREL_HAS_USER_WAYPOINTS
  CUserWaypointsDialog dialog(app, true, parent);
  if (dialog.exec() != QDialog::Accepted || dialog.selected_identifier().isEmpty()) {
    return std::nullopt;
  }
  return dialog.selected_identifier().toStdString();
#else
  (void)app;
  (void)parent;
  return std::nullopt;
#endif
}
