/*
 * Runs the two pickers modally and turns their outcome into an optional, empty unless the dialog
 * was accepted with an identifier.
 */
#include "ui/planning/location_search.h"

// Kept apart from the planning headers: the search dialog has its own kind enumeration.
#include "ui/navdata/search_location_dialog.h"
#include "ui/navdata/user_waypoints_dialog.h"

std::optional<FoundLocation> SearchLocation(NavHost& app, int kind, QWidget* parent) {
  // Kind 1 searches navigation aids; any other value searches airports.
  CSearchLocationDialog dialog(app, kind == 1 ? SearchKind::kNavAids : SearchKind::kAirports,
                               parent);
  if (dialog.exec() != QDialog::Accepted || dialog.identifier().isEmpty()) return std::nullopt;
  // The kind is read back from the dialog, so it can differ from the one requested.
  return FoundLocation{dialog.kind() == SearchKind::kNavAids ? 1 : 0,
                       dialog.identifier().toStdString()};
}

std::optional<std::string> SelectUserWaypoint(NavHost& app, QWidget* parent) {
  CUserWaypointsDialog dialog(app, true, parent);
  if (dialog.exec() != QDialog::Accepted || dialog.selected_identifier().isEmpty()) {
    return std::nullopt;
  }
  return dialog.selected_identifier().toStdString();
}
