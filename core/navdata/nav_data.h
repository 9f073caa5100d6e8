#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/settings_store.h"
#include "core/base/status.h"
#include "core/navdata/airport_file.h"

// The document's navigation data: the open airport file, the current airport and the two
// recent-identifier lists ("Airports" and "Nav" in the settings store).
class NavData {
 public:
  // Loads the recent lists from the settings.
  explicit NavData(SettingsStore& settings);

  // Opens an airport file (closing any open one). The status carries the message to show.
  Status OpenAirportFile(const std::string& path);
  // Opens another airport file in place of the one open; when it fails, the file open before
  // stays open and the current airport is kept.
  Status SwitchAirportFile(const std::string& path);
  void CloseAirportFile() { file_->Close(); }
  bool is_loaded() const { return file_->is_open(); }
  const AirportFile& file() const { return *file_; }

  // Reads the airport into the current airport and moves the identifier, exactly as typed, to
  // the front of the recent airports (written to "Airports"). Returns the record's offset, or 0
  // when not found; a failed lookup leaves the current airport as it was.
  uint32_t LoadAirport(std::string_view ident);
  bool has_current_airport() const { return current_.header.key != 0; }
  const Airport& current_airport() const { return current_; }
  void ClearCurrentAirport() { current_ = Airport(); }

  // Header and name, without touching the current airport or the recent list.
  bool GetAirportSummary(std::string_view ident, AirportHeader* header, std::string* name) const;
  // Record and name; moves the identifier to the front of the recent navigation aids (written to
  // "Nav"). Of navigation aids sharing the identifier, the first in the table.
  bool FindNavAid(std::string_view ident, NavAid* record, std::string* name);
  // Every navigation aid with the identifier, in table order; moves the identifier to the front
  // of the recent navigation aids when any is found.
  std::vector<NavAidEntry> FindNavAids(std::string_view ident);
  // The navigation aid with the identifier at a position (arc-seconds, as a search row gives it),
  // else the first with the identifier; updates the recent navigation aids as FindNavAid does.
  bool FindNavAidAt(std::string_view ident, int32_t latitude, int32_t longitude, NavAid* record,
                    std::string* name);

  std::vector<SearchRow> SearchAirports(std::string_view text) const {
    return file_->SearchAirports(text);
  }
  std::vector<SearchRow> SearchNavAids(std::string_view text) const {
    return file_->SearchNavAids(text);
  }

  const std::vector<std::string>& recent_airports() const { return recent_airports_; }
  const std::vector<std::string>& recent_navaids() const { return recent_navaids_; }
  // Moves an identifier to the front of the recent airports in memory only (no setting written).
  void TouchRecentAirport(std::string_view ident);

 private:
  SettingsStore& settings_;
  std::unique_ptr<AirportFile> file_ = std::make_unique<AirportFile>();  // never null
  Airport current_;
  std::vector<std::string> recent_airports_;
  std::vector<std::string> recent_navaids_;

  void TouchRecentNavAid(std::string_view ident);
};
