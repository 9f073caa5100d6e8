// nimbrel: the pilot's flight computer.
#include <QApplication>
#include <QTextStream>
#include <clocale>
#include <cstdlib>
#include <cstring>

#include "ui/app/main_frame.h"
#include "ui/app/nimbrel_app.h"
#include "ui/base/first_frame_probe.h"

namespace {

bool WantsOffscreen(int argc, char** argv) {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform && std::strstr(platform, "offscreen")) return true;
  for (int i = 1; i + 1 < argc; ++i) {
    if (!std::strcmp(argv[i], "-platform") && std::strstr(argv[i + 1], "offscreen")) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // The window is a pocket screen of 240 x 320 logical pixels: draw it at twice that on a
  // desktop unless the user chose a scale.
  if (!std::getenv("QT_SCALE_FACTOR") && !WantsOffscreen(argc, argv)) {
    setenv("QT_SCALE_FACTOR", "2", 0);
  }
  QApplication qt_app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");  // numbers in files and formats use the full stop
  QApplication::setApplicationName(QStringLiteral("Nimbrel"));
  QApplication::setOrganizationName(QStringLiteral("Harvelt Technologies"));

  QString error;
  const auto options = ParseStartOptions(QApplication::arguments(), &error);
  if (!options) {
    QTextStream(stderr) << "nimbrel: " << error
                        << "\nUsage: nimbrel [--data-dir DIR] [--settings FILE] [--size WxH]"
                           " [Qt options such as -platform offscreen]\n";
    return 2;
  }
  CNimbrelApp app(*options);
  if (!app.InitInstance()) return 1;
  FirstFrameProbe::Attach(app.frame());
  return QApplication::exec();
}
