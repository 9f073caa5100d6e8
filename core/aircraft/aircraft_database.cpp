/*
 * Keeps types and aircraft in two vectors, in the order they were added, and answers lookups by
 * scanning from the front. New records take their id from a counter that moves forward only on
 * success; replacing and deleting find the record by id and tell the caller whether anything
 * changed, which decides whether a save is due. Aircraft refer to their type by id alone, so
 * deleting a type also sweeps the aircraft list.
 */
#include "core/aircraft/aircraft_database.h"

#include <algorithm>

namespace {

// The result points at the element inside the vector, not at a copy. Null means no match; among
// duplicates the earliest wins.
template <typename T, typename Pred>
const T* FindFirst(const std::vector<T>& items, Pred pred) {
  const auto it = std::find_if(items.begin(), items.end(), pred);
  return it == items.end() ? nullptr : &*it;
}

// Shifts only A to Z. Bytes of multi-byte UTF-8 characters pass through unchanged, so accented
// letters that differ in case count as different.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

const AircraftType* AircraftDatabase::FindType(int32_t id) const {
  return FindFirst(types, [id](const AircraftType& t) { return t.id == id; });
}

const AircraftType* AircraftDatabase::FindTypeByName(std::string_view name) const {
  return FindFirst(types, [name](const AircraftType& t) { return t.name == name; });
}

const Aircraft* AircraftDatabase::FindAircraft(int32_t id) const {
  return FindFirst(aircraft, [id](const Aircraft& a) { return a.id == id; });
}

const Aircraft* AircraftDatabase::FindAircraftByIdent(std::string_view ident) const {
  return FindFirst(aircraft, [ident](const Aircraft& a) { return a.ident == ident; });
}

int32_t AircraftDatabase::AddType(AircraftType type) {
  // Tested before the counter moves, so a refused add uses up no id. At kMaxRecordId the add still
  // succeeds and leaves the counter at kMaxNextRecordId, where the next add returns 0.
  if (next_type_id < 1 || next_type_id > kMaxRecordId || types.size() >= kMaxAircraftTypes) {
    return 0;
  }
  type.id = next_type_id++;
  types.push_back(std::move(type));
  return types.back().id;
}

int32_t AircraftDatabase::AddAircraft(Aircraft record) {
  if (next_aircraft_id < 1 || next_aircraft_id > kMaxRecordId) return 0;
  record.id = next_aircraft_id++;
  aircraft.push_back(std::move(record));
  return aircraft.back().id;
}

bool AircraftDatabase::ReplaceType(AircraftType type, int32_t modified_time) {
  for (auto& existing : types) {
    if (existing.id != type.id) continue;
    // Borrowing the stored time first lets the whole-record comparison see content differences
    // only. An equal type keeps its old time, and a different one is stamped just before it is
    // stored.
    type.modified_time = existing.modified_time;
    if (type == existing) return false;
    type.modified_time = modified_time;
    existing = std::move(type);
    return true;
  }
  return false;
}

bool AircraftDatabase::ReplaceAircraft(const Aircraft& record) {
  for (auto& existing : aircraft) {
    if (existing.id != record.id) continue;
    if (existing == record) return false;
    existing = record;
    return true;
  }
  return false;
}

bool AircraftDatabase::DeleteAircraft(int32_t id) {
  const auto it = std::find_if(aircraft.begin(), aircraft.end(),
                               [id](const Aircraft& a) { return a.id == id; });
  if (it == aircraft.end()) return false;
  aircraft.erase(it);
  return true;
}

bool AircraftDatabase::DeleteType(int32_t id) {
  const auto it =
      std::find_if(types.begin(), types.end(), [id](const AircraftType& t) { return t.id == id; });
  if (it == types.end()) return false;
  types.erase(it);
  // Comes after the early return, so a failed delete leaves the aircraft list alone.
  std::erase_if(aircraft, [id](const Aircraft& a) { return a.type_id == id; });
  return true;
}

std::vector<std::pair<std::string, int32_t>> AircraftDatabase::TypeNames() const {
  std::vector<std::pair<std::string, int32_t>> out;
  out.reserve(types.size());
  for (const auto& t : types) out.emplace_back(t.name, t.id);
  return out;
}

std::vector<const Aircraft*> AircraftDatabase::AircraftOfType(int32_t type_id) const {
  std::vector<const Aircraft*> out;
  for (const auto& a : aircraft) {
    if (a.type_id == type_id) out.push_back(&a);
  }
  return out;
}

bool AircraftDatabase::TypeNameTaken(std::string_view name, int32_t except_id) const {
  return std::any_of(types.begin(), types.end(), [&](const AircraftType& t) {
    // Handed-out ids start at 1, so an except_id of 0 excludes none of them.
    return t.id != except_id && EqualsIgnoringCase(t.name, name);
  });
}

bool AircraftDatabase::IdentTaken(std::string_view ident, int32_t except_id) const {
  return std::any_of(aircraft.begin(), aircraft.end(), [&](const Aircraft& a) {
    return a.id != except_id && EqualsIgnoringCase(a.ident, ident);
  });
}

int32_t ModifiedTimeOf(std::chrono::system_clock::time_point when) {
  using namespace std::chrono;
  constexpr sys_days kEpoch2000 = year{2000} / January / 1;
  // The cast drops fractions toward zero: half a second before the epoch gives 0, not -1.
  const auto seconds = duration_cast<std::chrono::seconds>(when - kEpoch2000).count();
  // Clamping makes times from late January 2068 on stay at INT32_MAX instead of wrapping to
  // negative values.
  return static_cast<int32_t>(std::clamp<int64_t>(seconds, INT32_MIN, INT32_MAX));
}
