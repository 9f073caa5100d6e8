#include "core/planning/location_lookup.h"

const char* LocationKindText(LocationKind kind) {
  switch (kind) {
    case LocationKind::Airport:
      return "Airport";
    case LocationKind::NavAid:
      return "Nav aid";
    case LocationKind::User:
      return "User";
  }
  return "";
}

std::optional<Location> LocationLookup::FindUser(std::string_view identifier) const {
  for (const UserWaypoint& w : waypoints_) {
    if (CompareWaypointIdentifiers(w.identifier, identifier) != 0) continue;
    return Location{LocationKind::User, w.name, w.latitude, w.longitude,
                    static_cast<double>(w.variation)};
  }
  return std::nullopt;
}

std::optional<Location> LocationLookup::FindAirport(std::string_view identifier) const {
  AirportHeader header;
  std::string name;
  if (!nav_.GetAirportSummary(identifier, &header, &name)) return std::nullopt;
  return Location{LocationKind::Airport, std::move(name), header.latitude, header.longitude,
                  static_cast<double>(header.variation)};
}

std::optional<Location> LocationLookup::FindNavAid(std::string_view identifier) {
  NavAid record;
  std::string name;
  if (!nav_.FindNavAid(identifier, &record, &name)) return std::nullopt;
  return Location{LocationKind::NavAid, std::move(name), record.latitude, record.longitude,
                  static_cast<double>(record.variation)};
}

std::optional<Location> LocationLookup::Find(LocationKind kind, std::string_view identifier) {
  switch (kind) {
    case LocationKind::Airport:
      return FindAirport(identifier);
    case LocationKind::NavAid:
      return FindNavAid(identifier);
    case LocationKind::User:
      return FindUser(identifier);
  }
  return std::nullopt;
}

std::optional<Location> LocationLookup::Resolve(std::string_view identifier) {
  if (auto found = FindUser(identifier)) return found;
  if (auto found = FindAirport(identifier)) return found;
  return FindNavAid(identifier);
}
