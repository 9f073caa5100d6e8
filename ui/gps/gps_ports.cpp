/*
 * Builds the list of GPS ports: first the serial ports the connection module reports, if it
 * loaded, then the devices named in the settings that exist. Each entry and its identity are
 * appended together, so both vectors share an index, and the numbering at the end relies on that.
 * The numbering text is written back only when it changed.
 */
#include "ui/gps/gps_ports.h"

#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include "core/base/settings_keys.h"
#include "core/base/settings_store.h"
#include "core/gps/port_identity.h"
#include "core/gps/port_numbers.h"
#include "ui/gps/gps_io.h"

namespace {

QString CanonicalPath(const QString& path) {
  // canonicalFilePath() is empty when the path does not exist; the path itself then serves as the
  // key.
  const QString canonical = QFileInfo(path).canonicalFilePath();
  return canonical.isEmpty() ? path : canonical;
}

}  // namespace

std::vector<GpsPortEntry> EnumerateGpsPorts(SettingsStore& store) {
  std::vector<GpsPortEntry> ports;
  std::vector<std::string> identities;
  QSet<QString> devices;  // canonical paths listed so far
  const GpsIo* io = LoadGpsIo();
  for (const SerialPortFacts& facts : io ? io->serial_ports() : std::vector<SerialPortFacts>()) {
    const QString location = QString::fromStdString(facts.system_location);
    ports.push_back({QString::fromStdString(SerialPortDisplayName(facts)), 0, location});
    identities.push_back(SerialPortIdentity(facts));
    devices.insert(CanonicalPath(location));
  }
  const QString named = QString::fromStdString(store.GetString(keys::kGPSDevices, ""));
  for (const QString& entry : named.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const QString path = entry.trimmed();
    if (path.isEmpty() || !QFileInfo::exists(path)) continue;
    const QString canonical = CanonicalPath(path);
    // A link such as /dev/gps0 to an already listed /dev/ttyUSB0 resolves to the same path and is
    // skipped.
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
