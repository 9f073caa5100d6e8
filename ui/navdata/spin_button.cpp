/*
 * Puts two small arrow buttons beside an entry field and turns their clicks into key events for
 * it. The field itself decides what Up and Down mean, so the same widget works with different
 * fields.
 */
#include "ui/navdata/spin_button.h"

#include <QApplication>
#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

CSpinButton::CSpinButton(QWidget* buddy, QWidget* parent) : QWidget(parent), buddy_(buddy) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto make = [this, layout](Qt::ArrowType arrow, const char* name, int key) {
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromUtf8(name));
    button->setArrowType(arrow);
    // A click must not take the focus from the entry field.
    button->setFocusPolicy(Qt::NoFocus);
    // While an arrow is held down, clicked is emitted again and again, and each time Send steps
    // the field.
    button->setAutoRepeat(true);
    // The two arrows share the field's height.
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    button->setMinimumSize(16, 6);
    button->setFixedWidth(16);
    connect(button, &QToolButton::clicked, this, [this, key] { Send(key); });
    layout->addWidget(button);
    return button;
  };
  up_ = make(Qt::UpArrow, "spinUp", Qt::Key_Up);
  down_ = make(Qt::DownArrow, "spinDown", Qt::Key_Down);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Takes the field's preferred height, or 22 without a field.
QSize CSpinButton::sizeHint() const { return {16, buddy_ ? buddy_->sizeHint().height() : 22}; }

void CSpinButton::Send(int key) {
  if (!buddy_) return;
  // sendEvent delivers at once and does not take ownership, so the events can live on the stack.
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(buddy_, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(buddy_, &release);
  buddy_->setFocus(Qt::OtherFocusReason);
}
