#pragma once
#include <QString>
#include <vector>

class SettingsStore;

// A serial port that may carry a receiver: its display name, its stable number (the same
// receiver keeps its number across runs and re-plugging; numbers start at 1) and its device.
struct GpsPortEntry {
  QString name;
  int number = 0;
  QString device;
};

// The serial ports present now, numbered from the assignments kept in the settings (new ports
// get the next free number, which is stored).
std::vector<GpsPortEntry> EnumerateGpsPorts(SettingsStore& store);
