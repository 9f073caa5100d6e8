#pragma once
#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <functional>
#include <utility>

// Runs an action once `window` has painted its first frame (after the paint, from the event loop).
class FirstFrameProbe : public QObject {
 public:
  // With NIMBREL_QUIT_AFTER_FIRST_FRAME set, quits the program after the first frame: the
  // start-up benchmark times a whole run from process start to that frame.
  static void Attach(QWidget* window) {
    if (!std::getenv("NIMBREL_QUIT_AFTER_FIRST_FRAME")) return;
    OnFirstFrame(window, [] { QCoreApplication::quit(); });
  }

  static void OnFirstFrame(QWidget* window, std::function<void()> action) {
    window->installEventFilter(new FirstFrameProbe(window, std::move(action)));
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !done_) {
      done_ = true;
      QTimer::singleShot(0, this, action_);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  FirstFrameProbe(QObject* parent, std::function<void()> action)
      : QObject(parent), action_(std::move(action)) {}
  std::function<void()> action_;
  bool done_ = false;
};
