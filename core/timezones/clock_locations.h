#pragma once
#include <cstdint>
#include <string>
#include <vector>

class SettingsStore;

// One location of the world clock: its name and a signed zone id (the absolute value is the
// zone's id; positive shows the location, negative hides it).
struct ClockLocation {
  std::string name;
  int32_t id = 0;

  bool shown() const { return id > 0; }
  int64_t zone() const { return id < 0 ? -static_cast<int64_t>(id) : id; }
  bool operator==(const ClockLocation&) const = default;
};

inline constexpr int kLocationNameMaxChars = 16;
inline constexpr int32_t kNewLocationZone = 90;

// The list when no location is stored: London 90, Toronto 35, Seattle 4, Sydney 255, all shown.
std::vector<ClockLocation> DefaultClockLocations();

// The signed id of `zone` shown or hidden (a zone beyond the 32-bit range keeps its sign only).
int32_t SignedZoneId(int64_t zone, bool shown);

struct StoredClockLocations {
  std::vector<ClockLocation> locations;
  int32_t keys_read = 0;  // keys read before the list ended (removed again when it is written)
};

// Reads "TimeZone0", "TimeZone1" ... until a key is empty or missing. Each value is split at its
// first "=": the name before it, the leading whole number after it the signed id; a value without
// "=" is skipped. No location read gives the defaults.
StoredClockLocations ReadClockLocations(const SettingsStore& store);

// Removes the `keys_read` keys read before, writes one key per location from "TimeZone0" and
// removes the key after the last, so that the list reads back exactly.
void WriteClockLocations(SettingsStore& store, const std::vector<ClockLocation>& locations,
                         int32_t keys_read);

// The stored value of a location: name + "=" + the signed id.
std::string ClockLocationValue(const ClockLocation& location);

// Empty when `name` can be stored as a location's name, else the message that refuses it: a name
// of blanks only, one with "=", or one of more than kLocationNameMaxChars characters.
std::string LocationNameProblem(const std::string& name);
