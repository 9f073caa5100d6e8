#pragma once
#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

// With NIMBREL_QUIT_AFTER_FIRST_FRAME set, quits the program once `window` has painted its
// first frame: the start-up benchmark times a whole run from process start to that frame.
class FirstFrameProbe : public QObject {
 public:
  static void Attach(QWidget* window) {
    if (!std::getenv("NIMBREL_QUIT_AFTER_FIRST_FRAME")) return;
    window->installEventFilter(new FirstFrameProbe(window));
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !done_) {
      done_ = true;
      QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  explicit FirstFrameProbe(QObject* parent) : QObject(parent) {}
  bool done_ = false;
};
