/*
 * Derives a text key for a port from its USB ids, or from its device path when either id is
 * missing, and separately a label to show.
 */
#include "core/gps/port_identity.h"

#include <string_view>

#include "core/base/format.h"

std::string SerialPortIdentity(const SerialPortFacts& port) {
  if (!port.vendor_id || !port.product_id) return NamedDeviceIdentity(port.system_location);
  const std::string ids = Format("usb:%04x:%04x", *port.vendor_id, *port.product_id);
  if (!port.serial_number.empty()) return ids + ':' + port.serial_number;
  // Two devices with equal ids and no serial number are told apart only by this place, so another
  // socket gives another identity.
  return ids + '@' + (port.usb_location.empty() ? port.system_location : port.usb_location);
}

std::string SerialPortDisplayName(const SerialPortFacts& port) {
  const std::string& label = !port.description.empty() ? port.description : port.manufacturer;
  if (label.empty()) return port.port_name;
  return label + " (" + port.port_name + ')';
}

std::string NamedDeviceIdentity(const std::string& path) { return "dev:" + path; }

std::string NamedDeviceDisplayName(const std::string& path) {
  constexpr std::string_view kDev = "/dev/";
  // Strictly longer, so a bare "/dev/" is returned whole instead of as an empty name.
  if (path.size() > kDev.size() && std::string_view(path).substr(0, kDev.size()) == kDev)
    return path.substr(kDev.size());
  return path;
}
