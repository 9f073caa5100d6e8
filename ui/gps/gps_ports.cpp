#include "ui/gps/gps_ports.h"

#include <QFileInfo>
#include <QSerialPortInfo>
#include <QSet>
#include <QStringList>

#include "core/base/settings_keys.h"
#include "core/base/settings_store.h"
#include "core/gps/port_identity.h"
#include "core/gps/port_numbers.h"

namespace {

// The device's place on the USB bus from sysfs ("pci0000:00/.../usb1/1-2/1-2:1.0"): the same
// socket gives the same text whatever name the device got this time.
std::string UsbLocation(const QString& port_name) {
  const QString device =
      QFileInfo(QStringLiteral("/sys/class/tty/") + port_name + QStringLiteral("/device"))
          .canonicalFilePath();
  const QString prefix = QStringLiteral("/sys/devices/");
  return (device.startsWith(prefix) ? device.mid(prefix.size()) : device).toStdString();
}

SerialPortFacts Facts(const QSerialPortInfo& info) {
  SerialPortFacts f;
  f.port_name = info.portName().toStdString();
  f.system_location = info.systemLocation().toStdString();
  f.description = info.description().trimmed().toStdString();
  f.manufacturer = info.manufacturer().trimmed().toStdString();
  if (info.hasVendorIdentifier()) f.vendor_id = info.vendorIdentifier();
  if (info.hasProductIdentifier()) f.product_id = info.productIdentifier();
  f.serial_number = info.serialNumber().trimmed().toStdString();
  if (f.vendor_id && f.product_id && f.serial_number.empty())
    f.usb_location = UsbLocation(info.portName());
  return f;
}

QString CanonicalPath(const QString& path) {
  const QString canonical = QFileInfo(path).canonicalFilePath();
  return canonical.isEmpty() ? path : canonical;
}

}  // namespace

std::vector<GpsPortEntry> EnumerateGpsPorts(SettingsStore& store) {
  std::vector<GpsPortEntry> ports;
  std::vector<std::string> identities;
  QSet<QString> devices;  // canonical paths listed so far
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
    const SerialPortFacts facts = Facts(info);
    ports.push_back(
        {QString::fromStdString(SerialPortDisplayName(facts)), 0, info.systemLocation()});
    identities.push_back(SerialPortIdentity(facts));
    devices.insert(CanonicalPath(info.systemLocation()));
  }
  const QString named = QString::fromStdString(store.GetString(keys::kGPSDevices, ""));
  for (const QString& entry : named.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const QString path = entry.trimmed();
    if (path.isEmpty() || !QFileInfo::exists(path)) continue;
    const QString canonical = CanonicalPath(path);
    if (devices.contains(canonical)) continue;
    devices.insert(canonical);
    ports.push_back({QString::fromStdString(NamedDeviceDisplayName(path.toStdString())), 0, path});
    identities.push_back(NamedDeviceIdentity(path.toStdString()));
  }

  const std::string kept = store.GetString(keys::kGPSPortNumbers, "");
  const PortNumbering numbering = AssignPortNumbers(identities, kept);
  for (size_t i = 0; i < ports.size(); ++i) ports[i].number = numbering.numbers[i];
  if (numbering.text != kept) store.SetString(keys::kGPSPortNumbers, numbering.text);
  return ports;
}
