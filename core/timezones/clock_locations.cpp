/*
 * Turns the world clock's numbered settings keys into a list of locations and back. Reading counts
 * the keys it meets, and that count must be handed to the write so that old entries are cleared
 * before new ones go in. ClockLocationValue builds the text that the reader later splits at its
 * first "=", which is why LocationNameProblem refuses that sign in a name.
 */
#include "core/timezones/clock_locations.h"

#include <limits>

#include "core/base/format.h"
#include "core/base/number_text.h"
#include "core/base/settings_keys.h"
#include "core/base/settings_store.h"

namespace {

std::string KeyOf(int32_t index) { return Format(keys::kTimeZoneFormat, index); }

}  // namespace

std::vector<ClockLocation> DefaultClockLocations() {
  return {{"London", 90}, {"Toronto", 35}, {"Seattle", 4}, {"Sydney", 255}};
}

int32_t SignedZoneId(int64_t zone, bool shown) {
  const int64_t magnitude = zone < 0 ? -zone : zone;
  // Capping before the cast keeps the value in range and lets it be negated: zone 90 hidden
  // becomes -90, and 5000000000 shown becomes 2147483647.
  const int32_t capped = static_cast<int32_t>(magnitude > std::numeric_limits<int32_t>::max()
                                                  ? std::numeric_limits<int32_t>::max()
                                                  : magnitude);
  return shown ? capped : -capped;
}

StoredClockLocations ReadClockLocations(const SettingsStore& store) {
  StoredClockLocations stored;
  for (int32_t i = 0; i < std::numeric_limits<int32_t>::max(); ++i) {
    const std::string value = store.GetString(KeyOf(i), "");
    if (value.empty()) break;
    // Counted before the "=" check, so a skipped value's key is also removed on the next write.
    stored.keys_read = i + 1;
    const size_t equals = value.find('=');
    if (equals == std::string::npos) continue;
    stored.locations.push_back(
        {value.substr(0, equals), ParseLeadingInt32(std::string_view(value).substr(equals + 1))});
  }
  if (stored.locations.empty()) stored.locations = DefaultClockLocations();
  return stored;
}

void WriteClockLocations(SettingsStore& store, const std::vector<ClockLocation>& locations,
                         int32_t keys_read) {
  for (int32_t i = 0; i < keys_read; ++i) store.Remove(KeyOf(i));
  int32_t index = 0;
  for (const ClockLocation& location : locations) {
    store.SetString(KeyOf(index++), ClockLocationValue(location));
  }
  // Reading stops at a gap, so clearing this key keeps an older entry from joining the list. An
  // empty list leaves no first key and reads back as the defaults.
  store.Remove(KeyOf(index));
}

std::string ClockLocationValue(const ClockLocation& location) {
  return location.name + Format("=%i", location.id);
}

std::string LocationNameProblem(const std::string& name) {
  if (name.find_first_not_of(" \t") == std::string::npos) return "Enter a name.";
  if (name.find('=') != std::string::npos) return "A name cannot contain \"=\".";
  size_t characters = 0;
  for (const char c : name) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;  // not a continuation byte
  }
  if (characters > static_cast<size_t>(kLocationNameMaxChars)) {
    return Format("A name can have at most %d characters.", kLocationNameMaxChars);
  }
  return {};
}
