#include "core/navdata/nav_data.h"

#include "core/base/key_value_text.h"
#include "core/base/settings_keys.h"
#include "core/navdata/recent_list.h"

NavData::NavData(SettingsStore& settings)
    : settings_(settings),
      recent_airports_(ParseRecentList(settings.GetString(keys::kAirports, ""))),
      recent_navaids_(ParseRecentList(settings.GetString(keys::kNav, ""))) {}

Status NavData::OpenAirportFile(const std::string& path) {
  current_ = Airport();
  return file_.Open(path);
}

uint32_t NavData::LoadAirport(std::string_view ident) {
  Airport airport;
  const uint32_t offset = file_.ReadAirport(ident, &airport);
  if (offset == 0) return 0;
  current_ = std::move(airport);
  PushRecent(recent_airports_, ident);
  settings_.SetString(keys::kAirports, FormatRecentList(recent_airports_));
  return offset;
}

bool NavData::GetAirportSummary(std::string_view ident, AirportHeader* header,
                                std::string* name) const {
  return file_.ReadAirportSummary(ident, header, name);
}

bool NavData::FindNavAid(std::string_view ident, NavAid* record, std::string* name) {
  if (!file_.ReadNavAid(ident, record, name)) return false;
  PushRecent(recent_navaids_, ident);
  settings_.SetString(keys::kNav, FormatRecentList(recent_navaids_));
  return true;
}

void NavData::TouchRecentAirport(std::string_view ident) { PushRecent(recent_airports_, ident); }
