#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/base/status.h"
#include "core/navdata/mapped_file.h"
#include "core/navdata/name_search_index.h"
#include "core/navdata/nav_file_format.h"
#include "core/navdata/nearest_points.h"

// Messages of the airport file.
// Followed by the system's text for the error, a line break and the file's path.
inline constexpr const char* kAirportFileOpenError = "Error:\nUnable to open Airport file.\n";
inline constexpr const char* kAirportFileUnsupported = "Unsupported Airport file.";

// A read-only airport file, mapped while open. The airport index and the navigation-aid table are
// held in memory; airport records and names are read from the mapping on demand.
//
// Every read is checked against the file size. A file whose header, description, index or table
// does not fit is refused; an airport record or name that is damaged (offset outside the file,
// another key, more than 10 runways, a text that runs past the end or has no terminator) counts
// as not found, in lookups and searches alike.
class AirportFile {
 public:
  AirportFile() = default;
  AirportFile(const AirportFile&) = delete;
  AirportFile& operator=(const AirportFile&) = delete;
  ~AirportFile();

  // Opens `path`, replacing any file open before. Failures leave no file open and return
  // "Error:\nUnable to open Airport file.\n" + the system's text, or "Unsupported Airport file."
  // (wrong version, or header, description, index or table not inside the file).
  Status Open(const std::string& path);
  void Close();

  bool is_open() const { return map_.is_open(); }
  const std::string& path() const { return path_; }
  const std::string& description() const { return description_; }  // UTF-8
  uint32_t valid_until() const { return valid_until_; }
  size_t file_size() const { return map_.size(); }

  // The airport record for an identifier (first four characters); returns the record's file
  // offset, or 0 when not found (then `out` is cleared).
  uint32_t ReadAirport(std::string_view ident, Airport* out) const;
  // Header and name only.
  bool ReadAirportSummary(std::string_view ident, AirportHeader* header, std::string* name) const;
  // The navigation-aid record and its name (empty when it has none). Of navigation aids sharing
  // the identifier, the first in the table whose name is not damaged.
  bool ReadNavAid(std::string_view ident, NavAid* record, std::string* name) const;
  // Every navigation aid with the identifier, in table order (those with a damaged name left out).
  std::vector<NavAidEntry> ReadNavAids(std::string_view ident) const;

  // Airports whose name or city contains `text`, ignoring letter case, last index entry first.
  // The first search reads every record once into an index of names and cities, which the
  // following searches use.
  std::vector<SearchRow> SearchAirports(std::string_view text) const;
  // The same by reading every record (what the index must agree with).
  std::vector<SearchRow> ScanAirports(std::string_view text) const;
  // The airports SearchAirports finds, in the same order, as index positions for AirportRowAt:
  // rows are read when they are shown.
  std::vector<uint32_t> FindAirports(std::string_view text) const;
  // The row of an index position; false when the position is not in the file or its record is
  // damaged.
  bool AirportRowAt(uint32_t position, SearchRow* row) const;
  // Starts building the index of names and cities on a thread of its own, once for the open
  // file; a search made meanwhile waits for it. Closing the file waits for it too.
  void PrepareAirportSearch() const;
  // True once the index is built (a search then takes well under a millisecond).
  bool airport_search_ready() const { return names_ready_.load(std::memory_order_acquire); }
  // The `count` airports nearest a place (degrees, north and east positive), nearest first. The
  // first call reads every record's position once into a spatial index, which the following
  // calls use.
  std::vector<SearchRow> NearestAirports(double latitude, double longitude, size_t count) const;
  // The `count` navigation aids nearest a place, as positions in navaids(), nearest first (a
  // spatial index built by the first call).
  std::vector<uint32_t> NearestNavAids(double latitude, double longitude, size_t count) const;
  // Navigation aids whose name contains `text`, last table entry first.
  std::vector<SearchRow> SearchNavAids(std::string_view text) const;

  // Index access in key order (for listing tools).
  size_t airport_count() const { return index_.size(); }
  uint32_t airport_key(size_t i) const { return index_[i].key; }
  uint32_t ReadAirportAt(size_t i, Airport* out) const;
  const std::vector<NavAid>& navaids() const { return navaids_; }
  // Name of a table record; false when its name is damaged.
  bool NavAidName(const NavAid& record, std::string* name) const;

 private:
  struct IndexEntry {
    uint32_t order;  // KeyOrder(key)
    uint32_t key;
    uint32_t offset;
  };
  struct RawRecord;

  const IndexEntry* FindIndex(uint32_t key) const;
  // The records with the key: the first of equal keys and the end of their run.
  std::span<const NavAid> FindNavAidRecords(uint32_t key) const;
  bool ParseRecord(const IndexEntry& entry, RawRecord* raw) const;
  bool RawText(uint32_t offset, std::string_view* text) const;
  uint32_t DecodeAirport(const IndexEntry& entry, Airport* out) const;
  void BuildAirportNames() const;
  // Waits for a build started by PrepareAirportSearch.
  void JoinNamesBuilder() const;
  void BuildAirportPlaces() const;
  SearchRow AirportRow(const IndexEntry& entry, const RawRecord& raw) const;

  MappedFile map_;
  std::string path_;
  std::string description_;
  uint32_t valid_until_ = 0;
  std::vector<IndexEntry> index_;
  std::vector<NavAid> navaids_;
  // Upper-cased names and cities by index entry, built by the first search or in the background
  // (names_mutex_ guards it while a builder runs).
  mutable NameSearchIndex airport_names_;
  mutable std::mutex names_mutex_;
  mutable std::thread names_builder_;
  mutable std::atomic<bool> names_ready_{false};
  // The airports' positions by index entry, built by the first nearest-airports query.
  mutable NearestPoints airport_places_;
  mutable NearestPoints navaid_places_;
};
