/*
 * Builds a column of two small arrow buttons, named after the given prefix: "alt" gives "altUp"
 * and "altDown".
 */
#include "ui/base/up_down.h"

#include <QToolButton>
#include <QVBoxLayout>

CUpDown::CUpDown(const QString& name, QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(1);
  up_ = new QToolButton(this);
  up_->setArrowType(Qt::UpArrow);
  up_->setObjectName(name + QStringLiteral("Up"));
  down_ = new QToolButton(this);
  down_->setArrowType(Qt::DownArrow);
  down_->setObjectName(name + QStringLiteral("Down"));
  for (QToolButton* b : {up_, down_}) {
    b->setFixedSize(22, 18);
    // A tap leaves the keyboard focus where it was.
    b->setFocusPolicy(Qt::NoFocus);
    // Holding an arrow down repeats its click.
    b->setAutoRepeat(true);
    column->addWidget(b);
  }
}
