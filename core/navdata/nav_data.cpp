/*
 * Ties lookups in the open airport file to the current airport and the recent lists. The lists are
 * read from the settings once, at construction; after that the copies in memory lead, and a
 * successful lookup writes the whole list back.
 */
#include "core/navdata/nav_data.h"

#include "core/base/key_value_text.h"
#include "core/base/settings_keys.h"
#include "core/navdata/recent_list.h"

NavData::NavData(SettingsStore& settings)
    : settings_(settings),
      recent_airports_(ParseRecentList(settings.GetString(keys::kAirports, ""))),
      recent_navaids_(ParseRecentList(settings.GetString(keys::kNav, ""))) {}

Status NavData::OpenAirportFile(const std::string& path) {
  // Dropped before the attempt, so a failed open also leaves no current airport, unlike
  // SwitchAirportFile.
  current_ = Airport();
  return file_->Open(path);
}

Status NavData::SwitchAirportFile(const std::string& path) {
  // Opened in a separate object, so the old file and airport are replaced only once the new file
  // has opened.
  auto candidate = std::make_unique<AirportFile>();
  Status opened = candidate->Open(path);
  if (!opened) return opened;
  file_ = std::move(candidate);
  current_ = Airport();
  return opened;
}

uint32_t NavData::LoadAirport(std::string_view ident) {
  // Read into a local so that a failed lookup cannot leave current_ half filled.
  Airport airport;
  const uint32_t offset = file_->ReadAirport(ident, &airport);
  if (offset == 0) return 0;
  current_ = std::move(airport);
  PushRecent(recent_airports_, ident);
  settings_.SetString(keys::kAirports, FormatRecentList(recent_airports_));
  return offset;
}

bool NavData::GetAirportSummary(std::string_view ident, AirportHeader* header,
                                std::string* name) const {
  return file_->ReadAirportSummary(ident, header, name);
}

bool NavData::FindNavAid(std::string_view ident, NavAid* record, std::string* name) {
  if (!file_->ReadNavAid(ident, record, name)) return false;
  TouchRecentNavAid(ident);
  return true;
}

std::vector<NavAidEntry> NavData::FindNavAids(std::string_view ident) {
  std::vector<NavAidEntry> found = file_->ReadNavAids(ident);
  if (!found.empty()) TouchRecentNavAid(ident);
  return found;
}

bool NavData::FindNavAidAt(std::string_view ident, int32_t latitude, int32_t longitude,
                           NavAid* record, std::string* name) {
  const std::vector<NavAidEntry> found = FindNavAids(ident);
  if (found.empty()) {
    *record = NavAid();
    name->clear();
    return false;
  }
  // Falls back to the first entry when none has exactly this position. FindNavAids has already
  // updated the recent list by then, whichever entry is picked.
  const NavAidEntry* pick = &found.front();
  for (const NavAidEntry& n : found) {
    if (n.record.latitude == latitude && n.record.longitude == longitude) {
      pick = &n;
      break;
    }
  }
  *record = pick->record;
  *name = pick->name;
  return true;
}

void NavData::TouchRecentNavAid(std::string_view ident) {
  PushRecent(recent_navaids_, ident);
  settings_.SetString(keys::kNav, FormatRecentList(recent_navaids_));
}

// The change reaches the settings with the next successful LoadAirport, which writes the list as
// it then stands.
void NavData::TouchRecentAirport(std::string_view ident) { PushRecent(recent_airports_, ident); }
