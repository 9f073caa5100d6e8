#include "ui/gps/gps_ports.h"

std::vector<GpsPortEntry> EnumerateGpsPorts(SettingsStore&) { return {}; }
