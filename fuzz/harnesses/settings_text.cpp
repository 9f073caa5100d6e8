// Setting texts: key lookups, the recent lists and the application settings read from a store
// whose values come from the input ("key=value" lines).
#include <cstring>

#include "core/base/app_settings.h"
#include "core/base/key_value_text.h"
#include "core/base/settings_store.h"
#include "core/navdata/nav_data.h"
#include "fuzz/fuzz_target.h"

NIMBREL_FUZZ_TARGET(settings_text) {
  const std::string_view text = FuzzText(data, size);
  for (const char* key : {"Aircraft", "Fuel", "Pilot", "", "="}) FindKeyValue(text, key);
  const std::vector<std::string> recent = ParseRecentList(text);
  ParseRecentList(FormatRecentList(recent));

  MemorySettingsStore store;
  // "key=text" stores a string, "key:abcd" the 32-bit integer of the four bytes.
  for (std::string_view line : FuzzSplit(text, "\n", 64)) {
    const size_t eq = line.find_first_of("=:");
    if (eq == std::string_view::npos) continue;
    const std::string_view value = line.substr(eq + 1);
    if (line[eq] == '=') {
      store.SetString(line.substr(0, eq), value);
    } else if (value.size() >= 4) {
      int32_t v = 0;
      std::memcpy(&v, value.data(), 4);
      store.SetInt(line.substr(0, eq), v);
    }
  }
  LoadAppSettings(store);
  NavData nav(store);
  nav.TouchRecentAirport("KBOS");
  return 0;
}
