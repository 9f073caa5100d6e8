#include "ui/gps/gps_io.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

namespace {

// Beside the program (the build folder) or in <prefix>/lib/nimbrel once installed. It is never
// unloaded: Qt does not support unloading its libraries while it runs.
const GpsIo* FindGpsIo() {
  const QString folder = QCoreApplication::applicationDirPath();
  const QString file = QString::fromLatin1(kGpsIoModuleFile);
  for (const QString& path : {folder + QLatin1Char('/') + file,
                              folder + QStringLiteral("/../lib/nimbrel/") + file}) {
    if (!QFileInfo(path).isFile()) continue;
    QLibrary module(path);
    if (auto entry = reinterpret_cast<GpsIoModuleFn>(module.resolve(kGpsIoModuleSymbol))) {
      return entry();
    }
  }
  return nullptr;
}

}  // namespace

const GpsIo* LoadGpsIo() {
  static const GpsIo* const io = FindGpsIo();  // thread-safe first call
  return io;
}
