// The reference for the start-up benchmark: a bare Qt window built like Nimbrel's main window.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

#include "ui/base/first_frame_probe.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Bare"));
  window.menuBar()->addMenu(QStringLiteral("File"));
  window.setCentralWidget(new QWidget);
  window.resize(240, 320);
  FirstFrameProbe::Attach(&window);
  window.show();
  return QApplication::exec();
}
