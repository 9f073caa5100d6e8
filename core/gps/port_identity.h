#pragma once
#include <cstdint>
#include <optional>
#include <string>

// What the system tells about a serial port, and what follows from it: an identity that stays
// the same when the receiver is plugged in again, and the name shown to the user.
struct SerialPortFacts {
  std::string port_name;        // ttyACM0
  std::string system_location;  // /dev/ttyACM0
  std::string description;      // u-blox GNSS receiver
  std::string manufacturer;
  std::optional<uint16_t> vendor_id;
  std::optional<uint16_t> product_id;
  std::string serial_number;
  std::string usb_location;  // where on the bus the device sits (the same socket, the same text)
};

// "usb:VID:PID:SERIAL" (hexadecimal ids) for a USB device with a serial number; without one,
// "usb:VID:PID@" and its place on the bus (or its device path when that is unknown); any other
// port "dev:" and its device path.
std::string SerialPortIdentity(const SerialPortFacts& port);

// "description (port)", or "manufacturer (port)" without a description, or just the port name.
std::string SerialPortDisplayName(const SerialPortFacts& port);

// A device the user named (a Bluetooth rfcomm link, a simulator's pty): "dev:" and the path as
// written, and shown by its path without a leading "/dev/".
std::string NamedDeviceIdentity(const std::string& path);
std::string NamedDeviceDisplayName(const std::string& path);
