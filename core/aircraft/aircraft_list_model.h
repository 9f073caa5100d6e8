#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/aircraft/aircraft_database.h"

// The Aircraft List without its widgets: the tree of types and aircraft, and the list's rules.

struct AircraftTreeItem {
  bool is_type = false;
  int32_t id = 0;
  std::string text;  // the type's name or the aircraft's ident
  bool operator==(const AircraftTreeItem&) const = default;
};

struct AircraftTreeBranch {
  AircraftTreeItem type;
  std::vector<AircraftTreeItem> aircraft;  // of this type, in database order
  bool operator==(const AircraftTreeBranch&) const = default;
};

// One branch per type in database order, each with its aircraft in database order.
std::vector<AircraftTreeBranch> BuildAircraftTree(const AircraftDatabase& db);

// The first item whose text equals `text`, walking each type and then its aircraft; none gives
// an item with id 0.
AircraftTreeItem FindTreeItem(const std::vector<AircraftTreeBranch>& tree, const std::string& text);

// The type of a new aircraft: the selected type, the type of the selected aircraft, or the first
// type when nothing (or nothing known) is selected; 0 when there is no type.
int32_t TypeForNewAircraft(const AircraftDatabase& db, const AircraftTreeItem& selected);

// A new type: all zero, in kilograms and centimetres when values are shown in metric.
AircraftType NewAircraftType(bool metric);
// A copy of a record to be added as a new one.
AircraftType CopyOfType(const AircraftType& type);

// Deleting: the question to ask, or (for the only type) the refusal to show instead.
struct DeleteQuestion {
  bool allowed = false;
  std::string text;
};
DeleteQuestion AskDelete(const AircraftDatabase& db, const AircraftTreeItem& item);
