/*
 * Builds the list's tree from the database and answers what the list needs before it changes a
 * record: which item a text names, which type a new aircraft gets, what a new or copied type
 * starts with, and what to ask before a deletion. Only ids and texts go into the tree, so the
 * other functions look the record up again by id and cope with one that is no longer found.
 */
#include "core/aircraft/aircraft_list_model.h"

std::vector<AircraftTreeBranch> BuildAircraftTree(const AircraftDatabase& db) {
  std::vector<AircraftTreeBranch> tree;
  tree.reserve(db.types.size());
  for (const AircraftType& type : db.types) {
    AircraftTreeBranch branch{{true, type.id, type.name}, {}};
    for (const Aircraft* a : db.AircraftOfType(type.id)) {
      branch.aircraft.push_back({false, a->id, a->ident});
    }
    tree.push_back(std::move(branch));
  }
  return tree;
}

AircraftTreeItem FindTreeItem(const std::vector<AircraftTreeBranch>& tree,
                              const std::string& text) {
  for (const AircraftTreeBranch& branch : tree) {
    if (branch.type.text == text) return branch.type;
    for (const AircraftTreeItem& item : branch.aircraft) {
      if (item.text == text) return item;
    }
  }
  return {};
}

int32_t TypeForNewAircraft(const AircraftDatabase& db, const AircraftTreeItem& selected) {
  if (selected.is_type && db.FindType(selected.id)) return selected.id;
  // A default item, such as FindTreeItem gives for no match, also comes here; when its id finds no
  // aircraft the first type is used.
  if (!selected.is_type) {
    const Aircraft* a = db.FindAircraft(selected.id);
    if (a && db.FindType(a->type_id)) return a->type_id;
  }
  return db.types.empty() ? 0 : db.types.front().id;
}

AircraftType NewAircraftType(bool metric) {
  AircraftType type;
  if (metric) type.flags = TypeFlags::WeightKilograms | TypeFlags::ArmCentimetres;
  return type;
}

AircraftType CopyOfType(const AircraftType& type) {
  AircraftType copy = type;
  // Everything else is kept, the id included; only the fuel choice goes back to Full.
  copy.fuel_selection = 0;
  return copy;
}

DeleteQuestion AskDelete(const AircraftDatabase& db, const AircraftTreeItem& item) {
  if (!item.is_type) {
    const Aircraft* a = db.FindAircraft(item.id);
    // Not allowed and without text, which differs from the refusal below that has a message to
    // show.
    if (!a) return {};
    return {true, "Delete " + a->ident + "?"};
  }
  const AircraftType* type = db.FindType(item.id);
  if (!type) return {};
  if (db.types.size() <= 1) {
    return {false, "This aircraft type can not be deleted - at least one type must be defined."};
  }
  return {true, "Delete the " + type->name + " type and all the related aircraft?"};
}
