/*
 * Times each left press with a single-shot timer, which a release, a longer move or hiding the
 * widget stops. When the time runs out, Fire sends the context-menu event and sets fired_, which
 * makes the filter swallow the next release. For a scroll area one filter watches both area and
 * viewport, so they share one pending hold.
 */
#include "ui/base/long_press.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>
#include <QTimer>
#include <QWidget>

namespace {

class LongPressFilter : public QObject {
 public:
  explicit LongPressFilter(QWidget* owner) : QObject(owner) {
    timer_.setSingleShot(true);
    timer_.setInterval(QGuiApplication::styleHints()->mousePressAndHoldInterval());
    connect(&timer_, &QTimer::timeout, this, &LongPressFilter::Fire);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A release of an earlier hold may never have come here; its flag must not swallow this
        // press's release.
        fired_ = false;
        if (mouse->button() != Qt::LeftButton) {
          timer_.stop();
          break;
        }
        // The menu goes where a right click would: the widget that took the press.
        target_ = static_cast<QWidget*>(watched);
        press_global_ = mouse->globalPosition().toPoint();
        timer_.start();
        break;
      }
      case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint moved = mouse->globalPosition().toPoint() - press_global_;
        // Measured from the press, not the last move: with a drag distance of 10, 6 across and 5
        // down (11) cancels.
        if (moved.manhattanLength() > QApplication::startDragDistance()) timer_.stop();
        break;
      }
      case QEvent::MouseButtonRelease:
        timer_.stop();
        if (fired_) {
          fired_ = false;
          return true;
        }
        break;
      case QEvent::Hide:
        timer_.stop();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  void Fire() {
    if (!target_ || !target_->isVisible()) return;
    // Set before sending, as a menu may run its own event loop and the release can arrive before
    // sendEvent returns.
    fired_ = true;
    QContextMenuEvent menu(QContextMenuEvent::Mouse, target_->mapFromGlobal(press_global_),
                           press_global_);
    QApplication::sendEvent(target_, &menu);
  }

  QPointer<QWidget> target_;
  QTimer timer_;
  QPoint press_global_;
  bool fired_ = false;
};

}  // namespace

void EnableLongPressMenu(QWidget* widget) {
  auto* filter = new LongPressFilter(widget);
  widget->installEventFilter(filter);
  if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) {
    area->viewport()->installEventFilter(filter);
  }
}
