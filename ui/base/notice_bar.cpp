/*
 * A label that stays hidden until a notice arrives, then lies over the covered widget and keeps to
 * it through an event filter. Placing needs both a covered widget and a bar that is not hidden, so
 * Cover and ShowNotice may come in either order. A tap ends in Acknowledge, which hides the bar
 * and emits the signal.
 */
#include "ui/base/notice_bar.h"

#include <QMouseEvent>
#include <algorithm>

#include "ui/base/night_mode.h"

namespace {

// Day: dark text on amber; night: the warning shade on the dark ground, nothing bright.
QString NoticeStyle() {
  const QColor ground = IsNightMode() ? ShadeOf(Shade::HeaderGround) : QColor(255, 232, 160);
  return QStringLiteral(
             "QLabel#noticeBar { background: %1; color: %2; border: 2px solid %3; "
             "padding: 2px 4px; }")
      .arg(StyleColour(ground), StyleColour(ShadeOf(Shade::Ink)),
           StyleColour(ShadeOf(Shade::Warning)));
}

}  // namespace

CNoticeBar::CNoticeBar(QWidget* parent) : QLabel(parent) {
  setObjectName(QStringLiteral("noticeBar"));
  setWordWrap(true);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setCursor(Qt::PointingHandCursor);
  FollowNightMode(this, [this] { setStyleSheet(NoticeStyle()); });
  hide();
}

void CNoticeBar::ShowNotice(const QString& text) {
  setText(text + QStringLiteral(" Tap to close."));
  show();
  Place();
}

void CNoticeBar::Acknowledge() {
  // A second call for the same notice emits nothing.
  if (isHidden()) return;
  hide();
  emit Acknowledged();
}

void CNoticeBar::Cover(QWidget* widget) {
  // The former widget must no longer move the bar; the guarded pointer is null if that widget was
  // deleted.
  if (covered_) covered_->removeEventFilter(this);
  covered_ = widget;
  if (widget) widget->installEventFilter(this);
  Place();
}

void CNoticeBar::Place() {
  if (!covered_ || isHidden()) return;
  const QRect area = covered_->geometry();
  if (area.isEmpty()) return;
  // The style sheet's padding and border count in the height only once it is applied.
  ensurePolished();
  // A text that needs 60 pixels over a widget 40 high gets 40.
  setGeometry(area.x(), area.y(), area.width(),
              std::min(heightForWidth(area.width()), area.height()));
  raise();
}

bool CNoticeBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == covered_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move ||
                              event->type() == QEvent::Show)) {
    Place();
  }
  return QLabel::eventFilter(watched, event);
}

void CNoticeBar::mouseReleaseEvent(QMouseEvent* event) {
  if (rect().contains(event->position().toPoint())) Acknowledge();
  QLabel::mouseReleaseEvent(event);
}
