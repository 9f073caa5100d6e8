/*
 * Moves the global settings between the store and an AppSettings in memory, replacing unusable
 * stored values on the way in. Loading also stamps the running program's version into the store,
 * while saving writes back just the densities, the preference bits and the time zone.
 * PreferenceBits packs the flags that LoadAppSettings unpacks, so their bit positions must agree.
 */
#include "core/base/app_settings.h"

#include "core/base/format.h"
#include "core/base/number_text.h"
#include "core/base/settings_keys.h"
#include "core/base/view_table.h"

int32_t EncodeVersion(int major, int minor, int build) {
  return ((major & 0xFFFF) << 8) | ((minor & 0xFF) << 4) | build;
}

int32_t ProgramVersionCode() {
  return EncodeVersion(NIMBREL_VERSION_MAJOR, NIMBREL_VERSION_MINOR, NIMBREL_VERSION_BUILD);
}

const char* ProgramVersionText() { return NIMBREL_VERSION_TEXT; }

AppSettings LoadAppSettings(SettingsStore& store) {
  store.SetInt(keys::kVersion, ProgramVersionCode());

  AppSettings s;
  // Densities are stored as text; an empty default marks a missing key, which leaves the struct's
  // own 7.0 and 6.01 in force.
  const std::string jet = store.GetString(keys::kJetWeight, "");
  if (!jet.empty()) s.jet_density = ParseLeadingNumber(jet);
  const std::string avgas = store.GetString(keys::kAvGasWeight, "");
  if (!avgas.empty()) s.avgas_density = ParseLeadingNumber(avgas);

  s.time_zone_offset = store.GetInt(keys::kTimeZone, keys::kDefaultTimeZone);
  s.takeoff_gs = store.GetInt(keys::kTakeoffGS, keys::kDefaultTakeoffGS);
  s.gps_port = store.GetInt(keys::kGPSPort, keys::kDefaultGPSPort);
  s.gps_source = store.GetInt(keys::kGPSSource, keys::kDefaultGPSSource) == 1 ? 1 : 0;
  s.gpsd_host = store.GetString(keys::kGPSDHost, keys::kDefaultGPSDHost);
  // A key that exists but holds an empty host gets the default too.
  if (s.gpsd_host.empty()) s.gpsd_host = keys::kDefaultGPSDHost;
  s.gpsd_port = store.GetInt(keys::kGPSDPort, keys::kDefaultGPSDPort);
  if (s.gpsd_port < 1 || s.gpsd_port > 65535) s.gpsd_port = keys::kDefaultGPSDPort;
  const int32_t prefs = store.GetInt(keys::kPreferences, keys::kDefaultPreferences);
  s.metric = prefs & 1;
  s.seconds = prefs & 2;
  s.kilos_per_litre = prefs & 4;
  s.graph_options = store.GetInt(keys::kGraphOptions, keys::kDefaultGraphOptions);
  const int32_t view = store.GetInt(keys::kView, kDefaultView);
  s.current_view = FindView(view) ? view : kDefaultView;
  return s;
}

int32_t PreferenceBits(const AppSettings& s) {
  // Metric and kilos per litre without seconds give 1 + 0 + 4 = 5.
  return (s.metric ? 1 : 0) + 2 * (s.seconds ? 1 : 0) + 4 * (s.kilos_per_litre ? 1 : 0);
}

void SavePreferences(SettingsStore& store, const AppSettings& s) {
  // Two decimals are kept, so 6.017 in memory is stored as 6.02.
  store.SetString(keys::kJetWeight, Format("%.2f", s.jet_density));
  store.SetString(keys::kAvGasWeight, Format("%.2f", s.avgas_density));
  store.SetInt(keys::kPreferences, PreferenceBits(s));
  store.SetInt(keys::kTimeZone, s.time_zone_offset);
}
