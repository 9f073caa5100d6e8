// nimbrel: the pilot's flight computer.
#include <QApplication>
#include <QIcon>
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
  // The usage needs no display: answer it before Qt starts.
  QStringList raw_args;
  for (int i = 0; i < argc; ++i) raw_args << QString::fromLocal8Bit(argv[i]);
  QString error;
  if (const auto early = ParseStartOptions(raw_args, &error); early && early->help) {
    QTextStream(stdout) << StartUsage();
    return 0;
  }

  // The window is a pocket screen of 240 x 320 logical pixels: draw it at twice that on a
  // desktop unless the user chose a scale.
  if (!std::getenv("QT_SCALE_FACTOR") && !WantsOffscreen(argc, argv)) {
    setenv("QT_SCALE_FACTOR", "2", 0);
  }
  QApplication qt_app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");  // numbers in files and formats use the full stop
  QApplication::setApplicationName(QStringLiteral("Nimbrel"));
  QApplication::setOrganizationName(QStringLiteral("Harvelt Technologies"));
  // The installed desktop entry's name and the icon (drawn from resources/icons/*.svg).
  QGuiApplication::setDesktopFileName(QStringLiteral("io.nimbrel.Nimbrel"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/nimbrel-128.png")));

  const auto options = ParseStartOptions(QApplication::arguments(), &error);
  if (!options) {
    QTextStream(stderr) << "nimbrel: " << error << "\n" << StartUsage();
    return 2;
  }
  CNimbrelApp app(*options);
  if (!app.InitInstance()) return 1;
  FirstFrameProbe::Attach(app.frame());
  return QApplication::exec();
}
