#pragma once
#include <cstdint>
#include <ctime>
#include <string>

#include "core/base/clock_text.h"
#include "core/base/settings_store.h"

// Global settings the application holds in memory for the whole run.
struct AppSettings {
  double jet_density = 7.0;
  double avgas_density = 6.01;
  int32_t time_zone_offset = 0;  // minutes, local minus UTC; 0 = the system's own zone
  bool metric = false;           // Preferences bit 0
  bool seconds = false;          // Preferences bit 1
  bool kilos_per_litre = false;  // Preferences bit 2
  int32_t graph_options = -1;
  int32_t takeoff_gs = 0;
  int32_t gps_port = 0;
  int32_t gps_source = 0;  // 0 a serial port, 1 the gpsd service
  std::string gpsd_host = "localhost";
  int32_t gpsd_port = 2947;
  int32_t current_view = 32881;

  bool operator==(const AppSettings&) const = default;
};

// "Version" value: (major << 8) | ((minor & 0xFF) << 4) | build, major masked to 16 bits.
int32_t EncodeVersion(int major, int minor, int build);
int32_t ProgramVersionCode();
const char* ProgramVersionText();

// Start-up reading: writes "Version", then reads every global key with its default. An unknown
// stored view becomes the Times view.
AppSettings LoadAppSettings(SettingsStore& store);

// Writes the densities ("%.2f"), "Preferences" and "TimeZone".
void SavePreferences(SettingsStore& store, const AppSettings& settings);

int32_t PreferenceBits(const AppSettings& settings);
