#pragma once
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <vector>

#include "core/gps/port_identity.h"

class QIODevice;

// The receiver's connections on Qt SerialPort and Qt Network, in the GPS connection module
// (nimbrel-gps-io.so): the program loads it when a link first opens or the ports are first
// listed, so that it starts without those libraries.
struct GpsIo {
  // Opens the serial device read-only at 4800 8-N-1 without flow control, its read buffer
  // `buffer_bytes`: "" or the system's reason.
  QString (*open_serial)(const QString& device, qint64 buffer_bytes,
                         std::unique_ptr<QIODevice>* out);
  // Connects to gpsd within `wait_ms` and sends `request`: "" or the system's reason.
  QString (*open_gpsd)(const QString& host, quint16 port, qint64 buffer_bytes, int wait_ms,
                       const char* request, std::unique_ptr<QIODevice>* out);
  // Calls `gone` (in the device's thread) when the source goes away: a serial read or resource
  // error, or the socket's disconnection or error.
  void (*watch_loss)(QIODevice* device, std::function<void()> gone);
  // The serial ports present now.
  std::vector<SerialPortFacts> (*serial_ports)();
};

inline constexpr const char* kGpsIoModuleFile = "nimbrel-gps-io.so";
// extern "C" const GpsIo* NimbrelGpsIo()
inline constexpr const char* kGpsIoModuleSymbol = "NimbrelGpsIo";
using GpsIoModuleFn = const GpsIo* (*)();

// The module's functions, loaded at the first call from any thread; nullptr when the module is
// not beside the program nor in ../lib/nimbrel.
const GpsIo* LoadGpsIo();
// What to say when LoadGpsIo gives nothing.
inline constexpr const char* kGpsIoMissing =
    "the GPS connection module nimbrel-gps-io.so is not installed";
